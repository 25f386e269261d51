#include <cmath>

#include <gtest/gtest.h>

#include "engine.h"
#include "engine_api.h"

namespace pm {
namespace {

Project Barrel(int shape, double rise, double span, double n, double Q)
{
    Project p;
    p.ShapeCode = shape;
    p.CulvertRise = rise;
    p.CulvertSpan = span;
    p.ManningN = n;
    p.DischargeCount = 1;
    p.Discharge[1] = Q;
    return p;
}

struct DepthCase {
    const char* name;
    Project prj;
    double slope;
    double normal, critical;
};

class BarrelDepths : public ::testing::TestWithParam<DepthCase> {};

TEST_P(BarrelDepths, NormalAndCritical)
{
    const DepthCase& c = GetParam();
    Engine eng(c.prj);
    eng.CulvertSlope = c.slope;
    eng.NormalDepthSolve();
    eng.CriticalDepthSolve();
    EXPECT_NEAR(eng.NormalDepth, c.normal, 0.0005);
    EXPECT_NEAR(eng.CriticalDepth, c.critical, 0.0005);
}

INSTANTIATE_TEST_SUITE_P(
    Barrels, BarrelDepths,
    ::testing::Values(DepthCase{"BoxSteep", Barrel(4, 1.5, 2.0, 0.013, 2), 0.005, 0.416, 0.467},
                      DepthCase{"BoxAboveCapacity", Barrel(4, 1.5, 2.0, 0.013, 10), 0.005, 1.5, 1.366},
                      DepthCase{"Round", Barrel(1, 1.2, 0, 0.013, 1), 0.01, 0.415, 0.542},
                      // Critical depth above the rise stops at the crown margin.
                      DepthCase{"CriticalAtRise", Barrel(4, 0.5, 1.0, 0.013, 3), 0.05, 0.5, 0.5},
                      // A very small discharge keeps the lowest critical depth.
                      DepthCase{"TinyDischarge", Barrel(4, 1.5, 2.0, 0.013, 1e-5), 0.005, 0.0005, 0.01}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NormalDepth, ConvergedValueIsFullOrBelowTheCrownMargin)
{
    // Round barrels carry more just below the crown than full: near capacity the
    // iteration may cycle; the root is then bracketed.
    Project p = Barrel(1, 1.0, 0, 0.013, 0);
    Engine probe(p);
    probe.CulvertSlope = 0.01;
    double full = 1.0;
    probe.SectionProperties(full);
    const double Qf = probe.XsArea / 0.013 * std::pow(probe.XsArea / probe.XsPerimeter, 0.6667) * 0.1;
    for (double frac : {0.5, 0.9, 0.97, 0.99, 0.999}) {
        p.Discharge[1] = frac * Qf;
        Engine eng(p);
        eng.CulvertSlope = 0.01;
        eng.NormalDepthSolve();
        const double yn = eng.NormalDepth;
        EXPECT_TRUE(yn == 1.0 || yn <= 1.0 - 0.002) << frac;
        if (yn < 1.0) {
            double y = yn;
            eng.SectionProperties(y);
            const double q = eng.XsArea / 0.013 * std::pow(eng.XsArea / eng.XsPerimeter, 0.6667) * 0.1;
            EXPECT_NEAR(q / p.Discharge[1], 1.0, 0.01) << frac;
        }
    }
}

TEST(NormalDepth, CyclingIterationFallsBackToBisection)
{
    // A section narrowing near its roof: Newton jumps between 0.21 m and the crown margin.
    Project p = Barrel(5, 0.98, 0, 0.013, 0.745);
    const double rows[][2] = {{0, 0.635}, {0.392, 0.529}, {0.784, 0.85}, {0.98, 0.298}};
    p.UserPairCount = 4;
    for (int k = 1; k <= 4; ++k) {
        p.UserDepth[k] = rows[k - 1][0];
        p.UserTopWidth[k] = rows[k - 1][1];
    }
    Engine eng(p);
    eng.CulvertSlope = 0.00217;
    eng.NormalDepthSolve();
    const double yn = eng.NormalDepth;
    ASSERT_LT(yn, 0.98 - 0.002);
    auto residual = [&](double y) {
        eng.SectionProperties(y);
        return 0.745 - eng.XsArea / 0.013 * std::pow(eng.XsArea / eng.XsPerimeter, 0.6667) * std::sqrt(0.00217);
    };
    EXPECT_GT(residual(yn - 0.0005), 0);
    EXPECT_LT(residual(yn + 0.0005), 0);
}

struct OutletCase {
    const char* name;
    double kx;
    double tailwaterAboveInvert;
    double depth;
    double tol;
};

class OutletDepths : public ::testing::TestWithParam<OutletCase> {};

TEST_P(OutletDepths, FromTheTailwaterHead)
{
    const OutletCase& c = GetParam();
    Project p = Barrel(4, 1.5, 2.0, 0.013, 2);
    p.DsInvertElev = 100;
    p.ExitLossCoeff = c.kx;
    p.TailwaterElev[1] = 100 + c.tailwaterAboveInvert;
    Engine eng(p);
    eng.OutletDepthSolve();
    EXPECT_NEAR(eng.OutletDepth, c.depth, c.tol);
}

INSTANTIATE_TEST_SUITE_P(
    Tailwaters, OutletDepths,
    ::testing::Values(OutletCase{"FullExitLoss", 1.0, 0.2, 0.2, 1e-9},
                      OutletCase{"BelowInvert", 1.0, -0.3, 0.0, 0},
                      OutletCase{"SubmergedOutlet", 0.8, 2.5, 2.495, 0.0005},
                      // No depth meets the energy balance: the tailwater does not control.
                      OutletCase{"TooLowForAnyDepth", 0.2, 0.05, 0.0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FullFlow, HeadwaterFromTheLosses)
{
    Project p = Barrel(4, 1.5, 2.0, 0.013, 6);
    p.CulvertLength = 40;
    p.EntranceLossCoeff = 0.5;
    p.ExitLossCoeff = 1.0;
    p.TailwaterElev[1] = 103;
    Engine eng(p);
    eng.FullFlowRun();
    const double V = 6 / 3.0, R = 3.0 / 7.0;
    const double H = (1.5 + 2 * 0.013 * 0.013 * 9.806 * 40 / std::pow(R, 4.0 / 3.0)) * V * V / 19.612;
    EXPECT_NEAR(eng.HeadwaterElev, 103 + H, 1e-12);
    EXPECT_EQ(eng.FlowDescription, "Full Flow");
    EXPECT_EQ(eng.StationDepth[eng.StationCount], 1.5);
    EXPECT_EQ(eng.StationVelocity[1], V);
}

struct StationCase {
    double length;
    int count;
    double spacing;
};

class Stations : public ::testing::TestWithParam<StationCase> {};

TEST_P(Stations, RoundedSpacingLastAtInlet)
{
    const StationCase& c = GetParam();
    Project p;
    p.CulvertLength = c.length;
    Engine eng(p);
    eng.BuildStations();
    EXPECT_EQ(eng.StationCount, c.count);
    EXPECT_EQ(eng.StationX[1], 0.0);
    EXPECT_NEAR(eng.StationX[2], c.spacing, 1e-12);
    EXPECT_EQ(eng.StationX[eng.StationCount], c.length);
}

INSTANTIATE_TEST_SUITE_P(Lengths, Stations,
                         ::testing::Values(StationCase{30, 16, 2.0}, StationCase{10, 18, 0.6},
                                           StationCase{38, 17, 2.5}, StationCase{48, 21, 2.5},
                                           StationCase{20, 11, 2.0}, StationCase{1000, 18, 60},
                                           StationCase{190, 11, 20}, StationCase{19000, 20, 1000}));

Project Channel(int shape)
{
    Project p;
    p.ChannelShape = shape;
    p.ChannelBedElev = 100;
    p.ChannelManningN = 0.03;
    p.ChannelBedWidth = 3;
    p.ChannelSideSlope = 2;
    p.ChannelUserPairCount = 3;
    p.ChannelUserDepth[1] = 0;
    p.ChannelUserTopWidth[1] = 2;
    p.ChannelUserDepth[2] = 0.5;
    p.ChannelUserTopWidth[2] = 4;
    p.ChannelUserDepth[3] = 2;
    p.ChannelUserTopWidth[3] = 10;
    p.DischargeCount = 2;
    p.Discharge[1] = 2;
    p.Discharge[2] = 6;
    return p;
}

struct ChannelCase {
    const char* name;
    int shape;
    double depth;
    double area, perimeter;
};

class ChannelSections : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelSections, AreaAndPerimeter)
{
    const ChannelCase& c = GetParam();
    Engine eng(Channel(c.shape));
    eng.ChannelGeometry(c.depth);
    EXPECT_NEAR(eng.ChannelArea, c.area, 1e-12);
    EXPECT_NEAR(eng.ChannelPerimeter, c.perimeter, 1e-12);
}

const double slice1 = 2 * std::sqrt(0.25 + 1.0);   // rows 1-2: rise 0.5, half widening 1
const double slice2 = 2 * std::sqrt(2.25 + 9.0);   // rows 2-3: rise 1.5, half widening 3
INSTANTIATE_TEST_SUITE_P(
    Shapes, ChannelSections,
    ::testing::Values(ChannelCase{"Rectangular", 1, 0.8, 2.4, 4.6},
                      ChannelCase{"Trapezoidal", 2, 0.8, 2.4 + 2 * 0.64, 3 + 2 * std::sqrt(5.0) * 0.8},
                      ChannelCase{"UserAtRowDepth", 3, 0.5, 1.5, 2 + slice1},
                      ChannelCase{"UserBetweenRows", 3, 1.25, 1.5 + 0.75 * (7 + 4) / 2,
                                  2 + slice1 + 2 * std::sqrt(0.75 * 0.75 + 1.5 * 1.5)},
                      ChannelCase{"UserAboveTable", 3, 3.0, 1.5 + 1.5 * 7 + 10, 2 + slice1 + slice2 + 2}),
    [](const auto& info) { return std::string(info.param.name); });

class Tailwater : public ::testing::TestWithParam<int> {};

TEST_P(Tailwater, ZeroSlopeKeepsTheStartDepth)
{
    // F1 = F2 = Q: the depth stays at 1.0 m and the velocity is taken 0.001 m above it.
    Project p = Channel(GetParam());
    p.ChannelSlope = 0;
    Engine eng(p);
    eng.ChannelGeometry(1.001);
    const double V = 2 / eng.ChannelArea;
    ASSERT_TRUE(ComputeTailwater(p).ok);
    EXPECT_NEAR(p.TailwaterElev[1], 100 + 1.0 + V * V / 2 / 9.806, 1e-12);
}

TEST_P(Tailwater, NormalDepthMeetsManning)
{
    Project p = Channel(GetParam());
    p.ChannelSlope = 0.001;
    Array1<double, MaxDischarges> tw;
    Engine eng(p);
    eng.ComputeTailwater(tw);
    const double yn = eng.ChannelNormalDepth;  // of discharge 2
    eng.ChannelGeometry(yn);
    const double q = eng.ChannelArea / 0.03 * std::pow(eng.ChannelArea / eng.ChannelPerimeter, 0.6667) *
                     std::sqrt(0.001);
    EXPECT_NEAR(q / 6, 1.0, 0.005);
    const double head = tw[2] - 100 - yn;
    EXPECT_GT(head, 0);
    EXPECT_LT(head, 0.5);
    EXPECT_LT(tw[1], tw[2]);
}

INSTANTIATE_TEST_SUITE_P(Channels, Tailwater, ::testing::Values(1, 2, 3));

TEST(Tailwater, RectangularCaseOfTheHelp)
{
    Project p = Channel(1);
    p.ChannelSlope = 0.001;
    p.DischargeCount = 1;
    ASSERT_TRUE(ComputeTailwater(p).ok);
    // Manning depth of b = 3, n = 0.03, S = 0.001, Q = 2 is about 0.92 m.
    EXPECT_NEAR(p.TailwaterElev[1] - 100, 0.92 + 0.0266, 0.003);
}

TEST(Tailwater, FailureKeepsEarlierEntries)
{
    Project p = Channel(1);
    p.ChannelSlope = 0.001;
    p.Discharge[2] = std::nan("");  // no depth carries it
    p.TailwaterElev[2] = 55;
    const EngineStatus st = ComputeTailwater(p);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.message, "Error during the calculation");
    EXPECT_EQ(st.discharge, 2);
    EXPECT_GT(p.TailwaterElev[1], 100.9);
    EXPECT_EQ(p.TailwaterElev[2], 55);
}

Project BoxInlet(double ke)
{
    Project p = Barrel(4, 1.5, 2.0, 0.013, 2);
    p.EntranceLossCoeff = ke;
    p.UsInvertElev = 100;
    return p;
}

TEST(InletRating, BoxTableAgainstClosedForms)
{
    Engine eng(BoxInlet(0.5));
    eng.BuildInletRating();
    const double B = 2.0, D = 1.5, Cd = 1 / (1 + std::sqrt(0.46));
    EXPECT_EQ(eng.InletRatingHead[1], 0.0);
    EXPECT_EQ(eng.InletRatingQ[1], 0.0);
    EXPECT_NEAR(eng.InletRatingHead[11], D, 1e-12);
    EXPECT_NEAR(eng.InletRatingQ[11], 0.4 * B * std::sqrt(2 * 9.806) * std::pow(D, 1.5), 0.01);
    EXPECT_NEAR(eng.InletRatingHead[12], 1.5 * D, 1e-12);
    EXPECT_NEAR(eng.InletRatingQ[12], Cd * B * D * std::sqrt(2 * 9.806 * D), 1e-6);
}

struct CdCase {
    double ke;
    double cd;
};

class OrificeCoefficient : public ::testing::TestWithParam<CdCase> {};

TEST_P(OrificeCoefficient, FromTheEntranceLoss)
{
    Engine eng(BoxInlet(GetParam().ke));
    eng.BuildInletRating();
    const double unitCd = 2.0 * 1.5 * std::sqrt(2 * 9.806 * 1.5);
    EXPECT_NEAR(eng.InletRatingQ[12] / unitCd, GetParam().cd, 0.0005);
}

INSTANTIATE_TEST_SUITE_P(Coefficients, OrificeCoefficient,
                         ::testing::Values(CdCase{0.5, 0.596}, CdCase{1.0, 0.505}, CdCase{0.04, 1.0},
                                           CdCase{0.0, 1.0}, CdCase{0.02, 1.0}));

TEST(InletControl, HeadFromTheRating)
{
    Engine eng(BoxInlet(0.5));
    eng.BuildInletRating();
    const double q2 = eng.InletRatingQ[2], q11 = eng.InletRatingQ[11], q12 = eng.InletRatingQ[12];
    const double D = 1.5;
    const double A = 3.0, ybar = 0.75, Cd = 1 / (1 + std::sqrt(0.46));
    struct Row {
        double Q, head;
    } rows[] = {
        {q2 / 2, 0.5 * D / 10},                                               // between head 0 and a tenth
        {0.995 * q12, D + (0.995 * q12 - q11) / (q12 - q11) * 0.5 * D},       // the table's last stretch
        {q12, 1.5 * D},                                                       // the table, not the orifice
        {2 * q12, std::pow(2 * q12 / Cd / A / std::sqrt(2 * 9.806), 2) + ybar},  // orifice beyond the table
    };
    for (const Row& r : rows) {
        Project p = BoxInlet(0.5);
        p.Discharge[1] = r.Q;
        Engine e(p);
        e.HeadwaterElev = 0;
        e.FlowDescription = "S2";
        e.InletControlCheck();
        EXPECT_NEAR(e.HeadwaterElev, 100 + r.head, 1e-6) << r.Q;
        EXPECT_EQ(e.FlowDescription, "S2 Inlet Control");
    }
}

// An engine builds the rating only as far as its discharges reach, in any order of
// discharges: each headwater is the one of the rating built in full.
TEST(InletControl, RatingBuiltAsFarAsTheDischargesReachGivesTheFullRatingsHeads)
{
    Project p = Barrel(1, 1.2, 0, 0.013, 1);
    p.UsInvertElev = 100;
    Engine full(p);
    full.BuildInletRating();
    const double shares[] = {0.55, 0.08, 0.97, 1.3, 0.3};  // of the last weir point; 1.3 beyond the orifice's
    p.DischargeCount = 5;
    for (int i = 1; i <= 5; ++i)
        p.Discharge[i] = shares[i - 1] * (shares[i - 1] > 1 ? full.InletRatingQ[12] : full.InletRatingQ[11]);
    Engine lazy(p), reference(p);
    reference.BuildInletRating();
    for (int i = 1; i <= 5; ++i) {
        for (Engine* e : {&lazy, &reference}) {
            e->CurrentQIndex = i;
            e->HeadwaterElev = 0;
            e->FlowDescription = "S2";
            e->InletControlCheck();
        }
        EXPECT_EQ(lazy.InletControlHw, reference.InletControlHw) << i;
    }
    for (int k = 1; k <= RatingPoints; ++k) EXPECT_EQ(lazy.InletRatingQ[k], full.InletRatingQ[k]) << k;
}

TEST(InletControl, OutletControlStandsOnEquality)
{
    Project p = BoxInlet(0.5);
    Engine e(p);
    e.BuildInletRating();
    p.Discharge[1] = e.InletRatingQ[12];
    Engine eq(p);
    eq.HeadwaterElev = 100 + 1.5 * 1.5;
    eq.FlowDescription = "S2";
    eq.InletControlCheck();
    EXPECT_EQ(eq.FlowDescription, "S2");
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// A rise of 1.3E+13 m: Newton's iteration fails and the bisection reaches ends that are
// whole doubles apart but more than the tolerance, where halving no longer narrows.
TEST(NormalDepthBisection, StopsWhereItCannotNarrow)
{
    Project p;
    p.ShapeCode = 1;
    p.CulvertRise = 12902578396684.482;
    p.ManningN = 0.013;
    p.DischargeCount = 1;
    p.Discharge[1] = 3.0550503077413375e+34;
    Engine e(p);
    e.CurrentQIndex = 1;
    e.CulvertSlope = 0.0002675111415809772;
    try {
        e.NormalDepthSolve();
        FAIL() << "a normal depth of " << e.NormalDepth;
    } catch (const CalcFailure& f) {
        EXPECT_STREQ(f.what(), "the normal depth did not converge");
    }
}

}  // namespace
}  // namespace pm
