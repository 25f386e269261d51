// The road crossing: identical barrels and the road share each discharge at one headwater.
#include "crossing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <unordered_map>
#include <vector>

#include "barrel_groups.h"
#include "barrel_solver.h"
#include "engine.h"
#include "messages.h"
#include "method_dispatch.h"
#include "tailwater.h"

namespace pm {

namespace {

// One step of false position with the Illinois rule: the trial mid, with residual fm, replaces
// hi when it lies above the root, else lo; an end kept twice in a row has its residual halved.
// kept is +1 when lo was kept last, -1 when hi was.
void IllinoisStep(bool above, double mid, double fm, double& lo, double& flo, double& hi, double& fhi, int& kept)
{
    if (above) {
        hi = mid;
        fhi = fm;
        if (kept == 1) flo /= 2;
        kept = 1;
    } else {
        lo = mid;
        flo = fm;
        if (kept == -1) fhi /= 2;
        kept = -1;
    }
}

constexpr int SplitPasses = 200;          // cap of the search of the barrel share
constexpr double SplitTolerance = 1e-13;  // relative width of the final bracket
constexpr double CapacityLeastShare = 1e-4;  // smallest discharge tried, share of the largest
constexpr double CapacityScanReach = 2.5; // the fine scan reaches 2.5 times the largest discharge
constexpr int CapacityScanSteps = 250;    // in steps of a hundredth of it
constexpr int CapacityDoublings = 11;     // beyond it the range doubles up to 2^11 x 2.5 x the largest
constexpr int CapacityScannedDoublings = 4;  // the first of them (up to 40 x the largest) scanned whole
constexpr int CapacityBracketSteps = MaxCurvePoints / 2;  // equal steps across a doubled range
constexpr int RootPasses = 400;           // cap of the steps of a group's flow or of the common headwater
constexpr int GroupDoublings = 200;       // cap of the doublings that bracket a group's flow or the headwater
constexpr double GroupTolerance = 1e-12;  // relative width of the final bracket of a group's flow
constexpr double GroupHeadTolerance = 1e-11;  // m, width of the final bracket of the common headwater
constexpr double GroupJumpShare = 1e-9;   // share of the total beyond which the groups' flow jumps
constexpr double GroupFlowHead = 1e-12;   // m, headwater within which a group's final flow is found
constexpr double GroupLeastShare = 1e-6;  // share of Q per barrel below which a group is taken to carry none
constexpr double GroupFlowShare = 1e-3;   // share of the headwater bracket within which its trial flows are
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
    int notes = 0;
    return TailwaterAt(prj, Q, tw, notes);
}

namespace {

// One calculation of a crossing: each barrel group computed by its own solver (its
// constants built once, every single-discharge result kept) and every crossing point kept
// by its total discharge, shared by the split of the discharges, the design floods, the
// capacity searches and the performance curve.
class CrossingCalc {
public:
    explicit CrossingCalc(const Project& prj);

    // The split of total discharge Q under tailwater tw.
    CrossingPoint Split(double Q, double tw);
    // The crossing at total discharge Q with the tailwater of Q, computed once.
    const CrossingPoint& At(double Q);

    const Project& Prj() const { return prj_; }

private:
    struct Group {
        BarrelSolver Solver;
        int N = 1;                 // identical barrels
        double UsInvert = 0, Rise = 0;  // m
        double Area = 0;           // m2, of all barrels running full
    };
    // A barrel of one group at one headwater: its flow and its answer.
    struct Share {
        double q = 0;
        const BarrelAnswer* Answer = nullptr;  // null: no flow
    };
    // The flows of a group's barrel tried during one split and their headwaters.
    struct Tried {
        double q, Headwater;
    };

    CrossingPoint SplitOne(double Q, double tw);
    CrossingPoint SplitGroups(double Q, double tw);
    bool ShareAt(Group& g, std::vector<Tried>& tried, double Q, double tw, double hw, double small, Share& share,
                 std::string& message);
    void Finish(CrossingPoint& p) const;

    const Project& prj_;
    std::vector<Group> groups_;
    double areas_ = 0;             // m2, the sum of the groups' Area
    std::unordered_map<std::uint64_t, CrossingPoint> points_;
};

CrossingCalc::CrossingCalc(const Project& prj) : prj_(prj)
{
    const int n = GroupCount(prj);
    groups_.reserve(static_cast<std::size_t>(n));
    for (int g = 1; g <= n; ++g) {
        Project one = GroupProject(prj, g);
        const int N = std::clamp(one.Xing.BarrelCount, 1, MaxBarrels);
        double area = one.CulvertRise * (one.CulvertSpan > 0 ? one.CulvertSpan : one.CulvertRise);
        if (n > 1) {
            try {
                Engine section(one);
                double full = one.CulvertRise;
                section.SectionProperties(full);
                area = section.XsArea;
            } catch (const std::exception&) {
                // The rise times the span stands in; the barrel's own failure shows when it is run.
            }
        }
        groups_.push_back({BarrelSolver(one), N, one.UsInvertElev, one.CulvertRise, N * area});
        areas_ += N * area;
    }
}

CrossingPoint CrossingCalc::Split(double Q, double tw)
{
    return groups_.size() == 1 ? SplitOne(Q, tw) : SplitGroups(Q, tw);
}

// The road's part of a point and the criteria, once the barrels' part is in.
void CrossingCalc::Finish(CrossingPoint& p) const
{
    const Crossing& x = prj_.Xing;
    if (x.RoadKind != 0) {
        p.RoadFreeboard = LowestCrest(x) - p.HeadwaterElev;
        p.OvertopDepth = std::max(0.0, -p.RoadFreeboard);
    }
    CheckCriteria(prj_, p);
}

CrossingPoint CrossingCalc::SplitOne(double Q, double tw)
{
    const Project& prj = prj_;
    const Crossing& x = prj.Xing;
    Group& group = groups_.front();
    const int N = group.N;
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
    const BarrelAnswer* b = &group.Solver.At(q, tw);
    const double roadAtFull = b->Ok && x.RoadKind != 0 ? RoadOverflow(x, b->Headwater, tw) : 0;
    const bool overtopped = roadAtFull > 0;
    BarrelAnswer bm;  // the last trial of the share; trials read the headwater alone
    if (overtopped) {
        double lo = 0, hi = q, flo = -Q, fhi = roadAtFull;
        int kept = 0;                       // +1: lo was kept last, -1: hi was kept last
        double widthBefore = 2 * hi, widthLast = hi;  // bracket two steps and one step ago
        bool bisect = false;
        for (int pass = 1; pass <= SplitPasses && hi - lo > SplitTolerance * hi; ++pass) {
            double mid = lo - flo * (hi - lo) / (fhi - flo);
            if (bisect || !(mid > lo && mid < hi)) mid = (lo + hi) / 2;
            bm = group.Solver.HeadwaterAt(mid, tw);
            if (!bm.Ok) {
                b = &bm;
                break;
            }
            const double fm = N * mid + RoadOverflow(x, bm.Headwater, tw) - Q;
            IllinoisStep(fm >= 0, mid, fm, lo, flo, hi, fhi, kept);
            bisect = hi - lo > widthBefore / 2;
            widthBefore = widthLast;
            widthLast = hi - lo;
        }
        if (b->Ok) {
            q = hi;
            b = &group.Solver.At(hi, tw);  // the share found, in full
        }
    }
    if (!b->Ok) {
        p.Message = b->Message;
        return p;
    }
    p.Ok = true;
    p.HeadwaterElev = b->Headwater;
    p.FlowPerBarrel = q;
    // Below the crest the barrels carry it all (Q - N (Q/N) need not be nil in floating point).
    p.BarrelFlow = overtopped ? N * q : Q;
    p.RoadFlow = overtopped ? Q - N * q : 0;
    p.OutletVelocity = b->OutletVelocity;
    p.FlowDescription = b->FlowDescription;
    p.Warnings = b->Warnings;
    p.HwRiseRatio = (b->Headwater - prj.UsInvertElev) / prj.CulvertRise;
    p.GroupCount = 1;
    p.Group[1] = {p.BarrelFlow, q, p.OutletVelocity, p.HwRiseRatio, p.FlowDescription};
    p.FastestGroup = p.HighestGroup = 1;
    Finish(p);
    return p;
}

// A root of f between lo and hi, f(lo) < 0 <= f(hi), by false position with the Illinois
// step (the end kept twice in a row has its value halved), and a bisection after two steps
// that have not halved the least |f| seen, so that it converges where f jumps. f(x, fx) sets
// fx = f(x) and returns false when f cannot be computed there. Ends with lo and hi at most
// width apart, or with a step whose |f| is at most small, taken as both ends. f is told the
// width of the bracket it is asked within (f(x, fx, width)). Returns false when f failed,
// or after RootPasses steps.
template <class F>
bool BracketRoot(F f, double& lo, double flo, double& hi, double fhi, double width, double small)
{
    int kept = 0;                     // +1: lo was kept last, -1: hi was kept last
    double least = std::min(-flo, fhi);
    int slow = 0;                     // steps in a row that have not halved it
    for (int pass = 1; pass <= RootPasses; ++pass) {
        const double half = 0.5 * (lo + hi);
        if (!(hi - lo > width) || !(half > lo && half < hi)) return true;
        double mid = lo - flo * (hi - lo) / (fhi - flo);
        if (slow >= 2 || !(mid > lo && mid < hi)) {
            mid = half;
            slow = 0;
        }
        double fm = 0;
        if (!f(mid, fm, hi - lo)) return false;
        if (std::abs(fm) <= small) {
            lo = hi = mid;
            return true;
        }
        if (std::abs(fm) <= least / 2) {
            slow = 0;
        } else {
            ++slow;
        }
        least = std::min(least, std::abs(fm));
        IllinoisStep(fm > 0, mid, fm, lo, flo, hi, fhi, kept);
    }
    return false;
}

// The flow of one barrel of group g at headwater hw: none at or below the headwater of its
// least flow (the first flow tried, a millionth of Q per barrel: the group passes no flow
// without a head across it, and never backwards); above it the flow whose headwater is hw
// (BracketRoot), between the
// smallest flow tried so far in this split whose headwater reaches hw (doubled from Q/N
// while there is none) and the largest tried below it (0 when none), so that the flow rises
// with hw even where the headwater falls again as the flow rises. The flow taken is one
// whose headwater is within `small` of hw, or the upper end.
bool CrossingCalc::ShareAt(Group& g, std::vector<Tried>& tried, double Q, double tw, double hw, double small,
                           Share& share, std::string& message)
{
    share = Share{};
    // The least flow of the group (the first tried): at or below its headwater, none.
    if (!(hw > tried.front().Headwater)) return true;
    double lo = 0, flo = 0, hi = -1, fhi = 0;
    for (const Tried& t : tried) {
        if (t.Headwater >= hw && (hi < 0 || t.q < hi)) {
            hi = t.q;
            fhi = t.Headwater - hw;
        }
    }
    for (const Tried& t : tried) {
        if (t.q > lo && (hi < 0 || t.q < hi)) {
            lo = t.q;
            flo = t.Headwater - hw;
        }
    }
    // The trials read their headwaters alone; the flow taken is computed in full below.
    auto excess = [&](double q, double& f, double = 0) {
        const BarrelAnswer a = g.Solver.HeadwaterAt(q, tw);
        if (!a.Ok) {
            message = a.Message;
            return false;
        }
        tried.push_back({q, a.Headwater});
        f = a.Headwater - hw;
        return true;
    };
    if (hi < 0) {
        double q = std::max(lo, Q / g.N);
        for (int k = 0;; ++k) {
            if (k > GroupDoublings) {
                message = "the flow of a barrel group could not be bracketed";
                return false;
            }
            double f = 0;
            if (!excess(q, f)) return false;
            if (f >= 0) {
                hi = q;
                fhi = f;
                break;
            }
            lo = q;
            flo = f;
            q *= 2;
        }
    }
    if (fhi > 0 && !BracketRoot(excess, lo, flo, hi, fhi, GroupTolerance * hi, small)) {
        if (message.empty()) message = "the flow of a barrel group did not converge";
        return false;
    }
    const BarrelAnswer& a = g.Solver.At(hi, tw);
    if (!a.Ok) {
        message = a.Message;
        return false;
    }
    share.q = hi;
    share.Answer = &a;
    return true;
}

// Several barrel groups and the road share one headwater: the headwater hw at which the
// groups' flows (ShareAt) and the road's add up to Q. That total rises with hw, is short of Q
// at the lowest level from which any group or the road could flow, and reaches Q at the
// lowest headwater that one group would need to carry Q alone; hw is found between them by
// BracketRoot, to GroupHeadTolerance or a total within GroupJumpShare of Q.
CrossingPoint CrossingCalc::SplitGroups(double Q, double tw)
{
    const Crossing& x = prj_.Xing;
    CrossingPoint p;
    p.Discharge = Q;
    p.Tailwater = tw;
    const std::size_t G = groups_.size();
    std::vector<std::vector<Tried>> tried(G);
    std::vector<Share> shares(G);
    std::string message;

    auto fail = [&] {
        p.Message = message.empty() ? "the headwater of the barrel groups did not converge" : message;
        return p;
    };
    // Total flow at hw less Q, with the groups' shares in `out`, each group's flow found to
    // a headwater within `small` of hw.
    auto residual = [&](double hw, std::vector<Share>& out, double& r, double small) {
        double total = x.RoadKind != 0 ? RoadOverflow(x, hw, tw) : 0;
        for (std::size_t g = 0; g < G; ++g) {
            if (!ShareAt(groups_[g], tried[g], Q, tw, hw, small, out[g], message)) return false;
            total += groups_[g].N * out[g].q;
        }
        r = total - Q;
        return true;
    };
    // Within a bracket of the headwater the groups' flows need be found only to a small
    // share of its width; the final one to GroupFlowHead.
    auto total = [&](double hw, double& r, double width = 0) {
        return residual(hw, shares, r, std::max(GroupFlowHead, GroupFlowShare * width));
    };

    // Each group's least flow, a millionth of Q per barrel (ten, a hundred, a thousand times
    // that where a flow so small cannot be computed); the lowest of their headwaters, or the
    // crest, is a level at which nothing flows.
    double lo = x.RoadKind != 0 ? LowestCrest(x) : std::numeric_limits<double>::infinity();
    for (std::size_t g = 0; g < G; ++g) {
        double q = GroupLeastShare * Q / groups_[g].N;
        BarrelAnswer a = groups_[g].Solver.HeadwaterAt(q, tw);
        for (int k = 1; k <= 3 && !a.Ok; ++k) {
            q *= 10;
            a = groups_[g].Solver.HeadwaterAt(q, tw);
        }
        if (!a.Ok) {
            message = a.Message;
            return fail();
        }
        tried[g].push_back({q, a.Headwater});
        lo = std::min(lo, a.Headwater);
    }
    double flo = -Q, hi = std::numeric_limits<double>::infinity(), fhi = 0;
    // Q shared in proportion to the groups' full areas: at the lowest headwater that one of
    // these shares needs no group carries more than its share, at the highest each carries at
    // least its share, so the two bracket the headwater (closely, when the barrels run alike)
    // whenever the total rises with the headwater.
    double guessLo = std::numeric_limits<double>::infinity(), guessHi = -guessLo;
    for (std::size_t g = 0; g < G; ++g) {
        const double q = Q * groups_[g].Area / areas_ / groups_[g].N;
        const BarrelAnswer a = groups_[g].Solver.HeadwaterAt(q, tw);
        if (!a.Ok) {
            message = a.Message;
            return fail();
        }
        tried[g].push_back({q, a.Headwater});
        guessLo = std::min(guessLo, a.Headwater);
        guessHi = std::max(guessHi, a.Headwater);
    }
    bool bracketed = false;
    if (guessLo > lo) {
        double r = 0;
        if (!total(guessLo, r)) return fail();
        if (r >= 0) {
            hi = guessLo;
            fhi = r;
            bracketed = true;
        } else {
            lo = guessLo;
            flo = r;
        }
    }
    if (!bracketed && guessHi > lo) {
        double r = 0;
        if (!total(guessHi, r)) return fail();
        if (r >= 0) {
            hi = guessHi;
            fhi = r;
            bracketed = true;
        } else {
            lo = guessHi;
            flo = r;
        }
    }
    if (!bracketed) {
        // The lowest headwater that one group needs to carry Q alone, raised while short of Q.
        for (std::size_t g = 0; g < G; ++g) {
            const BarrelAnswer a = groups_[g].Solver.HeadwaterAt(Q / groups_[g].N, tw);
            if (!a.Ok) {
                message = a.Message;
                return fail();
            }
            tried[g].push_back({Q / groups_[g].N, a.Headwater});
            hi = std::min(hi, a.Headwater);
        }
        if (!total(hi, fhi)) return fail();
    }
    for (int k = 0; fhi < 0 || !(hi > lo); ++k) {
        if (k > GroupDoublings) {
            message = "the headwater of the barrel groups could not be bracketed";
            return fail();
        }
        if (fhi < 0) {
            lo = hi;
            flo = fhi;
        }
        hi += std::max(1.0, hi - lo);
        if (!total(hi, fhi)) return fail();
    }
    if (fhi > 0 && !BracketRoot(total, lo, flo, hi, fhi, GroupHeadTolerance, GroupJumpShare * Q)) return fail();

    double excess = 0;
    std::vector<Share> sharesHi(G);
    if (!residual(hi, sharesHi, excess, GroupFlowHead)) return fail();
    if (excess > GroupJumpShare * Q) {
        // The groups' flow jumps at this headwater: a group whose headwater falls again as its
        // flow rises (the flow type changing) passes no flow between the two ends of the jump
        // at any one headwater. The group that jumps takes what the others and the road leave,
        // at a flow between its two ends.
        std::vector<Share> sharesLo(G);
        double below = 0;
        if (!residual(lo, sharesLo, below, GroupFlowHead)) return fail();
        std::size_t j = 0;
        double widest = -1;
        for (std::size_t g = 0; g < G; ++g) {
            const double jump = groups_[g].N * (sharesHi[g].q - sharesLo[g].q);
            if (jump > widest) {
                widest = jump;
                j = g;
            }
        }
        const double q = std::max(sharesLo[j].q, sharesHi[j].q - excess / groups_[j].N);
        const BarrelAnswer& a = groups_[j].Solver.At(q, tw);
        if (!a.Ok) {
            message = a.Message;
            return fail();
        }
        sharesHi[j] = {q, &a};
    }

    p.Ok = true;
    p.HeadwaterElev = hi;
    p.GroupCount = static_cast<int>(G);
    double barrels = 0;
    for (std::size_t g = 0; g < G; ++g) {
        const Group& grp = groups_[g];
        const Share& s = sharesHi[g];
        GroupFlow& f = p.Group[static_cast<int>(g) + 1];
        f.FlowPerBarrel = s.q;
        f.Flow = grp.N * s.q;
        f.OutletVelocity = s.Answer ? s.Answer->OutletVelocity : 0;
        f.FlowDescription = s.Answer ? s.Answer->FlowDescription : NoFlowDescription;
        f.HwRiseRatio = (hi - grp.UsInvert) / grp.Rise;
        if (s.Answer) p.Warnings |= s.Answer->Warnings;  // a warning of any group's barrel
        barrels += f.Flow;
        if (g == 0 || f.OutletVelocity > p.OutletVelocity) {
            p.OutletVelocity = f.OutletVelocity;
            p.FastestGroup = static_cast<int>(g) + 1;
        }
        if (g == 0 || f.HwRiseRatio > p.HwRiseRatio) {
            p.HwRiseRatio = f.HwRiseRatio;
            p.HighestGroup = static_cast<int>(g) + 1;
        }
    }
    // The road passes what the weir gives at the headwater, the barrels the rest of Q; the
    // groups' flows, within the tolerance of that, are scaled to it.
    p.RoadFlow = x.RoadKind != 0 ? std::min(Q, RoadOverflow(x, hi, tw)) : 0;
    p.BarrelFlow = Q - p.RoadFlow;
    if (barrels > 0) {
        const double scale = p.BarrelFlow / barrels;
        for (int g = 1; g <= p.GroupCount; ++g) {
            p.Group[g].Flow *= scale;
            p.Group[g].FlowPerBarrel *= scale;
        }
    }
    p.FlowPerBarrel = p.Group[1].FlowPerBarrel;
    p.FlowDescription = p.Group[1].FlowDescription;
    Finish(p);
    return p;
}

const CrossingPoint& CrossingCalc::At(double Q)
{
    const std::uint64_t key = std::bit_cast<std::uint64_t>(Q);
    auto found = points_.find(key);
    if (found != points_.end()) return found->second;
    double tw = 0;
    int notes = 0;
    const EngineStatus st = TailwaterAt(prj_, Q, tw, notes);
    CrossingPoint p;
    if (!st.ok) {
        p.Discharge = Q;
        p.Message = st.message;
    } else {
        p = Split(Q, tw);
    }
    p.TailwaterNotes = notes;
    return points_.emplace(key, std::move(p)).first->second;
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
void ScanOpen(CrossingCalc& calc, const std::vector<CapacitySearch*>& searches, const std::vector<double>& qs)
{
    for (double q : qs) {
        if (!AnyOpen(searches)) return;
        const CrossingPoint& p = calc.At(q);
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
void FirstExceeded(CrossingCalc& calc, double largest, const std::vector<CapacitySearch*>& all)
{
    const double least = CapacityLeastShare * largest;
    const CrossingPoint& first = calc.At(least);
    for (CapacitySearch* s : all) {
        s->Pass = least;
        if (!first.Ok || s->Exceeded(first)) {
            s->Open = false;
            s->Answer->Status = first.Ok ? 3 : 2;
            if (first.Ok) s->Answer->Discharge = least;
        }
    }
    double top = CapacityScanReach * largest;
    ScanOpen(calc, all, Steps(0, top, CapacityScanSteps));
    for (int k = 1; k <= CapacityDoublings && AnyOpen(all); ++k) {
        const double bottom = top;
        top *= 2;
        if (k <= CapacityScannedDoublings) {
            ScanOpen(calc, all, Steps(bottom, top, CapacityBracketSteps));
            continue;
        }
        const CrossingPoint& p = calc.At(top);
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
        ScanOpen(calc, here, Steps(bottom, top, CapacityBracketSteps));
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
            const CrossingPoint& p = calc.At(mid);
            if (!p.Ok || s->Exceeded(p))
                hi = mid;
            else
                lo = mid;
        }
        s->Answer->Discharge = hi;
    }
}

CrossingCapacity CapacityOf(CrossingCalc& calc)
{
    const Project& prj = calc.Prj();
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
    FirstExceeded(calc, largest, all);
    return c;
}

}  // namespace

CrossingPoint SplitDischarge(const Project& prj, double Q, double tw)
{
    CrossingCalc calc(prj);
    return calc.Split(Q, tw);
}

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
    CrossingCalc calc(prj);
    return CapacityOf(calc);
}

namespace {

// The rows of one barrel of a group at its share of each discharge of the crossing, as a run
// of the group's own culvert gives them; a discharge that gives the group no flow has the
// row "No Flow" at the crossing's headwater, with dry stations.
EngineStatus GroupRows(const Project& group, const CrossingResults& xr, int g, int count, RunResults& out)
{
    Engine stations(group);
    try {
        stations.BuildStations();
    } catch (const std::exception&) {
        return Failed(ArithmeticFaultReason);
    }
    for (int i = 1; i <= count; ++i) {
        const CrossingPoint& p = xr.Point[i];
        const GroupFlow& f = p.Group[g];
        if (f.FlowPerBarrel > 0) {
            RunResults one;
            const EngineStatus st = RunSingleDischargeByMethod(group, f.FlowPerBarrel, p.Tailwater, one);
            if (!st.ok) return Failed(DischargeFailedLead + std::to_string(i) + ": " + st.message, i);
            out.ResFlowDescription[i] = one.ResFlowDescription[1];
            out.ResHeadwaterElev[i] = one.ResHeadwaterElev[1];
            out.ResFreeboard[i] = one.ResFreeboard[1];
            out.ResHeadLoss[i] = one.ResHeadLoss[1];
            out.ResNormalDepth[i] = one.ResNormalDepth[1];
            out.ResCriticalDepth[i] = one.ResCriticalDepth[1];
            out.ResStationCount[i] = one.ResStationCount[1];
            out.ResWarnings[i] = one.ResWarnings[1];
            for (int j = 1; j <= MaxStations; ++j) {
                out.ResStationX(i, j) = one.ResStationX(1, j);
                out.ResStationDepth(i, j) = one.ResStationDepth(1, j);
                out.ResStationVelocity(i, j) = one.ResStationVelocity(1, j);
            }
            continue;
        }
        out.ResFlowDescription[i] = NoFlowDescription;
        out.ResHeadwaterElev[i] = p.HeadwaterElev;
        out.ResFreeboard[i] = group.UsInvertElev + group.CulvertRise - p.HeadwaterElev;
        out.ResHeadLoss[i] = std::max(0.0, p.HeadwaterElev - p.Tailwater);
        out.ResNormalDepth[i] = out.ResCriticalDepth[i] = 0;
        out.ResStationCount[i] = stations.StationCount;
        out.ResWarnings[i] = 0;
        for (int j = 1; j <= MaxStations; ++j) {
            out.ResStationX(i, j) = j <= stations.StationCount ? stations.StationX[j] : 0;
            out.ResStationDepth(i, j) = out.ResStationVelocity(i, j) = 0;
        }
    }
    // The stations and slope of the barrel, which every discharge shares.
    out.StationCount = stations.StationCount;
    for (int j = 1; j <= MaxStations; ++j) out.StationX[j] = j <= stations.StationCount ? stations.StationX[j] : 0;
    out.CulvertSlope = (group.UsInvertElev - group.DsInvertElev) / group.CulvertLength;
    return EngineStatus{};
}

}  // namespace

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
    CrossingCalc calc(prj);
    FirstExceeded(calc, largest, all);
    return answers;
}

EngineStatus RunCrossing(const Project& prj, RunResults& res)
{
    if (prj.DischargeCount < 1 || prj.DischargeCount > MaxDischarges)
        return Failed("There is no discharge to calculate");
    CrossingCalc calc(prj);
    CrossingResults xr;
    xr.Present = true;
    Project barrel = prj;  // one barrel carrying its share of each discharge
    for (int i = 1; i <= prj.DischargeCount; ++i) {
        xr.Point[i] = calc.Split(prj.Discharge[i], prj.TailwaterElev[i]);
        if (!xr.Point[i].Ok)
            return Failed("Calculation failed for discharge " + std::to_string(i) + ": " + xr.Point[i].Message, i);
        barrel.Discharge[i] = xr.Point[i].FlowPerBarrel;
    }
    int notes = 0;
    for (int i = 1; i <= std::clamp(prj.Xing.FloodCount, 0, MaxDesignFloods); ++i) {
        xr.Flood[i] = calc.At(prj.Xing.FloodDischarge[i]);
        notes |= xr.Flood[i].TailwaterNotes;
    }
    xr.Capacity = CapacityOf(calc);

    RunResults out = res;
    const int groups = GroupCount(prj);
    out.GroupRows.assign(static_cast<std::size_t>(groups - 1), RunResults{});
    if (groups == 1) {
        const EngineStatus st = RunProjectByMethod(barrel, out);
        if (!st.ok) return st;
    } else {
        for (int g = 1; g <= groups; ++g) {
            const EngineStatus st =
                GroupRows(GroupProject(prj, g), xr, g, prj.DischargeCount, g == 1 ? out : out.GroupRows[g - 2]);
            if (!st.ok) return st;
        }
    }
    xr.TailwaterNotes = notes;
    out.Xing = xr;
    out.TailwaterNotes = 0;
    res = out;
    return EngineStatus{};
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
    CrossingCalc calc(prj);
    for (int k = 0; k < points; ++k) {
        const double Q = k == points - 1 ? to : from + (to - from) * k / (points - 1);
        c.Point.push_back(calc.At(Q));
        c.TailwaterNotes |= c.Point.back().TailwaterNotes;
    }
    return c;
}



}  // namespace pm
