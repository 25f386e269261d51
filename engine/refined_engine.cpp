// The refined method: exact constants, bracketing root finders, adaptively integrated
// profiles, the pressure head of a barrel running full at its inlet and the wetted roof
// of a closed user-defined section.
#include "refined_engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <utility>

#include "engine.h"
#include "messages.h"
#include "engine_math.h"
#include "inlet_control.h"
#include "refined_numerics.h"

namespace pm {

namespace {

constexpr double PiExact = std::numbers::pi;
constexpr double UnitWeightExact = RefinedDensity * RefinedGravity;  // N/m3
constexpr int GeometricScanPoints = 40; // halvings scanned below the first linear interval

// x^(2/3) of x >= 0.
double Cbrt2(double x)
{
    const double c = std::cbrt(x);
    return c * c;
}

// Bracket width relative to the larger end.
auto RelativeWidth(double tol)
{
    return [tol](double a, double b) { return tol * std::max(std::abs(a), std::abs(b)); };
}

// The first of the points p(0), p(1), ..., p(count - 1) where differs(f(p)), as a scan of
// every point in turn finds it, passing over runs of points where skip(p(i), p(j)) proves
// that f does not differ at any point after p(i) up to p(j): runs double while the proof
// holds and halve when it fails; after a failed run of two, a few points are taken one by
// one. index is -1 when no point differs; `last` is the point before the one found (with
// f there when lastKnown), `at` the one found with f there.
struct ScanResult {
    int index = -1;
    double last = 0, fLast = 0, at = 0, fAt = 0;
    bool lastKnown = false;
};

template <class P, class F, class D, class S>
ScanResult FirstDiffering(P point, int count, F& f, D& differs, S& skip)
{
    ScanResult r;
    int i = -1;  // the last point known not to differ
    int run = 2, oneByOne = 0;
    while (i + 1 < count) {
        const int j = std::min(count - 1, i + run);
        if (oneByOne == 0 && i >= 0 && j > i + 1) {
            if (skip(point(i), point(j))) {
                i = j;
                r.last = point(j);
                r.lastKnown = false;
                run *= 2;
                continue;
            }
            if (run > 2) {
                run /= 2;
                continue;
            }
            oneByOne = 4;
        }
        const double y = point(i + 1);
        const double v = f(y);
        if (differs(v)) {
            r.index = i + 1;
            r.at = y;
            r.fAt = v;
            return r;
        }
        ++i;
        r.last = y;
        r.fLast = v;
        r.lastKnown = true;
        if (oneByOne > 0) --oneByOne;
        run = 2;
    }
    return r;
}

// Lowest root of f in (0, top]: f is scanned upward from a depth far below top (halving
// down to 2^-40 of the first interval) and then in `intervals` equal steps, passing over
// the points where skip(a, b) proves that f keeps its sign on (a, b]; the first change of
// sign from `signAtZero` (+1 or -1, the sign of f just above 0) is closed to a relative
// width `tol`. Returns -1 when f keeps its sign up to top.
template <class F, class S>
double LowestRoot(F f, S skip, double top, int signAtZero, int intervals, double tol)
{
    const double first = top / intervals;
    auto differs = [&](double v) { return signAtZero > 0 ? v <= 0 : v >= 0; };
    auto point = [&](int i) {
        if (i < GeometricScanPoints) return std::ldexp(first, i - GeometricScanPoints);
        const int k = i - GeometricScanPoints + 1;
        return k == intervals ? top : first * k;
    };
    const ScanResult r = FirstDiffering(point, GeometricScanPoints + intervals, f, differs, skip);
    if (r.index < 0) return -1;
    double lo = r.index == 0 ? 0 : r.last;
    // Below the first probe the sign is signAtZero's: the bracket's lower value is taken
    // as the probe's own.
    const double flo = r.index == 0 ? signAtZero * std::abs(r.fAt) : r.lastKnown ? r.fLast : f(lo);
    return BracketedRoot(f, differs, lo, flo, r.at, r.fAt, RelativeWidth(tol));
}

template <class F>
double LowestRoot(F f, double top, int signAtZero, int intervals, double tol)
{
    auto never = [](double, double) { return false; };
    return LowestRoot(f, never, top, signAtZero, intervals, tol);
}

// The sections at the last two depths asked for.
template <class Sec>
class SectionMemo {
public:
    explicit SectionMemo(Sec sec) : sec_(sec) {}
    auto operator()(double y)
    {
        for (int k = 0; k < 2; ++k)
            if (filled_[k] && y_[k] == y) return s_[k];
        next_ ^= 1;
        y_[next_] = y;
        s_[next_] = sec_(y);
        filled_[next_] = true;
        return s_[next_];
    }

private:
    Sec sec_;
    double y_[2] = {0, 0};
    decltype(std::declval<Sec>()(0.0)) s_[2]{};
    bool filled_[2] = {false, false};
    int next_ = 0;
};

// Quadrature of f over [a, b] to an absolute tolerance.
template <class F>
double Integrate(F f, double a, double b, double eps)
{
    return Fin(GaussKronrodIntegrate(f, a, b, eps));
}

// Integral over the depth from 0 to y as two halves: the lower with h = w^2 (lower(w) is
// the integrand in w), the upper with h = y - u^2 (upper(u)), so that neither a width
// growing as a root of the depth at the invert nor one vanishing as a root at a round
// crown (or a root of the head at the surface) slows the quadrature; both halves split at
// the breaks (depths where the section changes its formula, ascending, within (0, y)).
template <class Lower, class Upper>
double Halves(double y, const std::vector<double>& breaks, double eps, Lower lower, Upper upper)
{
    const double half = std::sqrt(y / 2);
    std::vector<double> lo{0}, up{0};
    for (double c : breaks) {
        if (c < y / 2)
            lo.push_back(std::sqrt(c));
        else
            up.push_back(std::sqrt(y - c));
    }
    lo.push_back(half);
    up.push_back(half);
    std::sort(up.begin(), up.end());
    double I = 0;
    for (size_t k = 1; k < lo.size(); ++k) I += Integrate(lower, lo[k - 1], lo[k], eps);
    for (size_t k = 1; k < up.size(); ++k) I += Integrate(upper, up[k - 1], up[k], eps);
    return I;
}

// A segment of height h of a circle of radius r: half the angle it subtends at the centre,
// acos((r - h) / r), with its sine and cosine, all from the sine and cosine of half that
// angle, sqrt(h / 2r) and sqrt((2r - h) / 2r), in forms that keep their precision for
// shallow and for nearly full segments.
struct Segment {
    double theta = 0, sin = 0, cos = 1;
};

Segment SegmentOf(double h, double r)
{
    const double s = std::sqrt(std::clamp(Div(h, 2 * r), 0.0, 1.0));
    const double c = std::sqrt(std::clamp(Div(2 * r - h, 2 * r), 0.0, 1.0));
    return {2 * std::atan2(s, c), 2 * s * c, (c - s) * (c + s)};
}

// theta - sin(theta) cos(theta), the area of a segment over r^2, with its series for a
// small angle, where the difference would cancel.
double SegmentFactor(const Segment& g)
{
    if (g.theta < 1e-3) {
        const double t2 = g.theta * g.theta;
        return 2.0 / 3.0 * g.theta * t2 * (1 - t2 / 5 * (1 - 2 * t2 / 21));
    }
    return g.theta - g.sin * g.cos;
}

EngineStatus Failed(const std::string& message, int discharge)
{
    EngineStatus st;
    st.ok = false;
    st.title = CalculationErrorTitle;
    st.message = message;
    st.discharge = discharge;
    return st;
}

}  // namespace

RefinedEngine::RefinedEngine(const Project& project, RefinedSettings settings) : prj(project), set(settings) {}

RefinedEngine::Section RefinedEngine::SectionAt(double depth, bool closedAtCrown) const
{
    const double rise = prj.CulvertRise;
    if (!(rise > 0)) throw CalcFailure("the culvert rise is not positive");
    double y = std::min(depth, rise);
    if (!(y > 0)) y = rise * 1e-15;
    const bool full = y >= rise;
    Section s;
    switch (prj.ShapeCode) {
    case 1: {
        const double r = rise / 2;
        const Segment g = full ? Segment{PiExact, 0, -1} : SegmentOf(y, r);
        s.topWidth = 2 * r * g.sin;
        s.area = r * r * SegmentFactor(g);
        s.perimeter = 2 * g.theta * r;
        break;
    }
    case 2: {
        // Four-centred section: bottom and top arcs of the top radius, two side arcs.
        const double H = rise;
        const double B = prj.CulvertSpan;
        const double R = prj.TopRadius;
        const double r = Div((H * H + B * B) - 4 * H * R, 4 * B - 8 * R);
        const double y1 = H / 2 - Div(r * (R - H / 2), R - r);
        const double y2 = H - y1;
        const Segment a = SegmentOf(y1, R);
        const double alpha = a.theta;
        const double beta = PiExact / 2 - alpha;
        const double Af = 2 * (alpha * R * R - (R - r) * (B / 2 - r) * a.cos + beta * r * r);
        const double Pf = 2 * (2 * alpha * R + 2 * beta * r);
        if (y < y1) {
            const Segment phi = SegmentOf(y, R);
            s.topWidth = 2 * R * phi.sin;
            s.area = R * R * SegmentFactor(phi);
            s.perimeter = 2 * phi.theta * R;
        } else if (y < y2) {
            const double sinPsi = std::clamp(Div(H / 2 - y, r), -1.0, 1.0);
            const double psi = std::asin(sinPsi);
            const double cosPsi = std::sqrt((1 - sinPsi) * (1 + sinPsi));
            s.topWidth = (B - 2 * r) + 2 * r * cosPsi;
            s.area = Af / 2 - psi * r * r - r * r * sinPsi * cosPsi - (B - 2 * r) * (H / 2 - y);
            s.perimeter = Pf / 2 - 2 * psi * r;
        } else {
            const Segment phi = full ? Segment{} : SegmentOf(H - y, R);
            s.topWidth = 2 * R * phi.sin;
            s.area = Af - R * R * SegmentFactor(phi);
            s.perimeter = Pf - 2 * phi.theta * R;
        }
        break;
    }
    case 3: {
        // Vertical walls below a semicircular roof of half the span.
        const double span = prj.CulvertSpan;
        const double r = span / 2;
        const double hw = rise - r;
        if (y <= hw) {
            s.area = y * span;
            s.perimeter = span + 2 * y;
            s.topWidth = span;
        } else {
            const double sinTheta = full ? 1.0 : std::min(1.0, Div(y - hw, r));
            const double theta = full ? PiExact / 2 : std::asin(sinTheta);
            const double cosTheta = full ? 0.0 : std::sqrt((1 - sinTheta) * (1 + sinTheta));
            s.perimeter = span + 2 * hw + 2 * theta * r;
            s.area = span * hw + r * r * (theta + cosTheta * sinTheta);
            s.topWidth = full ? 0.0 : 2 * r * cosTheta;
        }
        break;
    }
    case 4: {
        const double span = prj.CulvertSpan;
        s.topWidth = span;
        s.area = y * span;
        s.perimeter = span + 2 * y;
        if (full && closedAtCrown) s.perimeter += span;
        break;
    }
    case 5: {
        // Trapezoids between the rows of the table; the bottom width is wetted, and so is
        // the roof of a closed section (last width above 0) running full.
        const auto& D = prj.UserDepth;
        const auto& W = prj.UserTopWidth;
        const int n = prj.UserPairCount;
        if (n < 2 || n > MaxTableRows) throw CalcFailure("the culvert table is too short");
        double area = 0;
        double perimeter = W[1];
        int k = 2;
        while (k < n && D[k] < y) {
            const double d = D[k] - D[k - 1];
            const double dw = (W[k] - W[k - 1]) / 2;
            area += d * (W[k] + W[k - 1]) / 2;
            perimeter += 2 * Sqrt(d * d + dw * dw);
            ++k;
        }
        s.topWidth = W[k - 1] + Div(y - D[k - 1], D[k] - D[k - 1]) * (W[k] - W[k - 1]);
        const double d = y - D[k - 1];
        const double dw = (s.topWidth - W[k - 1]) / 2;
        s.area = area + d * (s.topWidth + W[k - 1]) / 2;
        s.perimeter = perimeter + 2 * Sqrt(d * d + dw * dw);
        if (full && closedAtCrown && W[n] > 0) s.perimeter += W[n];
        break;
    }
    default: throw CalcFailure("the culvert shape is not known");
    }
    Fin(s.area);
    Fin(s.perimeter);
    Fin(s.topWidth);
    return s;
}

// Depths in (0, y) where the section changes its formula; quadratures are split there.
std::vector<double> RefinedEngine::ShapeBreaks(double y) const
{
    std::vector<double> cuts;
    if (prj.ShapeCode == 5) {
        for (int k = 1; k <= prj.UserPairCount && k <= MaxTableRows; ++k) cuts.push_back(prj.UserDepth[k]);
    } else if (prj.ShapeCode == 3) {
        cuts.push_back(prj.CulvertRise - prj.CulvertSpan / 2);
    } else if (prj.ShapeCode == 2) {
        const double H = prj.CulvertRise, B = prj.CulvertSpan, R = prj.TopRadius;
        const double r = Div((H * H + B * B) - 4 * H * R, 4 * B - 8 * R);
        const double y1 = H / 2 - Div(r * (R - H / 2), R - r);
        cuts.push_back(y1);
        cuts.push_back(H - y1);
    }
    std::erase_if(cuts, [y](double c) { return !(c > 0 && c < y); });
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

double RefinedEngine::CentroidDepth(double depth) const
{
    const double y = std::min(depth, prj.CulvertRise);
    const Section full = SectionAt(y, false);
    // Ten times the roots' relative tolerance: the estimate overstates the error many times.
    const double eps = 10 * set.rootTolerance * full.area * y;
    // The first moment of the area about the surface is the integral of the area over depth.
    const double moment = Halves(
        y, ShapeBreaks(y), eps, [&](double w) { return 2 * w * SectionAt(w * w, false).area; },
        [&](double u) { return 2 * u * SectionAt(y - u * u, false).area; });
    return Div(moment, full.area);
}

double RefinedEngine::SpecificForce(double depth, double Q) const
{
    const double A = SectionAt(depth, false).area;
    return Fin(UnitWeightExact * CentroidDepth(depth) * A + RefinedDensity * Div(Q * Q, A));
}

double RefinedEngine::ManningQ(double depth, double S0) const
{
    const Section s = SectionAt(depth, true);
    return Fin(Div(s.area, prj.ManningN) * Cbrt2(Div(s.area, s.perimeter)) * Sqrt(S0));
}

double RefinedEngine::FullFriction(double Q) const
{
    const Section s = SectionAt(prj.CulvertRise, true);
    const double n = prj.ManningN;
    return Fin(Div(n * n * Q * Q, s.area * s.area) / Pow(Div(s.area, s.perimeter), 4.0 / 3.0));
}

double RefinedEngine::NormalDepth(double Q, double S0) const
{
    const double D = prj.CulvertRise;
    if (S0 < 0) throw CalcFailure("the barrel slope is adverse");
    if (S0 == 0 || Q >= ManningQ(D, S0)) return D;
    // No depth in (a, b] carries Q where the area at b over the perimeter at a (the area
    // and the perimeter grow with the depth) gives less.
    SectionMemo sec([&](double h) { return SectionAt(h, true); });
    auto below = [&](double a, double b) {
        const Section sa = sec(a), sb = sec(b);
        const double most = sb.area / prj.ManningN * Cbrt2(sb.area / sa.perimeter) * std::sqrt(S0);
        return most < Q * (1 - 1e-9);
    };
    const double y = LowestRoot([&](double h) { return Q - ManningQ(h, S0); }, below, D, +1, set.scanIntervals,
                                set.rootTolerance);
    return y < 0 ? D : y;
}

double RefinedEngine::CriticalDepth(double Q) const
{
    const double D = prj.CulvertRise;
    auto G = [&](double h) {
        const Section s = SectionAt(h, false);
        const double g = 1 - Q * Q * s.topWidth / (RefinedGravity * s.area * s.area * s.area);
        return std::isfinite(g) ? g : -1.0;  // a vanishing area is far below critical depth
    };
    // Q^2 T / g A^3 stays above 1 on (a, b] where the least width there over the area at b
    // keeps it above 1 (the area grows with the depth).
    SectionMemo sec([&](double h) { return SectionAt(h, false); });
    auto supercritical = [&](double a, double b) {
        const Section sa = sec(a), sb = sec(b);
        const double least = Q * Q * LeastWidth(a, b, sa.topWidth, sb.topWidth) /
                             (RefinedGravity * sb.area * sb.area * sb.area);
        return least > 1 + 1e-9;
    };
    const double y = LowestRoot(G, supercritical, D, -1, set.scanIntervals, set.rootTolerance);
    return y < 0 ? D : y;
}

double RefinedEngine::OutletDepth(double Q, double tailwater) const
{
    const double D = prj.CulvertRise;
    const double head = tailwater - prj.DsInvertElev;
    const double k = prj.ExitLossCoeff - 1;
    auto F = [&](double y) {
        const double V = Div(Q, SectionAt(y, true).area);
        return Fin(head + k * V * V / 2 / RefinedGravity - y);
    };
    // Above the crown the area no longer changes: the balance is linear in the depth.
    const double atCrown = F(D);
    if (atCrown >= 0) return D + atCrown;
    // The deepest depth below the crown that meets the balance (the subcritical one): the
    // scan runs down from the crown and passes over depths [b, a) where the balance cannot
    // be positive, bounded by the depth b and the area at b or a (it grows with the depth).
    const int N = set.scanIntervals;
    auto point = [&](int i) { return i < N - 1 ? D * (N - 1 - i) / N : std::ldexp(D / N, -(i - N + 2)); };
    auto positive = [](double v) { return v > 0; };
    SectionMemo sec([&](double h) { return SectionAt(h, true); });
    const double c = k * Q * Q / 2 / RefinedGravity;
    auto notPositive = [&](double a, double b) {
        const double A = k >= 0 ? sec(b).area : sec(a).area;
        const double most = head - b + c / (A * A);
        return most < -1e-9 * (std::abs(head) + D + std::abs(c / (A * A)));
    };
    const ScanResult r = FirstDiffering(point, N - 1 + GeometricScanPoints, F, positive, notPositive);
    if (r.index < 0) return 0;  // no depth meets it: the tailwater does not control the outlet
    const double hi = r.index == 0 ? D : r.last;
    const double fhi = r.index == 0 ? atCrown : r.lastKnown ? r.fLast : F(hi);
    return BracketedRoot(F, [](double v) { return !(v > 0); }, r.at, r.fAt, hi, fhi,
                         RelativeWidth(set.rootTolerance));
}

// The least top width of the section at depths in [a, b], from the widths there: a built-in
// section widens and then narrows, so its least width is at an end; a user-defined one may
// narrow at a row between.
double RefinedEngine::LeastWidth(double a, double b, double widthA, double widthB) const
{
    double least = std::min(widthA, widthB);
    if (prj.ShapeCode == 5)
        for (int k = 1; k <= prj.UserPairCount && k <= MaxTableRows; ++k)
            if (prj.UserDepth[k] > a && prj.UserDepth[k] < b) least = std::min(least, prj.UserTopWidth[k]);
    return least;
}

double RefinedEngine::DischargeCoefficient() const
{
    const double excess = std::max(0.0, prj.EntranceLossCoeff - 0.04);
    return 1 / (1 + std::sqrt(excess));
}

// Discharge through the inlet opening below head H (at most the rise): the weir integral
// 0.6 sqrt(2g) times the integral of T(h) sqrt(H - h) dh.
double RefinedEngine::WeirFlow(double H) const
{
    if (!(H > 0)) return 0;
    // The integral is below A sqrt(H); tolerance as for the centroid.
    const double eps = 10 * set.rootTolerance * SectionAt(H, false).area * std::sqrt(H);
    const double I = Halves(
        H, ShapeBreaks(H), eps,
        [&](double w) { return 2 * w * std::sqrt(H - w * w) * SectionAt(w * w, false).topWidth; },
        [&](double u) { return 2 * u * u * SectionAt(H - u * u, false).topWidth; });
    return Fin(0.6 * std::sqrt(2 * RefinedGravity) * I);
}

// Rating of the inlet: weir flow up to the rise, the orifice equation from 1.5 rise,
// a straight line between the two.
double RefinedEngine::InletControlHead(double Q) const
{
    const double D = prj.CulvertRise;
    const double A = SectionAt(D, false).area;
    if (!prj.InletCode.empty()) {
        // The regression equations of the chosen inlet type in place of the rating.
        const InletType* t = InletTypeFor(prj.InletCode, prj.ShapeCode, prj.CulvertRise, prj.CulvertSpan);
        if (!t) throw CalcFailure("the inlet type is not known");
        const InletBarrel b{D, A, CulvertSlope, [this](double q) {
                                const double dc = CriticalDepth(q);
                                const Section s = SectionAt(dc, false);
                                return s.topWidth > 0 ? dc + s.area / (2 * s.topWidth) : dc;
                            }};
        return RegressionInletHeadwater(*t, b, Q);
    }
    const double ybar = FullCentroidDepth();
    const double Cd = DischargeCoefficient();
    const double Qd = FullWeirFlow();
    const double Qo = Cd * A * Sqrt(2 * RefinedGravity * (1.5 * D - ybar));
    if (Q > Qo) {
        const double t = Q / (Cd * A);
        return Fin(t * t / (2 * RefinedGravity) + ybar);
    }
    if (Q > Qd) return Fin(D + Div(Q - Qd, Qo - Qd) * 0.5 * D);
    // The weir flow rises with the head: its root is bracketed by the invert and the rise.
    return BracketedRoot([&](double H) { return WeirFlow(H) - Q; }, [](double v) { return v >= 0; }, 0.0, -Q, D,
                         Qd - Q, RelativeWidth(set.rootTolerance));
}

// Quadratures of the full section, each computed on first use.
double RefinedEngine::FullCentroidDepth() const
{
    if (!fullCentroidDepth) fullCentroidDepth = CentroidDepth(prj.CulvertRise);
    return *fullCentroidDepth;
}

double RefinedEngine::FullWeirFlow() const
{
    if (!fullWeirFlow) fullWeirFlow = WeirFlow(prj.CulvertRise);
    return *fullWeirFlow;
}

// ---- profiles -------------------------------------------------------------------------

namespace {

// The gradually varied flow equation as a curve in (x, y) with x from the outlet:
// dx/ds = 1 - Fr^2, dy/ds = Sf - S0, scaled so that s is the arc length in units of the
// barrel's length and rise. Regular at critical depth (vertical tangent) and at normal
// depth (approached asymptotically); subcritical curves run upstream, supercritical ones
// downstream.
struct ProfileField {
    const RefinedEngine& eng;
    double Q, S0, n, L, D;
    double Froude2(double y) const
    {
        const RefinedEngine::Section s = eng.SectionAt(y, false);
        return Q * Q * s.topWidth / (RefinedGravity * s.area * s.area * s.area);
    }
    void operator()(Vec2 z, Vec2& f) const
    {
        const double yy = std::clamp(z.y, D * 1e-9, D);
        const RefinedEngine::Section s = eng.SectionAt(yy, false);
        const double fr2 = Q * Q * s.topWidth / (RefinedGravity * s.area * s.area * s.area);
        const double R = s.area / s.perimeter;
        const double sf = n * n * Q * Q / (s.area * s.area) / (R * std::cbrt(R));  // R^(4/3)
        const double a = 1 - fr2;
        const double b = sf - S0;
        const double speed = std::hypot(a / L, b / D);
        if (!std::isfinite(speed)) throw CalcFailure(ArithmeticFaultReason);
        if (speed == 0) {
            f = {0, 0};
            return;
        }
        f = {a / speed, b / speed};
    }
};

// Fraction of a step (in [0, 1]) where the continuous output first meets an event whose
// function g is on its far side (crossed) at the step's end: 0 when it is there already
// at the start.
template <class G, class Crossed>
double EventFraction(G g, Crossed crossed)
{
    const double g0 = g(0.0);
    if (crossed(g0)) return 0;
    return BracketedRoot(g, crossed, 0.0, g0, 1.0, g(1.0), [](double, double) { return 1e-13; });
}

}  // namespace

RefinedProfile RefinedEngine::IntegrateProfile(double Q, double S0, double x0, double y0, double xEnd,
                                              double normalDepth) const
{
    const double D = prj.CulvertRise;
    const double L = prj.CulvertLength;
    const ProfileField field{*this, Q, S0, prj.ManningN, L, D};
    const double tol = set.profileTolerance;
    const double xTol = tol * L / D;
    const double hMax = 0.02;
    RefinedProfile p;
    p.points.push_back({x0, y0, {}});
    const double xDir = xEnd >= x0 ? 1 : -1;
    if ((xEnd - x0) * xDir <= 0) return p;
    // Sign of 1 - Fr^2 on the curve: subcritical upstream, supercritical downstream. A
    // curve that starts at critical depth leaves it on that side.
    const double side = xDir;
    Vec2 z{x0, y0}, k1;
    field(z, k1);
    double h = 1e-6;  // small: the width of a round crown varies as a root of the depth below it
    for (int step = 0;; ++step) {
        if (step >= set.maxProfileSteps) throw CalcFailure("a water-surface profile did not converge");
        const DormandPrinceStep st = DormandPrince(field, z, h, k1);
        const double xn = st.end.x, yn = st.end.y;
        const double err = std::max(std::abs(st.err.y) / tol, std::abs(st.err.x) / xTol);
        if (!std::isfinite(err)) throw CalcFailure(ArithmeticFaultReason);
        if (err > 1 && h > 1e-12) {
            h *= std::max(0.1, 0.9 * std::pow(err, -0.2));
            continue;
        }
        if (xn == z.x && yn == z.y) break;  // the curve stands still (normal and critical depth meet)
        if (std::abs(yn - normalDepth) <= tol && normalDepth < D) {
            // Uniform flow from here on: close to critical depth the approach to normal depth
            // is stiff, and steps would have to stay shorter than its length of relaxation.
            p.points.back().step = st;
            p.points.push_back({xn, yn, {}});
            p.reachedNormal = true;
            break;
        }
        // Events: the end position, the crown, critical depth.
        auto subcritical = [&](double y) { return (1 - field.Froude2(std::clamp(y, D * 1e-9, D))) * side; };
        const bool atEnd = (xn - xEnd) * xDir >= 0;
        const bool atCrown = yn >= D && y0 <= D;
        // The field's x component has the sign of 1 - Fr^2 at the step's end.
        const bool atCritical = st.kEnd.x * side <= 0;
        if (atEnd || atCrown || atCritical) {
            // The first event met on the step's continuous output, then the step shortened
            // to land there.
            double t = 1;
            int which = 0;
            auto first = [&](int event, double te) {
                if (te < t || which == 0) {
                    t = te;
                    which = event;
                }
            };
            if (atEnd)
                first(1, EventFraction([&](double u) { return (st.DenseAt(u).x - xEnd) * xDir; },
                                       [](double v) { return v >= 0; }));
            if (atCrown)
                first(2, EventFraction([&](double u) { return st.DenseAt(u).y - D; }, [](double v) { return v >= 0; }));
            if (atCritical)
                first(3, EventFraction([&](double u) { return subcritical(st.DenseAt(u).y); },
                                       [](double v) { return v <= 0; }));
            const DormandPrinceStep landing = DormandPrince(field, z, t * h, k1);
            double xs = landing.end.x, ys = landing.end.y;
            if (which == 1) xs = xEnd;
            if (which == 2) {
                ys = D;
                p.reachedCrown = true;
            }
            if (which == 3) p.reachedCritical = true;
            p.points.back().step = landing;
            p.points.push_back({xs, ys, {}});
            break;
        }
        p.points.back().step = st;
        p.points.push_back({xn, yn, {}});
        z = st.end;
        k1 = st.kEnd;
        h = std::min(hMax, h * std::min(4.0, 0.9 * std::pow(std::max(err, 1e-10), -0.2)));
    }
    return p;
}

double RefinedEngine::ProfileDepthAt(const RefinedProfile& p, double x) const
{
    if (p.points.empty()) throw CalcFailure("a water-surface profile is empty");
    const auto& pts = p.points;
    const double first = pts.front().x;
    const double last = pts.back().x;
    const double dir = last >= first ? 1 : -1;
    if ((x - first) * dir <= 0) return p.fullStart && x < first ? prj.CulvertRise : pts.front().y;
    if ((x - last) * dir >= 0) return pts.back().y;
    // The step that passes x, then the point of its continuous output at x.
    size_t lo = 0, hi = pts.size() - 1;
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        if ((pts[mid].x - x) * dir <= 0)
            lo = mid;
        else
            hi = mid;
    }
    if (pts[lo].x == x) return pts[lo].y;
    const DormandPrinceStep& st = pts[lo].step;
    auto beyond = [&](double t) { return (st.DenseAt(t).x - x) * dir; };
    const double t = BracketedRoot(beyond, [](double v) { return v >= 0; }, 0.0, (pts[lo].x - x) * dir, 1.0,
                                   beyond(1.0), [](double, double) { return 1e-14; });
    return Fin(st.DenseAt(t).y);
}

// ---- flow cases -----------------------------------------------------------------------

void RefinedEngine::Stations()
{
    // The station rule of the specified method; the stations depend on the barrel alone.
    if (!stationsReady_) {
        Engine stations(prj);
        stations.BuildStations();
        stationCount_ = stations.StationCount;
        for (int k = 1; k <= MaxStations; ++k) stationX_[k] = k <= stationCount_ ? stations.StationX[k] : 0;
        stationsReady_ = true;
    }
    StationCount = stationCount_;
    StationX = stationX_;
    for (int k = 1; k <= MaxStations; ++k) StationDepth[k] = StationVelocity[k] = 0;
}

// Headwater of the barrel full from end to end under the outlet's pressure head ho (m above
// the outlet invert): the energy just inside the outlet, ho plus the velocity head, plus the
// friction of the full barrel and the entrance loss. Under a tailwater the outlet depth makes
// the energy inside the outlet the tailwater head plus the exit loss.
double RefinedEngine::FullBarrelHeadwater(double Q, double ho) const
{
    const double n = prj.ManningN;
    const Section s = SectionAt(prj.CulvertRise, true);
    const double V = Div(Q, s.area);
    const double R = Div(s.area, s.perimeter);
    const double friction = Div(2 * n * n * RefinedGravity * prj.CulvertLength, Pow(R, 4.0 / 3.0));
    return Fin(prj.DsInvertElev + ho + (1 + prj.EntranceLossCoeff + friction) * V * V / 2 / RefinedGravity);
}

void RefinedEngine::FullFlowRun(double Q, double ho)
{
    const double D = prj.CulvertRise;
    FlowDescription = "Full Flow";
    const double V = Div(Q, SectionAt(D, true).area);
    HeadwaterElev = FullBarrelHeadwater(Q, ho);
    for (int k = 1; k <= StationCount; ++k) {
        StationDepth[k] = D;
        StationVelocity[k] = V;
    }
}

// Station velocities, and the headwater from the inlet: the inlet depth or, for a barrel
// full at the inlet, its pressure head above the upstream invert; plus entrance loss and
// velocity head.
void RefinedEngine::VelocitiesAndHeadwater(double Q, double inletHead, bool fullAtInlet)
{
    for (int k = 1; k <= StationCount; ++k) StationVelocity[k] = Div(Q, SectionAt(StationDepth[k], true).area);
    const double A = fullAtInlet ? SectionAt(prj.CulvertRise, true).area : SectionAt(inletHead, true).area;
    const double V = Div(Q, A);
    HeadwaterElev = Fin(prj.UsInvertElev + inletHead + (1 + prj.EntranceLossCoeff) * V * V / 2 / RefinedGravity);
}

void RefinedEngine::MildSlopeRun(double Q, double tw)
{
    const double D = prj.CulvertRise;
    const double L = prj.CulvertLength;
    const double S0 = CulvertSlope;
    const double yn = NormalDepthResult;
    const double yc = CriticalDepthResult;
    double yo = OutletDepth(Q, tw);
    if (yo < yc) yo = yc;
    OutletDepthResult = yo;

    RefinedProfile prof;
    if (yo >= D) {
        // Submerged outlet: a full reach, then an M1 backwater.
        const double Sf = FullFriction(Q);
        const double Lf = S0 > Sf ? (yo - D) / (S0 - Sf) : L + 1;
        if (Lf >= L || yn >= 0.99 * D) {
            FullFlowRun(Q, yo);
            return;
        }
        prof = IntegrateProfile(Q, S0, Lf, D, L, yn);
        prof.fullStart = true;
        prof.outletHead = yo;
        FlowDescription = ProfileDepthAt(prof, L) < 1.01 * yn ? "Full - M1 - Normal" : "Full - M1";
    } else {
        prof = IntegrateProfile(Q, S0, 0, yo, L, yn);
        const double yL = ProfileDepthAt(prof, L);
        if (yo > 1.01 * yn) {
            FlowDescription = yL < 1.01 * yn ? "M1 - Normal" : "M1";
        } else if (yo >= 0.99 * yn) {
            FlowDescription = "Normal";
        } else if (yL > 0.99 * yn || prof.reachedCrown) {
            FlowDescription = yn >= 0.99 * D ? "M2 - Full" : "M2 - Normal";
        } else {
            FlowDescription = "M2";
        }
    }
    for (int k = 1; k <= StationCount; ++k) StationDepth[k] = ProfileDepthAt(prof, StationX[k]);
    if (prof.reachedCrown && prof.points.back().x < L) {
        // Full from where the profile meets the crown to the inlet, pressurised there by
        // the friction of that reach.
        const double Lr = L - prof.points.back().x;
        VelocitiesAndHeadwater(Q, D + Lr * (FullFriction(Q) - S0), true);
    } else {
        VelocitiesAndHeadwater(Q, StationDepth[StationCount], false);
    }
}

// Specific force on the outlet side at x: within a full reach the pressure head falls
// from the outlet's by the bed slope less the friction slope.
double RefinedEngine::OutletSideForce(const RefinedProfile& p, double Q, double x) const
{
    const double D = prj.CulvertRise;
    if (p.fullStart && x < p.points.front().x) {
        const double head = p.outletHead - (CulvertSlope - FullFriction(Q)) * x;
        const double A = SectionAt(D, false).area;
        return Fin(UnitWeightExact * (FullCentroidDepth() + head - D) * A + RefinedDensity * Q * Q / A);
    }
    return SpecificForce(ProfileDepthAt(p, x), Q);
}

// The jump stands where the subcritical force, searched downstream from the upstream end
// of the S1 profile, first exceeds the supercritical one; the crossing is bracketed on a
// scan and closed by the root finder.
void RefinedEngine::FindJump(const RefinedProfile& in, const RefinedProfile& out, double Q)
{
    auto excess = [&](double x) {
        return OutletSideForce(out, Q, x) - SpecificForce(ProfileDepthAt(in, x), Q);
    };
    const double xEnd = out.points.back().x;
    const int N = 40;
    double up = xEnd, down = -1;
    double fUp = excess(xEnd), fDown = 0;
    if (fUp > 0) {
        down = xEnd;
        up = xEnd;
    } else {
        for (int k = 1; k <= N; ++k) {
            const double x = xEnd * (N - k) / N;
            const double v = excess(x);
            if (v > 0) {
                down = x;
                fDown = v;
                break;
            }
            up = x;
            fUp = v;
        }
        if (down >= 0)
            down = BracketedRoot(excess, [](double v) { return v > 0; }, up, fUp, down, fDown,
                                 [&](double, double) { return 1e-10 * xEnd; });
    }
    JumpPosition = down;
    if (down < 0) return;
    JumpSupercriticalDepth = ProfileDepthAt(in, down);
    JumpSubcriticalDepth = ProfileDepthAt(out, down);
}

void RefinedEngine::SteepSlopeRun(double Q, double tw)
{
    const double D = prj.CulvertRise;
    const double L = prj.CulvertLength;
    const double S0 = CulvertSlope;
    const double yn = NormalDepthResult;
    const double yc = CriticalDepthResult;

    const RefinedProfile in = IntegrateProfile(Q, S0, L, yc, 0, yn);
    const double yAtOutlet = ProfileDepthAt(in, 0);
    const double target = 1.01 * yn >= yc ? (yn + yc) / 2 : 1.01 * yn;
    FlowDescription = yAtOutlet < target ? "S2 - Normal" : "S2";

    const double yo = OutletDepth(Q, tw);
    OutletDepthResult = yo;
    double Mt = 0;  // specific force of the tailwater at the outlet
    if (yo >= D) {
        const double A = SectionAt(D, false).area;
        Mt = UnitWeightExact * (FullCentroidDepth() + yo - D) * A + RefinedDensity * Q * Q / A;
    } else if (yo > yc) {
        Mt = SpecificForce(yo, Q);
    }
    const double Ms = SpecificForce(yAtOutlet, Q);

    bool fullAtInlet = false;
    double inletHead = 0;
    if (Mt < Ms) {
        // The supercritical flow leaves the barrel undisturbed.
        for (int k = 1; k <= StationCount; ++k) StationDepth[k] = ProfileDepthAt(in, StationX[k]);
    } else {
        RefinedProfile out;
        const double Sf = FullFriction(Q);
        const double Lf = yo > D ? (S0 > Sf ? (yo - D) / (S0 - Sf) : L) : 0;
        if (yo > D && Lf >= L) {
            // Full from end to end: the inlet carries the outlet's head less the rise of
            // the bed and plus the friction of the full barrel.
            FlowDescription = "Full - S1";
            fullAtInlet = true;
            inletHead = yo - (S0 - Sf) * L;
            for (int k = 1; k <= StationCount; ++k) StationDepth[k] = D;
        } else {
            if (yo > D) {
                out = IntegrateProfile(Q, S0, Lf, D, L, yn);
                out.fullStart = true;
                out.outletHead = yo;
            } else {
                out = IntegrateProfile(Q, S0, 0, yo, L, yn);
            }
            if (!out.reachedCritical) {
                FlowDescription = yo > D ? "Full - S1" : "S1";
                for (int k = 1; k <= StationCount; ++k) StationDepth[k] = ProfileDepthAt(out, StationX[k]);
            } else {
                FlowDescription = "S1 - Jump - S2";
                FindJump(in, out, Q);
                const double JP = JumpPosition;
                double JL = 0, y1 = 0, y2 = 0;
                if (JP >= 0) {
                    JL = 6 * (JumpSubcriticalDepth - JumpSupercriticalDepth);
                    y1 = JumpSupercriticalDepth;
                    y2 = JP - JL > 0 ? ProfileDepthAt(out, JP - JL) : JumpSubcriticalDepth;
                }
                for (int k = 1; k <= StationCount; ++k) {
                    const double xr = StationX[k];
                    double depth;
                    if (xr > JP)
                        depth = ProfileDepthAt(in, xr);
                    else if (xr > JP - JL)
                        depth = y1 + Div(y2 - y1, JL) * (JP - xr);
                    else
                        depth = ProfileDepthAt(out, std::max(xr, 0.0));
                    StationDepth[k] = depth;
                }
            }
        }
    }
    if (!fullAtInlet) inletHead = StationDepth[StationCount];
    VelocitiesAndHeadwater(Q, inletHead, fullAtInlet);
}

void RefinedEngine::ComputeDischarge(int i) { ComputeDischargeAt(prj.Discharge[i], prj.TailwaterElev[i]); }

void RefinedEngine::ComputeDischargeAt(double Q, double tw)
{
    const double D = prj.CulvertRise;
    CulvertSlope = Div(prj.UsInvertElev - prj.DsInvertElev, prj.CulvertLength);
    JumpPosition = -1;
    JumpSupercriticalDepth = JumpSubcriticalDepth = 0;
    OutletDepthResult = 0;
    Stations();
    NormalDepthResult = NormalDepth(Q, CulvertSlope);
    CriticalDepthResult = CriticalDepth(Q);
    // Outlet control: the energy the barrel needs, from the outlet upstream; the slope
    // class chooses the profile. A barrel carrying at least its full-barrel capacity has
    // the rise as its normal depth, yet is steep where its open section carries Q at
    // critical depth on the slope (the critical slope is below the bed slope).
    const double yc = CriticalDepthResult;
    const bool beyondFull = NormalDepthResult >= D;
    if (tw > prj.UsInvertElev + D) {
        FullFlowRun(Q, std::max(OutletDepth(Q, tw), D));
    } else if (NormalDepthResult < yc || (beyondFull && yc < D && ManningQ(yc, CulvertSlope) > Q)) {
        SteepSlopeRun(Q, tw);
        if (beyondFull) {
            // Beyond its full-barrel capacity the barrel may also run full from the outlet
            // control depth (the outlet depth under the tailwater or critical depth,
            // whichever is higher); the higher headwater stands.
            const double ho = std::max(OutletDepth(Q, tw), yc);
            if (FullBarrelHeadwater(Q, ho) > HeadwaterElev) FullFlowRun(Q, ho);
        }
    } else {
        MildSlopeRun(Q, tw);
    }
    // Under a tailwater below the inlet crown no barrel needs less head than its free inlet,
    // critical depth just inside it, as on a steep barrel: y + (1 + Ke) V^2/2g is least at
    // Fr^2 = 1/(1 + Ke), a little above critical depth, so an inlet depth there (a backwater
    // that drowns the inlet of a steep barrel, a mild barrel near its critical slope) would
    // otherwise need less head than the free inlet, and the headwater would fall where a
    // rising discharge moves a jump into the inlet or turns the slope from steep to mild.
    if (tw <= prj.UsInvertElev + D) {
        const double Vc = Div(Q, SectionAt(yc, true).area);
        const double k = (1 + prj.EntranceLossCoeff) / 2 / RefinedGravity;
        HeadwaterElev = std::max(HeadwaterElev, Fin(prj.UsInvertElev + yc + k * Vc * Vc));
    }
    OutletControlHeadwater = HeadwaterElev;
    // Inlet control is checked for every discharge; the higher headwater governs, and the
    // flow type names it.
    InletControlHeadwater = Fin(InletControlHead(Q) + prj.UsInvertElev);
    if (InletControlHeadwater > OutletControlHeadwater) {
        HeadwaterElev = InletControlHeadwater;
        FlowDescription += " Inlet Control";
    } else {
        FlowDescription += " Outlet Control";
    }
    HeadLoss = std::max(0.0, HeadwaterElev - tw);
    Freeboard = (prj.UsInvertElev + D) - HeadwaterElev;
}

void RefinedEngine::StoreDischargeResults(int i, RunResults& res) const
{
    res.ResFlowDescription[i] = FlowDescription;
    res.ResHeadwaterElev[i] = HeadwaterElev;
    res.ResFreeboard[i] = Freeboard;
    res.ResHeadLoss[i] = HeadLoss;
    res.ResNormalDepth[i] = NormalDepthResult;
    res.ResCriticalDepth[i] = CriticalDepthResult;
    res.ResStationCount[i] = StationCount;
    for (int j = 1; j <= MaxStations; ++j) {
        res.ResStationX(i, j) = StationX[j];
        res.ResStationDepth(i, j) = StationDepth[j];
        res.ResStationVelocity(i, j) = StationVelocity[j];
    }
}

EngineStatus RunProjectRefined(const Project& prj, RunResults& res)
{
    return RunProjectRefined(prj, res, RefinedSettings{});
}

EngineStatus RunProjectRefined(const Project& prj, RunResults& res, const RefinedSettings& settings)
{
    if (prj.DischargeCount < 1 || prj.DischargeCount > MaxDischarges)
        return Failed(NoDischargeMessage, 0);
    if (prj.ShapeCode < 1 || prj.ShapeCode > 5) return Failed(UnknownShapeMessage, 0);
    RunResults out = res;
    RefinedEngine eng(prj, settings);
    for (int i = 1; i <= prj.DischargeCount; ++i) {
        const std::string head = DischargeFailedLead + std::to_string(i) + ": ";
        try {
            eng.ComputeDischarge(i);
        } catch (const CalcFailure& f) {
            return Failed(head + f.what(), i);
        } catch (const std::exception&) {
            return Failed(head + ArithmeticFaultReason, i);
        }
        const double scalars[] = {eng.HeadwaterElev, eng.Freeboard, eng.HeadLoss, eng.NormalDepthResult,
                                  eng.CriticalDepthResult};
        bool finite = eng.StationCount >= 1 && eng.StationCount <= MaxStations;
        for (double v : scalars) finite = finite && std::isfinite(v);
        for (int k = 1; finite && k <= eng.StationCount; ++k)
            finite = std::isfinite(eng.StationDepth[k]) && std::isfinite(eng.StationVelocity[k]);
        if (!finite) return Failed(head + NotFiniteReason, i);
        eng.StoreDischargeResults(i, out);
        out.ResWarnings[i] = 0;  // the warnings concern the specified method only
    }
    out.StationCount = eng.StationCount;
    for (int j = 1; j <= MaxStations; ++j) out.StationX[j] = eng.StationX[j];
    out.CulvertSlope = eng.CulvertSlope;
    res = out;
    return EngineStatus{};
}

EngineStatus RunSingleDischargeRefined(const Project& prj, double Q, double tw, RunResults& res)
{
    Project one = prj;
    one.TailwaterMethod = 2;
    one.DischargeCount = 1;
    one.Discharge[1] = Q;
    one.TailwaterElev[1] = tw;
    RunResults out = res;
    const EngineStatus st = RunProjectRefined(one, out);
    if (!st.ok) {
        // The reason alone, as RunSingleDischarge gives it.
        EngineStatus bare = st;
        const std::string lead = DischargeFailedLead + std::string("1: ");
        if (bare.message.rfind(lead, 0) == 0) bare.message.erase(0, lead.size());
        return bare;
    }
    res = out;
    return st;
}

double RefinedChannelNormalDepth(const Project& prj, double Q, double rootTolerance)
{
    const double n = prj.ChannelManningN;
    const double S = prj.ChannelSlope;
    if (!(S > 0) || !(n > 0)) throw CalcFailure("the channel slope or roughness is not positive");
    Engine geometry(prj);
    auto F = [&](double y) {
        geometry.ChannelGeometry(y);
        const double A = geometry.ChannelArea;
        return Fin(Q - Div(A, n) * Cbrt2(Div(A, geometry.ChannelPerimeter)) * std::sqrt(S));
    };
    // As in the barrel: the channel's area and perimeter grow with the depth.
    auto below = [&](double a, double b) {
        geometry.ChannelGeometry(a);
        const double Pa = geometry.ChannelPerimeter;
        geometry.ChannelGeometry(b);
        const double most = geometry.ChannelArea / n * Cbrt2(geometry.ChannelArea / Pa) * std::sqrt(S);
        return most < Q * (1 - 1e-9);
    };
    // A depth that carries more than Q, found by doubling; then the lowest root below it.
    double top = 1;
    for (int k = 0; k < 200 && F(top) > 0; ++k) top *= 2;
    if (F(top) > 0) throw CalcFailure("the channel normal depth could not be bracketed");
    const double y = LowestRoot(F, below, top, +1, 400, rootTolerance);
    if (y < 0) throw CalcFailure("the channel normal depth could not be bracketed");
    return y;
}

EngineStatus ComputeTailwaterRefined(Project& prj)
{
    if (prj.DischargeCount < 0 || prj.DischargeCount > MaxDischarges)
        return Failed(TailwaterErrorMessage, 0);
    Engine geometry(prj);
    for (int i = 1; i <= prj.DischargeCount; ++i) {
        try {
            const double Q = prj.Discharge[i];
            const double y = RefinedChannelNormalDepth(prj, Q, 1e-13);
            geometry.ChannelGeometry(y);
            const double V = Div(Q, geometry.ChannelArea);
            prj.TailwaterElev[i] = Fin(prj.ChannelBedElev + y + V * V / 2 / RefinedGravity);
        } catch (const std::exception&) {
            return Failed(TailwaterErrorMessage, i);
        }
    }
    return EngineStatus{};
}

}  // namespace pm
