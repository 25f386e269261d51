// The run sequence of a project: input check, tailwater from the channel, every discharge.
#include "calculation.h"

#include <algorithm>

#include "crossing.h"
#include "messages.h"
#include "method_dispatch.h"
#include "validation.h"

namespace pm {

namespace {

// An engine failure of prj, with the entry that makes it fail when one is known.
CalcStatus EngineFailed(const EngineStatus& st, const Project& prj)
{
    CalcStatus out;
    out.ok = false;
    out.title = st.title;
    out.message = st.message;
    out.discharge = st.discharge;
    out.cause = CalculationFailureCause(prj);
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
        if (!tw.ok) return EngineFailed(tw, prj);
    }
    if (HasCrossingData(prj.Xing)) {
        const EngineStatus run = RunCrossing(prj, res);
        if (!run.ok) return EngineFailed(run, prj);
        return CalcStatus{};
    }
    RunResults out = res;
    const EngineStatus run = RunProjectByMethod(prj, out);
    if (!run.ok) return EngineFailed(run, prj);
    out.Xing = CrossingResults{};
    res = out;
    return CalcStatus{};
}

CalcStatus CalculateCurve(Project& prj, double from, double to, int points, PerformanceCurve& curve,
                          const CalcOptions& opt)
{
    if (prj.InputErrorCount == 0) ValidateProject(prj, UnitsOf(opt.Units));
    if (prj.InputErrorCount > 0) return InputFailed(prj);
    const std::string range = CurveRangeError(from, to, points, UnitsOf(opt.Units));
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

namespace pm {

CurveRange DefaultCurveRange(const Project& prj, const RunResults& res)
{
    constexpr int DefaultCurvePoints = 50;
    double top = CurveReachOfDesign * LargestDesignDischarge(prj);
    const CapacityAnswer& over = res.Xing.Capacity.Overtopping;
    if (res.Xing.Present && over.Status == 1) top = std::max(top, CurveReachOfOvertopping * over.Discharge);
    if (!(top > 0)) top = 1;
    return {top / DefaultCurvePoints, top, DefaultCurvePoints};
}

CurveRange CurveRangeOf(const Project& prj, const RunResults& res)
{
    return prj.Curve.Chosen() ? prj.Curve : DefaultCurveRange(prj, res);
}

CalcStatus CalculateCurve(const Project& prj, const CurveRange& range, PerformanceCurve& curve, const CalcOptions& opt)
{
    Project copy = prj;
    return CalculateCurve(copy, range.From, range.To, range.Points, curve, opt);
}

CalcStatus CalculateTailwater(Project& prj)
{
    const EngineStatus st = ComputeTailwaterByMethod(prj);
    return st.ok ? CalcStatus{} : EngineFailed(st, prj);
}

CalcStatus CalculateSectionTable(const Project& prj, SectionTable& table, const CalcOptions& opt)
{
    const EngineStatus st = BuildSectionTable(prj, table);
    if (st.ok) {
        table.Title = SectionTableTitle(prj, UnitsOf(opt.Units));
        return CalcStatus{};
    }
    CalcStatus out;
    out.ok = false;
    out.title = st.title;
    out.message = st.message;
    return out;
}

}  // namespace pm
