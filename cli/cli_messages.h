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

// A design flood that failed in a run that did not.
std::string FailedFloodMessage(const std::string& name, int index, const std::string& message);

// --- every command -----------------------------------------------------------------------

// Output that could not be written (stdout or -o).
std::string WriteFailedMessage(const std::string& where, int error);

// The end of the input messages about the inlet type as the command line words it, in place
// of InletDialogHint.
inline constexpr const char* InletOptionHint = " - choose one with --inlet or the inlet column (see the inlets command)";

}  // namespace pm
