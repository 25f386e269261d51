// The road crossing: identical barrels and the road share each discharge at one headwater.
#include "crossing.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <vector>

#include "messages.h"
#include "method_dispatch.h"

namespace pm {

namespace {

constexpr int SplitPasses = 200;          // cap of the search of the barrel share
constexpr double SplitTolerance = 1e-13;  // relative width of the final bracket
constexpr double CapacityLeastShare = 1e-4;  // smallest discharge tried, share of the largest
constexpr double CapacityScanReach = 2.5; // the fine scan reaches 2.5 times the largest discharge
constexpr int CapacityScanSteps = 250;    // in steps of a hundredth of it
constexpr int CapacityDoublings = 11;     // beyond it the range doubles up to 2^11 x 2.5 x the largest
constexpr int CapacityScannedDoublings = 4;  // the first of them (up to 40 x the largest) scanned whole
constexpr int CapacityBracketSteps = MaxCurvePoints / 2;  // equal steps across a doubled range
constexpr int CapacityPasses = 60;        // cap of the bisection of a capacity discharge
constexpr double CapacityTolerance = 1e-9;  // relative width of its final bracket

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
    int Warnings = 0;  // HeadwaterWarning bits of the barrel at its share
};

EngineStatus BarrelAt(const Project& prj, double q, double tw, Barrel& b)
{
    RunResults r;
    const EngineStatus st = RunSingleDischargeByMethod(prj, q, tw, r);
    if (!st.ok) return st;
    b.Headwater = r.ResHeadwaterElev[1];
    b.OutletVelocity = r.ResStationVelocity(1, 1);  // station 1 is at the outlet
    b.FlowDescription = r.ResFlowDescription[1];
    b.Warnings = r.ResWarnings[1];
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
        const EngineStatus st = ComputeTailwaterByMethod(one);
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

    // The residual f(q) = N q + Q_road(HW(q)) - Q of the barrel share q is positive at q = Q/N
    // once the road is overtopped, and taken as -Q at q = 0 (nothing in the barrels; the road
    // passes nothing at a headwater no higher than the tailwater, where kt = 0). The share is
    // found in that bracket by false position with the Illinois step (the end kept twice in a
    // row has its residual halved), and a bisection whenever two steps have not halved the
    // bracket, so that it converges where the headwater need not rise steadily with q.
    double q = Q / N;
    Barrel b;
    EngineStatus st = BarrelAt(prj, q, tw, b);
    const double roadAtFull = st.ok && x.RoadKind != 0 ? RoadOverflow(x, b.Headwater, tw) : 0;
    const bool overtopped = roadAtFull > 0;
    if (overtopped) {
        double lo = 0, hi = q, flo = -Q, fhi = roadAtFull;
        Barrel bh = b;
        int kept = 0;                       // +1: lo was kept last, -1: hi was kept last
        double widthBefore = 2 * hi, widthLast = hi;  // bracket two steps and one step ago
        bool bisect = false;
        for (int pass = 1; pass <= SplitPasses && hi - lo > SplitTolerance * hi; ++pass) {
            double mid = lo - flo * (hi - lo) / (fhi - flo);
            if (bisect || !(mid > lo && mid < hi)) mid = (lo + hi) / 2;
            Barrel bm;
            st = BarrelAt(prj, mid, tw, bm);
            if (!st.ok) break;
            const double fm = N * mid + RoadOverflow(x, bm.Headwater, tw) - Q;
            if (fm >= 0) {
                hi = mid;
                fhi = fm;
                bh = bm;
                if (kept == 1) flo /= 2;
                kept = 1;
            } else {
                lo = mid;
                flo = fm;
                if (kept == -1) fhi /= 2;
                kept = -1;
            }
            bisect = hi - lo > widthBefore / 2;
            widthBefore = widthLast;
            widthLast = hi - lo;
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
    p.Warnings = b.Warnings;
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

// One capacity question: the smallest discharge at which `Exceeded` holds of its point.
struct CapacitySearch {
    std::function<bool(const CrossingPoint&)> Exceeded;
    CapacityAnswer* Answer = nullptr;
    bool Open = true;    // no discharge that exceeds it seen yet
    double Pass = 0;     // the largest discharge seen to pass below the first that exceeds it
    double Fail = 0;     // that first discharge
};

bool AnyOpen(const std::vector<CapacitySearch*>& searches)
{
    return std::any_of(searches.begin(), searches.end(), [](const CapacitySearch* s) { return s->Open; });
}

// Takes the crossing at each discharge of `qs` (increasing) into every open search: the
// first that exceeds it closes it with its bracket. A point that cannot be computed ends
// the open searches as not reached.
void ScanOpen(const Project& prj, const std::vector<CapacitySearch*>& searches, const std::vector<double>& qs)
{
    for (double q : qs) {
        if (!AnyOpen(searches)) return;
        const CrossingPoint p = PointAt(prj, q);
        for (CapacitySearch* s : searches) {
            if (!s->Open) continue;
            if (!p.Ok) {
                s->Open = false;
                s->Answer->Status = 2;
            } else if (s->Exceeded(p)) {
                s->Open = false;
                s->Fail = q;
                s->Answer->Status = 1;
            } else {
                s->Pass = q;
            }
        }
    }
}

// Equal steps from a (excluded) to b (included).
std::vector<double> Steps(double a, double b, int n)
{
    std::vector<double> q;
    for (int k = 1; k <= n; ++k) q.push_back(k == n ? b : a + (b - a) * k / n);
    return q;
}

// The smallest discharge at which each search holds, searched as CrossingCapacityOf says.
// A point that cannot be computed ends the searches still open as not reached; one of the
// bisection counts as exceeded.
void FirstExceeded(const Project& prj, double largest, const std::vector<CapacitySearch*>& all)
{
    const double least = CapacityLeastShare * largest;
    const CrossingPoint first = PointAt(prj, least);
    for (CapacitySearch* s : all) {
        s->Pass = least;
        if (!first.Ok || s->Exceeded(first)) {
            s->Open = false;
            s->Answer->Status = first.Ok ? 3 : 2;
            if (first.Ok) s->Answer->Discharge = least;
        }
    }
    double top = CapacityScanReach * largest;
    ScanOpen(prj, all, Steps(0, top, CapacityScanSteps));
    for (int k = 1; k <= CapacityDoublings && AnyOpen(all); ++k) {
        const double bottom = top;
        top *= 2;
        if (k <= CapacityScannedDoublings) {
            ScanOpen(prj, all, Steps(bottom, top, CapacityBracketSteps));
            continue;
        }
        const CrossingPoint p = PointAt(prj, top);
        std::vector<CapacitySearch*> here;  // exceeded at the end of this range
        for (CapacitySearch* s : all) {
            if (!s->Open) continue;
            if (!p.Ok) {
                s->Open = false;
                s->Answer->Status = 2;
            } else if (s->Exceeded(p)) {
                here.push_back(s);
            } else {
                s->Pass = top;
            }
        }
        ScanOpen(prj, here, Steps(bottom, top, CapacityBracketSteps));
    }
    for (CapacitySearch* s : all) {
        if (s->Open) {
            s->Open = false;
            s->Answer->Status = 2;
        }
        if (s->Answer->Status != 1) continue;
        double lo = s->Pass, hi = s->Fail;
        for (int pass = 1; pass <= CapacityPasses && hi - lo > CapacityTolerance * hi; ++pass) {
            const double mid = (lo + hi) / 2;
            const CrossingPoint p = PointAt(prj, mid);
            if (!p.Ok || s->Exceeded(p))
                hi = mid;
            else
                lo = mid;
        }
        s->Answer->Discharge = hi;
    }
}

}  // namespace

double LargestDesignDischarge(const Project& prj)
{
    double q = 0;
    for (int i = 1; i <= std::clamp(prj.DischargeCount, 0, MaxDischarges); ++i) q = std::max(q, prj.Discharge[i]);
    for (int i = 1; i <= std::clamp(prj.Xing.FloodCount, 0, MaxDesignFloods); ++i)
        q = std::max(q, prj.Xing.FloodDischarge[i]);
    return q;
}

CrossingCapacity CrossingCapacityOf(const Project& prj)
{
    const Crossing& x = prj.Xing;
    const double largest = LargestDesignDischarge(prj);
    CrossingCapacity c;
    if (!(largest > 0)) return c;
    std::vector<CapacitySearch> searches;
    searches.reserve(1 + CriterionCount);
    if (x.RoadKind != 0)
        searches.push_back({[](const CrossingPoint& p) { return p.RoadFlow > 0; }, &c.Overtopping});
    for (int k = 1; k <= CriterionCount; ++k)
        if (x.CriterionGiven[k])
            searches.push_back({[k](const CrossingPoint& p) { return !p.Check[k].Pass; }, &c.Criterion[k]});
    std::vector<CapacitySearch*> all;
    for (CapacitySearch& s : searches) all.push_back(&s);
    FirstExceeded(prj, largest, all);
    return c;
}

std::vector<CapacityAnswer> HwRiseCapacityOf(const Project& prj, std::span<const double> ratios)
{
    std::vector<CapacityAnswer> answers(ratios.size());
    const double largest = LargestDesignDischarge(prj);
    if (!(largest > 0) || ratios.empty()) return answers;
    std::vector<CapacitySearch> searches;
    searches.reserve(ratios.size());
    for (std::size_t k = 0; k < ratios.size(); ++k) {
        const double r = ratios[k];
        searches.push_back({[r](const CrossingPoint& p) { return p.HwRiseRatio > r; }, &answers[k]});
    }
    std::vector<CapacitySearch*> all;
    for (CapacitySearch& s : searches) all.push_back(&s);
    FirstExceeded(prj, largest, all);
    return answers;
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
    const EngineStatus st = RunProjectByMethod(barrel, out);
    if (!st.ok) return st;
    out.Xing = xr;
    res = out;
    return st;
}

std::string CurveRangeError(double from, double to, int points, const UnitSystem& units)
{
    if (!std::isfinite(from) || !(from > 0)) return "The first discharge of the curve must be greater than 0";
    if (!std::isfinite(to) || !(to > from))
        return "The last discharge of the curve must be greater than the first";
    // Far beyond any river (the largest carry some 2E+05 m3/s); above it the spacing of the
    // points could overflow.
    constexpr double MaxCurveDischarge = 1e6;  // m3/s
    if (to > MaxCurveDischarge)
        return units.Id == UnitSystemId::SI ? std::string(CurveAboveMaxMessage)
                                            : CurveAboveMaxLead + LimitText(MaxCurveDischarge, Dim::Discharge, units);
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



}  // namespace pm
