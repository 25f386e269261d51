// The run sequence of a project: input check, tailwater from the channel, every discharge.
#include "calculation.h"

#include <algorithm>

#include "crossing.h"
#include "messages.h"
#include "method_dispatch.h"
#include "tailwater.h"
#include "validation.h"

namespace pm {

namespace {

CalcStatus EngineFailed(const EngineStatus& st)
{
    CalcStatus out;
    out.ok = false;
    out.title = st.title;
    out.message = st.message;
    out.discharge = st.discharge;
    return out;
}

CalcStatus InputFailed(const Project& prj)
{
    CalcStatus st;
    st.ok = false;
    st.title = InputErrorTitle;
    st.message = prj.InputErrorMessage;
    st.count = prj.InputErrorCount;
    return st;
}

}  // namespace

CalcStatus Calculate(Project& prj, RunResults& res, const CalcOptions& opt)
{
    if (prj.InputErrorCount == 0) ValidateProject(prj, UnitsOf(opt.Units));
    if (prj.InputErrorCount > 0) return InputFailed(prj);
    int notes = 0;  // of the tailwater of the discharges
    const int kind = TailwaterKind(prj);
    if (kind == TailwaterFromChannel) {
        const EngineStatus tw = ComputeTailwaterByMethod(prj);
        if (!tw.ok) return EngineFailed(tw);
    } else if (kind == TailwaterFromRating || kind == TailwaterFromSection) {
        for (int i = 1; i <= std::min(prj.DischargeCount, MaxDischarges); ++i) {
            EngineStatus tw = TailwaterAt(prj, prj.Discharge[i], prj.TailwaterElev[i], notes);
            if (!tw.ok) {
                tw.message = DischargeFailedLead + std::to_string(i) + ": " + tw.message;
                tw.discharge = i;
                return EngineFailed(tw);
            }
        }
    }
    if (HasCrossingData(prj.Xing)) {
        const EngineStatus run = RunCrossing(prj, res);
        if (!run.ok) return EngineFailed(run);
        res.TailwaterNotes |= notes;
        return CalcStatus{};
    }
    RunResults out = res;
    const EngineStatus run = RunProjectByMethod(prj, out);
    if (!run.ok) return EngineFailed(run);
    out.Xing = CrossingResults{};
    out.GroupRows.clear();
    out.TailwaterNotes = notes;
    res = out;
    return CalcStatus{};
}

CalcStatus CalculateCurve(Project& prj, double from, double to, int points, PerformanceCurve& curve,
                          const CalcOptions& opt)
{
    if (prj.InputErrorCount == 0) ValidateProject(prj, UnitsOf(opt.Units));
    if (prj.InputErrorCount > 0) return InputFailed(prj);
    const std::string range = CurveRangeError(from, to, points);
    if (!range.empty()) {
        CalcStatus st;
        st.ok = false;
        st.title = InputErrorTitle;
        st.message = range;
        st.count = 1;
        return st;
    }
    curve = ComputeCurve(prj, from, to, points);
    return CalcStatus{};
}

}  // namespace pm
