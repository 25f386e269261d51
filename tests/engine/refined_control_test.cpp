// The refined method decides control for every discharge: the higher of the inlet-control
// and the outlet-control headwater, whatever the slope class.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_api.h"
#include "fixture.h"
#include "inlet_catalogue.h"
#include "refined_engine.h"

namespace pm {
namespace {

constexpr double g = 9.80665;
constexpr double pi = 3.14159265358979323846;

struct SweepBarrel {
    const char* name;
    int shape;
    double rise, span, length, slope, n, ke;
    const char* inlet;
};

void PrintTo(const SweepBarrel& b, std::ostream* os) { *os << b.name; }

// Each barrel at four tailwaters: below the outlet invert, in the barrel, between the
// outlet and the inlet crown, above the inlet crown. The table holds every shape, mild,
// near-critical and steep slopes, and the places where the flow changes its kind as the
// discharge grows: a round pipe steep at low flow and beyond its full-barrel capacity at
// high flow, a long box whose critical depth reaches its crown on a near-critical slope, a
// rough steep box whose backwater moves a jump into its inlet.
const SweepBarrel Barrels[] = {
    {"round_mild_square_edge", 1, 1.2, 0, 30, 0.002, 0.013, 0.5, "RC-SQ-HW"},
    {"round_steep_square_edge", 1, 1.2, 0, 30, 0.01, 0.013, 0.5, "RC-SQ-HW"},
    {"ellipse_near_critical", 2, 1.0, 1.5, 30, 0.005, 0.013, 0.5, "EL-GR-HW"},
    {"arch_steep", 3, 1.6, 2.0, 30, 0.03, 0.013, 0.5, "AR-CM-HW"},
    {"box_mild_headwall", 4, 1.5, 2.0, 30, 0.002, 0.013, 0.5, "BOX-WW90-15"},
    {"box_long_near_critical_rating", 4, 1.5, 2.0, 200, 0.005, 0.013, 0.5, ""},
    {"box_steep_rough_rating", 4, 1.5, 2.0, 60, 0.03, 0.022, 0.5, ""},
    {"user_near_critical_rating", 5, 1.3, 0, 60, 0.005, 0.013, 0.2, ""},
};

Project SweepProject(const SweepBarrel& b)
{
    Project p = fixture::OneDischargeCulvert(b.shape, b.rise, b.span, b.length, b.slope * b.length, 1, 0);
    p.TopRadius = b.shape == 2 ? 1.0 : 0;
    if (b.shape == 5) {
        const double rows[][2] = {{0, 1.0}, {0.4, 1.8}, {0.9, 1.6}, {1.3, 0}};
        p.UserPairCount = 4;
        for (int k = 1; k <= 4; ++k) {
            p.UserDepth[k] = rows[k - 1][0];
            p.UserTopWidth[k] = rows[k - 1][1];
        }
    }
    p.ManningN = b.n;
    p.EntranceLossCoeff = b.ke;
    p.InletCode = b.inlet;
    return p;
}

struct SweepPoint {
    double hw = 0, inlet = 0;  // headwater and inlet-control headwater, m
};

SweepPoint At(const Project& base, double Q)
{
    Project p = base;
    p.Discharge[1] = Q;
    RefinedEngine eng(p);
    eng.ComputeDischarge(1);
    return {eng.HeadwaterElev, eng.InletControlHead(Q) + p.UsInvertElev};
}

class HeadwaterSweep : public testing::TestWithParam<SweepBarrel> {};

// At a fixed tailwater the headwater never falls as the discharge rises, it has no step that
// stays when its interval is halved sixteen times, and it is never below the barrel's own
// inlet-control headwater while the tailwater is below the inlet crown. 240 discharges from
// X = 1.811 Q / (A D^0.5) = 0.05 to 12, equal ratios apart.
TEST_P(HeadwaterSweep, RisesSteadilyAndNeverBelowInletControl)
{
    const SweepBarrel& b = GetParam();
    Project p = SweepProject(b);
    const double D = p.CulvertRise;
    const double A = RefinedEngine(p).SectionAt(D).area;
    const double tailwaters[] = {p.DsInvertElev - 0.3, p.DsInvertElev + 0.5 * D,
                                 0.5 * (p.DsInvertElev + p.UsInvertElev) + D, p.UsInvertElev + 1.3 * D};
    const int N = 240;
    for (double tw : tailwaters) {
        p.TailwaterElev[1] = tw;
        std::vector<double> Q(N);
        std::vector<SweepPoint> pt(N);
        for (int k = 0; k < N; ++k) {
            Q[k] = 0.05 * std::pow(12 / 0.05, double(k) / (N - 1)) * A * std::sqrt(D) / 1.811;
            pt[k] = At(p, Q[k]);
        }
        const std::string where = std::string(b.name) + ", tailwater " + std::to_string(tw - p.DsInvertElev);
        for (int k = 0; k < N; ++k) {
            if (tw < p.UsInvertElev + D) EXPECT_GE(pt[k].hw, pt[k].inlet) << where << ", Q " << Q[k];
            if (k == 0) continue;
            const double step = pt[k].hw - pt[k - 1].hw;
            EXPECT_GE(step, -1e-9) << where << ", Q " << Q[k - 1] << " to " << Q[k];
            const double before = k >= 2 ? pt[k - 1].hw - pt[k - 2].hw : 0;
            const double after = k + 1 < N ? pt[k + 1].hw - pt[k].hw : 0;
            if (step <= 2 * std::max(before, after) + 1e-6) continue;
            // A step much larger than its neighbours: halve its interval, keeping the half
            // with the larger change, until a jump would stand out from a steep rise.
            double q0 = Q[k - 1], q1 = Q[k], h0 = pt[k - 1].hw, h1 = pt[k].hw;
            for (int pass = 0; pass < 16; ++pass) {
                const double qm = 0.5 * (q0 + q1), hm = At(p, qm).hw;
                if (hm - h0 >= h1 - hm) {
                    q1 = qm;
                    h1 = hm;
                } else {
                    q0 = qm;
                    h0 = hm;
                }
            }
            EXPECT_LT(h1 - h0, 1e-3 * D) << where << ": a jump near Q " << q0;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Barrels, HeadwaterSweep, testing::ValuesIn(Barrels),
                         [](const testing::TestParamInfo<SweepBarrel>& i) { return std::string(i.param.name); });

// HDS-5 inlet control in its submerged form, written out: HW = D (c X^2 + Y - 0.5 S) with
// X = 1.811 Q / (A D^0.5), for an inlet type of the catalogue.
double SubmergedInletHeadwater(const char* code, double Q, double A, double D, double S)
{
    const InletType* t = FindInletType(code);
    EXPECT_NE(t, nullptr) << code;
    const double X = 1.811 * Q / (A * std::sqrt(D));
    EXPECT_GT(X, 4.0) << code << " is not submerged";
    return D * (t->c * X * X + t->Y - 0.5 * S);
}

// The barrel full from end to end under an outlet head ho (FHWA HDS-5, outlet control):
// HW above the inlet invert = ho + (1 + Ke + 2 g n^2 L / R^(4/3)) V^2 / 2g - S L.
double FullBarrelHeadwater(const Project& p, double ho, double A, double P)
{
    const double Q = p.Discharge[1], V = Q / A, L = p.CulvertLength;
    const double S = (p.UsInvertElev - p.DsInvertElev) / L;
    const double friction = 2 * g * p.ManningN * p.ManningN * L / std::pow(A / P, 4.0 / 3.0);
    return ho + (1 + p.EntranceLossCoeff + friction) * V * V / (2 * g) - S * L;
}

// A 1.2 m concrete pipe, square edge with headwall, S 0.01, L 30 m, tailwater at the outlet
// invert: 4.20 and 4.25 m3/s exceed its full-barrel capacity (3.9 m3/s), so its normal depth
// is the rise and its slope class mild, yet the submerged inlet governs, and the headwater
// rises with the discharge.
TEST(RefinedControl, InletControlOfAPipeBeyondItsFullCapacity)
{
    const double D = 1.2, A = pi * D * D / 4;
    double last = 0;
    for (double Q : {4.20, 4.25}) {
        Project p = fixture::OneDischargeCulvert(1, D, 0, 30, 0.3, Q, 0);
        p.InletCode = "RC-SQ-HW";
        RefinedEngine eng(p);
        eng.ComputeDischarge(1);
        ASSERT_EQ(eng.NormalDepthResult, D) << Q;
        const double hw = SubmergedInletHeadwater("RC-SQ-HW", Q, A, D, 0.01);
        EXPECT_NEAR(eng.HeadwaterElev - p.UsInvertElev, hw, 1e-9) << Q;
        EXPECT_TRUE(eng.FlowDescription.ends_with(" Inlet Control")) << eng.FlowDescription;
        EXPECT_LT(eng.OutletControlHeadwater, eng.HeadwaterElev) << Q;
        EXPECT_GT(eng.HeadwaterElev, last) << Q;
        last = eng.HeadwaterElev;
    }
    EXPECT_NEAR(last - 100.3, 2.641, 5e-4) << "the HDS-5 headwater of 4.25 m3/s";
}

// A 1.5 m high, 2 m wide box, S 0.002, L 30 m, tailwater at the outlet invert, 11.6 m3/s:
// critical depth (q^2/g)^(1/3) = 1.51 m is above the crown, so the barrel runs full to a free
// outlet under the outlet head max(TW, (dc + D)/2) = D, 2.82 m of headwater by HDS-5 outlet
// control. With a square-edged headwall inlet control needs 3.16 m and governs; with a
// tapered inlet (throat control) it needs less and outlet control governs.
TEST(RefinedControl, BoxFullToAFreeOutlet)
{
    const double D = 1.5, B = 2.0, Q = 11.6;
    ASSERT_GT(std::cbrt((Q / B) * (Q / B) / g), D);
    Project p = fixture::OneDischargeCulvert(4, D, B, 30, 0.06, Q, 0);
    const double hwo = FullBarrelHeadwater(p, D, B * D, 2 * (B + D));
    const double hwi = SubmergedInletHeadwater("BOX-WW90-15", Q, B * D, D, 0.002);
    EXPECT_NEAR(hwo, 2.82, 0.005);
    EXPECT_NEAR(hwi, 3.16, 0.005);
    struct Case { const char* inlet; double hw; const char* flow; };
    for (const Case c : {Case{"BOX-WW90-15", hwi, "Full Flow Inlet Control"}, Case{"BOX-WW45-TB", hwo, "Full Flow Outlet Control"}}) {
        p.InletCode = c.inlet;
        RefinedEngine eng(p);
        eng.ComputeDischarge(1);
        EXPECT_EQ(eng.FlowDescription, c.flow);
        EXPECT_NEAR(eng.OutletControlHeadwater - p.UsInvertElev, hwo, 1e-9) << c.inlet;
        EXPECT_NEAR(eng.HeadwaterElev - p.UsInvertElev, c.hw, 1e-9) << c.inlet;
    }
}

// Under a tailwater above the inlet crown the barrel runs full from end to end; an exit loss
// coefficient of 0.2 recovers so much of the velocity head at 8 m/s that no depth below the
// crown meets the tailwater's energy, and the outlet head of the full barrel is the crown.
TEST(RefinedControl, FullBarrelUnderAHighTailwaterKeepsTheCrownAsOutletHead)
{
    Project p = fixture::OneDischargeCulvert(4, 1.0, 1.0, 10, 0.05, 8, 1.15);
    p.ExitLossCoeff = 0.2;
    RefinedEngine eng(p);
    eng.ComputeDischarge(1);
    const double V = 8.0;
    ASSERT_LT(1.15 + (0.2 - 1) * V * V / (2 * g), 1.0);
    EXPECT_TRUE(eng.FlowDescription.starts_with("Full Flow")) << eng.FlowDescription;
    EXPECT_NEAR(eng.OutletControlHeadwater - p.UsInvertElev, FullBarrelHeadwater(p, 1.0, 1.0, 4.0), 1e-9);
}

// Round-section geometry: area, wetted perimeter and top width at depth y.
void Circle(double y, double D, double& A, double& P, double& T)
{
    const double r = D / 2, th = std::acos(std::clamp((r - y) / r, -1.0, 1.0));
    A = r * r * (th - std::sin(th) * std::cos(th));
    P = 2 * r * th;
    T = 2 * r * std::sin(th);
}

// Critical depth of a round barrel, by bisection of Q^2 T = g A^3.
double RoundCriticalDepth(double Q, double D)
{
    double lo = 1e-9, hi = D;
    for (int k = 0; k < 200; ++k) {
        const double y = (lo + hi) / 2;
        double A, P, T;
        Circle(y, D, A, P, T);
        (Q * Q * T > g * A * A * A ? lo : hi) = y;
    }
    return (lo + hi) / 2;
}

// HDS-5, Design Guideline 1.3: a 60 in (1.524 m) corrugated metal pipe, 45-degree beveled
// ring, n 0.024, ke 0.2, S 0.01, L 200 ft (60.96 m), 200 ft3/s (5.663 m3/s), tailwater 3.5 ft
// (1.067 m): outlet control governs. The free outlet stands at critical depth (above the
// tailwater); the profile from it meets the crown at x = integral of (1 - Fr^2) / (Sf - S0)
// from yc to D (Simpson's rule in y = D - u^2), and the full reach beyond presses the inlet by
// its friction less its fall. The publication reads ho 4.6 ft and H 6.3 ft from its
// nomographs (108.9 ft, 8.9 ft above the inlet invert); its full-flow equation gives H 5.94 ft
// with the same data, and ho = (dc + D)/2 with the exact critical depth 8.46 ft, which the
// profile meets within 1 %: 5 % below the nomograph answer.
TEST(RefinedControl, CorrugatedPipeOfTheDesignGuideline)
{
    const double D = 1.524, L = 60.96, S0 = 0.01, Q = 5.663, n = 0.024, ke = 0.2;
    Project p = fixture::OneDischargeCulvert(1, D, 0, L, S0 * L, Q, 1.067);
    p.ManningN = n;
    p.EntranceLossCoeff = ke;
    p.InletCode = "RND-BEV45";
    RefinedEngine eng(p);
    eng.ComputeDischarge(1);
    EXPECT_EQ(eng.FlowDescription, "M2 - Full Outlet Control");

    const double yc = RoundCriticalDepth(Q, D);
    ASSERT_GT(yc, 1.067);
    double Af, Pf, Tf;
    Circle(D, D, Af, Pf, Tf);
    const double Sf = n * n * Q * Q / (Af * Af) / std::pow(Af / Pf, 4.0 / 3.0);
    auto term = [&](double y, bool froude) {
        double A, P, T;
        Circle(y, D, A, P, T);
        return froude ? 1 - Q * Q * T / (g * A * A * A) : n * n * Q * Q / (A * A) / std::pow(A / P, 4.0 / 3.0) - S0;
    };
    const double U = std::sqrt(D - yc);
    const int N = 20000;
    double sum = 0;
    for (int k = 0; k <= N; ++k) {
        const double u = U * k / N, y = D - u * u;
        sum += (k == 0 || k == N ? 1 : (k % 2 ? 4 : 2)) * 2 * u * term(y, true) / term(y, false);
    }
    const double xc = sum * (U / N) / 3;
    ASSERT_GT(xc, 0);
    ASSERT_LT(xc, L);
    const double V = Q / Af;
    const double hw = D + (L - xc) * (Sf - S0) + (1 + ke) * V * V / (2 * g);
    EXPECT_NEAR(eng.HeadwaterElev - p.UsInvertElev, hw, 1e-6);
    EXPECT_EQ(eng.OutletControlHeadwater, eng.HeadwaterElev);
    EXPECT_NEAR(hw, FullBarrelHeadwater(p, (yc + D) / 2, Af, Pf), 0.01 * hw);
    EXPECT_NEAR(hw, 8.9 * 0.3048, 0.06 * 8.9 * 0.3048) << "the published headwater";
}

// A steep round pipe beyond its full-barrel capacity: 1.2 m, n 0.013, S 0.03, L 400 m,
// groove end with headwall, free outlet, 6.9 m3/s. Full-barrel capacity A/n R^(2/3) S^(1/2)
// = 6.75 m3/s; critical depth 1.18 m, where the open section still carries more than 6.9 m3/s
// on the slope, so the flow may leave the inlet supercritical (headwater yc + 1.5 Vc^2/2g
// above the inlet invert); the barrel may also run full from critical depth at the outlet,
// which needs yc + (1.5 + 2 g n^2 L / R^(4/3)) V^2/2g - S L = 4.56 m and governs over the
// submerged inlet (4.43 m).
TEST(RefinedControl, SteepPipeBeyondItsFullCapacity)
{
    const double D = 1.2, n = 0.013, S = 0.03, L = 400, Q = 6.9;
    Project p = fixture::OneDischargeCulvert(1, D, 0, L, S * L, Q, -0.3);
    p.InletCode = "RC-GR-HW";
    double Af, Pf, Tf;
    Circle(D, D, Af, Pf, Tf);
    ASSERT_LT(Af / n * std::pow(Af / Pf, 2.0 / 3.0) * std::sqrt(S), Q);
    const double yc = RoundCriticalDepth(Q, D);
    double Ac, Pc, Tc;
    Circle(yc, D, Ac, Pc, Tc);
    ASSERT_GT(Ac / n * std::pow(Ac / Pc, 2.0 / 3.0) * std::sqrt(S), Q);
    const double supercritical = yc + 1.5 * (Q / Ac) * (Q / Ac) / (2 * g);
    const double full = FullBarrelHeadwater(p, yc, Af, Pf);
    const double inlet = SubmergedInletHeadwater("RC-GR-HW", Q, Af, D, S);
    ASSERT_GT(full, supercritical);
    ASSERT_GT(full, inlet);
    RefinedEngine eng(p);
    eng.ComputeDischarge(1);
    EXPECT_EQ(eng.FlowDescription, "Full Flow Outlet Control");
    EXPECT_NEAR(eng.HeadwaterElev - p.UsInvertElev, full, 1e-9);
    EXPECT_NEAR(eng.HeadwaterElev - p.UsInvertElev, 4.56, 0.005);
    EXPECT_NEAR(eng.InletControlHeadwater - p.UsInvertElev, inlet, 1e-9);
}

// A box laid a millionth steeper than its critical slope: normal and critical depth lie
// within a micrometre of each other, where the drawdown from the inlet approaches normal
// depth too stiffly to be stepped to the outlet; the run ends the profile there, and every
// station holds critical depth.
TEST(RefinedControl, BoxAtItsCriticalSlope)
{
    const double D = 1.5, B = 2.0, n = 0.013, Q = 2.0, L = 100;
    const double yc = std::cbrt((Q / B) * (Q / B) / g);
    const double A = B * yc, Sc = n * n * Q * Q / (A * A) / std::pow(A / (B + 2 * yc), 4.0 / 3.0);
    const Project p = fixture::OneDischargeCulvert(4, D, B, L, Sc * (1 + 1e-6) * L, Q, 0);
    RunResults res;
    const EngineStatus st = RunProjectRefined(p, res);
    ASSERT_TRUE(st.ok) << st.message;
    EXPECT_LT(res.ResNormalDepth[1], res.ResCriticalDepth[1]);
    for (int k = 1; k <= res.StationCount; ++k) EXPECT_NEAR(res.ResStationDepth(1, k), yc, 1e-6) << k;
}

}  // namespace
}  // namespace pm
