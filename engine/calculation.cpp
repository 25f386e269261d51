// The run sequence of a project: input check, tailwater from the channel, every discharge.
#include "calculation.h"

#include "crossing.h"
#include "messages.h"
#include "method_dispatch.h"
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
    if (prj.TailwaterMethod == 1) {
        const EngineStatus tw = ComputeTailwaterByMethod(prj);
        if (!tw.ok) return EngineFailed(tw);
    }
    if (HasCrossingData(prj.Xing)) {
        const EngineStatus run = RunCrossing(prj, res);
        if (!run.ok) return EngineFailed(run);
        return CalcStatus{};
    }
    RunResults out = res;
    const EngineStatus run = RunProjectByMethod(prj, out);
    if (!run.ok) return EngineFailed(run);
    out.Xing = CrossingResults{};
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
