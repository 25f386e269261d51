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
#include "results.h"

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

// Choices of `run` that override those of the project file (--method, --inlet).
struct RunChoices {
    std::optional<CalcMethod> method;
    std::optional<std::string> inlet;  // an inlet type code; "" for the rating of the method
};

// Sets the choices given over those of prj.
void ApplyRunChoices(Project& prj, const RunChoices& choices);

// Reads FILE into a fresh project with its shape name set; false (with InputErrorCount and
// InputErrorMessage set) when the file cannot be read. A file that cannot be read at all gets
// the reason in its message (missing, a folder, a device, too big, permission).
bool ReadProject(const std::string& file, Project& prj);

// One project calculated as `run` calculates it.
struct ProjectRun {
    Project prj;
    RunResults res;
    CalcStatus status;          // a file that cannot be read fails with the File Error
    int exitCode = ExitSuccess; // the status `run` ends with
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

// The capacity answers of a run in the order the outputs list them, each with its key:
// "overtopping" (a road given), the key of each criterion given, and "hw_rise_1.5" for each
// ratio a capacity row asks.
std::vector<std::pair<std::string, CapacityAnswer>> CapacityAnswers(const ProjectRun& run);

// The word of a capacity answer's status: "found", "not reached", "exceeded at the least
// discharge", "not asked".
const char* CapacityStatusName(int status);

// Calculates the capacity row run.prj (built by the caller) at the ratios asked, as
// CalculateRun calculates a project.
void CalculateCapacityRun(ProjectRun& run, const std::vector<double>& hwRise);

// Calculates run.prj (read or built by the caller) into run.res and sets the status, its
// message worded for the command line; a design flood that failed makes the exit status 4.
void CalculateRun(ProjectRun& run);

// An input message as the command line words it: the desktop program's pointer to its Method
// dialog becomes one to the options and inventory columns that set the method and inlet type.
std::string CommandLineWording(std::string message);

// Reads FILE and calculates it as `run` does, with the choices over the file's.
void RunProjectFile(const std::string& file, ProjectRun& run, const RunChoices& choices = {});

// The object `run --json` prints for a run, as text: the results, or {"error": {...}} on
// failure. WriteRunJsonMembers writes its members into an object the caller has begun (a
// batch line puts its "file", or "id" and "columns", ahead of them).
std::string RunJsonText(const ProjectRun& run);
void WriteRunJsonMembers(JsonWriter& w, const ProjectRun& run);

// `run FILE`: read, validate, compute the tailwater (method 1) and run every discharge.
// The report and the JSON object name the method and inlet type when they are not the
// defaults (JSON: "method" and "inlet" ahead of the results), so default runs read as before.
CliOutcome RunCommand(const std::string& file, bool json, const RunChoices& choices = {});

// `inlets`: the catalogue of inlet types (code, shape, description).
CliOutcome InletsCommand(bool json);

// Output form of `curve`.
enum class CurveFormat { Text, Json, Csv };

// `curve FILE --from Q1 --to Q2 --points N`: read and validate, then the performance
// curve of the crossing (a lone culvert is a crossing of one barrel and no road), by the
// method and inlet type of the project or of the choices over them. The text, the JSON
// object ("method" and "inlet" ahead of the curve) and the CSV (columns method and inlet
// at the end) name them only when they are not the defaults, so default curves read as before.
CliOutcome CurveCommand(const std::string& file, double from, double to, int points, CurveFormat format,
                        const RunChoices& choices = {});

// The performance curve of a project read or built by the caller, as `curve` prints it; an
// inventory row raised by datum (InventoryRowPlan) has its elevations reported back on its own.
CliOutcome CurveOutcome(Project& prj, double from, double to, int points, CurveFormat format, double datum = 0);

// The points of a performance curve of prj as `curve --csv` prints them: a header of the
// crossing quantities' keys, then one line per point (a failed point keeps its discharge and
// message), with the method and inlet type as trailing columns when they are not the defaults.
std::string CurveCsvText(const Project& prj, const PerformanceCurve& curve);

// `table FILE`: the cross-section property table of the culvert in FILE (no validation).
CliOutcome TableCommand(const std::string& file, bool json);

// A failure as the command reports it: "<title>: <message>" on stderr, or with json one
// object {"error": {"title", "message", "count"}} on stdout.
CliOutcome ErrorOutcome(int exitCode, const std::string& title, const std::string& message,
                        int count, bool json);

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
std::string ResultsReportText(const Project& prj, const RunResults& res);

// The crossing part of the results report: barrels, road, the split of every discharge
// and design flood, criteria marks and the capacity answers.
std::string CrossingReportText(const Project& prj, const RunResults& res);

// The readable cross-section property table (a finished table, see BuildSectionTable).
std::string SectionTableText(const SectionTable& table);

}  // namespace pm
