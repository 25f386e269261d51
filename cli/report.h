#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "calculation.h"
#include "json_writer.h"
#include "project.h"
#include "result_table.h"
#include "results.h"
#include "results_csv.h"

namespace pm {

// Exit statuses of pontemark-cli.
constexpr int ExitSuccess = 0;
constexpr int ExitUsage = 1;
constexpr int ExitInvalidProject = 2;
constexpr int ExitFileUnreadable = 3;
constexpr int ExitCalculationFailed = 4;

// What one command prints and the status it ends with.
struct CliOutcome {
    int exitCode = ExitSuccess;
    std::string out;  // stdout
    std::string err;  // stderr
};

// Choices of `run` that override those of the project file (--method, --inlet, --variant).
struct RunChoices {
    std::optional<CalcMethod> method;
    std::optional<std::string> inlet;  // an inlet type code; "" for the rating of the method
    // The variant to run alone, as a project of its own (its name, in any capitals); every
    // variant when none is given.
    std::optional<std::string> variant;
};

// Sets the choices given over those of prj.
void ApplyRunChoices(Project& prj, const RunChoices& choices);
// With choices.variant: makes prj that variant alone (VariantProject); false, with the
// message, when the project has no variant of that name. Without it prj stays as it is.
bool TakeChosenVariant(Project& prj, const RunChoices& choices, std::string& message);

// Reads FILE into a fresh project with its shape name set; false (with InputErrorCount and
// InputErrorMessage set) when the file cannot be read. A file that cannot be read at all gets
// the reason in its message (missing, a folder, a device, too big, permission).
bool ReadProject(const std::string& file, Project& prj);

// One project calculated as `run` calculates it. A project of variants (variants.h) is its
// first variant in prj and res, and every variant in `variants`, each a project of its own,
// named; the exit status is then the highest of theirs.
struct ProjectRun {
    Project prj;
    RunResults res;
    CalcStatus status;          // a file that cannot be read fails with the File Error
    int exitCode = ExitSuccess; // the status `run` ends with
    UnitSystemId units = UnitSystemId::SI;  // of its outputs and of the limits its messages name
    std::string variantName;    // in `variants`: the variant's name
    std::vector<ProjectRun> variants;
    // An inventory row on a datum of its own: the metres its elevations were raised by for
    // the calculation (prj and res hold them back on the row's datum), and whether they are
    // relative to the inlet invert (the row gave none).
    double datum = 0;
    bool fromInlet = false;
    // A capacity row (no discharges): its answers and where its tailwater came from.
    bool capacityRow = false;
    std::string tailwater;
    CapacityResults capacity;
};


// Calculates the capacity row run.prj (built by the caller) at the ratios asked, as
// CalculateRun calculates a project.
void CalculateCapacityRun(ProjectRun& run, const std::vector<double>& hwRise);

// Calculates run.prj (read or built by the caller) into run.res and sets the status, its
// message worded for the command line; a design flood that failed makes the exit status 4.
void CalculateRun(ProjectRun& run);

// The finished results of a run in its units, for its outputs (refers to run): its datum and,
// for a capacity row, its answers with them.
ResultTable TableOf(const ProjectRun& run);

// The object `run --json` prints for a run, as text: the results, or {"error": {...}} on
// failure, and for a project of variants then "variants": a list of one such object per
// variant, each with its "name" first; its members into an object the caller has begun (a
// batch line puts its "file", or "id" and "columns", ahead of them); its CSV rows (text cells
// through CsvTextCell) or their cells, in a layout (culvert columns unless asked): those of
// the first variant of a project of variants.
std::string RunJsonText(const ProjectRun& run);
void WriteRunJsonMembers(JsonWriter& w, const ProjectRun& run);
std::string ResultsCsvRows(const std::vector<std::string>& lead, const ProjectRun& run,
                           CsvLayout layout = CsvLayout::Culvert);
void WriteResultRows(const std::vector<std::string>& lead, const ProjectRun& run, ResultCells& cells,
                     CsvLayout layout = CsvLayout::Culvert);

// An input message as the command line words it: the desktop program's pointer to its Method
// dialog becomes one to the options and inventory columns that set the method and inlet type.
std::string CommandLineWording(std::string message);

// Reads FILE and calculates it as `run` does, with the choices over the file's, its outputs
// in units: every variant, or the one choices.variant names (a Usage Error with exit status 1
// when the project has none of that name).
void RunProjectFile(const std::string& file, ProjectRun& run, const RunChoices& choices = {},
                    UnitSystemId units = UnitSystemId::SI);

// `run FILE`: read, validate, compute the tailwater (method 1) and run every discharge.
// The report and the JSON object name the method and inlet type when they are not the
// defaults (JSON: "method" and "inlet" ahead of the results), so default runs read as before.
// In units other than SI every value and caption is in those units (JSON: "units" first).
// A project of variants reports each under its heading (VariantHeading), a failed one with
// its error there (and on stderr).
CliOutcome RunCommand(const std::string& file, bool json, const RunChoices& choices = {},
                      UnitSystemId units = UnitSystemId::SI);

// The leading column of `run --csv` for a project of variants: the variant's name.
inline constexpr const char* VariantColumn = "variant";

// `run FILE --csv` (with --method and --inlet over the file's choices): the header and the
// lines of the run (its error row when it failed), with the exit status of `run`; for a
// project of variants the rows of every variant, led by the column VariantColumn.
CliOutcome RunCsvCommand(const std::string& file, const RunChoices& choices = {},
                         UnitSystemId units = UnitSystemId::SI);

// `inlets`: the catalogue of inlet types (code, shape, description).
CliOutcome InletsCommand(bool json);

// Output form of `curve`.
enum class CurveFormat { Text, Json, Csv };

// `curve FILE --from Q1 --to Q2 --points N`: read and validate, then the performance
// curve of the crossing (a lone culvert is a crossing of one barrel and no road) of the first
// variant, or of the one choices.variant names, by the
// method and inlet type of the project or of the choices over them. The text, the JSON
// object ("method" and "inlet" ahead of the curve) and the CSV (columns method and inlet
// at the end) name them only when they are not the defaults, so default curves read as before.
// In units other than SI, from and to are in those units, as the outputs are.
CliOutcome CurveCommand(const std::string& file, double from, double to, int points, CurveFormat format,
                        const RunChoices& choices = {}, UnitSystemId units = UnitSystemId::SI);

// The performance curve of a project read or built by the caller, as `curve` prints it, in
// units (from and to in them); an inventory row raised by datum (InventoryRowPlan) has its
// elevations reported back on its own.
CliOutcome CurveOutcome(Project& prj, double from, double to, int points, CurveFormat format, double datum = 0,
                        UnitSystemId units = UnitSystemId::SI);

// `table FILE`: the cross-section property table of the culvert in FILE (no validation).
CliOutcome TableCommand(const std::string& file, bool json, UnitSystemId units = UnitSystemId::SI);

// A failure as the command reports it: "<title>: <message>" (and the cause on a line of its
// own, when one is known) on stderr, or with json one object {"error": {"title", "message",
// "cause", "count"}} on stdout (with "units" first in units other than SI).
CliOutcome ErrorOutcome(int exitCode, const std::string& title, const std::string& message,
                        int count, bool json, const std::string& cause = {},
                        UnitSystemId units = UnitSystemId::SI);
CliOutcome ErrorOutcome(int exitCode, const CalcStatus& st, bool json, UnitSystemId units = UnitSystemId::SI);

// The failure of a command or batch project that an exception ended.
inline constexpr const char* ProgramErrorTitle = "Program Error";
std::string ProgramErrorMessage(const std::string& what);

// Runs command; an exception it lets through (memory running out, say) becomes the
// failure "Program Error: The command could not be completed (<what>)" with exit status
// 4, so that the program never aborts.
CliOutcome GuardedCommand(const std::function<CliOutcome()>& command, bool json);

// JSON text with every real number written to 17 significant digits (as %.17g),
// integers as integers, and values that are not finite as null.
std::string JsonText(const nlohmann::ordered_json& value);

// The readable results report: summary of every discharge and the profile table.
std::string ResultsReportText(const ResultTable& t);

// The crossing part of the results report: barrels, road, the split of every discharge
// and design flood, criteria marks and the capacity answers.
std::string CrossingReportText(const ResultTable& t);

// The readable performance curve.
std::string CurveReportText(const CurveTable& t);

// The readable cross-section property table.
std::string SectionTableText(const SectionResultTable& t);

}  // namespace pm
