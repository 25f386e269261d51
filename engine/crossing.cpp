// The road crossing: identical barrels and the road share each discharge at one headwater.
#include "crossing.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine.h"
#include "messages.h"

namespace pm {

namespace {

constexpr int SplitPasses = 200;          // cap of the bisection of the barrel share
constexpr double SplitTolerance = 1e-13;  // relative width of the final bracket
constexpr int CapacityDoublings = 12;     // the search range grows to 2^12 x the largest discharge
constexpr int CapacityPasses = 60;        // cap of the bisection of a capacity discharge
constexpr double CapacityTolerance = 1e-9;  // relative width of its final bracket
constexpr int CapacityScanSteps = 32;     // equal steps scanned across the bracket
constexpr double CapacityLeastShare = 1e-4;  // smallest discharge tried, share of the largest

EngineStatus Failed(const std::string& message, int discharge = 0)
{
    EngineStatus st;
    st.ok = false;
    st.title = CalculationErrorTitle;
    st.message = message;
    st.discharge = discharge;
    return st;
}

// One barrel carrying q: its headwater, outlet velocity and flow type.
struct Barrel {
    double Headwater = 0, OutletVelocity = 0;
    std::string FlowDescription;
};

EngineStatus BarrelAt(const Project& prj, double q, double tw, Barrel& b)
{
    RunResults r;
    const EngineStatus st = RunSingleDischarge(prj, q, tw, r);
    if (!st.ok) return st;
    b.Headwater = r.ResHeadwaterElev[1];
    b.OutletVelocity = r.ResStationVelocity(1, 1);  // station 1 is at the outlet
    b.FlowDescription = r.ResFlowDescription[1];
    return st;
}

void CheckCriteria(const Project& prj, CrossingPoint& p)
{
    const Crossing& x = prj.Xing;
    for (int k = 1; k <= CriterionCount; ++k) {
        CriterionCheck& c = p.Check[k];
        c = CriterionCheck{};
        if (!x.CriterionGiven[k]) continue;
        const double limit = x.CriterionValue[k];
        switch (k) {
        case CriterionHeadwater: c.Margin = limit - p.HeadwaterElev; break;
        case CriterionHwRise: c.Margin = limit - p.HwRiseRatio; break;
        case CriterionVelocity: c.Margin = limit - p.OutletVelocity; break;
        default: c.Margin = p.RoadFreeboard - limit; break;
        }
        c.Given = true;
        c.Pass = c.Margin >= 0;
    }
}

}  // namespace

EngineStatus CrossingTailwater(const Project& prj, double Q, double& tw)
{
    if (prj.TailwaterMethod == 1) {
        Project one = prj;
        one.DischargeCount = 1;
        one.Discharge[1] = Q;
        const EngineStatus st = ComputeTailwater(one);
        if (!st.ok) return st;
        tw = one.TailwaterElev[1];
        return st;
    }
    const int n = std::clamp(prj.DischargeCount, 0, MaxDischarges);
    if (n < 1) return Failed("There is no discharge to calculate");
    // The entered pairs in order of discharge; equal discharges keep the first entry.
    int order[MaxDischarges];
    for (int i = 0; i < n; ++i) order[i] = i + 1;
    std::stable_sort(order, order + n, [&](int a, int b) { return prj.Discharge[a] < prj.Discharge[b]; });
    if (Q <= prj.Discharge[order[0]]) {
        tw = prj.TailwaterElev[order[0]];
        return EngineStatus{};
    }
    for (int k = 1; k < n; ++k) {
        const double q0 = prj.Discharge[order[k - 1]], q1 = prj.Discharge[order[k]];
        if (Q <= q1) {
            const double t0 = prj.TailwaterElev[order[k - 1]], t1 = prj.TailwaterElev[order[k]];
            tw = q1 > q0 ? t0 + (t1 - t0) * (Q - q0) / (q1 - q0) : t1;
            return EngineStatus{};
        }
    }
    tw = prj.TailwaterElev[order[n - 1]];
    return EngineStatus{};
}

CrossingPoint SplitDischarge(const Project& prj, double Q, double tw)
{
    const Crossing& x = prj.Xing;
    const int N = std::clamp(x.BarrelCount, 1, MaxBarrels);
    CrossingPoint p;
    p.Discharge = Q;
    p.Tailwater = tw;

    // Q_total = N q + Q_road(HW(q)) rises with the barrel share q: bisect q in (0, Q/N]
    // with the residual taken as negative at q = 0.
    double q = Q / N;
    Barrel b;
    EngineStatus st = BarrelAt(prj, q, tw, b);
    const bool overtopped = st.ok && x.RoadKind != 0 && RoadOverflow(x, b.Headwater, tw) > 0;
    if (overtopped) {
        double lo = 0, hi = q;
        Barrel bh = b;
        for (int pass = 1; pass <= SplitPasses && hi - lo > SplitTolerance * hi; ++pass) {
            const double mid = (lo + hi) / 2;
            Barrel bm;
            st = BarrelAt(prj, mid, tw, bm);
            if (!st.ok) break;
            if (N * mid + RoadOverflow(x, bm.Headwater, tw) >= Q) {
                hi = mid;
                bh = bm;
            } else {
                lo = mid;
            }
        }
        q = hi;
        b = bh;
    }
    if (!st.ok) {
        p.Message = st.message;
        return p;
    }
    p.Ok = true;
    p.HeadwaterElev = b.Headwater;
    p.FlowPerBarrel = q;
    // Below the crest the barrels carry it all (Q - N (Q/N) need not be nil in floating point).
    p.BarrelFlow = overtopped ? N * q : Q;
    p.RoadFlow = overtopped ? Q - N * q : 0;
    p.OutletVelocity = b.OutletVelocity;
    p.FlowDescription = b.FlowDescription;
    p.HwRiseRatio = (b.Headwater - prj.UsInvertElev) / prj.CulvertRise;
    if (x.RoadKind != 0) {
        p.RoadFreeboard = LowestCrest(x) - b.Headwater;
        p.OvertopDepth = std::max(0.0, -p.RoadFreeboard);
    }
    CheckCriteria(prj, p);
    return p;
}

namespace {

// The crossing at total discharge Q with the tailwater of Q.
CrossingPoint PointAt(const Project& prj, double Q)
{
    double tw = 0;
    const EngineStatus st = CrossingTailwater(prj, Q, tw);
    if (!st.ok) {
        CrossingPoint p;
        p.Discharge = Q;
        p.Message = st.message;
        return p;
    }
    return SplitDischarge(prj, Q, tw);
}

// The smallest discharge at which `exceeded` holds, searched from a small share of the
// largest discharge of the project up to 2^CapacityDoublings times it: doubling until it
// holds, then the first of CapacityScanSteps equal steps at which it holds, then bisection.
// A point that cannot be computed ends the doubling as not reached and counts as exceeded
// within the bracket. A change of state narrower than a scan step can be missed.
template <class Pred>
CapacityAnswer FirstExceeded(const Project& prj, double largest, Pred exceeded)
{
    CapacityAnswer a;
    double lo = CapacityLeastShare * largest;
    CrossingPoint p = PointAt(prj, lo);
    if (!p.Ok) {
        a.Status = 2;
        return a;
    }
    if (exceeded(p)) {
        a.Status = 3;
        a.Discharge = lo;
        return a;
    }
    double hi = largest;
    bool found = false;
    for (int k = 0; k <= CapacityDoublings; ++k, hi *= 2) {
        p = PointAt(prj, hi);
        if (!p.Ok) break;
        if (exceeded(p)) {
            found = true;
            break;
        }
        lo = hi;
    }
    if (!found) {
        a.Status = 2;
        return a;
    }
    // A quantity need not rise steadily once the road flows (the outlet velocity may fall
    // again): the first of equal steps across the bracket that exceeds it narrows it.
    const double start = lo, step = (hi - lo) / CapacityScanSteps;
    for (int k = 1; k < CapacityScanSteps; ++k) {
        const double q = start + step * k;
        p = PointAt(prj, q);
        if (!p.Ok || exceeded(p)) {
            hi = q;
            break;
        }
        lo = q;
    }
    for (int pass = 1; pass <= CapacityPasses && hi - lo > CapacityTolerance * hi; ++pass) {
        const double mid = (lo + hi) / 2;
        p = PointAt(prj, mid);
        if (!p.Ok || exceeded(p))
            hi = mid;
        else
            lo = mid;
    }
    a.Status = 1;
    a.Discharge = hi;
    return a;
}

}  // namespace

CrossingCapacity CrossingCapacityOf(const Project& prj)
{
    const Crossing& x = prj.Xing;
    double largest = 0;
    for (int i = 1; i <= std::clamp(prj.DischargeCount, 0, MaxDischarges); ++i)
        largest = std::max(largest, prj.Discharge[i]);
    for (int i = 1; i <= std::clamp(x.FloodCount, 0, MaxDesignFloods); ++i)
        largest = std::max(largest, x.FloodDischarge[i]);
    CrossingCapacity c;
    if (!(largest > 0)) return c;
    if (x.RoadKind != 0)
        c.Overtopping = FirstExceeded(prj, largest, [](const CrossingPoint& p) { return p.RoadFlow > 0; });
    for (int k = 1; k <= CriterionCount; ++k) {
        if (!x.CriterionGiven[k]) continue;
        c.Criterion[k] = FirstExceeded(prj, largest, [k](const CrossingPoint& p) { return !p.Check[k].Pass; });
    }
    return c;
}

EngineStatus RunCrossing(const Project& prj, RunResults& res)
{
    if (prj.DischargeCount < 1 || prj.DischargeCount > MaxDischarges)
        return Failed("There is no discharge to calculate");
    CrossingResults xr;
    xr.Present = true;
    Project barrel = prj;  // one barrel carrying its share of each discharge
    for (int i = 1; i <= prj.DischargeCount; ++i) {
        xr.Point[i] = SplitDischarge(prj, prj.Discharge[i], prj.TailwaterElev[i]);
        if (!xr.Point[i].Ok)
            return Failed("Calculation failed for discharge " + std::to_string(i) + ": " + xr.Point[i].Message, i);
        barrel.Discharge[i] = xr.Point[i].FlowPerBarrel;
    }
    for (int i = 1; i <= std::clamp(prj.Xing.FloodCount, 0, MaxDesignFloods); ++i)
        xr.Flood[i] = PointAt(prj, prj.Xing.FloodDischarge[i]);
    xr.Capacity = CrossingCapacityOf(prj);

    RunResults out = res;
    const EngineStatus st = RunProject(barrel, out);
    if (!st.ok) return st;
    out.Xing = xr;
    res = out;
    return st;
}

std::string CurveRangeError(double from, double to, int points)
{
    if (!std::isfinite(from) || !(from > 0)) return "The first discharge of the curve must be greater than 0";
    if (!std::isfinite(to) || !(to > from))
        return "The last discharge of the curve must be greater than the first";
    // Far beyond any river (the largest carry some 2E+05 m3/s); above it the spacing of the
    // points could overflow.
    constexpr double MaxCurveDischarge = 1e6;  // m3/s
    if (to > MaxCurveDischarge) return CurveAboveMaxMessage;
    if (points < 2 || points > MaxCurvePoints) return "The number of curve points must be in the range 2 to 200";
    return {};
}

PerformanceCurve ComputeCurve(const Project& prj, double from, double to, int points)
{
    PerformanceCurve c;
    c.From = from;
    c.To = to;
    c.Point.reserve(static_cast<std::size_t>(points));
    for (int k = 0; k < points; ++k) {
        const double Q = k == points - 1 ? to : from + (to - from) * k / (points - 1);
        c.Point.push_back(PointAt(prj, Q));
    }
    return c;
}

namespace {

constexpr CrossingQuantity Quantities[] = {
    {"Total Discharge (cms)", "discharge", 3, false, [](const CrossingPoint& p) { return p.Discharge; }},
    {"TW Head Elevation (m)", "tailwater_elev", 3, false, [](const CrossingPoint& p) { return p.Tailwater; }},
    {"U/S Head Elevation (m)", "headwater_elev", 3, false, [](const CrossingPoint& p) { return p.HeadwaterElev; }},
    {"Barrel Flow, Total (cms)", "barrel_flow", 3, false, [](const CrossingPoint& p) { return p.BarrelFlow; }},
    {"Flow per Barrel (cms)", "flow_per_barrel", 3, false, [](const CrossingPoint& p) { return p.FlowPerBarrel; }},
    {"Road Overflow (cms)", "road_flow", 3, true, [](const CrossingPoint& p) { return p.RoadFlow; }},
    {"Overtopping Depth (m)", "overtopping_depth", 3, true, [](const CrossingPoint& p) { return p.OvertopDepth; }},
    {"Freeboard to Road (m)", "road_freeboard", 3, true, [](const CrossingPoint& p) { return p.RoadFreeboard; }},
    {"D/S Velocity per Barrel (m/s)", "outlet_velocity", 3, false, [](const CrossingPoint& p) { return p.OutletVelocity; }},
    {"HW/Rise", "hw_rise_ratio", 3, false, [](const CrossingPoint& p) { return p.HwRiseRatio; }},
};

}  // namespace

std::span<const CrossingQuantity> CrossingQuantities() { return Quantities; }


}  // namespace pm
