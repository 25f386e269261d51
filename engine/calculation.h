#pragma once

#include <string>

#include "crossing.h"
#include "project.h"
#include "results.h"

namespace pm {

// Choices of a calculation beyond the project's own data, as values, never as switches.
struct CalcOptions {
    UnitSystemId Units = UnitSystemId::SI;  // the unit of the limits that input messages name
};

// Outcome of a calculation. On failure `title` and `message` are what the user is shown;
// `count` is the number of input errors when the input check failed (0 when the engine
// failed), and `discharge` the failed discharge (1-based) when one did, else 0.
struct CalcStatus {
    bool ok = true;
    std::string title;
    std::string message;
    int count = 0;
    int discharge = 0;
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

}  // namespace pm
