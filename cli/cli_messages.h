#pragma once

// Titles and texts of the messages of the command line alone (those shared with the desktop
// program are in project/messages.h). Texts that take a value are built by the functions below.

#include <cstddef>
#include <string>

namespace pm {

inline constexpr const char* UsageErrorTitle = "Usage Error";

// --- batch: its inputs and outputs ---------------------------------------------------------

inline constexpr const char* InventoryWithOtherInputsMessage = "--inventory takes no project files and no --list";
inline constexpr const char* NoBatchInputMessage = "name project files, a --list or an --inventory";
inline constexpr const char* TwoStdinInputsMessage = "only one input can come from stdin";
// Most threads of a batch (--jobs); more gain nothing on any machine and cost memory.
constexpr int MaxBatchThreads = 4096;
std::string JobsRangeMessage(const std::string& given);

std::string ListOrInventoryUnreadableMessage(const std::string& path, const std::string& reason);
std::string OutputUnwritableMessage(const std::string& path, const std::string& reason);
std::string OutputIsAnInputMessage(const std::string& output, const std::string& input);
std::string InventoryHeaderMessage(const std::string& path, const std::string& why);
inline constexpr const char* NoHeaderLineReason = "no header line";
inline constexpr const char* StdinName = "stdin";
inline constexpr const char* StdoutName = "stdout";

// What stopped reading a list or an inventory before its end.
std::string ReadFailedReason(long line);
// The system's text for an errno.
std::string SystemErrorText(int error);
std::string ListLineTooLongReason(long line, std::size_t max);
std::string OutputListedReason(long line);
std::string CsvRecordTooLongReason(long line, std::size_t max);

// A row of an inventory that is no CSV record, in the line where the fault begins.
std::string CsvRecordError(long line, const char* what);
inline constexpr const char* QuoteNotClosedReason = "a quoted field begins here and is not closed";
inline constexpr const char* QuoteInsideFieldReason = "a quote stands inside a field that does not start with one";
inline constexpr const char* TextAfterQuoteReason = "text follows the closing quote of a field";

// Threads of a batch that could not be started.
std::string FewerThreadsMessage(int started, int asked);
std::string NoThreadMessage(int error);

// The count at the end of a batch, and the output file a failed batch leaves alone.
inline constexpr const char* BatchTitle = "Batch";
std::string OutputLeftReason(const std::string& path);
std::string BatchSummaryMessage(bool inventory, long read, long lastLine, long written, long failed);

// --- run: variants ------------------------------------------------------------------------

// --variant NAME naming no variant of the project, with the names it has.
std::string NoSuchVariantMessage(const std::string& name, const std::string& names);
// The line above the report of each variant of `run`: "VARIANT 2 : Proposed".
std::string VariantHeading(int k, const std::string& name);

// --- inventories in a GIS and results as GeoJSON ---------------------------------------------

inline constexpr const char* LayerWithoutGeoPackageMessage = "--layer takes a GeoPackage --inventory";
inline constexpr const char* GeoJsonWithoutInventoryMessage = "--geojson takes an --inventory";
inline constexpr const char* GeoJsonWithOtherOutputMessage = "--geojson takes no --csv and no -o";

// Why a GeoJSON file is no inventory, or a feature of it cannot be read.
inline constexpr const char* GeoJsonNoObjectReason = "the text is no JSON object";
inline constexpr const char* GeoJsonNoFeaturesReason = "the text holds no features array";
inline constexpr const char* GeoJsonFeaturesNoArrayReason = "its features are no array";
std::string GeoJsonOtherTypeReason(const std::string& type);
inline constexpr const char* GeoJsonNoCommaReason = "a feature is not followed by a comma or the end of the array";
inline constexpr const char* GeoJsonFeatureTooLongReason = "a feature is longer than 16 MiB";
inline constexpr const char* GeoJsonBrokenFeatureReason = "the text breaks off inside a feature";
inline constexpr const char* GisFileUnopenedReason = "the file cannot be opened";
// A feature (from 1) that cannot be read, and why.
std::string FeatureErrorMessage(long feature, const std::string& why);
inline constexpr const char* NoGeoJsonFeatureReason = "it is no GeoJSON Feature";

// Why a GeoPackage layer is no inventory, or a geometry of it cannot be read.
inline constexpr const char* NoGeoPackageReason = "the file is no GeoPackage, or it holds no layer";
std::string GeoPackageUnopenedReason(const std::string& sqliteError);
std::string GeoPackageLayersReason(const std::string& layers);
std::string GeoPackageNoLayerReason(const std::string& layer);
std::string GeoPackageNoFieldsReason(const std::string& layer);
std::string GeoPackageUnreadableReason(const std::string& sqliteError);
inline constexpr const char* NoGeoPackageGeometryReason = "a geometry is no GeoPackage geometry";
inline constexpr const char* GeometryEnvelopeReason = "a geometry has an unknown envelope";
inline constexpr const char* GeometryWkbReason = "a geometry does not read as well-known binary";

// --- column maps, units and lookups of inventories ------------------------------------------

inline constexpr const char* ColumnsWithoutInventoryMessage = "--columns takes an --inventory";
inline constexpr const char* ColumnMapHeaderReason = "the header of a column map names a source and a column";
// A line of a column map (from 1) that does not read, and why; a row of it that does not fit
// the inventory's header.
std::string ColumnMapLineMessage(long line, const std::string& why);
std::string ColumnMapRowMessage(long line, const std::string& why);
// The map file as the batch reports it.
std::string ColumnMapMessage(const std::string& path, const std::string& why);
inline constexpr const char* ColumnMapSourceAndColumnReason = "a row names both a source and a column";
std::string ColumnMapSourceTwiceReason(const std::string& source);
std::string ColumnMapFactorReason(const std::string& text);
std::string ColumnMapOffsetReason(const std::string& text);
std::string ColumnMapValuesReason(const std::string& item);
std::string UnknownMappedColumnReason(const std::string& column);
std::string UnitNotOfColumnReason(const std::string& unit, const std::string& column, const std::string& units);
std::string ColumnTakesNoUnitReason(const std::string& column);
std::string ColumnGivenTwiceReason(const std::string& first, const std::string& second, const std::string& column);
// A word of a lookup column that the table does not hold: "'wood' is none of concrete, ...".
std::string NotAWordReason(const std::string& text, const std::string& words);
inline constexpr const char* SlopeWithBothInvertsReason = "a slope and both inverts are given";
inline constexpr const char* EndTreatmentWithoutMaterialReason = "an end treatment needs the barrel's material (column material)";
std::string NoEndTreatmentReason(const std::string& treatment, const std::string& material, const std::string& shape);

// --- every command -----------------------------------------------------------------------

// Output that could not be written (stdout or -o).
std::string WriteFailedMessage(const std::string& where, int error);

// The end of the input messages about the inlet type as the command line words it, in place
// of InletDialogHint.
inline constexpr const char* InletOptionHint = " - choose one with --inlet or the inlet column (see the inlets command)";

}  // namespace pm
