#pragma once

// Titles and texts of the messages that more than one part of the program shows.
#include <string>

namespace pm {

inline constexpr const char* InputErrorTitle = "Input Error";
inline constexpr const char* CalculationErrorTitle = "Calculation Error";
inline constexpr const char* FileErrorTitle = "File Error";

// A project file that cannot be opened or read.
inline constexpr const char* FileReadErrorMessage = "Error reading from the selected file";
// Why a file could not be read, as the command line adds it to FileReadErrorMessage.
inline constexpr const char* FileMissingReason = "no such file";
inline constexpr const char* FileIsFolderReason = "a folder";
inline constexpr const char* FileNotRegularReason = "not a regular file: a device, a pipe or a socket";
inline constexpr const char* FileTooBigReason = "larger than 1 MiB";
inline constexpr const char* FileRefusedReason = "permission denied";
inline constexpr const char* FileReadFailedReason = "the system reported a read error";
inline constexpr const char* FileOutOfMemoryReason = "out of memory";

// The ends of the input messages about the method and the inlet type, pointing to the dialog
// that sets them (the command line names its options instead).
inline constexpr const char* InletDialogHint = " - choose one in the Method dialog";

// A performance curve asked beyond the largest discharge it takes (MaxCurveDischarge).
inline constexpr const char* CurveAboveMaxMessage = "The last discharge of the curve must be at most 1000000";
// Its beginning, before the limit in other units ("35314666.72 cfs").
inline constexpr const char* CurveAboveMaxLead = "The last discharge of the curve must be at most ";

// The section property table could not be computed.
inline constexpr const char* SectionTableErrorMessage = "Error during calculation";
// The tailwater from the downstream channel could not be computed.
inline constexpr const char* TailwaterErrorMessage = "Error during the calculation";

// A run that cannot start, and the parts of the message of a discharge that failed:
// "Calculation failed for discharge <i>: <reason>".
inline constexpr const char* NoDischargeMessage = "There is no discharge to calculate";
inline constexpr const char* UnknownShapeMessage = "The culvert shape is not known";
inline constexpr const char* DischargeFailedLead = "Calculation failed for discharge ";
inline constexpr const char* ArithmeticFaultReason = "an arithmetic fault occurred";
inline constexpr const char* NotFiniteReason = "a result is not a finite number";

// The flow type of a barrel group that the headwater gives no flow.
inline constexpr const char* NoFlowDescription = "No Flow";

// A discharge above the tailwater rating table when the table is not extrapolated.
inline constexpr const char* AboveRatingTableReason = "discharge above the tailwater rating table";
// A design flood that failed in a run that did not: "Design flood '100-yr' failed: <message>"
// ("Design flood 3 failed: ..." for one without a name).
inline std::string FailedFloodMessage(const std::string& name, int index, const std::string& message)
{
    return "Design flood " + (name.empty() ? std::to_string(index) : "'" + name + "'") + " failed: " + message;
}

}  // namespace pm
