// Several barrel groups and the road share one headwater.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "barrel_groups.h"
#include "calculation.h"
#include "crossing.h"
#include "engine.h"
#include "method_dispatch.h"
#include "project_file.h"

namespace pm {
namespace {

constexpr CalcMethod BothMethods[] = {CalcMethod::Specified, CalcMethod::Refined};

const char* Name(CalcMethod m) { return m == CalcMethod::Refined ? "refined" : "specified"; }

// The 1.2 m pipe of the mild example as N barrels under a paved road 1.6 m above its crown,
// with the typed tailwater of five discharges.
Project PipeCrossing(int barrels)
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
    p.Xing.BarrelCount = barrels;
    p.Xing.RoadKind = 1;
    p.Xing.CrestElev = 103.16;
    p.Xing.CrestLength = 40;
    p.Xing.CrestWidth = 9;
    return p;
}

// A 2.0 m wide, 1.5 m high concrete box beside the pipes, its inverts 0.2 m higher.
BarrelGroup Box(int barrels)
{
    BarrelGroup b;
    b.BarrelCount = barrels;
    b.ShapeCode = 4;
    b.CulvertRise = 1.5;
    b.CulvertSpan = 2.0;
    b.UsInvertElev = 100.56;
    b.DsInvertElev = 100.5;
    b.CulvertLength = 30;
    b.ManningN = 0.013;
    b.EntranceLossCoeff = 0.5;
    b.ExitLossCoeff = 1;
    return b;
}

Project PipesAndBox()
{
    Project p = PipeCrossing(2);
    SetGroup(p, 2, Box(1));
    return p;
}

// The groups' flows and the road's add up to the total, at every point.
void ExpectConserved(const CrossingPoint& c)
{
    ASSERT_TRUE(c.Ok) << c.Message;
    double sum = c.RoadFlow;
    for (int g = 1; g <= c.GroupCount; ++g) {
        sum += c.Group[g].Flow;
        EXPECT_GE(c.Group[g].Flow, 0);
    }
    EXPECT_NEAR(sum, c.Discharge, 1e-9 * c.Discharge) << c.Discharge;
    EXPECT_NEAR(c.BarrelFlow + c.RoadFlow, c.Discharge, 1e-12 * c.Discharge);
}

// One group of N barrels is the crossing of N identical barrels: each barrel carries Q / N
// at the headwater of one barrel alone at Q / N, exactly, by either method; its group is
// the crossing's barrels.
TEST(BarrelGroups, OneGroupOfNIsNIdenticalBarrelsExactly)
{
    for (CalcMethod method : BothMethods)
        for (int n : {1, 3}) {
            SCOPED_TRACE(std::string(Name(method)) + " x" + std::to_string(n));
            Project p = PipeCrossing(n);
            p.Method = method;
            p.Xing.RoadKind = 0;
            p.Xing.CriterionGiven[CriterionVelocity] = 1;  // a crossing without a road
            p.Xing.CriterionValue[CriterionVelocity] = 9;
            RunResults res;
            ASSERT_TRUE(Calculate(p, res).ok);
            ASSERT_EQ(GroupCount(p), 1);
            for (int i = 1; i <= p.DischargeCount; ++i) {
                const CrossingPoint& c = res.Xing.Point[i];
                ASSERT_EQ(c.GroupCount, 1);
                EXPECT_EQ(c.FlowPerBarrel, p.Discharge[i] / n);
                EXPECT_EQ(c.Group[1].FlowPerBarrel, c.FlowPerBarrel);
                EXPECT_EQ(c.Group[1].Flow, c.BarrelFlow);
                EXPECT_EQ(c.Group[1].OutletVelocity, c.OutletVelocity);
                EXPECT_EQ(c.Group[1].FlowDescription, c.FlowDescription);
                RunResults one;
                ASSERT_TRUE(RunSingleDischargeByMethod(p, p.Discharge[i] / n, p.TailwaterElev[i], one).ok);
                EXPECT_EQ(c.HeadwaterElev, one.ResHeadwaterElev[1]);
                EXPECT_EQ(res.ResHeadwaterElev[i], one.ResHeadwaterElev[1]);
                EXPECT_EQ(res.ResFlowDescription[i], one.ResFlowDescription[1]);
            }
            EXPECT_TRUE(res.GroupRows.empty());
        }
}

// Two identical groups of N barrels carry what one group of 2N carries, each half of it,
// at the same headwater, by either method, below and above the road crest.
TEST(BarrelGroups, TwoIdenticalGroupsAreOneGroupOfTwiceTheBarrels)
{
    for (CalcMethod method : BothMethods) {
        SCOPED_TRACE(Name(method));
        Project one = PipeCrossing(4);
        one.Method = method;
        Project two = PipeCrossing(2);
        two.Method = method;
        SetGroup(two, 2, GroupOf(two, 1));
        RunResults a, b;
        ASSERT_TRUE(Calculate(one, a).ok);
        const CalcStatus st = Calculate(two, b);
        ASSERT_TRUE(st.ok) << st.message;
        int overtopped = 0;
        for (int i = 1; i <= one.DischargeCount; ++i) {
            const CrossingPoint &x = a.Xing.Point[i], &y = b.Xing.Point[i];
            SCOPED_TRACE(i);
            ExpectConserved(y);
            ASSERT_EQ(y.GroupCount, 2);
            EXPECT_NEAR(y.HeadwaterElev, x.HeadwaterElev, 1e-9);
            EXPECT_NEAR(y.RoadFlow, x.RoadFlow, 1e-8 * x.Discharge);
            for (int g = 1; g <= 2; ++g) {
                EXPECT_NEAR(y.Group[g].Flow, x.BarrelFlow / 2, 1e-8 * x.Discharge);
                EXPECT_NEAR(y.Group[g].FlowPerBarrel, x.FlowPerBarrel, 1e-8 * x.Discharge);
                EXPECT_NEAR(y.Group[g].OutletVelocity, x.OutletVelocity, 1e-7);
                EXPECT_EQ(y.Group[g].FlowDescription, x.FlowDescription);
            }
            EXPECT_NEAR(y.HwRiseRatio, x.HwRiseRatio, 1e-8);
            // The rows of the first group and of the second are those of one barrel at its share.
            EXPECT_NEAR(b.ResHeadwaterElev[i], a.ResHeadwaterElev[i], 1e-8);
            EXPECT_NEAR(b.GroupRows[0].ResHeadwaterElev[i], a.ResHeadwaterElev[i], 1e-8);
            overtopped += x.RoadFlow > 0;
        }
        EXPECT_GT(overtopped, 0);
        EXPECT_LT(overtopped, one.DischargeCount);
        EXPECT_NEAR(b.Xing.Capacity.Overtopping.Discharge, a.Xing.Capacity.Overtopping.Discharge,
                    1e-8 * a.Xing.Capacity.Overtopping.Discharge);
    }
}

// A crossing point warns of what its barrels warn: two groups of one barrel each warn as the
// one group of two does (the outfall on a rating, whose largest discharge is warned of).
TEST(BarrelGroups, APointWarnsOfWhatTheBarrelsOfAnyGroupWarn)
{
    Project one;
    LoadProjectFile(one, std::string(PM_EXAMPLES_DIR "/crossing-tailwater-rating.csv"));
    ASSERT_EQ(one.Xing.BarrelCount, 2);
    Project two = one;
    two.Xing.BarrelCount = 1;
    SetGroup(two, 2, GroupOf(two, 1));
    RunResults a, b;
    ASSERT_TRUE(Calculate(one, a).ok);
    ASSERT_TRUE(Calculate(two, b).ok);
    int warned = 0;
    for (int i = 1; i <= one.DischargeCount; ++i) {
        EXPECT_EQ(b.Xing.Point[i].Warnings, a.Xing.Point[i].Warnings) << i;
        warned += a.Xing.Point[i].Warnings != 0;
    }
    EXPECT_GT(warned, 0);
}

// Under a tailwater above both crowns both groups run full: each needs the head
// K q^2 above the tailwater, K = (Kx + Ke + 2 g n^2 L / R^(4/3)) / (2 g A^2), so at the
// common headwater HW = TW + (Q / sum(N / sqrt(K)))^2 each carries sqrt((HW - TW) / K).
TEST(BarrelGroups, FullGroupsShareTheHeadByHand)
{
    Project p = PipesAndBox();
    p.Xing.RoadKind = 0;
    const double tw = 103.0, Q = 9.0, g = Gravity, n = 0.013, L = 30;
    const double r = 0.6, pipeA = Pi * r * r, pipeR = pipeA / (2 * Pi * r);
    const double boxA = 2.0 * 1.5, boxR = boxA / (2 * 2.0 + 2 * 1.5);  // the roof wetted
    auto K = [&](double A, double R) {
        return (1 + 0.5 + 2 * g * n * n * L / std::pow(R, 4.0 / 3.0)) / (2 * g * A * A);
    };
    const double Kp = K(pipeA, pipeR), Kb = K(boxA, boxR);
    const double head = std::pow(Q / (2 / std::sqrt(Kp) + 1 / std::sqrt(Kb)), 2);
    const CrossingPoint c = SplitDischarge(p, Q, tw);
    ExpectConserved(c);
    EXPECT_NEAR(c.HeadwaterElev, tw + head, 1e-9);
    EXPECT_NEAR(c.Group[1].FlowPerBarrel, std::sqrt(head / Kp), 1e-8);
    EXPECT_NEAR(c.Group[1].Flow, 2 * std::sqrt(head / Kp), 1e-8);
    EXPECT_NEAR(c.Group[2].Flow, std::sqrt(head / Kb), 1e-8);
    EXPECT_NEAR(c.Group[2].OutletVelocity, std::sqrt(head / Kb) / boxA, 1e-8);
    EXPECT_EQ(c.Group[1].FlowDescription, "Full Flow");
    EXPECT_EQ(c.Group[2].FlowDescription, "Full Flow");
    EXPECT_NEAR(c.Group[1].HwRiseRatio, (tw + head - 100.36) / 1.2, 1e-8);
    EXPECT_NEAR(c.Group[2].HwRiseRatio, (tw + head - 100.56) / 1.5, 1e-8);
    // The criteria read the largest: the box is the faster, the pipes stand the higher over their rise.
    ASSERT_GT(std::sqrt(head / Kb) / boxA, std::sqrt(head / Kp) / pipeA);
    EXPECT_EQ(c.FastestGroup, 2);
    EXPECT_EQ(c.HighestGroup, 1);
    EXPECT_EQ(c.OutletVelocity, c.Group[2].OutletVelocity);
    EXPECT_EQ(c.HwRiseRatio, c.Group[1].HwRiseRatio);
    EXPECT_EQ(c.RoadFlow, 0);
}

// A group whose inlet stands above the headwater carries nothing: the others take it all, as
// they would alone, and the group's flow starts once the headwater passes its invert.
TEST(BarrelGroups, AGroupAboveTheHeadwaterCarriesNothingUntilItIsReached)
{
    for (CalcMethod method : BothMethods) {
        SCOPED_TRACE(Name(method));
        Project p = PipesAndBox();
        p.Method = method;
        BarrelGroup high = Box(1);
        high.UsInvertElev = 101.5;
        high.DsInvertElev = 101.4;
        SetGroup(p, 2, high);
        Project alone = PipeCrossing(2);
        alone.Method = method;
        double lastFlow = 0, lastHw = 0;
        bool dry = false, wet = false;
        for (double Q : {0.5, 1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 9.0, 14.0}) {
            double tw = 0;
            ASSERT_TRUE(CrossingTailwater(p, Q, tw).ok);
            const CrossingPoint c = SplitDischarge(p, Q, tw);
            ExpectConserved(c);
            if (c.HeadwaterElev <= high.UsInvertElev) {
                dry = true;
                EXPECT_EQ(c.Group[2].Flow, 0);
                EXPECT_EQ(c.Group[2].FlowDescription, "No Flow");
                EXPECT_EQ(c.Group[2].OutletVelocity, 0);
                EXPECT_LT(c.Group[2].HwRiseRatio, 0);
                EXPECT_NEAR(c.HeadwaterElev, SplitDischarge(alone, Q, tw).HeadwaterElev, 1e-9);
            } else {
                wet = true;
                EXPECT_GT(c.Group[2].Flow, lastFlow);
            }
            EXPECT_GT(c.HeadwaterElev, lastHw);
            lastFlow = c.Group[2].Flow;
            lastHw = c.HeadwaterElev;
        }
        EXPECT_TRUE(dry && wet);
    }
}

// A run of two different groups: every discharge, design flood and curve point conserves
// the flow; the capacity answers hold where the criteria are first exceeded, the velocity
// criterion checking the fastest group; the rows of the second group are its own barrel's.
TEST(BarrelGroups, RunFloodsCapacityAndCurveOfTwoDifferentGroups)
{
    for (CalcMethod method : BothMethods) {
        SCOPED_TRACE(Name(method));
        Project p = PipesAndBox();
        p.Method = method;
        p.Xing.CriterionGiven[CriterionVelocity] = 1;
        p.Xing.CriterionValue[CriterionVelocity] = 2.6;
        p.Xing.FloodCount = 2;
        p.Xing.FloodName[1] = "10-yr";
        p.Xing.FloodDischarge[1] = 7;
        p.Xing.FloodName[2] = "100-yr";
        p.Xing.FloodDischarge[2] = 16;
        RunResults res;
        const CalcStatus st = Calculate(p, res);
        ASSERT_TRUE(st.ok) << st.message;
        for (int i = 1; i <= p.DischargeCount; ++i) {
            const CrossingPoint& c = res.Xing.Point[i];
            ExpectConserved(c);
            EXPECT_EQ(c.FlowPerBarrel, c.Group[1].FlowPerBarrel);
            const double fastest = std::max(c.Group[1].OutletVelocity, c.Group[2].OutletVelocity);
            EXPECT_EQ(c.OutletVelocity, fastest);
            EXPECT_EQ(c.Group[c.FastestGroup].OutletVelocity, fastest);
            EXPECT_EQ(c.Check[CriterionVelocity].Pass, fastest <= 2.6);
            RunResults box;
            ASSERT_TRUE(RunSingleDischargeByMethod(GroupProject(p, 2), c.Group[2].FlowPerBarrel, c.Tailwater, box).ok);
            EXPECT_EQ(res.GroupRows[0].ResHeadwaterElev[i], box.ResHeadwaterElev[1]);
            EXPECT_EQ(res.GroupRows[0].ResFlowDescription[i], c.Group[2].FlowDescription);
            EXPECT_NEAR(box.ResHeadwaterElev[1], c.HeadwaterElev, 1e-9);
            // the point warns of what the barrel of any group warns
            EXPECT_EQ(c.Warnings, res.ResWarnings[i] | res.GroupRows[0].ResWarnings[i]);
        }
        for (int i = 1; i <= 2; ++i) ExpectConserved(res.Xing.Flood[i]);
        const CapacityAnswer& over = res.Xing.Capacity.Overtopping;
        ASSERT_EQ(over.Status, 1);
        double tw = 0;
        ASSERT_TRUE(CrossingTailwater(p, over.Discharge, tw).ok);
        EXPECT_NEAR(SplitDischarge(p, over.Discharge, tw).HeadwaterElev, 103.16, 1e-6);
        const CapacityAnswer& fast = res.Xing.Capacity.Criterion[CriterionVelocity];
        ASSERT_EQ(fast.Status, 1);
        ASSERT_TRUE(CrossingTailwater(p, fast.Discharge, tw).ok);
        EXPECT_NEAR(SplitDischarge(p, fast.Discharge, tw).OutletVelocity, 2.6, 1e-5);

        PerformanceCurve curve;
        ASSERT_TRUE(CalculateCurve(p, 0.5, 25, 30, curve).ok);
        double last = 0;
        for (const CrossingPoint& c : curve.Point) {
            ExpectConserved(c);
            EXPECT_GT(c.HeadwaterElev, last);
            last = c.HeadwaterElev;
        }
    }
}

}  // namespace
}  // namespace pm
