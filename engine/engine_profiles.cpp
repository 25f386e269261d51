// Water-surface profiles by the direct step method, the hydraulic jump and stations.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine.h"
#include "engine_math.h"

namespace pm {

double Engine::SpecificForce(double y)
{
    CentroidDepth(y);
    const double Q = Discharge();
    const double A = XsArea;
    const double V = Div(Q, A);
    return Fin(UnitWeight * XsCentroidDepth * A + WaterDensity * Q * V);
}

// Manning friction slope at depth y (section evaluated on a copy).
double Engine::FrictionSlope(double y, double exponent)
{
    double c = y;
    SectionProperties(c);
    return SectionFrictionSlope(exponent);
}

// Manning friction slope of the section as last evaluated.
double Engine::SectionFrictionSlope(double exponent)
{
    const double n = prj.ManningN;
    const double V = Div(Discharge(), XsArea);
    const double R = Div(XsArea, XsPerimeter);
    return Div((n * n) * (V * V), Pow(R, exponent));
}

void Engine::StepProfile(double x0, double y0, double y1, int N)
{
    const double D = prj.CulvertRise;
    const double S0 = CulvertSlope;
    const double Q = Discharge();
    const double dy = Fin((y0 - y1) / N);
    int s = -1;  // none: the march ran all N steps

    double c = y0;
    SectionProperties(c);
    double V = Div(Q, XsArea);
    double Eprev = Fin(y0 + V * V / 2 / Gravity);
    double SfPrev = SectionFrictionSlope(ProfileFrictionExp);  // the section stands at y0
    double x = x0;

    for (int k = 1; k <= N; ++k) {
        StepDepth[k] = Fin(y0 - k * dy);
        c = StepDepth[k];
        SectionProperties(c);
        V = Div(Q, XsArea);
        const double E = Fin(StepDepth[k] + V * V / 2 / Gravity);
        const double Sf = SectionFrictionSlope(ProfileFrictionExp);  // the section stands at the step's depth
        const double SfAvg = 0.5 * (Sf + SfPrev);
        // A rising depth whose friction no longer exceeds the bed slope reaches no further.
        if (dy < 0 && SfAvg - S0 <= 0) {
            s = k - 1;
            break;
        }
        const double dx = Div(E - Eprev, SfAvg - S0);
        StepX[k] = Fin(x + dx);
        SfPrev = Sf;
        Eprev = E;
        x = StepX[k];
    }

    if (s >= 0) {
        // The barrel is taken as full from the last computed point on.
        const double xFill = s >= 1 ? StepX[s] : x0;
        for (int k = s + 1; k <= N; ++k) {
            StepX[k] = xFill;
            StepDepth[k] = D;
        }
    }
}

// Supercritical profile from critical depth at the inlet towards normal depth.
void Engine::InletS2Profile()
{
    const double L = prj.CulvertLength;
    const double yc = CriticalDepth;
    const double yn = NormalDepth;
    InletProfX[1] = L;
    InletProfDepth[1] = yc;
    // Normal depth just below critical: aim halfway so that the march runs downwards.
    double target = 1.01 * yn;
    if (1.01 * yn >= yc) target = (yn + yc) / 2;
    StepProfile(L, yc, target, 18);
    for (int k = 1; k <= 18; ++k) {
        InletProfX[k + 1] = StepX[k];
        InletProfDepth[k + 1] = StepDepth[k];
    }
    if (InletProfX[19] > 0) {
        FlowDescription = "S2 - Normal";
        InletProfX[20] = 0;
        InletProfDepth[20] = yn;
    } else {
        FlowDescription = "S2";
        InletProfDepth[20] = InletProfDepth[19];
    }
    InletForceDue = EveryProfilePoint;
}

// Subcritical backwater from the outlet towards critical depth on a steep barrel.
void Engine::OutletS1Profile()
{
    const double D = prj.CulvertRise;
    const double yo = OutletDepth;
    const double yc = CriticalDepth;
    const double Q = Discharge();
    if (yo > D) {
        CentroidDepth(D);
        const double A = XsArea;
        const double V = Div(Q, A);
        const double ybar = XsCentroidDepth;
        OutletProfX[1] = 0;
        OutletProfDepth[1] = D;
        // The excess pressure head yo - D acts on the full area.
        OutletProfForce[1] = Fin(UnitWeight * (ybar + yo - D) * A + WaterDensity * Q * V);
        OutletForceDue = EveryProfilePoint & ~(1u << 1);
        const double Sf = FrictionSlope(D, ProfileFrictionExp);
        const double S0 = CulvertSlope;
        double Lf;
        if (S0 > Sf)
            Lf = Div(yo - D, S0 - Sf);
        else
            Lf = 0;
        OutletProfX[2] = Lf;
        OutletProfDepth[2] = D;
        double target = 1.01 * yc;
        if (!(1.01 * yc < D)) target = (D + yc) / 2;
        StepProfile(Lf, D, target, 18);
        for (int k = 1; k <= 18; ++k) {
            OutletProfX[k + 2] = StepX[k];
            OutletProfDepth[k + 2] = StepDepth[k];
        }
    } else {
        OutletProfX[1] = 0;
        OutletProfDepth[1] = yo;
        OutletForceDue = EveryProfilePoint;
        double target = 1.01 * yc;
        if (!(1.01 * yc < yo)) target = (yo + yc) / 2;
        StepProfile(0, yo, target, 19);
        for (int k = 1; k <= 19; ++k) {
            OutletProfX[k + 1] = StepX[k];
            OutletProfDepth[k + 1] = StepDepth[k];
        }
    }
}

namespace {

// Positions from here up are whole numbers of metres apart at most: 1 m steps stop moving.
constexpr double WholeMetreLimit = 9007199254740992.0;  // 2^53
// A jump search from below this position tests fewer positions than its cap.
constexpr double JumpSearchSure = MaxJumpTests - 2;

}  // namespace

bool Engine::ResolvesWithoutJump() const { return OutletProfX[ProfilePoints] < JumpSearchSure; }

void Engine::ResolveS1OrJump()
{
    if (OutletProfX[ProfilePoints] >= prj.CulvertLength) {
        FlowDescription = OutletDepth > prj.CulvertRise ? "Full - S1" : "S1";
        if (HeadwaterOnly)
            InletStationFromOutletProfile();
        else
            StationsFromOutletProfile();
    } else if (HeadwaterOnly && ResolvesWithoutJump()) {
        // The jump lies below the upstream end of the S1 profile, short of the inlet, and
        // its search tests each whole metre at most once (FirstJumpStep), fewer than its
        // cap: the inlet station stands on the S2 profile as StationsAcrossJump puts it.
        FlowDescription = "S1 - Jump - S2";
        InletStationFromInletProfile();
    } else {
        LocateJump();
        FlowDescription = "S1 - Jump - S2";
        StationsAcrossJump();
    }
}

namespace {


// The piece of the inlet-side list that holds x: the point i at or upstream of x with the
// next one below x; 0 upstream of point 1 and ProfilePoints below the last, where the
// profile holds its end value. Inlet-side positions decrease from point 1 at the inlet.
int InletPiece(const Engine& e, double x)
{
    int i = ProfilePoints + 1;
    for (int j = 1; j <= ProfilePoints; ++j) {
        if (x >= e.InletProfX[j]) {
            i = j;
            break;
        }
    }
    return i - 1;
}

// The same for the outlet-side list, whose positions increase from point 1 at the outlet:
// 0 below point 1, ProfilePoints at or beyond the last.
int OutletPiece(const Engine& e, double x)
{
    for (int j = ProfilePoints; j >= 1; --j)
        if (x >= e.OutletProfX[j]) return j;
    return 0;
}

// The straight line that a profile interpolation evaluates on one piece of its list:
// value = base + slope * (x - from); slope 0 beyond the ends.
struct ProfileLine {
    double base = 0, slope = 0, from = 0;
};

ProfileLine InletLineAt(Engine& e, double x)
{
    const int i = InletPiece(e, x);
    if (i == 0 || i == ProfilePoints) return {e.InletForce(i == 0 ? 1 : ProfilePoints), 0, x};
    const double dx = e.InletProfX[i + 1] - e.InletProfX[i];
    const double F1 = e.InletForce(i), F2 = e.InletForce(i + 1);
    return {F1, Div(F2 - F1, dx), e.InletProfX[i]};
}

ProfileLine OutletLineAt(Engine& e, double x)
{
    const int i = OutletPiece(e, x);
    if (i == 0 || i == ProfilePoints) return {e.OutletForce(i == 0 ? 1 : ProfilePoints), 0, x};
    const double dx = e.OutletProfX[i + 1] - e.OutletProfX[i];
    const double F1 = e.OutletForce(i), F2 = e.OutletForce(i + 1);
    return {F1, Div(F2 - F1, dx), e.OutletProfX[i]};
}

// Bound of the rounding of one interpolation at x against its exact line: a subtraction,
// a product and a sum, each within half a unit in the last place, taken four times over.
long double RoundingBound(const ProfileLine& l, double x)
{
    const long double u = std::numeric_limits<double>::epsilon() / 2;
    return 4 * u * (std::fabs(static_cast<long double>(l.base)) +
                    std::fabs(static_cast<long double>(l.slope) * (static_cast<long double>(x) - l.from))) +
           std::numeric_limits<double>::min();
}

}  // namespace

// Tests the jump at x: the subcritical force exceeds the supercritical one there.
bool Engine::JumpAt(double x)
{
    OutletProfileAt(x);
    InletProfileAt(x);
    JumpLength = Fin(6 * (OutletProfDepthAtX - InletProfDepthAtX));
    return OutletProfForceAtX > InletProfForceAtX;
}

// The first whole-metre step k (position x20 - k, k = 0..last) where the jump test passes,
// or -1. Both profiles are straight between their points, so on each piece between two
// consecutive points of either list the force difference is a straight line in k: the
// steps where it is below the rounding bound of the test are passed over unseen, and
// only those near its zero are tested one by one, exactly as a step-by-step search would.
std::int64_t Engine::FirstJumpStep(double x20, std::int64_t last)
{
    // Piece ends: every point position strictly between the outlet and x20, highest first.
    double ends[2 * ProfilePoints + 1];
    int n = 0;
    for (int j = 1; j <= ProfilePoints; ++j) {
        for (double b : {InletProfX[j], OutletProfX[j]})
            if (b >= 0 && b < x20) ends[n++] = b;
    }
    std::sort(ends, ends + n, [](double a, double b) { return a > b; });
    n = static_cast<int>(std::unique(ends, ends + n) - ends);

    int tests = 0;
    auto test = [&](std::int64_t k) {
        if (++tests > MaxJumpTests) throw CalcFailure("the hydraulic jump could not be located");
        return JumpAt(x20 - static_cast<double>(k));
    };
    // The step that lands exactly on a piece end, or -1.
    auto stepOn = [&](double b) -> std::int64_t {
        const double k = std::round(x20 - b);
        if (k < 0 || k > static_cast<double>(last) || x20 - k != b) return -1;
        return static_cast<std::int64_t>(k);
    };

    // Pieces are open: above the highest end (and below x20), between two ends, and below
    // the lowest end; x20 and every end hit by a step are tested on their own.
    if (test(0)) return 0;
    double hi = x20;
    for (int piece = 0; piece <= n; ++piece) {
        const double lo = piece < n ? ends[piece] : -1.0;
        // Steps strictly inside (lo, hi).
        std::int64_t k0 = static_cast<std::int64_t>(std::max(0.0, std::floor(x20 - hi)));
        while (k0 <= last && x20 - static_cast<double>(k0) >= hi) ++k0;
        while (k0 > 0 && x20 - static_cast<double>(k0 - 1) < hi) --k0;
        std::int64_t k1 = static_cast<std::int64_t>(std::min(static_cast<double>(last), std::ceil(x20 - lo)));
        while (k1 >= k0 && x20 - static_cast<double>(k1) <= lo) --k1;
        while (k1 < last && x20 - static_cast<double>(k1 + 1) > lo) ++k1;

        if (k0 <= k1) {
            const double top = x20 - static_cast<double>(k0), bottom = x20 - static_cast<double>(k1);
            const ProfileLine o = OutletLineAt(*this, top), i = InletLineAt(*this, top);
            // Force difference at step k0 + j: g0 - j * c1, exact but for long double rounding.
            const long double g0 = (o.base + static_cast<long double>(o.slope) * (static_cast<long double>(top) - o.from)) -
                                   (i.base + static_cast<long double>(i.slope) * (static_cast<long double>(top) - i.from));
            const long double c1 = static_cast<long double>(o.slope) - i.slope;
            const long double eps = 2 * std::max(RoundingBound(o, top) + RoundingBound(i, top),
                                                 RoundingBound(o, bottom) + RoundingBound(i, bottom));
            const std::int64_t span = k1 - k0;
            // First and last j where the difference may be above zero.
            std::int64_t ja = 0, jb = span;
            bool any = true;
            // A step count as a whole number in 0..span + 1, kept within range before conversion.
            auto steps = [&](long double j) {
                return static_cast<std::int64_t>(std::clamp<long double>(std::floor(j), 0, span + 1.0L));
            };
            if (g0 < -eps) {
                if (c1 < 0)
                    ja = steps((-eps - g0) / -c1 - 2);
                else
                    any = false;
            }
            if (any && c1 > 0) jb = std::min(span, steps((g0 + eps) / c1 + 2));
            for (std::int64_t j = ja; any && j <= jb && j <= span; ++j)
                if (test(k0 + j)) return k0 + j;
        }
        if (piece < n) {
            const std::int64_t k = stepOn(lo);
            if (k >= 0 && test(k)) return k;
        }
        hi = lo;
    }
    return -1;
}

// Searches downstream in 1 m steps from the upstream end of the S1 profile for the
// first position where the subcritical force exceeds the supercritical one.
void Engine::LocateJump()
{
    JumpPosition = Fin(OutletProfX[ProfilePoints]);
    bool found = false;
    // Where a step of 1 m no longer moves the position, test as far as it does.
    while (JumpPosition >= WholeMetreLimit) {
        if (JumpAt(JumpPosition)) {
            found = true;
            break;
        }
        const double next = JumpPosition - 1;
        if (next == JumpPosition) throw CalcFailure("the barrel is too long to locate the hydraulic jump");
        JumpPosition = next;
    }
    if (!found && JumpPosition >= 0) {
        const double from = JumpPosition;
        const auto last = static_cast<std::int64_t>(std::floor(from));
        const std::int64_t k = FirstJumpStep(from, last);
        // The values of the last position tested stay, as after a step-by-step search.
        JumpPosition = from - static_cast<double>(k >= 0 ? k : last);
        found = JumpAt(JumpPosition);
        if (!found) JumpPosition = JumpPosition - 1;
    }
    if (found) {
        // Subcritical depth at the downstream end of the jump.
        if (JumpPosition - JumpLength > 0) OutletProfileAt(JumpPosition - JumpLength);
        JumpUpstreamDepth = InletProfDepthAtX;
        JumpDownstreamDepth = OutletProfDepthAtX;
    }
}

double Engine::InletForce(int k)
{
    if (InletForceDue >> k & 1u) {
        InletProfForce[k] = SpecificForce(InletProfDepth[k]);
        InletForceDue &= ~(1u << k);
    }
    return InletProfForce[k];
}

double Engine::OutletForce(int k)
{
    if (OutletForceDue >> k & 1u) {
        OutletProfForce[k] = SpecificForce(OutletProfDepth[k]);
        OutletForceDue &= ~(1u << k);
    }
    return OutletProfForce[k];
}

double Engine::InletDepthAt(double x)
{
    const int i = InletPiece(*this, x);
    if (i == 0 || i == ProfilePoints) {
        InletProfDepthAtX = InletProfDepth[i == 0 ? 1 : ProfilePoints];
        return InletProfDepthAtX;
    }
    const double dx = InletProfX[i + 1] - InletProfX[i];
    InletProfDepthAtX = Fin(InletProfDepth[i] + Div(InletProfDepth[i + 1] - InletProfDepth[i], dx) * (x - InletProfX[i]));
    return InletProfDepthAtX;
}

double Engine::OutletDepthAt(double x)
{
    const int i = OutletPiece(*this, x);
    if (i == 0 || i == ProfilePoints) {
        OutletProfDepthAtX = OutletProfDepth[i == 0 ? 1 : ProfilePoints];
        return OutletProfDepthAtX;
    }
    const double dx = OutletProfX[i + 1] - OutletProfX[i];
    OutletProfDepthAtX =
        Fin(OutletProfDepth[i] + Div(OutletProfDepth[i + 1] - OutletProfDepth[i], dx) * (x - OutletProfX[i]));
    return OutletProfDepthAtX;
}

void Engine::InletProfileAt(double x)
{
    InletDepthAt(x);
    const int i = InletPiece(*this, x);
    if (i == 0 || i == ProfilePoints) {
        InletProfForceAtX = InletForce(i == 0 ? 1 : ProfilePoints);
        return;
    }
    const double F1 = InletForce(i), F2 = InletForce(i + 1);
    InletProfForceAtX = Fin(F1 + Div(F2 - F1, InletProfX[i + 1] - InletProfX[i]) * (x - InletProfX[i]));
}

void Engine::OutletProfileAt(double x)
{
    OutletDepthAt(x);
    const int i = OutletPiece(*this, x);
    if (i == 0 || i == ProfilePoints) {
        OutletProfForceAtX = OutletForce(i == 0 ? 1 : ProfilePoints);
        return;
    }
    const double F1 = OutletForce(i), F2 = OutletForce(i + 1);
    OutletProfForceAtX = Fin(F1 + Div(F2 - F1, OutletProfX[i + 1] - OutletProfX[i]) * (x - OutletProfX[i]));
}

// Stations at a rounded spacing giving at most 19 full intervals, the last at the inlet.
void Engine::BuildStations()
{
    // The stations depend on the barrel's length alone.
    if (stationsReady_) {
        StationCount = stationCount_;
        StationX = stationX_;
        return;
    }
    const double L = prj.CulvertLength;
    const double x = Fin(L / 19);
    const double e = std::floor(PositiveLog10(x));
    const double unit = Pow(10, e - 1);
    const double m = std::floor(Div(x, unit));
    double f;
    if (m < 10)
        f = 10;
    else if (m < 20)
        f = 20;
    else if (m <= 25)
        f = 25;
    else if (m <= 30)
        f = 30;
    else if (m <= 40)
        f = 40;
    else if (m <= 50)
        f = 50;
    else if (m <= 60)
        f = 60;
    else if (m <= 75)
        f = 75;
    else
        f = 100;
    const double dx = f * unit;
    const double q = Div(L, dx);
    const double whole = std::floor(q);
    if (!(whole >= 0 && whole < MaxStations)) throw CalcFailure("too many stations");
    int count = static_cast<int>(whole) + 1;
    if (q - whole > 0.1) count = count + 1;
    if (count > MaxStations) throw CalcFailure("too many stations");
    StationCount = count;
    StationX[1] = 0;
    for (int k = 2; k <= StationCount - 1; ++k) StationX[k] = (k - 1) * dx;
    StationX[StationCount] = L;
    stationCount_ = StationCount;
    stationX_ = StationX;
    stationsReady_ = true;
}

void Engine::StationsFromOutletProfile()
{
    BuildStations();
    for (int k = 1; k <= StationCount; ++k) StationDepth[k] = OutletDepthAt(StationX[k]);
}

void Engine::InletStationFromOutletProfile()
{
    BuildStations();
    StationDepth[StationCount] = OutletDepthAt(StationX[StationCount]);
}

void Engine::InletStationFromInletProfile()
{
    BuildStations();
    StationDepth[StationCount] = InletDepthAt(StationX[StationCount]);
}

void Engine::StationsFromInletProfile()
{
    BuildStations();
    for (int k = 1; k <= StationCount; ++k) StationDepth[k] = InletDepthAt(StationX[k]);
}

// S2 upstream of the jump, a straight line across it, S1 downstream of it.
void Engine::StationsAcrossJump()
{
    BuildStations();
    const int n = StationCount;
    const double JP = JumpPosition;
    const double JL = JumpLength;
    const double y1 = JumpUpstreamDepth;
    const double y2 = JumpDownstreamDepth;
    for (int k = 1; k <= n; ++k) {
        double xr = StationX[n + 1 - k];
        JumpStationX[k] = xr;
        double depth;
        if (xr > JP) {
            depth = InletDepthAt(xr);
        } else if (xr > JP - JL) {
            depth = Fin(y1 + Div(y2 - y1, JL) * (JP - xr));
        } else if (xr > 0) {
            depth = OutletDepthAt(xr);
        } else {
            xr = 0;
            JumpStationX[k] = xr;
            depth = OutletDepthAt(0);
        }
        JumpStationDepth[k] = depth;
    }
    for (int k = 1; k <= n; ++k) StationDepth[k] = JumpStationDepth[n + 1 - k];
}

}  // namespace pm
