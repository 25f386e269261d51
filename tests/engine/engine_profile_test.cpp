#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine.h"

namespace pm {
namespace {

Project Box(double length, double Q)
{
    Project p;
    p.ShapeCode = 4;
    p.CulvertRise = 1.5;
    p.CulvertSpan = 2.0;
    p.ManningN = 0.013;
    p.CulvertLength = length;
    p.DischargeCount = 1;
    p.Discharge[1] = Q;
    return p;
}

// S2 at 0.3 m with force 1000 N over the whole barrel; S1 from the outlet to x = 9.5 m,
// depth 0.8 falling to 0.6 m, force 1200 falling to outletTopForce.
void SetProfiles(Engine& eng, double L, double outletTopForce)
{
    for (int k = 1; k <= 20; ++k) {
        eng.InletProfX[k] = L - (k - 1) * L / 19;
        eng.InletProfDepth[k] = 0.3;
        eng.InletProfForce[k] = 1000;
        const double t = (k - 1) / 19.0;
        eng.OutletProfX[k] = 9.5 * t;
        eng.OutletProfDepth[k] = 0.8 - 0.2 * t;
        eng.OutletProfForce[k] = 1200 - (1200 - outletTopForce) * t;
    }
}

TEST(Jump, FoundOnTheMetreGridAndDrawnAcrossItsLength)
{
    Engine eng(Box(20, 1));
    SetProfiles(eng, 20, 800);
    eng.LocateJump();
    // Forces cross at 4.75 m; positions tested are 9.5, 8.5, ... so the jump is at 4.5 m.
    EXPECT_NEAR(eng.JumpPosition, 4.5, 1e-12);
    const double atJump = 0.8 - 0.2 * 4.5 / 9.5;
    EXPECT_NEAR(eng.JumpLength, 6 * (atJump - 0.3), 1e-12);
    const double downstreamEnd = 4.5 - eng.JumpLength;
    EXPECT_NEAR(eng.JumpUpstreamDepth, 0.3, 1e-12);
    EXPECT_NEAR(eng.JumpDownstreamDepth, 0.8 - 0.2 * downstreamEnd / 9.5, 1e-12);

    eng.StationsAcrossJump();
    ASSERT_EQ(eng.StationCount, 11);  // every 2 m
    for (int k = 1; k <= eng.StationCount; ++k) {
        const double x = eng.StationX[k];
        double expected;
        if (x > 4.5)
            expected = 0.3;
        else if (x > downstreamEnd)
            expected = 0.3 + (eng.JumpDownstreamDepth - 0.3) / eng.JumpLength * (4.5 - x);
        else
            expected = 0.8 - 0.2 * x / 9.5;
        EXPECT_NEAR(eng.StationDepth[k], expected, 1e-12) << x;
    }
}

TEST(Jump, NoneFoundLeavesTheSupercriticalProfile)
{
    Engine eng(Box(20, 1));
    SetProfiles(eng, 20, 800);
    for (int k = 1; k <= 20; ++k) eng.OutletProfForce[k] = 900;
    eng.LocateJump();
    EXPECT_LT(eng.JumpPosition, 0);
    eng.StationsAcrossJump();
    for (int k = 1; k <= eng.StationCount; ++k) EXPECT_EQ(eng.StationDepth[k], 0.3);
}

TEST(ProfileAt, EndPointsBeyondTheProfiles)
{
    Engine eng(Box(20, 1));
    SetProfiles(eng, 20, 800);
    eng.OutletProfileAt(9.5);
    EXPECT_EQ(eng.OutletProfDepthAtX, eng.OutletProfDepth[20]);
    eng.OutletProfileAt(12);
    EXPECT_EQ(eng.OutletProfForceAtX, 800);
    eng.OutletProfileAt(-1);
    EXPECT_EQ(eng.OutletProfDepthAtX, 0.8);
    EXPECT_EQ(eng.OutletProfForceAtX, 1200);
    eng.InletProfileAt(25);
    EXPECT_EQ(eng.InletProfDepthAtX, 0.3);
    eng.InletProfDepth[20] = 0.2;
    eng.InletProfileAt(-1);
    EXPECT_EQ(eng.InletProfDepthAtX, 0.2);
}

TEST(StepProfile, StopAtTheFirstStepFillsWithAFullBarrel)
{
    // Depth rising above normal depth (0.416 m): the average friction slope is below the
    // bed slope at once.
    Engine eng(Box(20, 2));
    eng.CulvertSlope = 0.005;
    eng.StepProfile(3, 0.5, 1.0, 5);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(eng.StepX[k], 3.0) << k;
        EXPECT_EQ(eng.StepDepth[k], 1.5) << k;
    }
}

TEST(StepProfile, StopAfterSomeStepsKeepsTheLastPosition)
{
    // M2 from 0.5 m rising past normal depth (0.73 m at this slope).
    Engine eng(Box(20, 2));
    eng.CulvertSlope = 0.001;
    eng.StepProfile(0, 0.5, 1.0, 5);
    int s = 0;
    while (s < 5 && eng.StepDepth[s + 1] < 1.5) ++s;
    ASSERT_GE(s, 1);
    ASSERT_LT(s, 5);
    EXPECT_NEAR(eng.StepDepth[s], 0.5 + s * 0.1, 1e-12);
    EXPECT_GT(eng.StepX[s], 0);
    for (int k = s + 1; k <= 5; ++k) EXPECT_EQ(eng.StepX[k], eng.StepX[s]);
}

TEST(StepProfile, SupercriticalMarchRunsTowardsTheOutlet)
{
    Engine eng(Box(20, 2));
    eng.CulvertSlope = 0.005;
    eng.NormalDepth = 0.41602;
    eng.CriticalDepth = 0.46720;
    eng.InletS2Profile();
    EXPECT_EQ(eng.InletProfX[1], 20.0);
    for (int k = 2; k <= 19; ++k) EXPECT_LT(eng.InletProfX[k], eng.InletProfX[k - 1]) << k;
    EXPECT_NEAR(eng.InletProfDepth[19], 1.01 * 0.41602, 1e-12);
}

// The forces of a steep run's profiles are computed as they are read: each is the specific
// force of its point's depth (at a submerged outlet the first S1 point adds the pressure of
// the head above the crown on the full area), read in any order, and the same read twice.
TEST(StepProfile, ForcesReadLaterAreThoseOfTheirDepths)
{
    for (double yo : {0.9, 1.8}) {
        Engine eng(Box(20, 2));
        eng.CulvertSlope = 0.02;
        eng.NormalDepth = 0.33;
        eng.CriticalDepth = 0.4672;
        eng.OutletDepth = yo;
        eng.InletS2Profile();
        eng.OutletS1Profile();
        EXPECT_EQ(eng.InletForceDue, EveryProfilePoint);
        Engine fresh(Box(20, 2));
        for (int k = ProfilePoints; k >= 1; --k) {
            EXPECT_EQ(eng.InletForce(k), fresh.SpecificForce(eng.InletProfDepth[k])) << k;
            EXPECT_EQ(eng.InletForce(k), fresh.SpecificForce(eng.InletProfDepth[k])) << k;
        }
        for (int k = 2; k <= ProfilePoints; ++k)
            EXPECT_EQ(eng.OutletForce(k), fresh.SpecificForce(eng.OutletProfDepth[k])) << yo << " " << k;
        const double excess = yo > 1.5 ? UnitWeight * (yo - 1.5) * 1.5 * 2.0 : 0;  // N, over the 2 m by 1.5 m box
        EXPECT_NEAR(eng.OutletForce(1), fresh.SpecificForce(std::min(yo, 1.5)) + excess, 1e-6) << yo;
        EXPECT_EQ(eng.InletForceDue | eng.OutletForceDue, 0u);
    }
}

TEST(StepProfile, NearlyCriticalSteepBarrelAimsHalfway)
{
    // Normal depth within 1 % below critical: the march still falls from critical depth.
    Engine eng(Box(20, 2));
    eng.CulvertSlope = 0.005;
    eng.NormalDepth = 0.4650;
    eng.CriticalDepth = 0.4672;
    eng.InletS2Profile();
    EXPECT_NEAR(eng.InletProfDepth[19], (0.4650 + 0.4672) / 2, 1e-12);
    EXPECT_LT(eng.InletProfDepth[19], eng.CriticalDepth);
}

}  // namespace
}  // namespace pm
