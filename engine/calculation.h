#pragma once

#include <span>
#include <string>
#include <vector>

#include "crossing.h"
#include "failure_cause.h"
#include "project.h"
#include "results.h"

namespace pm {

// Choices of a calculation beyond the project's own data, as values, never as switches.
struct CalcOptions {
    UnitSystemId Units = UnitSystemId::SI;  // the unit of the limits that input messages name and
                                            // of the section table's title
};

// Outcome of a calculation. On failure `title` and `message` are what the user is shown;
// `count` is the number of input errors when the input check failed (0 when the engine
// failed), and `discharge` the failed discharge (1-based) when one did, else 0. When the
// engine failed and an entry of the project is known to make it fail, `cause` names it in
// words a user can act on (CalculationFailureCause); every output shows it with the message.
struct CalcStatus {
    bool ok = true;
    std::string title;
    std::string message;
    int count = 0;
    int discharge = 0;
    std::string cause;
};

// The one way to calculate a project: checks the input (unless prj already holds input
// errors, which are reported as they stand), computes the tailwater from the downstream
// channel when TailwaterMethod is 1, and runs every discharge into res, by the method
// of prj.Method. The tailwater
// entries of prj change with method 1 (on failure, those treated before it keep theirs);
// res changes only on success. With crossing data the discharges are split between the
// barrels and the road, the rows of res are those of one barrel and res.Xing holds the
// crossing results; without them res.Xing is cleared.
CalcStatus Calculate(Project& prj, RunResults& res, const CalcOptions& opt = {});

// The performance curve of a project from discharge `from` to `to` in `points` equal
// steps: checks the input as Calculate does, then the range ("Input Error" with its
// message), and computes every point; a point that fails is kept with its message.
// The five discharges are not run; the tailwater of each point comes as CrossingTailwater
// gives it. curve changes only on success.
CalcStatus CalculateCurve(Project& prj, double from, double to, int points, PerformanceCurve& curve,
                          const CalcOptions& opt = {});

// The range of the performance curve when none is chosen: 50 points equally spaced from a
// fiftieth of the upper end to the upper end, which is the larger of 1.5 times the largest
// design discharge (the run's discharges and the design floods) and 1.25 times the discharge
// at which the road just overtops (when the run res found it).
CurveRange DefaultCurveRange(const Project& prj, const RunResults& res);
// The range the project's curve is computed over: the one chosen (prj.Curve), else the default.
CurveRange CurveRangeOf(const Project& prj, const RunResults& res);
// The curve of a run's project over range, as CalculateCurve computes it of a copy of prj.
CalcStatus CalculateCurve(const Project& prj, const CurveRange& range, PerformanceCurve& curve,
                          const CalcOptions& opt = {});

// The tailwater of every discharge from the downstream channel, by the method of prj.Method,
// as the boundary form shows it before a run (no input check): fills TailwaterElev; on
// failure those treated before it keep their new values and the status carries the cause.
CalcStatus CalculateTailwater(Project& prj);

// The cross-section property table of the culvert as it stands in prj (no input check; see
// BuildSectionTable), its title in the units of opt: table changes only on success.
CalcStatus CalculateSectionTable(const Project& prj, SectionTable& table, const CalcOptions& opt = {});

// The capacity of a culvert asked without discharges: at what discharge the road overtops
// and each criterion given is first exceeded, and each headwater-to-rise ratio asked.
struct CapacityResults {
    CrossingCapacity Crossing;                 // overtopping (a road given) and the criteria given
    std::vector<double> HwRise;                // the ratios asked
    std::vector<CapacityAnswer> HwRiseAnswer;  // one per ratio
    double ReferenceDischarge = 0;             // m3/s, the scale of the search
    double CulvertSlope = 0;                   // m/m
};

// The reference discharge of a capacity search: barrels x B x D x sqrt(g D) for a rise D and
// a width B (the span; the rise of a round pipe, the widest top width of a user section),
// about the discharge of a full barrel at critical velocity. The search scans from a
// ten-thousandth of it to 2.5 times it finely and on to 2^11 x 2.5 times it.
double CapacityReferenceDischarge(const Project& prj);

// The capacity of a project without discharges (DischargeCount 0): checks its input as
// Calculate does, one discharge of the reference in place of the missing ones (with the
// tailwater given, TailwaterElev[1] is the tailwater at every discharge; from the channel,
// each discharge has its own), then searches every answer as CrossingCapacityOf does.
// out changes only on success.
CalcStatus CalculateCapacity(Project& prj, std::span<const double> hwRise, CapacityResults& out,
                             const CalcOptions& opt = {});

}  // namespace pm
