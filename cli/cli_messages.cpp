#include "cli_messages.h"

#include <cstring>

namespace pm {

namespace {

std::string Bytes(std::size_t n)
{
    if (n % (1 << 20) == 0) return std::to_string(n >> 20) + " MiB";
    return std::to_string(n) + " bytes";
}

}  // namespace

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

std::string SystemErrorText(int error) { return std::strerror(error); }

std::string ListLineTooLongReason(long line, std::size_t max)
{
    return "line " + std::to_string(line) + " is longer than " + Bytes(max) + ", longer than any path";
}

std::string OutputListedReason(long line) { return "line " + std::to_string(line) + " names the output file"; }

std::string CsvRecordTooLongReason(long line, std::size_t max)
{
    return "the row that begins in line " + std::to_string(line) + " is longer than " + Bytes(max);
}

std::string CsvRecordError(long line, const char* what) { return "Line " + std::to_string(line) + ": " + what; }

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
    if (inventory && read > 0) s += " (the last in line " + std::to_string(lastLine) + ")";
    s += ", " + std::to_string(written) + (written == 1 ? " result" : " results") + " written";
    s += ", " + std::to_string(failed) + " of them failed";
    return s;
}

std::string OutputLeftReason(const std::string& path) { return "; " + path + " was left as it was"; }

std::string FailedFloodMessage(const std::string& name, int index, const std::string& message)
{
    return "Design flood " + (name.empty() ? std::to_string(index) : "'" + name + "'") + " failed: " + message;
}

std::string WriteFailedMessage(const std::string& where, int error)
{
    return "Error writing to " + where + " (" + SystemErrorText(error) + ")";
}

}  // namespace pm
