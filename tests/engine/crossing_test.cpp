// The road crossing: barrels and road share each discharge at one headwater.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "calculation.h"
#include "crossing.h"
#include "engine_api.h"
#include "method_dispatch.h"
#include "project_file.h"
#include "refined_engine.h"
#include "validation.h"

namespace pm {
namespace {

// A 1.2 m concrete pipe on a mild slope with given tailwater, as three barrels under a
// paved road whose crest is 1.6 m above the inlet crown.
Project ThreeBarrelCrossing()
{
    Project p;
    LoadProjectFile(p, std::string(PM_EXAMPLES_DIR "/round-mild-given-tw.csv"));
    EXPECT_EQ(p.InputErrorCount, 0);
    p.DischargeCount = 5;
    const double q[] = {1, 3, 6, 9, 14}, tw[] = {100.8, 101.2, 101.6, 101.9, 102.4};
    for (int i = 1; i <= 5; ++i) {
        p.Discharge[i] = q[i - 1];
        p.TailwaterElev[i] = tw[i - 1];
    }
    p.Xing.BarrelCount = 3;
    p.Xing.RoadKind = 1;
    p.Xing.CrestElev = 103.16;
    p.Xing.CrestLength = 40;
    p.Xing.CrestWidth = 9;
    p.Xing.RoadSurface = 1;
    return p;
}

constexpr CalcMethod BothMethods[] = {CalcMethod::Specified, CalcMethod::Refined};

const char* Name(CalcMethod m) { return m == CalcMethod::Refined ? "refined" : "specified"; }

// Weir coefficient in SI from one in ft^0.5/s, as a hand calculation converts it.
double SI(double english) { return english * std::pow(3.2808, 2.5) / 35.3147; }

// Q = kt Cr L H^1.5 by hand, with Cr and kt read off the published curves.
TEST(RoadOverflow, MatchesTheWeirEquationByHand)
{
    Crossing x;
    x.RoadKind = 1;
    x.CrestElev = 50;
    x.CrestLength = 30;
    x.CrestWidth = 10;
    struct Case {
        int surface;
        double head, width, tw, cr, kt;
    };
    const double h1 = 0.5 / 3.2808;  // 0.5 ft: Cr halfway between the 0.4 and 0.6 ft readings
    const double csPaved = 3.05 + 0.01 * (0.6 * 3.2808 - 1.5) / 0.5;
    const Case cases[] = {
        {1, h1, 10, 0, (2.97 + 3.00) / 2, 1},
        {2, h1, 10, 0, 2.68, 1},
        {1, 1.0, 4, 0, 3.08, 1},              // HWr/Lr = 0.25
        // HWr/Lr = 0.155: a tenth of the way from the short-crest value at the switch
        // (HWr = 0.6 m) to the long-crest value at 0.20
        {1, 0.62, 4, 0, csPaved + (3.07 - csPaved) * 0.1, 1},
        {1, 0.8, 4, 0, 3.07, 1},              // HWr/Lr = 0.20: the long-crest curve as read
        {1, 0.84, 4, 0, 3.07 + 0.01 * 0.2, 1},  // 0.21
        {1, 1.6, 4, 0, 3.09, 1},              // 0.40: held at the end of the curve (0.30)
        {2, 1.6, 4, 0, 3.08, 1},
        {1, 5 / 3.2808, 100, 0, 3.07, 1},     // 5 ft on a wide road: held at the 4 ft reading
        {2, 5 / 3.2808, 100, 0, 3.03, 1},
        {2, 2.5 / 3.2808, 100, 0, (2.95 + 3.00) / 2, 1},
        {2, 1.0, 4, 0, 3.06, 1},
        {1, 1.0, 4, 50.9, 3.08, 0.94},        // ht/HWr = 0.9
        {2, 1.0, 4, 50.9, 3.06, 0.87},
        {2, 1.0, 4, 50.95, 3.06, 0.65},       // between the gravel readings at 0.94 and 0.96
        {2, 1.0, 4, 50.8, 3.06, 0.985},
        {2, 1.0, 4, 50.93, 3.06, 0.75},       // halfway between the readings at 0.92 and 0.94
        {1, 1.0, 4, 50.96, 3.08, 0.83 + (0.60 - 0.83) / 3},  // a third of the way from 0.95 to 0.98
        {1, 1.0, 4, 50.99, 3.08, 0.50},       // the foot of the paved curve
        {1, 1.0, 4, 50.995, 3.08, 0.25},      // beyond it, halfway to nothing at ht = HWr
        {2, 1.0, 4, 50.99, 3.06, 0.25},       // halfway from the gravel foot (0.98, 0.5) to 0
        {1, 1.0, 4, 50.7, 3.08, 1},           // below the submergence limit
        {1, 2.0 / 3.2808, 100, 0, 3.06, 1},   // 2 ft on a wide road
    };
    for (const Case& c : cases) {
        x.RoadSurface = c.surface;
        x.CrestWidth = c.width;
        const double byHand = c.kt * SI(c.cr) * 30 * std::pow(c.head, 1.5);
        EXPECT_NEAR(RoadOverflow(x, 50 + c.head, c.tw), byHand, 1e-12 * byHand)
            << "surface " << c.surface << " head " << c.head << " tw " << c.tw;
    }
    EXPECT_EQ(RoadOverflow(x, 50, 0), 0);
    EXPECT_EQ(RoadOverflow(x, 49.5, 0), 0);
    x.RoadKind = 0;
    EXPECT_EQ(RoadOverflow(x, 51, 0), 0);
}

// A sag crest of two straight pieces, each wetted over part of its length.
TEST(RoadOverflow, SumsACrestProfileOverItsPieces)
{
    Crossing x;
    x.RoadKind = 2;
    x.CrestPointCount = 3;
    const double st[] = {0, 20, 40}, z[] = {50.5, 50.0, 50.5};
    for (int k = 1; k <= 3; ++k) {
        x.CrestStation[k] = st[k - 1];
        x.CrestPointElev[k] = z[k - 1];
    }
    x.CrestWidth = 10;
    // HW 50.3: each piece is wet for 12 m with heads falling from 0.3 m to 0; the integral
    // of h^1.5 along it is 12 * 0.3^1.5 / 2.5, Cr taken at the mean head 0.15 m.
    const double meanFt = 0.15 * 3.2808;
    const double cr = 2.97 + (3.00 - 2.97) * (meanFt - 0.4) / 0.2;
    const double byHand = 2 * SI(cr) * 12 * std::pow(0.3, 1.5) / 2.5;
    EXPECT_NEAR(RoadOverflow(x, 50.3, 0), byHand, 1e-12 * byHand);
    // Above the ends every piece is wet all along: (h1^2.5 - h2^2.5) / (2.5 (h1 - h2)) per metre.
    const double h1 = 0.7, h2 = 0.2, mean = 0.45;
    const double crFull = 3.03 + (3.05 - 3.03) * (mean * 3.2808 - 1.0) / 0.5;
    const double full = 2 * SI(crFull) * 20 * (std::pow(h1, 2.5) - std::pow(h2, 2.5)) / (2.5 * (h1 - h2));
    EXPECT_NEAR(RoadOverflow(x, 50.7, 0), full, 1e-12 * full);
    EXPECT_EQ(RoadOverflow(x, 50.0, 0), 0);
}

// Every discharge, by either method: barrels and road add up to the total, the road carries
// what the weir passes at the common headwater, and one barrel at its share gives that
// headwater by the project's own method.
TEST(Crossing, SplitsEachDischargeAtOneHeadwater)
{
    double specifiedHw[MaxDischarges + 1] = {};
    for (CalcMethod method : BothMethods) {
        Project p = ThreeBarrelCrossing();
        p.Method = method;
        RunResults res;
        const CalcStatus st = Calculate(p, res);
        ASSERT_TRUE(st.ok) << st.message;
        ASSERT_TRUE(res.Xing.Present);
        int overtopped = 0, differ = 0;
        for (int i = 1; i <= p.DischargeCount; ++i) {
            SCOPED_TRACE(std::string(Name(method)) + " discharge " + std::to_string(i));
            const CrossingPoint& c = res.Xing.Point[i];
            ASSERT_TRUE(c.Ok) << c.Message;
            EXPECT_EQ(c.Discharge, p.Discharge[i]);
            EXPECT_EQ(c.Tailwater, p.TailwaterElev[i]);
            EXPECT_NEAR(3 * c.FlowPerBarrel + c.RoadFlow, c.Discharge, 1e-9);
            EXPECT_NEAR(c.BarrelFlow, 3 * c.FlowPerBarrel, 1e-12);
            const double h = c.HeadwaterElev - 103.16;
            const double weir = h > 0 ? RoadOverflow(p.Xing, c.HeadwaterElev, c.Tailwater) : 0;
            EXPECT_NEAR(c.RoadFlow, weir, 1e-7 * c.Discharge);
            if (h <= 0) {
                EXPECT_EQ(c.RoadFlow, 0);
                EXPECT_EQ(c.OvertopDepth, 0);
            } else {
                ++overtopped;
                EXPECT_NEAR(c.OvertopDepth, h, 1e-12);
            }
            EXPECT_NEAR(c.RoadFreeboard, -h, 1e-12);
            RunResults one;
            const EngineStatus barrel = method == CalcMethod::Refined
                                            ? RunSingleDischargeRefined(p, c.FlowPerBarrel, c.Tailwater, one)
                                            : RunSingleDischarge(p, c.FlowPerBarrel, c.Tailwater, one);
            ASSERT_TRUE(barrel.ok);
            EXPECT_EQ(one.ResHeadwaterElev[1], c.HeadwaterElev);
            EXPECT_EQ(one.ResStationVelocity(1, 1), c.OutletVelocity);
            // The run's rows are those of one barrel at its share.
            EXPECT_EQ(res.ResHeadwaterElev[i], c.HeadwaterElev);
            EXPECT_EQ(res.ResFlowDescription[i], c.FlowDescription);
            EXPECT_NEAR(c.HwRiseRatio, (c.HeadwaterElev - p.UsInvertElev) / 1.2, 1e-12);
            if (method == CalcMethod::Specified) specifiedHw[i] = c.HeadwaterElev;
            else differ += c.HeadwaterElev != specifiedHw[i];
        }
        EXPECT_GE(overtopped, 1);
        EXPECT_LT(overtopped, p.DischargeCount);
        if (method == CalcMethod::Refined) EXPECT_GT(differ, 0);  // the methods are not one
    }
}

// A split whose trial share cannot be computed fails with the barrel's reason, though the
// barrel carries the whole discharge (the first share tried) well: a short arch barrel far
// below a high tailwater, under a road that overtops at once.
TEST(Crossing, ASplitFailingAtATrialShareGivesTheBarrelsReason)
{
    const std::string text = "\"Trial failure\",3\n231.889,231.87,6.11,0.011,0.02,1\n0.01,0.0127740705433746\n"
                             "2,1\n0.001,233.961\n\"Pontemark project data\",1\n\"road\",\"constant\"\n"
                             "\"crest\",231.901,18.5\n\"crest width\",13.8\n\"end\"\n";
    Project p;
    ResetProject(p);
    ASSERT_EQ(ParseProjectFileText(p, text), FileRead::Ok);
    p.ShapeName = ShapeNameOf(p.ShapeCode);
    ValidateProject(p);
    ASSERT_EQ(p.InputErrorCount, 0) << p.InputErrorMessage;
    const double Q = 1.6263157894736842, tw = 233.961;
    RunResults whole;
    ASSERT_TRUE(RunSingleDischarge(p, Q, tw, whole).ok);
    ASSERT_GT(RoadOverflow(p.Xing, whole.ResHeadwaterElev[1], tw), 0);
    const CrossingPoint c = SplitDischarge(p, Q, tw);
    EXPECT_FALSE(c.Ok);
    EXPECT_EQ(c.Message, "the critical depth could not be found");
}

// The road just overtops at the capacity discharge: all flow in the barrels up to it,
// some over the road beyond it.
TEST(Crossing, OvertoppingDischargeIsWhereTheRoadStartsToFlow)
{
    Project p = ThreeBarrelCrossing();
    RunResults res;
    ASSERT_TRUE(Calculate(p, res).ok);
    const CapacityAnswer& a = res.Xing.Capacity.Overtopping;
    ASSERT_EQ(a.Status, 1);
    ASSERT_GT(a.Discharge, p.Discharge[4]);
    ASSERT_LT(a.Discharge, p.Discharge[5]);
    double tw = 0;
    ASSERT_TRUE(CrossingTailwater(p, a.Discharge * 0.999, tw).ok);
    const CrossingPoint below = SplitDischarge(p, a.Discharge * 0.999, tw);
    ASSERT_TRUE(CrossingTailwater(p, a.Discharge * 1.001, tw).ok);
    const CrossingPoint above = SplitDischarge(p, a.Discharge * 1.001, tw);
    ASSERT_TRUE(below.Ok && above.Ok);
    EXPECT_EQ(below.RoadFlow, 0);
    EXPECT_LT(below.HeadwaterElev, 103.16);
    EXPECT_GT(above.RoadFlow, 0);
    EXPECT_GT(above.HeadwaterElev, 103.16);
    // At the answer itself the headwater stands at the crest.
    ASSERT_TRUE(CrossingTailwater(p, a.Discharge, tw).ok);
    EXPECT_NEAR(SplitDischarge(p, a.Discharge, tw).HeadwaterElev, 103.16, 1e-6);

    p.Xing.RoadKind = 0;
    p.InputErrorCount = 0;
    ASSERT_TRUE(Calculate(p, res).ok);
    EXPECT_EQ(res.Xing.Capacity.Overtopping.Status, 0);
}

// Along the curve the headwater rises with the discharge and no point is lost.
TEST(Crossing, CurveRisesWithDischargeAndKeepsEveryPoint)
{
    Project p = ThreeBarrelCrossing();
    PerformanceCurve curve;
    const CalcStatus st = CalculateCurve(p, 0.5, 30, 60, curve);
    ASSERT_TRUE(st.ok) << st.message;
    ASSERT_EQ(curve.Point.size(), 60u);
    EXPECT_EQ(curve.Point.front().Discharge, 0.5);
    EXPECT_EQ(curve.Point.back().Discharge, 30);
    int overtopped = 0;
    for (std::size_t k = 0; k < curve.Point.size(); ++k) {
        const CrossingPoint& c = curve.Point[k];
        ASSERT_TRUE(c.Ok) << k << ": " << c.Message;
        EXPECT_NEAR(c.BarrelFlow + c.RoadFlow, c.Discharge, 1e-9);
        if (c.HeadwaterElev <= 103.16) EXPECT_EQ(c.RoadFlow, 0);
        if (c.RoadFlow > 0) ++overtopped;
        if (k > 0) {
            EXPECT_GT(c.Discharge, curve.Point[k - 1].Discharge);
            EXPECT_GE(c.HeadwaterElev, curve.Point[k - 1].HeadwaterElev) << k;
        }
    }
    EXPECT_GT(overtopped, 10);

    // A failing point stays in the curve with its reason: a channel too rough to compute
    // is not at hand, so a barrel that cannot be computed at all stands in.
    Project bad = ThreeBarrelCrossing();
    ASSERT_TRUE(CalculateCurve(bad, 1, 2, 2, curve).ok);
    bad.ShapeCode = 9;  // passes no calculation
    const PerformanceCurve failed = ComputeCurve(bad, 1, 2, 3);
    ASSERT_EQ(failed.Point.size(), 3u);
    for (const CrossingPoint& c : failed.Point) {
        EXPECT_FALSE(c.Ok);
        EXPECT_FALSE(c.Message.empty());
    }
    EXPECT_EQ(failed.Point[1].Discharge, 1.5);
}

TEST(Crossing, CurveRangeIsChecked)
{
    Project p = ThreeBarrelCrossing();
    PerformanceCurve curve;
    curve.From = -7;
    struct Case {
        double from, to;
        int points;
        bool ok;
    };
    const Case cases[] = {{1, 2, 2, true},   {1, 2, 200, true}, {1, 2, 1, false}, {1, 2, 201, false},
                          {0, 2, 10, false}, {2, 2, 10, false}, {3, 2, 10, false}, {1, NAN, 10, false},
                          {1, 1e6, 3, true}, {1, 1000000.1, 3, false}, {1, 1e308, 200, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CurveRangeError(c.from, c.to, c.points).empty(), c.ok) << c.from << " " << c.to << " " << c.points;
        const CalcStatus st = CalculateCurve(p, c.from, c.to, c.points, curve);
        EXPECT_EQ(st.ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(st.title, "Input Error");
            EXPECT_EQ(st.message, CurveRangeError(c.from, c.to, c.points));
        }
    }
    EXPECT_EQ(curve.From, 1);  // the last good range
}

// N barrels without a road, by either method: each carries Q/N and stands where one barrel
// at Q/N stands, with the tailwater of the channel carrying the whole discharge.
TEST(Crossing, BarrelsShareTheDischargeEqually)
{
    for (CalcMethod method : BothMethods) {
        Project lone;
        LoadProjectFile(lone, std::string(PM_EXAMPLES_DIR "/round-steep-calculated-tw-trapezoidal.csv"));
        ASSERT_EQ(lone.InputErrorCount, 0);
        lone.Method = method;
        Project total = lone;
        ASSERT_TRUE(ComputeTailwaterByMethod(total).ok);
        for (int n : {1, 2, 7}) {
            SCOPED_TRACE(std::string(Name(method)) + " barrels " + std::to_string(n));
            Project many = lone;
            many.Xing.BarrelCount = n;
            many.Xing.FloodCount = 1;  // crossing data even with n = 1
            many.Xing.FloodName[1] = "Q2";
            many.Xing.FloodDischarge[1] = lone.Discharge[2];
            RunResults res;
            ASSERT_TRUE(Calculate(many, res).ok);
            for (int i = 1; i <= many.DischargeCount; ++i) {
                const CrossingPoint& c = res.Xing.Point[i];
                ASSERT_TRUE(c.Ok);
                EXPECT_EQ(c.RoadFlow, 0);
                EXPECT_DOUBLE_EQ(c.FlowPerBarrel, lone.Discharge[i] / n);
                EXPECT_EQ(c.Tailwater, total.TailwaterElev[i]);
                RunResults one;
                ASSERT_TRUE(RunSingleDischargeByMethod(lone, lone.Discharge[i] / n, total.TailwaterElev[i], one).ok);
                EXPECT_EQ(c.HeadwaterElev, one.ResHeadwaterElev[1]);
                EXPECT_EQ(res.ResHeadwaterElev[i], one.ResHeadwaterElev[1]);
                for (int j = 1; j <= MaxStations; ++j)
                    EXPECT_EQ(res.ResStationDepth(i, j), one.ResStationDepth(1, j));
            }
            EXPECT_EQ(res.Xing.Flood[1].HeadwaterElev, res.Xing.Point[2].HeadwaterElev);
            if (n == 1) {
                // One barrel and no road: the rows are those of the plain project.
                Project plain = lone;
                RunResults base;
                ASSERT_TRUE(Calculate(plain, base).ok);
                EXPECT_FALSE(base.Xing.Present);
                for (int i = 1; i <= many.DischargeCount; ++i) {
                    EXPECT_EQ(res.ResHeadwaterElev[i], base.ResHeadwaterElev[i]);
                    EXPECT_EQ(res.ResFreeboard[i], base.ResFreeboard[i]);
                }
            }
        }
    }
}

// Tailwater of any discharge: interpolated between the given pairs, held beyond them,
// or computed from the channel.
TEST(Crossing, TailwaterOfAnyDischarge)
{
    Project p = ThreeBarrelCrossing();
    // Pairs out of order: (6, 101.6) (1, 100.8) (14, 102.4) ...
    std::swap(p.Discharge[1], p.Discharge[3]);
    std::swap(p.TailwaterElev[1], p.TailwaterElev[3]);
    struct Case {
        double q, tw;
    };
    const Case cases[] = {{0.2, 100.8}, {1, 100.8}, {2, 101.0}, {4.5, 101.4}, {11.5, 102.15}, {14, 102.4}, {50, 102.4}};
    for (const Case& c : cases) {
        double tw = -1;
        ASSERT_TRUE(CrossingTailwater(p, c.q, tw).ok);
        EXPECT_NEAR(tw, c.tw, 1e-12) << c.q;
    }
    // From the channel, by the project's method.
    for (CalcMethod method : BothMethods) {
        Project ch;
        LoadProjectFile(ch, std::string(PM_EXAMPLES_DIR "/round-steep-calculated-tw-trapezoidal.csv"));
        ch.Method = method;
        for (double q : {0.7, 3.3}) {
            Project one = ch;
            one.DischargeCount = 1;
            one.Discharge[1] = q;
            ASSERT_TRUE((method == CalcMethod::Refined ? ComputeTailwaterRefined(one) : ComputeTailwater(one)).ok);
            double tw = -1;
            ASSERT_TRUE(CrossingTailwater(ch, q, tw).ok);
            EXPECT_EQ(tw, one.TailwaterElev[1]) << Name(method) << " " << q;
        }
    }
}

// Each criterion: its margin at every discharge, and the discharge where it is first
// exceeded, at which its margin is nil.
TEST(Crossing, CriteriaMarginsAndWhereEachIsFirstExceeded)
{
    Project p = ThreeBarrelCrossing();
    Crossing& x = p.Xing;
    const double limit[] = {102.0, 1.5, 2.5, 0.8};
    for (int k = 1; k <= CriterionCount; ++k) {
        x.CriterionGiven[k] = 1;
        x.CriterionValue[k] = limit[k - 1];
    }
    RunResults res;
    ASSERT_TRUE(Calculate(p, res).ok);
    auto value = [](int k, const CrossingPoint& c) {
        switch (k) {
        case CriterionHeadwater: return c.HeadwaterElev;
        case CriterionHwRise: return (c.HeadwaterElev - 100.36) / 1.2;
        case CriterionVelocity: return c.OutletVelocity;
        default: return 103.16 - c.HeadwaterElev;
        }
    };
    for (int k = 1; k <= CriterionCount; ++k) {
        const bool minimum = k == CriterionFreeboard;
        int passes = 0;
        for (int i = 1; i <= p.DischargeCount; ++i) {
            const CrossingPoint& c = res.Xing.Point[i];
            const double margin = minimum ? value(k, c) - limit[k - 1] : limit[k - 1] - value(k, c);
            EXPECT_TRUE(c.Check[k].Given);
            EXPECT_NEAR(c.Check[k].Margin, margin, 1e-12) << k << " " << i;
            EXPECT_EQ(c.Check[k].Pass, margin >= 0) << k << " " << i;
            passes += c.Check[k].Pass;
        }
        EXPECT_GT(passes, 0) << k;
        EXPECT_LT(passes, p.DischargeCount) << k;
        const CapacityAnswer& a = res.Xing.Capacity.Criterion[k];
        ASSERT_EQ(a.Status, 1) << k;
        double tw = 0;
        ASSERT_TRUE(CrossingTailwater(p, a.Discharge, tw).ok);
        const CrossingPoint at = SplitDischarge(p, a.Discharge, tw);
        EXPECT_FALSE(at.Check[k].Pass) << k;
        EXPECT_NEAR(at.Check[k].Margin, 0, 1e-5) << k;
        // It is the first: every discharge below it passes.
        for (int j = 1; j <= 40; ++j) {
            const double q = a.Discharge * 0.999 * j / 40;
            ASSERT_TRUE(CrossingTailwater(p, q, tw).ok);
            EXPECT_TRUE(SplitDischarge(p, q, tw).Check[k].Pass) << k << " at " << q;
        }
    }
    // A criterion not given is neither checked nor searched.
    x.CriterionGiven[CriterionVelocity] = 0;
    p.InputErrorCount = 0;
    ASSERT_TRUE(Calculate(p, res).ok);
    EXPECT_FALSE(res.Xing.Point[1].Check[CriterionVelocity].Given);
    EXPECT_EQ(res.Xing.Capacity.Criterion[CriterionVelocity].Status, 0);
    // One already exceeded at the least discharge says so.
    x.CriterionValue[CriterionHeadwater] = 100.0;
    p.InputErrorCount = 0;
    ASSERT_TRUE(Calculate(p, res).ok);
    EXPECT_EQ(res.Xing.Capacity.Criterion[CriterionHeadwater].Status, 3);
    // ... at the least discharge tried, a ten-thousandth of the largest discharge or flood.
    double largest = 0;
    for (int i = 1; i <= p.DischargeCount; ++i) largest = std::max(largest, p.Discharge[i]);
    for (int i = 1; i <= x.FloodCount; ++i) largest = std::max(largest, x.FloodDischarge[i]);
    EXPECT_DOUBLE_EQ(res.Xing.Capacity.Criterion[CriterionHeadwater].Discharge, 1e-4 * largest);
    // One never exceeded within the search says so.
    x.CriterionValue[CriterionHwRise] = 1e6;
    p.InputErrorCount = 0;
    ASSERT_TRUE(Calculate(p, res).ok);
    EXPECT_EQ(res.Xing.Capacity.Criterion[CriterionHwRise].Status, 2);
}

// Two barrels under a low road: their outlet velocity peaks as the road starts to flow
// (near 6 m3/s) and falls as the rising tailwater leaves them a smaller share, below 2.5 m/s
// from about 8.3 m3/s to far beyond the largest discharge.
Project VelocityPeakCrossing()
{
    Project p = ThreeBarrelCrossing();
    p.Xing.BarrelCount = 2;
    p.Xing.CrestElev = 102.3;
    p.Xing.CrestLength = 25;
    p.Xing.CrestWidth = 5.5;
    p.Xing.CriterionGiven[CriterionVelocity] = 1;
    p.Xing.CriterionValue[CriterionVelocity] = 2.5;
    return p;
}

// Two steep 1.2 m pipes with the tailwater at the outlet invert: by the specified method
// the headwater dips where the flow type changes (102.86 m at 7.7 m3/s, 102.71 m at 7.8), so
// an allowable headwater of 102.8 m is exceeded from 7.57 m3/s, passes again from 7.75 and
// is exceeded for good from 8.09.
Project HeadwaterDipCrossing()
{
    Project p = ThreeBarrelCrossing();
    p.UsInvertElev = 100.6;
    p.DischargeCount = 2;
    p.Discharge[1] = 1;
    p.Discharge[2] = 20;
    p.TailwaterElev[1] = p.TailwaterElev[2] = 100.3;
    p.Xing.BarrelCount = 2;
    p.Xing.CrestElev = 104.5;
    p.Xing.CrestLength = 20;
    p.Xing.CrestWidth = 8;
    p.Xing.CriterionGiven[CriterionHeadwater] = 1;
    p.Xing.CriterionValue[CriterionHeadwater] = 102.8;
    return p;
}

// A criterion whose quantity does not rise steadily with the discharge is reported where
// it is first exceeded, by either method: between the last discharge that passes and the
// first that fails along a sweep twice as fine as the search's own scan.
TEST(Crossing, CapacityIsTheFirstExceedanceOfAQuantityThatFallsAgain)
{
    struct Case {
        const char* name;
        Project (*make)();
        int criterion;
        bool fallsAgainInBoth;  // the refined method need not dip where the specified one does
    };
    // The velocity peak once more, the tailwater from a channel and design discharges of at
    // most 1.5 m3/s: above 2 m/s from about 4.5 to 7.3 m3/s, three to five times the largest,
    // beyond the first scan.
    auto smallFloods = [] {
        Project p = VelocityPeakCrossing();
        p.DischargeCount = 3;
        p.Discharge[1] = 0.5;
        p.Discharge[2] = 1;
        p.Discharge[3] = 1.5;
        p.TailwaterMethod = 1;
        p.ChannelShape = 2;
        p.ChannelBedElev = 100.3;
        p.ChannelSlope = 0.001;
        p.ChannelManningN = 0.04;
        p.ChannelBedWidth = 2;
        p.ChannelSideSlope = 2;
        p.Xing.CriterionValue[CriterionVelocity] = 2.0;
        return p;
    };
    const Case cases[] = {{"velocity peak", VelocityPeakCrossing, CriterionVelocity, true},
                          {"velocity peak beyond the floods", smallFloods, CriterionVelocity, true},
                          {"headwater dip", HeadwaterDipCrossing, CriterionHeadwater, false}};
    for (const Case& c : cases) {
        for (CalcMethod method : BothMethods) {
            SCOPED_TRACE(std::string(c.name) + ", " + Name(method));
            Project p = c.make();
            p.Method = method;
            RunResults res;
            ASSERT_TRUE(Calculate(p, res).ok);
            const CapacityAnswer& a = res.Xing.Capacity.Criterion[c.criterion];
            ASSERT_EQ(a.Status, 1);
            auto at = [&](double q) {
                double tw = 0;
                EXPECT_TRUE(CrossingTailwater(p, q, tw).ok);
                const CrossingPoint pt = SplitDischarge(p, q, tw);
                EXPECT_TRUE(pt.Ok) << q;
                return pt.Check[c.criterion];
            };
            const double step = LargestDesignDischarge(p) / 200;
            double lastPass = 0, firstFail = 0;
            bool passesAgain = false;
            for (int j = 1; j <= 2000 && !passesAgain; ++j) {
                const bool pass = at(j * step).Pass;
                if (firstFail == 0 && pass) lastPass = j * step;
                if (firstFail == 0 && !pass) firstFail = j * step;
                passesAgain = firstFail > 0 && pass;
                if (method == CalcMethod::Refined && firstFail > 0 && !c.fallsAgainInBoth) break;
            }
            ASSERT_GT(firstFail, 0);
            EXPECT_GT(a.Discharge, lastPass);
            EXPECT_LE(a.Discharge, firstFail);
            const CriterionCheck there = at(a.Discharge);
            EXPECT_FALSE(there.Pass);
            EXPECT_NEAR(there.Margin, 0, 1e-6);
            if (method == CalcMethod::Specified || c.fallsAgainInBoth) EXPECT_TRUE(passesAgain);
        }
    }
}

// A criterion first exceeded beyond the scanned ranges, at more than 40 times the largest
// design discharge, is found at the doubling that exceeds it, in the range before it.
TEST(Crossing, CriterionFarBeyondTheDesignFloodsIsFound)
{
    Project p = ThreeBarrelCrossing();
    p.Xing.CriterionGiven[CriterionHwRise] = 1;
    p.Xing.CriterionValue[CriterionHwRise] = 9;  // the headwater 8 m above the road crest
    RunResults res;
    ASSERT_TRUE(Calculate(p, res).ok);
    const CapacityAnswer& a = res.Xing.Capacity.Criterion[CriterionHwRise];
    ASSERT_EQ(a.Status, 1);
    EXPECT_GT(a.Discharge, 40 * LargestDesignDischarge(p));
    for (double share : {1.0, 0.999, 0.5}) {
        double tw = 0;
        ASSERT_TRUE(CrossingTailwater(p, share * a.Discharge, tw).ok);
        const CriterionCheck c = SplitDischarge(p, share * a.Discharge, tw).Check[CriterionHwRise];
        EXPECT_EQ(c.Pass, share < 1) << share;
        if (share == 1) EXPECT_NEAR(c.Margin, 0, 1e-6);
    }
}

// Design floods are computed with the tailwater of their own discharge.
TEST(Crossing, DesignFloodsAreSplitLikeTheDischarges)
{
    Project p = ThreeBarrelCrossing();
    const double q[] = {1, 2.5, 4, 6, 9, 14, 20};
    p.Xing.FloodCount = 7;
    for (int i = 1; i <= 7; ++i) {
        p.Xing.FloodName[i] = std::to_string(i) + "-yr";
        p.Xing.FloodDischarge[i] = q[i - 1];
    }
    RunResults res;
    ASSERT_TRUE(Calculate(p, res).ok);
    for (int i = 1; i <= 7; ++i) {
        const CrossingPoint& f = res.Xing.Flood[i];
        ASSERT_TRUE(f.Ok);
        double tw = 0;
        ASSERT_TRUE(CrossingTailwater(p, q[i - 1], tw).ok);
        EXPECT_EQ(f.Tailwater, tw);
        const CrossingPoint again = SplitDischarge(p, q[i - 1], tw);
        EXPECT_EQ(f.HeadwaterElev, again.HeadwaterElev);
        EXPECT_EQ(f.RoadFlow, again.RoadFlow);
    }
    // Where a flood equals a discharge, the two agree.
    EXPECT_EQ(res.Xing.Flood[1].HeadwaterElev, res.Xing.Point[1].HeadwaterElev);
    EXPECT_EQ(res.Xing.Flood[6].RoadFlow, res.Xing.Point[5].RoadFlow);
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// Beyond the ends of the published curves the coefficients hold their end values: a head
// above 4 ft on a narrow-headed crest, HWr/Lr above 0.30, each surface alike.
TEST(RoadOverflow, CoefficientsHoldTheirEndValuesBeyondTheCurves)
{
    // Just inside the last point of each curve (the curves there change by less than 1e-4).
    const double fourFeet = 3.9999 / 3.2808;
    for (int surface : {1, 2}) {
        EXPECT_NEAR(RoadCoefficient(surface, 2.0, 100), RoadCoefficient(surface, fourFeet, 100), 1e-4) << surface;
        EXPECT_NEAR(RoadCoefficient(surface, 1.0, 2.0), RoadCoefficient(surface, 0.2999 * 2.0, 2.0), 1e-4) << surface;
        EXPECT_EQ(SubmergenceFactor(surface, 0.5), 1.0) << surface;
    }
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// The long-crest curve takes over strictly above HWr/Lr = 0.15, joined to the short-crest
// value at the switch: at exactly 0.15 the coefficient is the short-crest one of the head,
// just above it a little of the way to the long-crest value at 0.20, and from 0.20 on the
// long-crest curve as read.
TEST(RoadOverflow, LongCrestCurveIsJoinedToTheShortCrestOne)
{
    const double w = 2.0, ft = 3.2808;
    const double h = 0.3 * ft;  // the short-crest readings at a head of 0.3 m
    ASSERT_GT(h, 0.6);
    ASSERT_LT(h, 1.0);
    const double pavedSwitch = 3.00 + 0.03 * (h - 0.6) / 0.4, gravelSwitch = 2.68 + 0.14 * (h - 0.5) / 0.5;
    const double at = 0.1502, share = (at - 0.15) / 0.05;
    struct Case {
        int surface;
        double ratio, english;
    };
    const Case cases[] = {
        {1, 0.15, pavedSwitch},
        {2, 0.15, gravelSwitch},
        {1, at, pavedSwitch + (3.07 - pavedSwitch) * share},
        {2, at, gravelSwitch + (3.03 - gravelSwitch) * share},
        {1, 0.25, 3.08},
        {2, 0.25, 3.06},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RoadCoefficient(c.surface, c.ratio * w, w), SI(c.english), 1e-12) << c.surface << " " << c.ratio;
    // Continuous at both ends of the join, for narrow and wide roads of either surface.
    for (int surface : {1, 2})
        for (double width : {1.0, 3.0, 9.0, 30.0})
            for (double ratio : {0.15, 0.20})
                EXPECT_NEAR(RoadCoefficient(surface, ratio * width * (1 - 1e-9), width),
                            RoadCoefficient(surface, ratio * width * (1 + 1e-9), width), 1e-8)
                    << surface << " " << width << " " << ratio;
}

// Through the join of the two curves (HWr = 0.45 m on a 3 m gravel road) the headwater of
// the crossing rises with every step of the discharge, and the road passes what the weir
// equation gives at that headwater.
TEST(Crossing, HeadwaterRisesThroughTheJoinOfTheRoadCurves)
{
    Project p = ThreeBarrelCrossing();
    p.Xing.CrestWidth = 3;
    p.Xing.RoadSurface = 2;
    const double join = p.Xing.CrestElev + 0.15 * 3;
    double last = 0;
    bool below = false, above = false;
    for (int k = 0; k <= 60; ++k) {
        const double q = 30 + 0.05 * k;
        double tw = 0;
        ASSERT_TRUE(CrossingTailwater(p, q, tw).ok);
        const CrossingPoint c = SplitDischarge(p, q, tw);
        ASSERT_TRUE(c.Ok) << c.Message;
        if (k > 0) EXPECT_GT(c.HeadwaterElev, last + 1e-5) << q;
        EXPECT_NEAR(c.RoadFlow, RoadOverflow(p.Xing, c.HeadwaterElev, tw), 1e-7 * q) << q;
        below = below || c.HeadwaterElev < join;
        above = above || c.HeadwaterElev > join;
        last = c.HeadwaterElev;
    }
    EXPECT_TRUE(below && above);
}

// A criterion met exactly, with a margin of 0, passes: each limit set to the value the
// first discharge reaches.
TEST(Crossing, CriterionMetExactlyPasses)
{
    Project p = ThreeBarrelCrossing();
    RunResults res;
    ASSERT_TRUE(Calculate(p, res).ok);
    const CrossingPoint& c = res.Xing.Point[2];
    const double reached[] = {c.HeadwaterElev, c.HwRiseRatio, c.OutletVelocity, c.RoadFreeboard};
    for (int k = 1; k <= CriterionCount; ++k) {
        p.Xing.CriterionGiven[k] = 1;
        p.Xing.CriterionValue[k] = reached[k - 1];
    }
    p.InputErrorCount = 0;
    ASSERT_TRUE(Calculate(p, res).ok);
    for (int k = 1; k <= CriterionCount; ++k) {
        const CriterionCheck& check = res.Xing.Point[2].Check[k];
        EXPECT_EQ(check.Margin, 0) << k;
        EXPECT_TRUE(check.Pass) << k;
    }
}

}  // namespace
}  // namespace pm
