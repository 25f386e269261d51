// The run sequence of a project: input check, tailwater from the channel, every discharge.
#include "calculation.h"

#include <algorithm>

#include <cmath>

#include "crossing.h"
#include "engine.h"
#include "messages.h"
#include "method_dispatch.h"
#include "tailwater.h"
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
    int notes = 0;  // of the tailwater of the discharges
    const int kind = TailwaterKind(prj);
    if (kind == TailwaterFromChannel) {
        const EngineStatus tw = ComputeTailwaterByMethod(prj);
        if (!tw.ok) return EngineFailed(tw, prj);
    } else if (kind == TailwaterFromRating || kind == TailwaterFromSection) {
        for (int i = 1; i <= std::min(prj.DischargeCount, MaxDischarges); ++i) {
            EngineStatus tw = TailwaterAt(prj, prj.Discharge[i], prj.TailwaterElev[i], notes);
            if (!tw.ok) {
                tw.message = DischargeFailedLead + std::to_string(i) + ": " + tw.message;
                tw.discharge = i;
                return EngineFailed(tw, prj);
            }
        }
    }
    if (HasCrossingData(prj.Xing)) {
        const EngineStatus run = RunCrossing(prj, res);
        if (!run.ok) return EngineFailed(run, prj);
        res.TailwaterNotes |= notes;
        return CalcStatus{};
    }
    RunResults out = res;
    const EngineStatus run = RunProjectByMethod(prj, out);
    if (!run.ok) return EngineFailed(run, prj);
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

double CapacityReferenceDischarge(const Project& prj)
{
    const double rise = prj.CulvertRise;
    double width = prj.ShapeCode == 1 ? rise : prj.CulvertSpan;
    if (prj.ShapeCode == 5)
        for (int k = 1; k <= std::clamp(prj.UserPairCount, 0, MaxTableRows); ++k) width = std::max(width, prj.UserTopWidth[k]);
    return std::clamp(prj.Xing.BarrelCount, 1, MaxBarrels) * width * rise * std::sqrt(Gravity * std::max(rise, 0.0));
}

CalcStatus CalculateCapacity(Project& prj, std::span<const double> hwRise, CapacityResults& out, const CalcOptions& opt)
{
    Project q = prj;
    if (q.ShapeCode == 5 && q.UserPairCount >= 1) q.CulvertRise = q.UserDepth[std::clamp(q.UserPairCount, 1, MaxTableRows)];
    q.DischargeCount = 1;
    q.Discharge[1] = CapacityReferenceDischarge(q);
    if (q.InputErrorCount == 0) ValidateProject(q, UnitsOf(opt.Units));
    if (q.InputErrorCount > 0) {
        prj.InputErrorCount = q.InputErrorCount;
        prj.InputErrorMessage = q.InputErrorMessage;
        return InputFailed(q);
    }
    CapacityResults r;
    r.ReferenceDischarge = q.Discharge[1];
    r.CulvertSlope = (q.UsInvertElev - q.DsInvertElev) / q.CulvertLength;
    r.Crossing = CrossingCapacityOf(q);
    r.HwRise.assign(hwRise.begin(), hwRise.end());
    r.HwRiseAnswer = HwRiseCapacityOf(q, hwRise);
    out = std::move(r);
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
