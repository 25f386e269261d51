// The refined method against exact hydraulics worked out independently here.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "calculation.h"
#include "engine_api.h"
#include "fixture.h"
#include "project_file.h"
#include "refined_engine.h"

namespace pm {
namespace {

constexpr double g = 9.80665;
constexpr double pi = std::numbers::pi;

// One discharge through a culvert whose outlet invert is at 100; tailwater head given
// above the outlet invert.
Project Culvert(int shape, double rise, double span, double length, double fall, double Q, double tailwater)
{
    return fixture::OneDischargeCulvert(shape, rise, span, length, fall, Q, tailwater);
}

// A user-defined section from (depth, top width) rows.
Project UserCulvert(const std::vector<std::pair<double, double>>& rows, double length, double fall, double Q,
                    double tailwater)
{
    Project p = Culvert(5, rows.back().first, 0, length, fall, Q, tailwater);
    p.UserPairCount = static_cast<int>(rows.size());
    for (int k = 1; k <= p.UserPairCount; ++k) {
        p.UserDepth[k] = rows[k - 1].first;
        p.UserTopWidth[k] = rows[k - 1].second;
    }
    return p;
}

RunResults RunRefined(const Project& p)
{
    RunResults res;
    const EngineStatus st = RunProjectRefined(p, res);
    EXPECT_TRUE(st.ok) << st.message;
    return res;
}

double Rel(double a, double b) { return std::abs(a - b) / std::abs(b); }

// The profile type of a refined flow type, without the control that governs.
std::string ProfileType(std::string flow)
{
    for (const std::string control : {" Inlet Control", " Outlet Control"})
        if (flow.ends_with(control)) flow.resize(flow.size() - control.size());
    return flow;
}

// Each section's area is the integral of its top width (Simpson's rule in fine steps
// here); widths and perimeters of the circular parts from the circle itself; a shallow
// round segment keeps its precision (long double reference).
TEST(RefinedSections, AreaIsTheIntegralOfTheWidth)
{
    Project ellipse = Culvert(2, 1.0, 1.5, 30, 0.3, 1, 0);
    ellipse.TopRadius = 1.0;
    struct Case { const char* name; Project prj; };
    const Case cases[] = {
        {"round", Culvert(1, 1.5, 0, 30, 0.3, 1, 0)},
        {"ellipse", ellipse},
        {"arch", Culvert(3, 1.6, 2.0, 30, 0.3, 1, 0)},
        {"box", Culvert(4, 1.2, 2.0, 30, 0.3, 1, 0)},
        {"user", UserCulvert({{0, 1}, {0.4, 1.8}, {0.9, 1.6}, {1.3, 0}}, 30, 0.3, 1, 0)},
    };
    for (const Case& c : cases) {
        const RefinedEngine eng(c.prj);
        const double D = c.prj.CulvertRise;
        for (double f : {0.05, 0.3, 0.55, 0.8, 0.97}) {
            const double y = f * D;
            const int N = 20000;
            double sum = 0;
            for (int k = 0; k <= N; ++k) {  // depth y t^2: smooth where the width grows as a root
                const double w = k == 0 || k == N ? 1 : (k % 2 ? 4 : 2);
                const double t = static_cast<double>(k) / N;
                sum += w * eng.SectionAt(y * t * t, false).topWidth * 2 * y * t;
            }
            EXPECT_LT(Rel(eng.SectionAt(y).area, sum / N / 3), 1e-8) << c.name << " " << f;
        }
    }
    // Circles: the round barrel and the arch roof.
    const RefinedEngine round(cases[0].prj), arch(cases[2].prj);
    for (double y : {0.1, 0.7, 1.2}) {
        const double r = 0.75, h = std::abs(y - r);
        EXPECT_NEAR(round.SectionAt(y).topWidth, 2 * std::sqrt(r * r - h * h), 1e-12);
        EXPECT_NEAR(round.SectionAt(y).perimeter, 2 * r * std::acos((r - y) / r), 1e-12);
        const double ha = y / 2;  // above the walls of 0.6 m
        EXPECT_NEAR(arch.SectionAt(0.6 + ha).topWidth, 2 * std::sqrt(1 - ha * ha), 1e-12);
    }
    for (double y : {1e-9, 1e-7, 3e-7, 1e-6, 1e-4}) {
        const long double r = 0.75L, th = std::acos((r - y) / r);
        const long double A = r * r * (th - std::sin(th) * std::cos(th));
        EXPECT_LT(Rel(round.SectionAt(y).area, static_cast<double>(A)), 1e-9) << y;
    }
}

// In a rectangle a hundred thousand kilometres wide the hydraulic radius is the depth: Manning
// gives y = (q n / sqrt(S))^(3/5) and critical flow y = (q^2 / g)^(1/3).
TEST(RefinedDepths, VeryWideRectangleMeetsTheClosedForms)
{
    const double b = 1e8;
    struct Case { double q, n, S; };
    for (const Case c : {Case{0.05, 0.013, 0.001}, Case{0.6, 0.02, 0.0005}, Case{4.0, 0.012, 0.003},
                         Case{12.0, 0.03, 0.0002}}) {
        Project p = Culvert(4, 20, b, 100, 100 * c.S, c.q * b, 0);
        p.ManningN = c.n;
        const RefinedEngine eng(p);
        const double yn = std::pow(c.q * c.n / std::sqrt(c.S), 0.6);
        const double yc = std::cbrt(c.q * c.q / g);
        // The finite width leaves a relative difference of about 2 y / b in the radius.
        EXPECT_LT(Rel(eng.NormalDepth(c.q * b, c.S), yn), 1e-6) << c.q;
        EXPECT_LT(Rel(eng.CriticalDepth(c.q * b), yc), 1e-10) << c.q;
    }
}

// The lowest critical depth of a section that narrows and widens again: the rectangle
// at the bottom holds it, though the flow is critical again higher up.
TEST(RefinedDepths, CriticalDepthIsTheLowestRoot)
{
    const Project p = UserCulvert({{0, 2}, {0.5, 2}, {0.6, 0.05}, {0.8, 0.05}, {1.5, 6}}, 30, 0.3, 1, 0);
    const RefinedEngine eng(p);
    for (double Q : {0.4, 1.0, 1.6}) {
        const double q = Q / 2;
        const double yc = std::cbrt(q * q / g);
        ASSERT_LT(yc, 0.5);
        EXPECT_LT(Rel(eng.CriticalDepth(Q), yc), 1e-10) << Q;
        // Critical again in the neck: 1 - Q^2 T / (g A^3) changes sign above the rectangle.
        const double A = 2 * 0.5 + 0.1 * (2 + 0.05) / 2 + 0.2 * 0.05;
        EXPECT_GT(1 - Q * Q * 0.05 / (g * A * A * A), 0) << Q;
        const double A2 = A + 0.7 * (0.05 + 6) / 2;
        EXPECT_LT(1 - Q * Q * 6 / (g * A2 * A2 * A2), 1) << Q;
    }
}

// The depth inside the outlet whose energy less the exit loss meets the tailwater: above
// the crown it is linear in the head, for any exit coefficient; a tailwater below the
// invert does not control it.
TEST(RefinedDepths, OutletDepthMeetsTheEnergyBalance)
{
    struct Case { double Kx, head; };
    for (const Case c : {Case{1.0, 2.2}, Case{0.3, 2.5}, Case{0.0, 3.0}, Case{1.4, 1.9}}) {
        Project p = Culvert(1, 1.5, 0, 30, 0.3, 2.0, c.head);
        p.ExitLossCoeff = c.Kx;
        const RefinedEngine eng(p);
        const double V = 2.0 / (pi * 1.5 * 1.5 / 4);
        const double expected = c.head + (c.Kx - 1) * V * V / (2 * g);
        ASSERT_GT(expected, 1.5);
        EXPECT_NEAR(eng.OutletDepth(2.0, 100 + c.head), expected, 1e-12) << c.Kx;
    }
    // Below the crown, with an exit coefficient below 1: the deeper of the two depths.
    Project p = Culvert(4, 2, 2, 30, 0.3, 3.0, 1.2);
    p.ExitLossCoeff = 0.5;
    const RefinedEngine eng(p);
    const double y = eng.OutletDepth(3.0, 101.2);
    const double V = 3.0 / (2 * y);
    EXPECT_NEAR(1.2 - 0.5 * V * V / (2 * g) - y, 0, 1e-10);
    EXPECT_GT(y, std::cbrt(1.5 * 1.5 / g));  // subcritical
    EXPECT_EQ(eng.OutletDepth(3.0, 99.5), 0.0);
}

// The depth scans pass over runs of depths that a bound proves free of a change of sign;
// they must find the root that a scan of every point finds: here each point of the same
// grid (40 halvings below the first of 400 intervals, then the intervals) in turn, over
// sweeps of discharges and tailwaters that bring two roots close together (a round
// barrel near its greatest capacity, a slot below a shelf, a neck between two widths).
TEST(RefinedDepths, ScansFindTheRootOfAScanOfEveryPoint)
{
    const std::vector<Project> barrels = {
        Culvert(1, 1.2, 0, 40, 0.4, 1, 0),
        Culvert(3, 1.8, 2.0, 40, 0.08, 1, 0),
        UserCulvert({{0, 0.2}, {0.05, 0.2}, {0.06, 3.0}, {1.0, 3.0}}, 40, 0.4, 1, 0),
        UserCulvert({{0, 2}, {0.5, 2}, {0.6, 0.05}, {0.8, 0.05}, {1.5, 6}}, 30, 0.3, 1, 0),
    };
    auto gridPoint = [](double D, int i) { return i < 40 ? std::ldexp(D / 400, i - 40) : D / 400 * (i - 39); };
    // The depth at which the first grid point where `differs` is bracketed, closed by bisection.
    auto lowest = [&](double D, const std::function<bool(double)>& differs) {
        double lo = 0, hi = -1;
        for (int i = 0; i < 440 && hi < 0; ++i) (differs(gridPoint(D, i)) ? hi : lo) = gridPoint(D, i);
        if (hi < 0) return D;
        for (int k = 0; k < 200 && hi - lo > 1e-13 * hi; ++k) {
            const double mid = (lo + hi) / 2;
            (differs(mid) ? hi : lo) = mid;
        }
        return (lo + hi) / 2;
    };
    for (const Project& p : barrels) {
        const RefinedEngine eng(p);
        const double D = p.CulvertRise, S = p.CulvertLength > 0 ? (p.UsInvertElev - p.DsInvertElev) / p.CulvertLength : 0;
        auto manning = [&](double h) {
            const RefinedEngine::Section sec = eng.SectionAt(h, true);
            return sec.area / p.ManningN * std::pow(sec.area / sec.perimeter, 2.0 / 3.0) * std::sqrt(S);
        };
        double peak = 0;
        for (int i = 0; i < 440; ++i) peak = std::max(peak, manning(gridPoint(D, i)));
        for (int j = 1; j <= 60; ++j) {
            const double Q = peak * (j < 50 ? j / 50.0 : 1 - std::pow(10.0, -(j - 49)));
            if (Q < manning(D)) {
                const double yn = lowest(D, [&](double h) { return Q - manning(h) <= 0; });
                EXPECT_LT(Rel(eng.NormalDepth(Q, S), yn), 1e-10) << p.ShapeCode << " Q " << Q;
            }
            const double yc = lowest(D, [&](double h) {
                const RefinedEngine::Section sec = eng.SectionAt(h, false);
                return 1 - Q * Q * sec.topWidth / (g * sec.area * sec.area * sec.area) >= 0;
            });
            EXPECT_LT(Rel(eng.CriticalDepth(Q), yc), 1e-10) << p.ShapeCode << " Q " << Q;
        }
    }
    // The outlet depth: the deepest root below the crown, scanned down from it.
    for (double Kx : {0.3, 1.0, 1.6}) {
        Project p = barrels[2];
        p.ExitLossCoeff = Kx;
        const RefinedEngine eng(p);
        const double D = p.CulvertRise, Q = 0.8;
        for (double head : {-0.2, 0.02, 0.055, 0.3, 0.9, 0.99}) {
            auto balance = [&](double y) {
                const double V = Q / eng.SectionAt(y, true).area;
                return head + (Kx - 1) * V * V / (2 * g) - y;
            };
            double lo = -1, hi = D;
            for (int i = 399; i >= 1 && lo < 0; --i) (balance(D * i / 400) > 0 ? lo : hi) = D * i / 400;
            for (int j = 1; j <= 40 && lo < 0; ++j) (balance(std::ldexp(D / 400, -j)) > 0 ? lo : hi) = std::ldexp(D / 400, -j);
            for (int k = 0; lo >= 0 && k < 200 && hi - lo > 1e-13 * hi; ++k) {
                const double mid = (lo + hi) / 2;
                (balance(mid) > 0 ? lo : hi) = mid;
            }
            const double yo = lo < 0 ? 0 : (lo + hi) / 2;
            EXPECT_NEAR(eng.OutletDepth(Q, 100 + head), yo, 1e-10 * D) << "Kx " << Kx << " head " << head;
        }
    }
}

// The method's default tolerances against its converged solution (roots closed to 1e-15,
// profiles integrated to 1e-12 m, a sign scan ten times finer): headwaters and station
// depths within 1e-6 relative for every kind of profile.
TEST(RefinedRun, DefaultTolerancesMeetTheConvergedSolution)
{
    RefinedSettings tight;
    tight.rootTolerance = 1e-15;
    tight.profileTolerance = 1e-12;
    tight.scanIntervals = 4000;
    tight.maxProfileSteps = 2000000;
    struct Case {
        Project p;
        const char* profile;
    };
    const Case cases[] = {
        {Culvert(1, 2.0, 0, 1500, 1.5, 2.0, 2.3), "Full - M1"},
        {Culvert(1, 1.2, 0, 60, 0.06, 1.0, 0.3), "M2"},
        {Culvert(1, 1.4, 0, 300, 0.15, 1.0, 1.2), "M1"},
        {Culvert(3, 1.8, 2.0, 50, 2.0, 3.0, 0.2), "S2"},
        {Culvert(4, 1.5, 2.0, 120, 3.6, 6.0, 2.0), "S1 - Jump - S2"},
        {UserCulvert({{0, 0.8}, {0.4, 1.6}, {1.2, 1.6}, {1.5, 0}}, 200, 0.2, 1.2, 0.05), "M2"},
    };
    for (const Case& c : cases) {
        RunResults def, ref;
        ASSERT_TRUE(RunProjectRefined(c.p, def).ok) << c.profile;
        ASSERT_TRUE(RunProjectRefined(c.p, ref, tight).ok) << c.profile;
        EXPECT_EQ(ProfileType(def.ResFlowDescription[1]).rfind(c.profile, 0), 0u) << def.ResFlowDescription[1];
        EXPECT_EQ(def.ResFlowDescription[1], ref.ResFlowDescription[1]);
        const double hw = ref.ResHeadwaterElev[1] - c.p.UsInvertElev;
        EXPECT_LT(std::abs(def.ResHeadwaterElev[1] - ref.ResHeadwaterElev[1]), 1e-6 * hw) << c.profile;
        for (int k = 1; k <= def.ResStationCount[1]; ++k)
            EXPECT_LT(std::abs(def.ResStationDepth(1, k) - ref.ResStationDepth(1, k)), 1e-6 * c.p.CulvertRise)
                << c.profile << " station " << k;
    }
}

// The section running full: exit, friction and entrance losses from the tailwater, with
// the roof wetted in the closed sections (box, and a user-defined section with a flat
// roof, which must be the box).
TEST(RefinedFullFlow, HeadwaterIsTheEnergyBalance)
{
    struct Case { const char* name; Project prj; double A, P; };
    const double D = 1.2, B = 1.8;
    const Case cases[] = {
        {"round", Culvert(1, D, 0, 60, 0.2, 3.0, 1.6), pi * D * D / 4, pi * D},
        {"box", Culvert(4, D, B, 60, 0.2, 3.0, 1.6), B * D, 2 * (B + D)},
        {"user box", UserCulvert({{0, B}, {D, B}}, 60, 0.2, 3.0, 1.6), B * D, 2 * (B + D)},
        {"arch", Culvert(3, D, B, 60, 0.2, 3.0, 1.6), B * (D - B / 2) + pi * B * B / 8,
         B + 2 * (D - B / 2) + pi * B / 2},
    };
    for (const Case& c : cases) {
        const Project& p = c.prj;
        const RunResults res = RunRefined(p);
        EXPECT_EQ(res.ResFlowDescription[1], "Full Flow Outlet Control") << c.name;
        const double V = 3.0 / c.A;
        const double R = c.A / c.P;
        const double loss = (p.ExitLossCoeff + p.EntranceLossCoeff) * V * V / (2 * g) +
                            p.ManningN * p.ManningN * V * V * p.CulvertLength / std::pow(R, 4.0 / 3.0);
        EXPECT_NEAR(res.ResHeadwaterElev[1], p.TailwaterElev[1] + loss, 1e-10) << c.name;
        EXPECT_NEAR(res.ResStationVelocity(1, 1), V, 1e-12) << c.name;
        EXPECT_EQ(res.ResStationDepth(1, res.StationCount), D) << c.name;
    }
}

// A steep barrel that the tailwater fills to its inlet, the tailwater still below the
// inlet crown: the inlet carries the outlet's pressure head less the rise of the bed plus
// the friction of the full barrel, which is the full-flow energy balance again.
TEST(RefinedFullFlow, SteepBarrelFullToTheInletCarriesThePressureHead)
{
    const double D = 1.5, L = 200, S0 = 0.01, Q = 3.0;
    for (double Kx : {1.0, 0.6}) {
        for (double tw : {3.3, 3.45}) {
            Project p = Culvert(1, D, 0, L, S0 * L, Q, tw);
            p.ExitLossCoeff = Kx;
            p.EntranceLossCoeff = 0.2;
            const RunResults res = RunRefined(p);
            ASSERT_EQ(res.ResFlowDescription[1], "Full - S1 Outlet Control") << tw;
            const double A = pi * D * D / 4;
            const double V = Q / A;
            const double Sf = p.ManningN * p.ManningN * V * V / std::pow(D / 4, 4.0 / 3.0);
            ASSERT_GT(tw - D + (Kx - 1) * V * V / (2 * g), (S0 - Sf) * L);  // full to the inlet
            const double hw = p.TailwaterElev[1] + (Kx + 0.2) * V * V / (2 * g) + Sf * L;
            EXPECT_NEAR(res.ResHeadwaterElev[1], hw, 1e-10) << Kx << " " << tw;
            EXPECT_GT(res.ResHeadwaterElev[1], p.UsInvertElev + D);
            for (int k = 1; k <= res.StationCount; ++k) EXPECT_EQ(res.ResStationDepth(1, k), D) << k;
        }
    }
}

// The jump on a steep rectangle joins sequent depths: y2 = y1 (sqrt(1 + 8 Fr1^2) - 1) / 2.
TEST(RefinedProfiles, JumpJoinsSequentDepths)
{
    for (double tw : {0.6, 0.8, 1.0}) {
        const double b = 2.0, Q = 1.0;
        const Project p = Culvert(4, 1.5, b, 60, 1.8, Q, tw);
        RefinedEngine eng(p);
        eng.ComputeDischarge(1);
        ASSERT_EQ(eng.FlowDescription, "S1 - Jump - S2 Outlet Control") << tw;
        ASSERT_GT(eng.JumpPosition, 0) << tw;
        ASSERT_LT(eng.JumpPosition, 60) << tw;
        const double y1 = eng.JumpSupercriticalDepth;
        const double q = Q / b;
        const double Fr2 = q * q / (g * y1 * y1 * y1);
        ASSERT_GT(Fr2, 1.2) << tw;
        EXPECT_LT(Rel(eng.JumpSubcriticalDepth, y1 * (std::sqrt(1 + 8 * Fr2) - 1) / 2), 1e-7) << tw;
    }
}

// Round-section geometry written out here: area, wetted perimeter and top width.
void Circle(double y, double D, double& A, double& P, double& T)
{
    const double r = D / 2;
    const double th = std::acos((r - y) / r);
    A = r * r * (th - std::sin(th) * std::cos(th));
    P = 2 * r * th;
    T = 2 * r * std::sin(th);
}

// Backwater in a long mild round barrel, marched here with the classical Runge-Kutta
// scheme in small fixed steps of distance: the station depths and the headwater agree to
// a micrometre, and the curve tends to normal depth without reaching it.
TEST(RefinedProfiles, LongBackwaterMatchesAFineIntegration)
{
    const double D = 2.0, L = 1500, S0 = 0.001, Q = 2.0, n = 0.013;
    for (double yo : {1.45, 1.8}) {
        const Project p = Culvert(1, D, 0, L, S0 * L, Q, yo);
        const RunResults res = RunRefined(p);
        const RefinedEngine eng(p);
        const double yn = eng.NormalDepth(Q, S0);
        ASSERT_LT(yn, yo);
        auto slope = [&](double y) {  // dy/dx, x upstream from the outlet
            double A, P, T;
            Circle(y, D, A, P, T);
            const double Sf = n * n * Q * Q / (A * A) / std::pow(A / P, 4.0 / 3.0);
            return (Sf - S0) / (1 - Q * Q * T / (g * A * A * A));
        };
        const int N = res.StationCount;
        double x = 0, y = yo;
        const double h = 0.05;
        for (int k = 1; k <= N; ++k) {
            const double xs = res.ResStationX(1, k);
            while (x < xs - 1e-9) {
                const double s = std::min(h, xs - x);
                const double k1 = slope(y), k2 = slope(y + s / 2 * k1), k3 = slope(y + s / 2 * k2),
                             k4 = slope(y + s * k3);
                y += s / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
                x += s;
            }
            EXPECT_NEAR(res.ResStationDepth(1, k), y, 1e-8) << yo << " station " << k;
            EXPECT_GT(res.ResStationDepth(1, k), yn);
        }
        double A, P, T;
        Circle(y, D, A, P, T);
        const double V = Q / A;
        EXPECT_NEAR(res.ResHeadwaterElev[1], p.UsInvertElev + y + 1.5 * V * V / (2 * g), 1e-6) << yo;
    }
}

// The profile types and their texts are those of the specified method; the flow type
// names the control that governs after them.
TEST(RefinedRun, ProfileTypesAreThoseOfTheSpecifiedMethod)
{
    struct Case { Project prj; const char* description; };
    const Case cases[] = {
        {Culvert(4, 1.5, 2, 30, 0.01, 0.1, 1.6), "Full Flow Outlet Control"},
        {Culvert(4, 1.5, 2, 300, 0.9, 6, 1.5), "Full - M1 - Normal Outlet Control"},
        {Culvert(4, 1.5, 2, 100, 0.3, 0.1, 1.6), "Full - M1 Outlet Control"},
        {Culvert(4, 1.5, 2, 30, 0.1, 0.5, 0.2), "M1 - Normal Outlet Control"},
        {Culvert(4, 1.5, 2, 30, 0.01, 0.1, 0.2), "M1 Outlet Control"},
        {Culvert(1, 1.5, 2, 30, 0.01, 1, 1), "Normal Outlet Control"},
        {Culvert(4, 1.5, 2, 100, 0.01, 8, 0), "M2 - Full Outlet Control"},
        {Culvert(4, 1.5, 2, 30, 0.1, 0.1, 0), "M2 - Normal Outlet Control"},
        {Culvert(4, 1.5, 2, 30, 0.01, 0.1, 0), "M2 Outlet Control"},
        {Culvert(4, 1.5, 2, 30, 0.3, 0.1, 0), "S2 - Normal Outlet Control"},
        {Culvert(4, 1.5, 2, 30, 0.3, 1, 0), "S2 Outlet Control"},
        {Culvert(4, 1.5, 2, 30, 0.3, 0.1, 0.4), "S1 Outlet Control"},
        {Culvert(4, 1.5, 2, 30, 0.3, 0.1, 0.2), "S1 - Jump - S2 Outlet Control"},
        {Culvert(1, 1.5, 2, 30, 0.3, 6, 0), "S2 Inlet Control"},
        {Culvert(1, 1.5, 2, 30, 1, 6, 2), "S1 - Jump - S2 Inlet Control"},
    };
    for (const Case& c : cases) {
        const Project& p = c.prj;
        const RunResults res = RunRefined(p);
        EXPECT_EQ(res.ResFlowDescription[1], c.description);
        const double hw = res.ResHeadwaterElev[1], tw = p.TailwaterElev[1];
        EXPECT_NEAR(res.ResFreeboard[1], p.UsInvertElev + p.CulvertRise - hw, 1e-12) << c.description;
        EXPECT_EQ(res.ResHeadLoss[1], hw > tw ? hw - tw : 0.0) << c.description;
        RunResults byRule;
        ASSERT_TRUE(RunProject(p, byRule).ok);
        EXPECT_EQ(ProfileType(res.ResFlowDescription[1]), ProfileType(byRule.ResFlowDescription[1])) << c.description;
        EXPECT_EQ(res.StationCount, byRule.StationCount) << c.description;
        for (int k = 1; k <= res.StationCount; ++k) {
            EXPECT_EQ(res.ResStationX(1, k), byRule.ResStationX(1, k)) << c.description;
            const double A = RefinedEngine(p).SectionAt(res.ResStationDepth(1, k)).area;
            EXPECT_NEAR(res.ResStationVelocity(1, k), p.Discharge[1] / A, 1e-12) << c.description;
        }
        // Both methods describe the same hydraulics: the headwaters lie within 2.5 % (the
        // refined one never below the free inlet, which lifts an inlet depth a little above
        // critical depth by up to 2 % at Ke 0.5).
        EXPECT_LT(Rel(hw - p.UsInvertElev, byRule.ResHeadwaterElev[1] - p.UsInvertElev), 0.025) << c.description;
    }
}

// Inlet control by the weir and orifice rating below the crown: a box inlet is a
// rectangular weir, Q = 0.6 sqrt(2g) (2/3) b H^(3/2).
TEST(RefinedRun, InletRatingOfABoxIsARectangularWeir)
{
    const Project p = Culvert(4, 3.0, 4.0, 30, 1.5, 1.0, 0);
    const RefinedEngine eng(p);
    for (double Q : {0.5, 2.0, 6.0}) {
        const double H = std::pow(Q / (0.6 * std::sqrt(2 * g) * 2.0 / 3.0 * 4.0), 2.0 / 3.0);
        ASSERT_LT(H, 3.0);
        EXPECT_LT(Rel(eng.InletControlHead(Q), H), 1e-9) << Q;
    }
    // A round inlet: the weir integral of 2 sqrt(h (D - h)) sqrt(H - h), taken here with
    // h = H sin^2(phi), where the integrand is smooth.
    const double D = 1.5;
    const RefinedEngine round(Culvert(1, D, 0, 30, 1.5, 1.0, 0));
    for (double H : {0.2, 0.9, 1.4}) {
        const int N = 2000;
        double sum = 0;
        for (int k = 0; k <= N; ++k) {
            const double w = k == 0 || k == N ? 1 : (k % 2 ? 4 : 2);
            const double phi = pi / 2 * k / N, sn = std::sin(phi), cs = std::cos(phi);
            sum += w * 4 * H * H * sn * sn * cs * cs * std::sqrt(D - H * sn * sn);
        }
        const double Q = 0.6 * std::sqrt(2 * g) * sum * (pi / 2 / N) / 3;
        EXPECT_LT(Rel(round.InletControlHead(Q), H), 1e-9) << H;
    }
}

// Tailwater from the channel: normal depth in a very wide rectangle and a trapezoid meet
// Manning's equation with exponent 2/3; the head adds the velocity head.
TEST(RefinedTailwater, ChannelNormalDepthMeetsManning)
{
    struct Case { int shape; double b, z, Q, n, S; };
    for (const Case c : {Case{1, 1e6, 0, 3e5, 0.03, 0.001}, Case{2, 3, 1.5, 8, 0.035, 0.002},
                         Case{2, 0.5, 3, 0.2, 0.04, 0.01}}) {
        Project p = Culvert(1, 1.5, 0, 30, 0.3, c.Q, 0);
        p.TailwaterMethod = 1;
        p.ChannelShape = c.shape;
        p.ChannelBedWidth = c.b;
        p.ChannelSideSlope = c.z;
        p.ChannelManningN = c.n;
        p.ChannelSlope = c.S;
        p.ChannelBedElev = 99.8;
        ASSERT_TRUE(ComputeTailwaterRefined(p).ok);
        const double y = RefinedChannelNormalDepth(p, c.Q, 1e-13);
        const double A = c.b * y + c.z * y * y;
        const double P = c.b + 2 * y * std::sqrt(1 + c.z * c.z);
        EXPECT_LT(Rel(A / c.n * std::pow(A / P, 2.0 / 3.0) * std::sqrt(c.S), c.Q), 1e-11) << c.b;
        if (c.shape == 1) {
            EXPECT_LT(Rel(y, std::pow(c.Q / c.b * c.n / std::sqrt(c.S), 0.6)), 1e-5);
        }
        EXPECT_NEAR(p.TailwaterElev[1], 99.8 + y + (c.Q / A) * (c.Q / A) / (2 * g), 1e-12) << c.b;
    }
}

// The one front door runs the method the project names.
TEST(RefinedRun, CalculateRunsTheMethodOfTheProject)
{
    Project p;
    LoadProjectFile(p, PM_EXAMPLES_DIR "/round-steep-calculated-tw-trapezoidal.csv");
    ASSERT_EQ(p.InputErrorCount, 0);
    Project byHand = p;
    ASSERT_TRUE(ComputeTailwaterRefined(byHand).ok);
    RunResults expected;
    ASSERT_TRUE(RunProjectRefined(byHand, expected).ok);
    RunResults specified;
    Project asSpecified = p;
    ASSERT_TRUE(Calculate(asSpecified, specified).ok);

    p.Method = CalcMethod::Refined;
    RunResults res;
    ASSERT_TRUE(Calculate(p, res).ok);
    for (int i = 1; i <= p.DischargeCount; ++i) {
        EXPECT_EQ(p.TailwaterElev[i], byHand.TailwaterElev[i]);
        EXPECT_EQ(res.ResHeadwaterElev[i], expected.ResHeadwaterElev[i]);
        EXPECT_NE(res.ResHeadwaterElev[i], specified.ResHeadwaterElev[i]);
    }
}

// Engines share nothing: projects computed at once give what they give one by one.
TEST(RefinedRun, EnginesRunInParallel)
{
    std::vector<Project> projects;
    for (int k = 0; k < 4; ++k) projects.push_back(Culvert(k == 2 ? 3 : 4 - k % 2 * 3, 1.5, 2, 30, 0.3 + 0.1 * k, 0.5 + k, 0.2));
    std::vector<RunResults> alone, together(projects.size());
    for (const Project& p : projects) alone.push_back(RunRefined(p));
    std::vector<std::thread> threads;
    for (size_t k = 0; k < projects.size(); ++k)
        threads.emplace_back([&, k] { RunProjectRefined(projects[k], together[k]); });
    for (auto& t : threads) t.join();
    for (size_t k = 0; k < projects.size(); ++k) {
        EXPECT_EQ(together[k].ResHeadwaterElev[1], alone[k].ResHeadwaterElev[1]);
        EXPECT_EQ(together[k].ResStationDepth(1, 5), alone[k].ResStationDepth(1, 5));
    }
}

// Failures come back as status values naming the discharge.
TEST(RefinedRun, FailuresAreStatusValues)
{
    Project p = Culvert(1, 1.5, 0, 30, -0.3, 1, 0);
    RunResults res;
    res.ResHeadwaterElev[1] = 7;
    const EngineStatus st = RunProjectRefined(p, res);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.title, "Calculation Error");
    EXPECT_EQ(st.discharge, 1);
    EXPECT_EQ(res.ResHeadwaterElev[1], 7);
    p.DischargeCount = 0;
    EXPECT_FALSE(RunProjectRefined(p, res).ok);
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// Wetted perimeters written out from each section's own geometry, open at the surface and
// with the roof of a closed section running full; a dry section has no area; a round
// segment of a small angle keeps the precision of theta - sin(theta) cos(theta).
TEST(RefinedSections, PerimetersFromTheGeometry)
{
    // Four-centred section H 1, B 1.5, top radius 1: side radius 0.375, tangent points at
    // heights 0.2 and 0.8, bottom-arc half angle acos(0.8).
    Project ellipse = Culvert(2, 1.0, 1.5, 30, 0.3, 1, 0);
    ellipse.TopRadius = 1.0;
    const double R = 1.0, r = 0.375, alpha = std::acos(0.8), beta = pi / 2 - alpha;
    auto side = [&](double y) { return 2 * R * alpha + 2 * r * (beta - std::asin((0.5 - y) / r)); };
    const double Pf = 2 * (2 * alpha * R + 2 * beta * r);
    const Project arch = Culvert(3, 1.6, 2.0, 30, 0.3, 1, 0);  // walls 0.6, roof radius 1
    const Project user = UserCulvert({{0, 1}, {0.4, 1.8}, {0.9, 1.6}, {1.3, 0}}, 30, 0.3, 1, 0);
    const Project userBox = UserCulvert({{0, 1.8}, {1.2, 1.8}}, 30, 0.3, 1, 0);
    const Project box = Culvert(4, 1.2, 1.8, 30, 0.3, 1, 0);
    struct Case { const char* what; const Project& prj; double y; bool closed; double P; };
    const Case cases[] = {
        {"ellipse, bottom arc", ellipse, 0.1, true, 2 * R * std::acos(0.9)},
        {"ellipse, side arcs below the centre", ellipse, 0.35, true, side(0.35)},
        {"ellipse, side arcs above the centre", ellipse, 0.7, true, side(0.7)},
        {"ellipse, top arc", ellipse, 0.9, true, Pf - 2 * R * std::acos(0.9)},
        {"arch, walls", arch, 0.3, true, 2.0 + 2 * 0.3},
        {"arch, roof", arch, 1.2, true, 2.0 + 2 * 0.6 + 2 * std::asin(0.6)},
        {"user, sloping sides", user, 0.6, true,
         1 + 2 * std::hypot(0.4, 0.4) + 2 * std::hypot(0.2, (1.8 - 0.2 / 0.5 * 0.2 - 1.8) / 2)},
        {"user box full, open surface", userBox, 1.2, false, 1.8 + 2 * 1.2},
        {"user box full, roof", userBox, 1.2, true, 2 * (1.8 + 1.2)},
        {"box full, open surface", box, 1.2, false, 1.8 + 2 * 1.2},
        {"box full, roof", box, 1.2, true, 2 * (1.8 + 1.2)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RefinedEngine(c.prj).SectionAt(c.y, c.closed).perimeter, c.P, 1e-12) << c.what;

    const RefinedEngine round(Culvert(1, 1.5, 0, 30, 0.3, 1, 0));
    EXPECT_LT(round.SectionAt(0).area, 1e-20);
    for (long double th : {0.02L, 0.05L, 0.09L}) {
        const long double rr = 0.75L;
        const double y = static_cast<double>(rr * (1 - std::cos(th)));
        const long double t = std::acos((rr - y) / rr);
        const long double A = rr * rr * (t - std::sin(t) * std::cos(t));
        EXPECT_LT(Rel(round.SectionAt(y).area, static_cast<double>(A)), 1e-13) << static_cast<double>(th);
    }
}

// Centroid depth below the surface in closed form: a circular segment of half angle t has
// its centroid 4 r sin^3 t / (3 (2t - sin 2t)) below the centre; the arch adds the walls'
// rectangle to the part of its roof circle between the wall tops and the surface.
TEST(RefinedSections, CentroidDepthInClosedForm)
{
    const double r = 0.75;
    const RefinedEngine round(Culvert(1, 2 * r, 0, 30, 0.3, 1, 0));
    for (double y : {0.05, 0.3, 0.75, 1.2, 1.5}) {
        const double t = std::acos((r - y) / r);
        const double below = 4 * r * std::pow(std::sin(t), 3) / (3 * (2 * t - std::sin(2 * t)));
        EXPECT_NEAR(round.CentroidDepth(y), below - r * std::cos(t), 1e-11) << y;
    }
    const RefinedEngine arch(Culvert(3, 1.6, 2.0, 30, 0.3, 1, 0));  // walls 0.6 high, roof radius 1
    for (double y : {0.4, 0.9, 1.3, 1.6}) {
        const double hw = 0.6, a = std::min(y, hw), t = std::max(0.0, y - hw);
        const double walls = 2.0 * a, wallMoment = walls * (y - a / 2);
        const double cap = std::asin(t) + t * std::sqrt(1 - t * t);  // r = 1
        const double capMoment = cap * t - 2.0 / 3.0 * (1 - std::pow(1 - t * t, 1.5));
        EXPECT_NEAR(arch.CentroidDepth(y), (wallMoment + capMoment) / (walls + cap), 1e-11) << y;
    }
}

// Depths at the ends of their ranges: a box whose critical depth lies just below its
// crown, and the normal depth of a box carrying just less than its full-flow capacity
// (the open surface carries more than the full barrel, whose roof is wetted), found here
// by bisection of Manning's equation.
TEST(RefinedDepths, DepthsNearTheCrown)
{
    const double B = 2.0, D = 1.0, n = 0.013, S = 0.002;
    const Project p = Culvert(4, D, B, 100, 100 * S, 1, 0);
    const RefinedEngine eng(p);
    const double yc = 0.9995 * D;
    EXPECT_LT(Rel(eng.CriticalDepth(B * std::sqrt(g * yc * yc * yc)), yc), 1e-10);

    auto manning = [&](double A, double P) { return A / n * std::pow(A / P, 2.0 / 3.0) * std::sqrt(S); };
    const double Qfull = manning(B * D, 2 * (B + D));
    for (double share : {0.995, 0.999}) {
        const double Q = share * Qfull;
        double lo = 0, hi = D;
        for (int k = 0; k < 200; ++k) {
            const double mid = (lo + hi) / 2;
            (manning(B * mid, B + 2 * mid) < Q ? lo : hi) = mid;
        }
        EXPECT_LT(Rel(eng.NormalDepth(Q, S), lo), 1e-10) << share;
    }
}

// The rest of the inlet rating of a box: the orifice equation Q = Cd A sqrt(2g (HW - D/2))
// with Cd = 1 / (1 + sqrt(Ke - 0.04)) above 1.5 D, the straight line from the weir at the
// crown to it between, and the weir at a head of a few millimetres; the regression
// equations of a form-1 box inlet take the critical head 1.5 (q^2/g)^(1/3).
TEST(RefinedRun, InletRatingOrificeTransitionAndRegression)
{
    const double B = 4.0, D = 3.0, Ke = 0.5;
    Project p = Culvert(4, D, B, 30, 1.5, 1.0, 0);
    p.EntranceLossCoeff = Ke;
    const RefinedEngine eng(p);
    const double A = B * D, Cd = 1 / (1 + std::sqrt(Ke - 0.04));
    const double Qo = Cd * A * std::sqrt(2 * g * D);
    const double Qd = 0.6 * std::sqrt(2 * g) * 2.0 / 3.0 * B * std::pow(D, 1.5);
    ASSERT_LT(Qd, Qo);
    for (double f : {1.1, 1.6}) {
        const double Q = f * Qo, t = Q / (Cd * A);
        EXPECT_NEAR(eng.InletControlHead(Q), t * t / (2 * g) + D / 2, 1e-9) << f;
    }
    for (double f : {0.25, 0.7}) {
        const double Q = Qd + f * (Qo - Qd);
        EXPECT_NEAR(eng.InletControlHead(Q), D + f * 0.5 * D, 1e-9) << f;
    }
    const double H = 0.004;
    EXPECT_LT(Rel(eng.InletControlHead(0.6 * std::sqrt(2 * g) * 2.0 / 3.0 * B * std::pow(H, 1.5)), H), 1e-9);

    // HDS-5 form 1, box with 90 degree headwall: K 0.061, M 0.75, Ks -0.5.
    p.InletCode = "BOX-WW90-15";
    RefinedEngine box(p);
    box.ComputeDischarge(1);
    for (double Q : {5.0, 20.0}) {
        const double X = 1.811 * Q / (A * std::sqrt(D));
        ASSERT_LT(X, 3.5);
        const double dc = std::cbrt((Q / B) * (Q / B) / g);
        const double hw = (1.5 * dc / D + 0.061 * std::pow(X, 0.75) - 0.5 * box.CulvertSlope) * D;
        EXPECT_NEAR(box.InletControlHead(Q), hw, 1e-9) << Q;
    }
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// What a run stores is what the engine's own depth functions give for each discharge:
// slope fall / length, normal and critical depth, head loss HW - TW (not below 0) and
// freeboard to the inlet crown.
TEST(RefinedRun, StoredResultsAreThoseOfEachDischarge)
{
    Project p = Culvert(1, 1.5, 0, 40, 0.4, 1.0, 0.3);
    p.DischargeCount = 3;
    p.Discharge[2] = 2.5;
    p.TailwaterElev[2] = 101.2;
    p.Discharge[3] = 4.0;
    p.TailwaterElev[3] = 100.9;
    const RunResults res = RunRefined(p);
    const RefinedEngine eng(p);
    const double S = (p.UsInvertElev - p.DsInvertElev) / p.CulvertLength;
    EXPECT_NEAR(res.CulvertSlope, 0.4 / 40, 1e-15);
    for (int i = 1; i <= 3; ++i) {
        const double Q = p.Discharge[i];
        EXPECT_EQ(res.ResNormalDepth[i], eng.NormalDepth(Q, S)) << i;
        EXPECT_EQ(res.ResCriticalDepth[i], eng.CriticalDepth(Q)) << i;
        EXPECT_NE(res.ResNormalDepth[i], res.ResCriticalDepth[i]) << i;
        EXPECT_DOUBLE_EQ(res.ResHeadLoss[i], std::max(0.0, res.ResHeadwaterElev[i] - p.TailwaterElev[i])) << i;
        EXPECT_DOUBLE_EQ(res.ResFreeboard[i], 100.4 + 1.5 - res.ResHeadwaterElev[i]) << i;
    }
}

// One discharge computed alone is row 1 of a run of that discharge; a failure gives the
// reason alone.
TEST(RefinedRun, SingleDischargeIsRowOneOfARun)
{
    Project p = Culvert(4, 1.2, 1.8, 60, 1.2, 3.0, 0.4);
    const RunResults run = RunRefined(p);
    RunResults one;
    ASSERT_TRUE(RunSingleDischargeRefined(p, 3.0, p.TailwaterElev[1], one).ok);
    EXPECT_EQ(one.ResHeadwaterElev[1], run.ResHeadwaterElev[1]);
    EXPECT_EQ(one.ResFlowDescription[1], run.ResFlowDescription[1]);
    EXPECT_EQ(one.ResStationVelocity(1, 1), run.ResStationVelocity(1, 1));
    p.ShapeCode = 9;
    const EngineStatus st = RunSingleDischargeRefined(p, 3.0, p.TailwaterElev[1], one);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.message.find("Calculation failed for discharge"), std::string::npos) << st.message;
}

// A tailwater a little below the inlet crown leaves a backwater under a free surface at the
// inlet, not a barrel running full; just above the crown the barrel runs full.
TEST(RefinedRun, FullFlowStartsAtTheInletCrown)
{
    for (double below : {0.01, -0.01}) {
        const Project p = Culvert(1, 1.5, 0, 100, 1.0, 0.5, 1.0 + 1.5 - below);
        const RunResults res = RunRefined(p);
        if (below > 0)
            EXPECT_NE(ProfileType(res.ResFlowDescription[1]), "Full Flow") << below;
        else
            EXPECT_EQ(ProfileType(res.ResFlowDescription[1]), "Full Flow") << below;
    }
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

double RoundSlopeTerm(double y, double D, double Q, double n, double S0, bool fr)
{
    double A, P, T;
    Circle(y, D, A, P, T);
    const double Sf = n * n * Q * Q / (A * A) / std::pow(A / P, 4.0 / 3.0);
    return fr ? 1 - Q * Q * T / (g * A * A * A) : Sf - S0;
}

// A submerged outlet of a long mild round barrel: full for Lf = (yo - D) / (S0 - Sf) from the
// outlet, then a backwater from the crown, marched here with the classical Runge-Kutta
// scheme in fixed steps of distance.
TEST(RefinedProfiles, SubmergedOutletFullReachThenBackwater)
{
    const double D = 2.0, L = 1500, S0 = 0.001, Q = 2.0, n = 0.013;
    const Project p = Culvert(1, D, 0, L, S0 * L, Q, 2.3);
    const RunResults res = RunRefined(p);
    EXPECT_EQ(res.ResFlowDescription[1].rfind("Full - M1", 0), 0u) << res.ResFlowDescription[1];
    double A, P, T;
    Circle(D, D, A, P, T);
    const double Lf = 0.3 / (S0 - n * n * Q * Q / (A * A) / std::pow(A / P, 4.0 / 3.0));
    ASSERT_LT(Lf, L / 2);
    auto slope = [&](double y) {
        return RoundSlopeTerm(std::min(y, D), D, Q, n, S0, false) / RoundSlopeTerm(std::min(y, D), D, Q, n, S0, true);
    };
    double x = Lf, y = D;
    for (int k = 1; k <= res.StationCount; ++k) {
        const double xs = res.ResStationX(1, k);
        if (xs <= Lf) {
            EXPECT_EQ(res.ResStationDepth(1, k), D) << k;
            continue;
        }
        while (x < xs - 1e-9) {
            const double s = std::min(0.05, xs - x);
            const double k1 = slope(y), k2 = slope(y + s / 2 * k1), k3 = slope(y + s / 2 * k2), k4 = slope(y + s * k3);
            y += s / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
            x += s;
        }
        EXPECT_NEAR(res.ResStationDepth(1, k), y, 1e-8) << "station " << k;
    }
    Circle(y, D, A, P, T);
    EXPECT_NEAR(res.ResHeadwaterElev[1], p.UsInvertElev + y + 1.5 * (Q / A) * (Q / A) / (2 * g), 1e-6);
}

// A mild round barrel carrying more than its greatest Manning capacity: normal depth is the
// rise, the drawdown from critical depth at a free outlet meets the crown at
// x = integral of (1 - Fr^2) / (Sf - S0) dy from yc to D (taken here with y = D - u^2), and
// the full reach beyond presses the inlet by its friction less the fall; also where the
// crown is met half a per cent of the length before the inlet.
TEST(RefinedProfiles, DrawdownMeetsTheCrownAndPressesTheInlet)
{
    const double D = 1.5, S0 = 0.002, Q = 3.6, n = 0.013;
    const double yc = RefinedEngine(Culvert(1, D, 0, 1200, S0 * 1200, Q, 0.1)).CriticalDepth(Q);
    ASSERT_LT(yc, 0.9 * D);
    const double U = std::sqrt(D - yc);
    const int N = 20000;
    double sum = 0;
    for (int k = 0; k <= N; ++k) {
        const double w = k == 0 || k == N ? 1 : (k % 2 ? 4 : 2);
        const double u = U * k / N, y = D - u * u;
        sum += w * 2 * u * RoundSlopeTerm(y, D, Q, n, S0, true) / RoundSlopeTerm(y, D, Q, n, S0, false);
    }
    const double xc = sum * (U / N) / 3;
    ASSERT_GT(xc, 0);
    for (double L : {1200.0, xc / 0.995}) {
        ASSERT_LT(xc, L);
        const Project p = Culvert(1, D, 0, L, S0 * L, Q, 0.1);
        const RunResults res = RunRefined(p);
        ASSERT_EQ(res.ResNormalDepth[1], D);
        EXPECT_EQ(res.ResFlowDescription[1], "M2 - Full Outlet Control") << L;
        double A, P, T;
        Circle(D, D, A, P, T);
        const double Sf = n * n * Q * Q / (A * A) / std::pow(A / P, 4.0 / 3.0);
        const double V = Q / A;
        EXPECT_NEAR(res.ResHeadwaterElev[1], p.UsInvertElev + D + (L - xc) * (Sf - S0) + 1.5 * V * V / (2 * g), 1e-6)
            << L;
        for (int k = 1; k <= res.StationCount; ++k) {
            if (res.ResStationX(1, k) > xc + 1e-3) EXPECT_EQ(res.ResStationDepth(1, k), D) << "station " << k;
        }
        EXPECT_GT(res.ResStationX(1, res.StationCount), xc + 1e-3);
    }

    // A tailwater 1.5 % above normal depth at the outlet of a mild barrel raises a backwater;
    // within 1 % of it the flow is normal.
    for (double over : {1.015, 1.005}) {
        const Project mild = Culvert(1, D, 0, 200, 0.2, 1.0, 0);  // S0 0.001
        const double yn = RefinedEngine(mild).NormalDepth(1.0, 0.001);
        Project q = mild;
        q.TailwaterElev[1] = 100 + over * yn;
        const std::string flow = RunRefined(q).ResFlowDescription[1];
        EXPECT_EQ(flow.rfind(over > 1.01 ? "M1" : "Normal", 0), 0u) << over << ": " << flow;
    }
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// The supercritical flow at the outlet of a steep box meets a tailwater whose specific force
// matches its own: just below that tailwater the S2 profile leaves the barrel, just above it
// the jump moves in and an S1 profile forms. The outlet depth y1 is normal depth (Manning
// bisected here) at the end of a long barrel, or a given depth at the end of a barrel whose
// length is the drawdown's distance to it (the integral of (1 - Fr^2) / (Sf - S0) in depth,
// Simpson's rule); the matching tailwater is the sequent depth y2 = y1 (sqrt(1 + 8 Fr^2) - 1) / 2
// below the crown, and above it the head h of the full outlet,
// g (h - D/2) B D + Q^2 / (B D) = g B y1^2 / 2 + Q^2 / (B y1).
TEST(RefinedProfiles, TailwaterAtTheSequentDepthOfTheOutletFlow)
{
    const double B = 2.0, D = 1.5, n = 0.013;
    struct Case {
        const char* what;
        double Q, S;  // S 0: the slope whose normal depth is 0.985 of critical depth
        double L;     // 0: the drawdown's distance to y1
        double y1;    // over normal depth (S above 0) or critical depth
    };
    const Case cases[] = {
        {"normal flow, sequent depth below the crown", 2.0, 0.02, 200, 1},
        {"tailwater above the crown", 8.0, 0.05, 0, 1.01},
        {"just below critical depth", 2.0, 0, 0, 0.993},
    };
    for (const Case& c : cases) {
        const double Q = c.Q, q = Q / B, yc = std::cbrt(q * q / g);
        auto sf = [&](double y) { return n * n * Q * Q / (B * y * B * y) / std::pow(B * y / (B + 2 * y), 4.0 / 3.0); };
        const double S = c.S > 0 ? c.S : sf(0.985 * yc);
        double lo = 0, hi = D;
        for (int k = 0; k < 200; ++k) (sf((lo + hi) / 2) > S ? lo : hi) = (lo + hi) / 2;
        const double y1 = c.y1 * (c.S > 0 ? lo : yc);
        double L = c.L;
        if (L == 0) {
            const int N = 20000;
            double sum = 0;
            for (int j = 0; j <= N; ++j) {
                const double y = y1 + (yc - y1) * j / N;
                sum += (j == 0 || j == N ? 1 : (j % 2 ? 4 : 2)) * (1 - q * q / (g * y * y * y)) / (sf(y) - S);
            }
            L = sum * (yc - y1) / N / 3;
            ASSERT_GT(L, 0.1) << c.what;
        }
        ASSERT_LT(y1, yc) << c.what;
        const double Fr2 = q * q / (g * y1 * y1 * y1);
        double y2 = y1 * (std::sqrt(1 + 8 * Fr2) - 1) / 2;
        if (y2 > D) y2 = D / 2 + (g * B * y1 * y1 / 2 + Q * Q / (B * y1) - Q * Q / (B * D)) / (g * B * D);
        ASSERT_EQ(y2 > D, c.Q > 4) << c.what;
        for (double f : {0.998, 1.002}) {
            const RunResults res = RunRefined(Culvert(4, D, B, L, S * L, Q, f * y2));
            const std::string flow = res.ResFlowDescription[1];
            if (f < 1)
                EXPECT_EQ(flow.rfind("S2", 0), 0u) << c.what << " " << f << ": " << flow;
            else
                EXPECT_NE(flow.find("S1"), std::string::npos) << c.what << " " << f << ": " << flow;
        }
    }
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// The S2 drawdown of a steep box from critical depth at the inlet: the distance from the
// inlet to each station depth y is the integral of (1 - Fr^2) / (Sf - S0) from y to yc,
// taken here by Simpson's rule in depth.
TEST(RefinedProfiles, SteepDrawdownFromCriticalDepth)
{
    const double B = 2.0, D = 1.5, n = 0.013, S = 0.02, L = 20, Q = 2.0;
    const Project p = Culvert(4, D, B, L, S * L, Q, 0);
    const RunResults res = RunRefined(p);
    ASSERT_EQ(res.ResFlowDescription[1].rfind("S2", 0), 0u) << res.ResFlowDescription[1];
    const double yc = std::cbrt((Q / B) * (Q / B) / g);
    auto f = [&](double y) {
        const double A = B * y, R = A / (B + 2 * y);
        const double Sf = n * n * Q * Q / (A * A) / std::pow(R, 4.0 / 3.0);
        return (1 - Q * Q * B / (g * A * A * A)) / (Sf - S);
    };
    for (int k = 1; k < res.StationCount; ++k) {
        const double y = res.ResStationDepth(1, k);
        ASSERT_LT(y, yc) << k;
        const int N = 2000;
        double sum = 0;
        for (int j = 0; j <= N; ++j) sum += (j == 0 || j == N ? 1 : (j % 2 ? 4 : 2)) * f(y + (yc - y) * j / N);
        EXPECT_NEAR(sum * (yc - y) / N / 3, L - res.ResStationX(1, k), 1e-6) << "station " << k;
    }
    EXPECT_NEAR(res.ResStationDepth(1, res.StationCount), yc, 1e-9);
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// A jump in a steep box, worked out here: the S2 drawdown from critical depth at the inlet
// as distance against depth (Simpson's rule in depth, cumulative), the S1 backwater from the
// outlet depth marched upstream with the classical Runge-Kutta scheme in small steps, the jump
// where both carry the same specific force g B y^2 / 2 + Q^2 / (B y). Over a length of six
// times the rise of the jump the depth runs linearly from the S2 depth at the jump to the S1
// depth at its downstream end; elsewhere each station lies on its own profile, also right
// next to either end of the stretch. Under a submerged outlet the jump may stand in the full
// reach, where the outlet's pressure head carries the force; the stretch then runs to the crown.
TEST(RefinedProfiles, StationsAcrossTheJump)
{
    const double B = 2.0, n = 0.013, S0 = 0.03;
    double D = 1.5, Q = 1.0;
    auto sf = [&](double y) {
        const double A = B * y, R = A / (B + 2 * y);
        return n * n * Q * Q / (A * A) / std::pow(R, 4.0 / 3.0);
    };
    auto fr = [&](double y) { return 1 - Q * Q * B / (g * B * y * B * y * B * y); };
    auto force = [&](double y) { return g * B * y * y / 2 + Q * Q / (B * y); };
    auto lerp = [](const std::vector<double>& xs, const std::vector<double>& ys, double x) {
        for (size_t k = 1; k < xs.size(); ++k)
            if ((x - xs[k - 1]) * (x - xs[k]) <= 0) {
                const double t = xs[k] == xs[k - 1] ? 0 : (x - xs[k - 1]) / (xs[k] - xs[k - 1]);
                return ys[k - 1] + t * (ys[k] - ys[k - 1]);
            }
        return std::nan("");
    };
    // Length, tailwater, rise, discharge; the fourth and fifth put a station a few centimetres
    // upstream of the jump and one just downstream of the linear stretch; the last three submerge
    // the outlet, the last so far that the jump stands in the full reach.
    struct Case { double L, tw, D, Q; };
    const Case cases[] = {{60.0, 0.8, 1.5, 1.0}, {47.0, 0.9, 1.5, 1.0}, {47.0, 1.0, 1.5, 1.0}, {54.0, 0.8105, 1.5, 1.0},
                          {54.0, 0.973, 1.5, 1.0}, {54.0, 1.7, 1.5, 1.0}, {47.0, 1.7, 1.5, 1.0}, {60.0, 1.6, 1.0, 3.0}};
    for (const auto& [L, tw, rise, discharge] : cases) {
        D = rise;
        Q = discharge;
        const double yc = std::cbrt((Q / B) * (Q / B) / g);
        const Project p = Culvert(4, D, B, L, S0 * L, Q, tw);
        const RunResults res = RunRefined(p);
        ASSERT_EQ(res.ResFlowDescription[1].rfind("S1 - Jump - S2", 0), 0u) << res.ResFlowDescription[1];

        // S2: x(y) = L - integral from y to yc of (1 - Fr^2) / (Sf - S0), down to near normal depth.
        std::vector<double> x2{L}, y2{yc};
        const int N2 = 40000;
        double ynLo = 1e-3, ynHi = yc;
        for (int k = 0; k < 200; ++k) (sf((ynLo + ynHi) / 2) > S0 ? ynLo : ynHi) = (ynLo + ynHi) / 2;
        const double yLow = ynHi * (1 + 1e-9), dy = (yc - yLow) / N2;
        double x = L;
        auto g2 = [&](double y) { return fr(y) / (sf(y) - S0); };
        for (int k = 0; k < N2; k += 2) {
            const double ya = yc - k * dy;
            x -= dy / 3 * (g2(ya) + 4 * g2(ya - dy) + g2(ya - 2 * dy));
            if (!(x > -10)) break;
            x2.push_back(x);
            y2.push_back(ya - 2 * dy);
        }
        // S1: from the outlet depth (= tailwater with an exit loss of 1) upstream until near
        // critical; a tailwater above the crown first fills the barrel for Lf = (tw - D) / (S0 - Sf).
        const double Af = B * D, Sff = n * n * Q * Q / (Af * Af) / std::pow(Af / (2 * B + 2 * D), 4.0 / 3.0);
        const double Lf = tw > D ? (tw - D) / (S0 - Sff) : 0;
        std::vector<double> x1{Lf}, y1{std::min(tw, D)};
        auto s1 = [&](double y) { return (sf(y) - S0) / fr(y); };
        double xs = Lf, y = y1[0];
        const double h = 1e-3;
        while (y > 1.05 * yc && xs < L) {
            const double k1 = s1(y), k2 = s1(y + h / 2 * k1), k3 = s1(y + h / 2 * k2), k4 = s1(y + h * k3);
            y += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
            xs += h;
            x1.push_back(xs);
            y1.push_back(y);
        }
        auto outDepth = [&](double xo) { return xo < Lf ? D : lerp(x1, y1, xo); };
        auto outForce = [&](double xo) {  // the full reach carries the outlet's head less the fall plus friction
            if (xo >= Lf) return force(outDepth(xo));
            const double head = tw - (S0 - Sff) * xo;
            return g * (head - D / 2) * B * D + Q * Q / (B * D);
        };
        // The jump: the S1 force falls below the S2 force going upstream.
        auto excess = [&](double xj) { return outForce(xj) - force(lerp(x2, y2, xj)); };
        double lo = 0, hi = xs;
        ASSERT_GT(excess(lo), 0);
        ASSERT_LT(excess(hi), 0);
        for (int k = 0; k < 100; ++k) (excess((lo + hi) / 2) > 0 ? lo : hi) = (lo + hi) / 2;
        const double JP = lo, ya = lerp(x2, y2, JP);
        const double Fr2 = (Q / B) * (Q / B) / (g * ya * ya * ya);
        // The sequent depth in the open, the crown in the full reach.
        const double yb = JP < Lf ? D : ya * (std::sqrt(1 + 8 * Fr2) - 1) / 2;
        const double JL = 6 * (yb - ya);
        ASSERT_GT(JP - JL, 0);
        const double yEnd = outDepth(JP - JL);
        int near = 0;  // stations on the stretch or within 10 cm of its ends
        for (int k = 1; k <= res.StationCount; ++k) {
            const double xr = res.ResStationX(1, k);
            double expect;
            if (xr > JP) {
                expect = lerp(x2, y2, xr);
            } else if (xr > JP - JL) {
                expect = ya + (yEnd - ya) / JL * (JP - xr);
            } else {
                expect = outDepth(xr);
            }
            EXPECT_NEAR(res.ResStationDepth(1, k), expect, 1e-6) << L << " " << tw << " station " << k;
            near += xr > JP - JL - 0.1 && xr < JP + 0.1;
        }
        EXPECT_GT(near, 0) << L << " " << tw;
    }
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// The labels of a mild round barrel at their 1 % thresholds: the barrel length is chosen here
// so that the profile, marched from the outlet, reaches a given fraction of normal depth at the
// inlet (distance = integral of (1 - Fr^2) / (S0 - Sf) in depth, Simpson's rule), half a per
// cent either side of each threshold.
TEST(RefinedRun, MildLabelsEitherSideOfTheirThresholds)
{
    const double D = 2.0, S0 = 0.001, Q = 2.0, n = 0.013;
    auto manning = [&](double y) {
        double A, P, T;
        Circle(y, D, A, P, T);
        return A / n * std::pow(A / P, 2.0 / 3.0) * std::sqrt(S0);
    };
    double lo = 0.01, hi = 0.9 * D;
    for (int k = 0; k < 200; ++k) (manning((lo + hi) / 2) < Q ? lo : hi) = (lo + hi) / 2;
    const double yn = lo;
    ASSERT_LT(yn, 0.7 * D);
    auto distance = [&](double from, double to) {  // upstream distance from depth `from` to depth `to`
        const int N = 20000;
        double sum = 0;
        for (int j = 0; j <= N; ++j) {
            const double y = from + (to - from) * j / N;
            sum += (j == 0 || j == N ? 1 : (j % 2 ? 4 : 2)) * RoundSlopeTerm(y, D, Q, n, S0, true) /
                   RoundSlopeTerm(y, D, Q, n, S0, false);
        }
        return std::abs(sum * (to - from) / N / 3);
    };
    double A, P, T;
    Circle(D, D, A, P, T);
    const double Lf = 0.3 / (S0 - n * n * Q * Q / (A * A) / std::pow(A / P, 4.0 / 3.0));
    struct Case {
        double outlet;  // outlet depth over normal depth; 0 = a tailwater 0.3 above the crown
        double inlet;   // depth reached at the inlet over normal depth; 0 = a barrel 200 long
        const char* flow;
    };
    const Case cases[] = {
        {1.5, 1.015, "M1"},
        {1.5, 1.005, "M1 - Normal"},
        {0, 1.015, "Full - M1"},
        {0, 1.005, "Full - M1 - Normal"},
        {0.9, 0.985, "M2"},
        {0.9, 0.995, "M2 - Normal"},
        {0.985, 0.987, "M2"},
        {0.995, 0, "Normal"},
    };
    for (const Case& c : cases) {
        const double yo = c.outlet > 0 ? c.outlet * yn : D;
        double L = 200;
        if (c.inlet > 0) L = distance(yo, c.inlet * yn) + (c.outlet > 0 ? 0 : Lf);
        const double tw = c.outlet > 0 ? yo : D + 0.3;
        const RunResults res = RunRefined(Culvert(1, D, 0, L, S0 * L, Q, tw));
        EXPECT_EQ(ProfileType(res.ResFlowDescription[1]), c.flow) << c.outlet << " " << c.inlet << " L " << L;
    }
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// A box laid just steeper than critical (normal depth 0.991 of critical): the S2 drawdown is
// "S2 - Normal" once it falls below the mean of normal and critical depth at the outlet,
// which it does within half a metre. The barrel length is chosen here so that the drawdown reaches a given depth at the outlet
// (distance = integral of (1 - Fr^2) / (Sf - S0) in depth, Simpson's rule).
TEST(RefinedRun, SteepLabelNearCriticalSlope)
{
    const double B = 2.0, D = 1.5, n = 0.013, Q = 2.0;
    const double yc = std::cbrt((Q / B) * (Q / B) / g), yn = 0.991 * yc;
    auto sf = [&](double y) {
        const double A = B * y, R = A / (B + 2 * y);
        return n * n * Q * Q / (A * A) / std::pow(R, 4.0 / 3.0);
    };
    const double S0 = sf(yn);
    const struct {
        double outlet;  // over critical depth; the mean of normal and critical depth is 0.9955
        const char* flow;
    } cases[] = {{0.9957, "S2"}, {0.994, "S2 - Normal"}};
    for (const auto& c : cases) {
        const double y = c.outlet * yc;
        const int N = 20000;
        double sum = 0;
        for (int j = 0; j <= N; ++j) {
            const double yy = y + (yc - y) * j / N, A = B * yy;
            sum += (j == 0 || j == N ? 1 : (j % 2 ? 4 : 2)) * (1 - Q * Q * B / (g * A * A * A)) / (sf(yy) - S0);
        }
        const double L = sum * (yc - y) / N / 3;
        ASSERT_GT(L, 0.1) << c.outlet;
        const RunResults res = RunRefined(Culvert(4, D, B, L, S0 * L, Q, 0));
        EXPECT_EQ(ProfileType(res.ResFlowDescription[1]), c.flow) << c.outlet << " L " << L;
    }
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// A backwater that reaches normal depth long before the inlet of a 4.5 km box: marched here
// with the classical Runge-Kutta scheme in fixed steps, the stations agree to 1e-8 m, and
// where the march stands at normal depth (Manning's equation bisected here) the stations do
// within 1e-9 m: the profile ends there as uniform flow.
TEST(RefinedProfiles, BackwaterEndsAtNormalDepth)
{
    const double B = 2.0, D = 2.0, n = 0.02, S0 = 0.002, Q = 2.0, L = 4500;
    Project p = Culvert(4, D, B, L, S0 * L, Q, 1.2);
    p.ManningN = n;
    const RunResults res = RunRefined(p);
    ASSERT_EQ(res.ResFlowDescription[1].rfind("M1 - Normal", 0), 0u) << res.ResFlowDescription[1];
    auto sf = [&](double y) { return n * n * Q * Q / (B * y * B * y) / std::pow(B * y / (B + 2 * y), 4.0 / 3.0); };
    double lo = 0.1, hi = D;
    for (int k = 0; k < 200; ++k) (sf((lo + hi) / 2) > S0 ? lo : hi) = (lo + hi) / 2;
    const double yn = (lo + hi) / 2;
    auto slope = [&](double y) { return (sf(y) - S0) / (1 - Q * Q / (g * B * B * y * y * y)); };
    double x = 0, y = 1.2;
    int uniform = 0;
    for (int k = 1; k <= res.StationCount; ++k) {
        const double xs = res.ResStationX(1, k);
        while (x < xs - 1e-9) {
            const double h = std::min(0.5, xs - x);
            const double k1 = slope(y), k2 = slope(y + h / 2 * k1), k3 = slope(y + h / 2 * k2), k4 = slope(y + h * k3);
            y += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
            x += h;
        }
        EXPECT_NEAR(res.ResStationDepth(1, k), y, 1e-8) << "station " << k;
        if (std::abs(y - yn) < 1e-10) {
            ++uniform;
            EXPECT_NEAR(res.ResStationDepth(1, k), yn, 1e-9) << "station " << k;
        }
    }
    EXPECT_GT(uniform, 2);
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// Profiles end at their events: an S1 backwater on a steep box rises to critical depth
// (q^2/g)^(1/3) and stops there, also when it starts a hair above it, where the first step
// already passes it; between its ends the depth at each stored point is that point's.
TEST(RefinedProfiles, ProfilesEndAtCriticalDepth)
{
    const double B = 2.0, D = 1.5, S0 = 0.02, Q = 2.0, L = 60;
    const RefinedEngine eng(Culvert(4, D, B, L, S0 * L, Q, 0));
    const double yc = std::cbrt((Q / B) * (Q / B) / g);
    const double yn = eng.NormalDepth(Q, S0);
    ASSERT_LT(yn, yc);
    for (double y0 : {0.8, 0.6, yc * (1 + 1e-7)}) {
        const RefinedProfile prof = eng.IntegrateProfile(Q, S0, 0, y0, L, yn);
        ASSERT_TRUE(prof.reachedCritical) << y0;
        EXPECT_NEAR(prof.points.back().y, yc, 1e-9 * yc) << y0;
        EXPECT_GT(prof.points.back().x, 0) << y0;
        EXPECT_LT(prof.points.back().x, L) << y0;
        for (size_t k = 1; k + 1 < prof.points.size(); ++k)
            EXPECT_NEAR(eng.ProfileDepthAt(prof, prof.points[k].x), prof.points[k].y, 1e-12) << y0 << " point " << k;
    }
}

// Arch geometry: walls of height D - B/2 below a semicircular roof of radius B/2.
void Arch(double y, double D, double B, double& A, double& P)
{
    const double r = B / 2, hw = D - r;
    if (y <= hw) {
        A = B * y;
        P = B + 2 * y;
        return;
    }
    const double s = std::min(1.0, (y - hw) / r), t = std::asin(s);
    A = B * hw + r * r * (t + s * std::sqrt(1 - s * s));
    P = B + 2 * hw + 2 * t * r;
}

// A slot 10 m high and 0.5 m wide under a round roof whose Manning discharge rises almost to
// the crown: with a discharge between its Manning discharges at 0.98 of the rise and full, the
// normal depth lies between 0.98 and 0.99 of the rise, below the 0.99 of the rise at which the barrel counts as
// full: a submerged outlet gives a full reach and then a backwater, and a drawdown that comes
// within 1 % of normal depth at the inlet is "M2 - Normal".
TEST(RefinedRun, SlotWithNormalDepthJustBelowItsCrown)
{
    const double D = 10, B = 0.5, S0 = 0.001, n = 0.013, L = 2000;
    auto manning = [&](double y) {
        double A, P;
        Arch(y, D, B, A, P);
        return A / n * std::pow(A / P, 2.0 / 3.0) * std::sqrt(S0);
    };
    const double Q = 0.5 * (manning(0.98 * D) + manning(D));
    ASSERT_LT(Q, manning(0.99 * D));
    ASSERT_LT(Q, manning(D));
    const double yn = RefinedEngine(Culvert(3, D, B, L, S0 * L, Q, 0)).NormalDepth(Q, S0);
    ASSERT_GT(yn, 0.98 * D);
    ASSERT_LT(yn, 0.99 * D);
    struct Case { double tailwater; const char* flow; };
    for (const Case c : {Case{D + 0.001, "Full - M1"}, Case{0.985 * yn, "M2 - Normal"}}) {
        const RunResults res = RunRefined(Culvert(3, D, B, L, S0 * L, Q, c.tailwater));
        EXPECT_EQ(ProfileType(res.ResFlowDescription[1]).rfind(c.flow, 0), 0u) << res.ResFlowDescription[1];
    }
}

// A steep box whose submerged outlet fills it to half a per cent of its length before the
// inlet: the last stretch is an S1 backwater from the crown, marched here with the classical
// Runge-Kutta scheme, which sets the inlet depth and the outlet-control headwater.
TEST(RefinedFullFlow, SteepBarrelFullAlmostToTheInlet)
{
    const double B = 2.0, D = 1.5, n = 0.013, S0 = 0.02, Q = 6.0, L = 100;
    auto sf = [&](double y) { return n * n * Q * Q / (B * y * B * y) / std::pow(B * y / (B + 2 * y), 4.0 / 3.0); };
    const double Lf = 0.995 * L;
    const double Af = B * D, Sff = n * n * Q * Q / (Af * Af) / std::pow(Af / (2 * B + 2 * D), 4.0 / 3.0);  // roof wetted
    const double yo = D + (S0 - Sff) * Lf;
    Project p = Culvert(4, D, B, L, S0 * L, Q, yo);
    RefinedEngine eng(p);
    eng.ComputeDischarge(1);
    EXPECT_EQ(ProfileType(eng.FlowDescription), "Full - S1");
    auto slope = [&](double y) { return (sf(y) - S0) / (1 - Q * Q / (g * B * B * y * y * y)); };
    double x = Lf, y = D;
    const int N = 5000;
    const double h = (L - Lf) / N;
    for (int k = 0; k < N; ++k) {
        const double k1 = slope(y), k2 = slope(y + h / 2 * k1), k3 = slope(y + h / 2 * k2), k4 = slope(y + h * k3);
        y += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
        x += h;
    }
    ASSERT_LT(y, D - 1e-3);
    EXPECT_NEAR(eng.StationDepth[eng.StationCount], y, 1e-8);
    const double V = Q / (B * y);
    EXPECT_NEAR(eng.OutletControlHeadwater, p.UsInvertElev + y + 1.5 * V * V / (2 * g), 1e-8);
}

// The channel's normal depth is the lowest depth that carries the discharge: in a deep narrow
// trapezoid (some 17 m), and in a channel table whose wide flat bank at 1.5 m carries less
// than the main channel just below it, for a discharge just below the bank-full one, where
// the rectangle of the main channel holds it (Manning bisected here).
TEST(RefinedTailwater, ChannelNormalDepthIsTheLowestRoot)
{
    Project p = Culvert(1, 1.5, 0, 30, 0.3, 300, 0);
    p.ChannelShape = 2;
    p.ChannelBedWidth = 1;
    p.ChannelSideSlope = 0.5;
    p.ChannelManningN = 0.03;
    p.ChannelSlope = 0.0005;
    const double deep = RefinedChannelNormalDepth(p, 300, 1e-13);
    const double A = deep + 0.5 * deep * deep, P = 1 + 2 * deep * std::sqrt(1.25);
    EXPECT_GT(deep, 10);
    EXPECT_LT(Rel(A / 0.03 * std::pow(A / P, 2.0 / 3.0) * std::sqrt(0.0005), 300), 1e-11);

    p.ChannelShape = 3;
    p.ChannelUserPairCount = 3;
    const double rows[][2] = {{0, 2}, {1.5, 2}, {1.51, 200}};
    for (int k = 1; k <= 3; ++k) {
        p.ChannelUserDepth[k] = rows[k - 1][0];
        p.ChannelUserTopWidth[k] = rows[k - 1][1];
    }
    const double n = 0.03, S = 0.0005;
    auto rect = [&](double y) { return 2 * y / n * std::pow(2 * y / (2 + 2 * y), 2.0 / 3.0) * std::sqrt(S); };
    const double Q = 0.99 * rect(1.5);
    double lo = 0, hi = 1.5;
    for (int k = 0; k < 200; ++k) (rect((lo + hi) / 2) < Q ? lo : hi) = (lo + hi) / 2;
    EXPECT_LT(Rel(RefinedChannelNormalDepth(p, Q, 1e-13), lo), 1e-11);
}

}  // namespace
}  // namespace pm
