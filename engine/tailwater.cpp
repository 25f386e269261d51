#include "tailwater.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine.h"
#include "messages.h"
#include "method_dispatch.h"
#include "refined_engine.h"

namespace pm {

namespace {

constexpr int SectionDoublings = 200;    // cap of the depths doubled to bracket the surface
constexpr int SectionScanSteps = 200;    // equal steps scanned below that depth for the lowest root
constexpr int SectionBisections = 200;   // cap of the bisection
constexpr double SectionTolerance = 1e-13;  // relative width of the final bracket, of the depth

EngineStatus Failed(const std::string& message)
{
    EngineStatus st;
    st.ok = false;
    st.title = CalculationErrorTitle;
    st.message = message;
    return st;
}

// Typed-in pairs: linear between the entered discharges, held at the end values beyond.
void GivenTailwater(const Project& prj, double Q, double& tw, int& notes)
{
    const int n = std::clamp(prj.DischargeCount, 0, MaxDischarges);
    // The entered pairs in order of discharge; equal discharges keep the first entry.
    int order[MaxDischarges];
    for (int i = 0; i < n; ++i) order[i] = i + 1;
    std::stable_sort(order, order + n, [&](int a, int b) { return prj.Discharge[a] < prj.Discharge[b]; });
    if (Q <= prj.Discharge[order[0]]) {
        if (Q < prj.Discharge[order[0]]) notes |= TailwaterHeldBelow;
        tw = prj.TailwaterElev[order[0]];
        return;
    }
    for (int k = 1; k < n; ++k) {
        const double q0 = prj.Discharge[order[k - 1]], q1 = prj.Discharge[order[k]];
        if (Q <= q1) {
            const double t0 = prj.TailwaterElev[order[k - 1]], t1 = prj.TailwaterElev[order[k]];
            tw = q1 > q0 ? t0 + (t1 - t0) * (Q - q0) / (q1 - q0) : t1;
            return;
        }
    }
    notes |= TailwaterHeldAbove;
    tw = prj.TailwaterElev[order[n - 1]];
}

// The rating table, as TailwaterAt says; false above it when it is not extrapolated.
bool RatingTailwater(const TailwaterRating& t, double Q, double& tw, int& notes)
{
    const int n = std::clamp(t.PairCount, 0, MaxRatingPairs);
    if (Q <= t.Discharge[1]) {
        if (Q < t.Discharge[1]) notes |= TailwaterHeldBelow;
        tw = t.Elevation[1];
        return true;
    }
    for (int k = 2; k <= n; ++k) {
        if (Q == t.Discharge[k]) {
            tw = t.Elevation[k];
            return true;
        }
        if (Q < t.Discharge[k]) {
            const double q0 = t.Discharge[k - 1], q1 = t.Discharge[k];
            tw = t.Elevation[k - 1] + (t.Elevation[k] - t.Elevation[k - 1]) * (Q - q0) / (q1 - q0);
            return true;
        }
    }
    if (!t.Extrapolate) return false;
    const double q0 = t.Discharge[n - 1], q1 = t.Discharge[n];
    tw = t.Elevation[n] + (t.Elevation[n] - t.Elevation[n - 1]) * (Q - q1) / (q1 - q0);
    notes |= TailwaterExtrapolated;
    return true;
}

// Wetted area and perimeter of the three subsections: 0 left overbank, 1 main channel,
// 2 right overbank.
struct Subsections {
    double area[3] = {0, 0, 0}, perimeter[3] = {0, 0, 0};
};

int SubsectionOf(const IrregularChannel& c, double x)
{
    if (x < c.LeftBank) return 0;
    if (x > c.RightBank) return 2;
    return 1;
}

// Adds the wetted part of the straight piece from (xa, za) to (xb, zb), xa <= xb, lying in
// one subsection, under water surface ws.
void AddPiece(const IrregularChannel& c, double xa, double za, double xb, double zb, double ws, Subsections& s)
{
    const double da = ws - za, db = ws - zb;
    if (da <= 0 && db <= 0) return;
    const int k = SubsectionOf(c, 0.5 * (xa + xb));
    const double length = std::hypot(xb - xa, zb - za);
    if (da >= 0 && db >= 0) {
        s.area[k] += (xb - xa) * (da + db) / 2;
        s.perimeter[k] += length;
        return;
    }
    // Wet at one end only: the share of the piece below the surface.
    const double wet = std::max(da, db);
    const double share = wet / (wet - std::min(da, db));
    s.area[k] += (xb - xa) * share * wet / 2;
    s.perimeter[k] += length * share;
}

}  // namespace

SectionFlow SectionFlowAt(const IrregularChannel& c, double ws)
{
    const int n = std::clamp(c.PointCount, 0, MaxSectionPoints);
    Subsections s;
    if (n < 2) return {};
    // The walls at the ends.
    if (ws > c.Elevation[1]) s.perimeter[SubsectionOf(c, c.Station[1])] += ws - c.Elevation[1];
    if (ws > c.Elevation[n]) s.perimeter[SubsectionOf(c, c.Station[n])] += ws - c.Elevation[n];
    for (int k = 1; k < n; ++k) {
        double xa = c.Station[k], za = c.Elevation[k];
        const double xb = c.Station[k + 1], zb = c.Elevation[k + 1];
        // Cut at a bank station strictly inside the piece.
        for (double bank : {c.LeftBank, c.RightBank}) {
            if (bank > xa && bank < xb) {
                const double zc = za + (zb - za) * (bank - xa) / (xb - xa);
                AddPiece(c, xa, za, bank, zc, ws, s);
                xa = bank;
                za = zc;
            }
        }
        AddPiece(c, xa, za, xb, zb, ws, s);
    }
    SectionFlow f;
    const double n3[3] = {c.LeftN, c.MainN, c.RightN};
    for (int k = 0; k < 3; ++k) {
        f.Area += s.area[k];
        if (s.area[k] > 0 && s.perimeter[k] > 0)
            f.Conveyance += s.area[k] * std::pow(s.area[k] / s.perimeter[k], 2.0 / 3.0) / n3[k];
    }
    return f;
}

double SectionWaterSurface(const IrregularChannel& c, double Q)
{
    const int n = std::clamp(c.PointCount, 0, MaxSectionPoints);
    if (n < 2 || !(c.Slope > 0)) throw CalcFailure("the irregular channel is not complete");
    double low = c.Elevation[1];
    for (int k = 2; k <= n; ++k) low = std::min(low, c.Elevation[k]);
    if (!(Q > 0)) return low;  // a dry channel: the water stands at its lowest point
    const double root = std::sqrt(c.Slope);
    auto excess = [&](double depth) { return SectionFlowAt(c, low + depth).Conveyance * root - Q; };
    // A depth that carries Q, doubled from a metre; then the first change of sign below it.
    double top = 1;
    int doublings = 0;
    while (!(excess(top) >= 0)) {
        if (++doublings > SectionDoublings) throw CalcFailure("the irregular channel normal depth could not be bracketed");
        top *= 2;
    }
    double lo = 0, hi = top;
    for (int k = 1; k <= SectionScanSteps; ++k) {
        const double d = k == SectionScanSteps ? top : top * k / SectionScanSteps;
        if (excess(d) >= 0) {
            hi = d;
            break;
        }
        lo = d;
    }
    for (int pass = 1; pass <= SectionBisections && hi - lo > SectionTolerance * hi; ++pass) {
        const double mid = 0.5 * (lo + hi);
        if (excess(mid) >= 0)
            hi = mid;
        else
            lo = mid;
    }
    return low + 0.5 * (lo + hi);
}

EngineStatus TailwaterAt(const Project& prj, double Q, double& tw, int& notes)
{
    switch (TailwaterKind(prj)) {
    case TailwaterFromChannel: {
        Project one = prj;
        one.DischargeCount = 1;
        one.Discharge[1] = Q;
        const EngineStatus st = ComputeTailwaterByMethod(one);
        if (!st.ok) return st;
        tw = one.TailwaterElev[1];
        return st;
    }
    case TailwaterGiven:
        if (prj.DischargeCount < 1 || prj.DischargeCount > MaxDischarges) return Failed(NoDischargeMessage);
        GivenTailwater(prj, Q, tw, notes);
        return EngineStatus{};
    case TailwaterFromRating:
        if (!RatingTailwater(prj.TwRating, Q, tw, notes)) return Failed(AboveRatingTableReason);
        return EngineStatus{};
    case TailwaterFromSection:
        try {
            const double ws = SectionWaterSurface(prj.TwSection, Q);
            const SectionFlow f = SectionFlowAt(prj.TwSection, ws);
            const double g = prj.Method == CalcMethod::Refined ? RefinedGravity : Gravity;
            const double V = f.Area > 0 ? Q / f.Area : 0;
            tw = ws + V * V / 2 / g;
            if (!std::isfinite(tw)) return Failed(TailwaterErrorMessage);
        } catch (const std::exception&) {
            return Failed(TailwaterErrorMessage);
        }
        return EngineStatus{};
    default:
        return Failed(TailwaterErrorMessage);
    }
}

}  // namespace pm
