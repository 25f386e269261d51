/*
 * Builds the sentences a user reads when a batch, a project variant, an inventory, a GeoPackage or
 * a column map gives something to report. Each function only joins its arguments to fixed words
 * and returns a new string; checking the condition and printing the text are left to the caller.
 * Many results are lower-case fragments meant to follow a prefix such as the one
 * InventoryHeaderMessage or ColumnMapMessage adds, so changing a fragment's first letter or end
 * punctuation changes the whole sentence.
 */
#include "cli_messages.h"

#include <cstring>

namespace pm {

namespace {

std::string Bytes(std::size_t n)
{
    // Only exact multiples are shortened, so a limit is never rounded: 2097152 gives "2 MiB",
    // while 2097153 stays "2097153 bytes". The shift by 20 loses nothing here because the
    // remainder is 0.
    if (n % (1 << 20) == 0) return std::to_string(n >> 20) + " MiB";
    return std::to_string(n) + " bytes";
}

}  // namespace

// Takes the option as text, so that a value which is no number can be quoted back too.
std::string JobsRangeMessage(const std::string& given)
{
    return "--jobs takes a whole number of threads from 1 to " + std::to_string(MaxBatchThreads) + ", not '" +
           given + "'";
}

std::string ListOrInventoryUnreadableMessage(const std::string& path, const std::string& reason)
{
    return "Error reading " + path + ": " + reason;
}

std::string OutputUnwritableMessage(const std::string& path, const std::string& reason)
{
    return "Error writing to the file " + path + ": " + reason;
}

// The text promises that nothing was written, so it fits only a refusal made before the output is
// touched.
std::string OutputIsAnInputMessage(const std::string& output, const std::string& input)
{
    return "The output " + output + " is the same file as the input " + input +
           ", which would be lost: nothing was written";
}

std::string InventoryHeaderMessage(const std::string& path, const std::string& why)
{
    return "Inventory " + path + ": " + why;
}

std::string ReadFailedReason(long line) { return "the system reported a read error in line " + std::to_string(line); }

// The returned string is a copy, which matters because strerror may reuse its buffer at the next
// call.
std::string SystemErrorText(int error) { return std::strerror(error); }

// With MaxListLineBytes as max, the limit reads "4095 bytes". The closing words hold only while
// max is no shorter than the longest path.
std::string ListLineTooLongReason(long line, std::size_t max)
{
    return "line " + std::to_string(line) + " is longer than " + Bytes(max) + ", longer than any path";
}

std::string OutputListedReason(long line) { return "line " + std::to_string(line) + " names the output file"; }

std::string CsvRecordTooLongReason(long line, std::size_t max)
{
    return "the row that begins in line " + std::to_string(line) + " is longer than " + Bytes(max);
}

// what must not be null, since it is appended as a C string.
std::string CsvRecordError(long line, const char* what) { return "Line " + std::to_string(line) + ": " + what; }

// Fits 1 <= started < asked, so asked is at least 2 and "threads" needs no singular. When none
// started, NoThreadMessage applies.
std::string FewerThreadsMessage(int started, int asked)
{
    return "only " + std::to_string(started) + " of " + std::to_string(asked) +
           " threads could be started; the batch runs on those";
}

std::string NoThreadMessage(int error)
{
    return "The batch could not start a thread (" + SystemErrorText(error) + ")";
}

std::string BatchSummaryMessage(bool inventory, long read, long lastLine, long written, long failed)
{
    std::string s = std::to_string(read) + (inventory ? (read == 1 ? " row" : " rows") : (read == 1 ? " project" : " projects")) + " read";
    // With no row read there is no last line to name, as lastLine is then 0.
    if (inventory && read > 0) s += " (the last in line " + std::to_string(lastLine) + ")";
    s += ", " + std::to_string(written) + (written == 1 ? " result" : " results") + " written";
    s += ", " + std::to_string(failed) + " of them failed";
    return s;
}

// Begins with "; " because it is appended to another message.
std::string OutputLeftReason(const std::string& path) { return "; " + path + " was left as it was"; }

// Takes an errno value, unlike OutputUnwritableMessage, which takes finished text; save it before
// another call can change errno.
std::string WriteFailedMessage(const std::string& where, int error)
{
    return "Error writing to " + where + " (" + SystemErrorText(error) + ")";
}

std::string NoSuchVariantMessage(const std::string& name, const std::string& names)
{
    return "The project has no variant named '" + name + "' (its variants: " + names + ")";
}

std::string VariantHeading(int k, const std::string& name) { return "VARIANT " + std::to_string(k) + " : " + name; }

std::string GeoJsonOtherTypeReason(const std::string& type)
{
    return "the text is a GeoJSON " + type + ", not a FeatureCollection";
}

std::string FeatureErrorMessage(long feature, const std::string& why)
{
    return "Feature " + std::to_string(feature) + ": " + why;
}

std::string GeoPackageUnopenedReason(const std::string& sqliteError)
{
    return "the GeoPackage cannot be opened: " + sqliteError;
}

std::string GeoPackageLayersReason(const std::string& layers)
{
    return "the GeoPackage holds the layers " + layers + ": name one with --layer";
}

std::string GeoPackageNoLayerReason(const std::string& layer)
{
    return "the GeoPackage holds no layer '" + layer + "'";
}

std::string GeoPackageNoFieldsReason(const std::string& layer)
{
    return "the layer '" + layer + "' holds no fields";
}

std::string GeoPackageUnreadableReason(const std::string& sqliteError)
{
    return "the GeoPackage cannot be read further: " + sqliteError;
}

// Leaves the column map unnamed, so it reads well after ColumnMapMessage's prefix;
// ColumnMapRowMessage names the map itself.
std::string ColumnMapLineMessage(long line, const std::string& why)
{
    return "line " + std::to_string(line) + ": " + why;
}

std::string ColumnMapRowMessage(long line, const std::string& why)
{
    return "line " + std::to_string(line) + " of the column map: " + why;
}

std::string ColumnMapMessage(const std::string& path, const std::string& why)
{
    return "Column map " + path + ": " + why;
}

std::string ColumnMapSourceTwiceReason(const std::string& source)
{
    return "the source '" + source + "' is named twice";
}

std::string ColumnMapFactorReason(const std::string& text)
{
    return "the factor '" + text + "' is not greater than 0";
}

std::string ColumnMapOffsetReason(const std::string& text)
{
    return "the offset '" + text + "' is not a number";
}

std::string ColumnMapValuesReason(const std::string& item)
{
    return "the value '" + item + "' is no pair theirs=ours";
}

std::string UnknownMappedColumnReason(const std::string& column)
{
    return "'" + column + "' is not a column of the inventory table";
}

std::string UnitNotOfColumnReason(const std::string& unit, const std::string& column, const std::string& units)
{
    return "'" + unit + "' is no unit of " + column + " (" + units + ")";
}

std::string ColumnTakesNoUnitReason(const std::string& column)
{
    return column + " takes no unit";
}

std::string ColumnGivenTwiceReason(const std::string& first, const std::string& second, const std::string& column)
{
    return "the columns '" + first + "' and '" + second + "' both give " + column;
}

std::string NotAWordReason(const std::string& text, const std::string& words)
{
    return "'" + text + "' is none of " + words;
}

std::string NoEndTreatmentReason(const std::string& treatment, const std::string& material, const std::string& shape)
{
    return "'" + treatment + "' is no end treatment of a " + material + " " + shape + " in the table";
}

}  // namespace pm
