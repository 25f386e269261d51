#include <cmath>

#include <gtest/gtest.h>

#include "fixture.h"
#include "plotscale.h"

using namespace pm;

struct TickCase {
    const char* name;
    double raw;
    double elevation;
    double distance;
};

class NiceTickTable : public ::testing::TestWithParam<TickCase> {};

TEST_P(NiceTickTable, BothVariants)
{
    const TickCase& c = GetParam();
    EXPECT_DOUBLE_EQ(NiceTick(c.raw, TickVariant::Elevation), c.elevation) << c.name;
    EXPECT_DOUBLE_EQ(NiceTick(c.raw, TickVariant::Distance), c.distance) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, NiceTickTable,
    ::testing::Values(TickCase{"half", 0.5, 0.5, 0.5},
                      TickCase{"two: M 20 rounds up only for elevations", 2.0, 2.5, 2.0},
                      TickCase{"one: M 10", 1.0, 2.0, 1.0},
                      TickCase{"M 15", 1.5, 2.0, 2.0},
                      TickCase{"M 10 with a fraction: distance tick below raw", 1.05, 2.0, 1.0},
                      TickCase{"M 20 with a fraction", 2.08, 2.5, 2.0},
                      TickCase{"M 26", 0.26, 0.3, 0.3},
                      TickCase{"M 44", 0.44, 0.5, 0.5},
                      TickCase{"M 62", 6.2, 7.5, 7.5},
                      TickCase{"M 75 exactly", 7.5, 7.5, 7.5},
                      TickCase{"M 78", 7.8, 10.0, 10.0},
                      TickCase{"large", 4300, 5000, 5000},
                      // ln(1000)/ln(10) computes just below 3: M = 100.
                      TickCase{"power of ten, logarithm just below", 1000, 1000, 1000},
                      TickCase{"thousandth, logarithm just below", 0.001, 0.002, 0.001},
                      // Just below 0.1 the logarithm rounds up to -1 exactly.
                      TickCase{"just below a power of ten, logarithm rounded up", std::nextafter(0.1, 0.0), 0.1,
                               0.1}),
    [](const auto& info) {
        std::string s = info.param.name;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST(NiceTick, Log10IsTheRatioOfNaturalLogarithms)
{
    EXPECT_LT(Log10(1000), 3.0);  // the rounding the tick table allows for
    EXPECT_DOUBLE_EQ(Log10(100), 2.0);
}

struct AxesCase {
    const char* name;
    double hw, tw, length;
    double zBot, zTop, zTick, xMax, xTick;
};

class ProfileAxesTable : public ::testing::TestWithParam<AxesCase> {};

TEST_P(ProfileAxesTable, Scale)
{
    const AxesCase& c = GetParam();
    Project prj;
    RunResults res;
    fixture::SmallCulvert(prj, res);  // inverts 101.0 / 100.0, rise 1.5
    prj.CulvertLength = c.length;
    res.ResHeadwaterElev[1] = c.hw;
    prj.TailwaterElev[1] = c.tw;
    const ProfileAxes a = ScaleProfileAxes(prj, res, 1);
    EXPECT_NEAR(a.ProfZBot, c.zBot, 1e-9);
    EXPECT_NEAR(a.ProfZTop, c.zTop, 1e-9);
    EXPECT_NEAR(a.ProfZTick, c.zTick, 1e-12);
    EXPECT_NEAR(a.ProfXMax, c.xMax, 1e-9);
    EXPECT_NEAR(a.ProfXTick, c.xTick, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileAxesTable,
    ::testing::Values(
        // Range 100 .. 102.5 (the crown): raw 0.5.
        AxesCase{"inside the barrel", 101.8, 100.6, 50, 100.0, 103.0, 0.5, 50, 10},
        // Tailwater 99.3 below the invert: raw 0.64 -> 0.75, bottom floor(99.3 / 0.75) * 0.75.
        AxesCase{"tailwater below the invert", 101.8, 99.3, 50, 99.0, 103.5, 0.75, 50, 10},
        // Headwater 104 above the crown: raw 0.8 -> 1.
        AxesCase{"headwater above the crown", 104.0, 100.6, 50, 100.0, 106.0, 1.0, 50, 10},
        // 10.4 m: raw 2.08 -> distance tick 2; five ticks fall short of the inlet, so the
        // axis takes the next tick, 12.
        AxesCase{"length not a multiple of the tick", 101.8, 100.6, 10.4, 100.0, 103.0, 0.5, 12, 2},
        // 39 m: raw 7.8 -> tick 10; the axis ends at the tick after the inlet, 40, not at 50.
        AxesCase{"length well short of five ticks", 101.8, 100.6, 39, 100.0, 103.0, 0.5, 40, 10},
        // 30 m: raw 6 -> tick 6, five ticks end at the inlet itself.
        AxesCase{"length on a tick", 101.8, 100.6, 30, 100.0, 103.0, 0.5, 30, 6}),
    [](const auto& info) {
        std::string s = info.param.name;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

// In feet the axes take round ticks of feet and map the SI values of the plot onto them: the
// barrel of the first case (inverts 100 and 101 m, crown 102.5 m, 50 m long) spans 328.08 to
// 336.29 ft, ticks of 2 ft from 328, 164.04 ft long, ticks of 40 ft to 200.
TEST(ProfileAxes, InFeet)
{
    Project prj;
    RunResults res;
    fixture::SmallCulvert(prj, res);
    prj.CulvertLength = 50;
    res.ResHeadwaterElev[1] = 101.8;
    prj.TailwaterElev[1] = 100.6;
    prj.DisplayUnits = UnitSystemId::US;
    const ProfileAxes a = ScaleProfileAxes(prj, res, 1);
    EXPECT_EQ(a.Metres, 0.3048);
    EXPECT_NEAR(a.ProfZTick, 2, 1e-12);
    EXPECT_NEAR(a.ProfZBot, 328, 1e-9);
    EXPECT_NEAR(a.ProfZTop, 340, 1e-9);
    EXPECT_NEAR(a.ProfXTick, 40, 1e-12);
    EXPECT_NEAR(a.ProfXMax, 200, 1e-9);
    EXPECT_EQ(a.ProfileY(100), a.AxisY(100 / 0.3048));
    EXPECT_EQ(a.ProfileX(50), a.AxisX(50 / 0.3048));
    EXPECT_EQ(a.AxisY(340), 200);
    EXPECT_EQ(a.AxisX(0), 800);
}

TEST(ProfileMapping, FrameCornersAndInlet)
{
    ProfileAxes a;
    a.ProfZBot = 100;
    a.ProfZTop = 103;
    a.ProfXMax = 50;
    EXPECT_EQ(a.ProfileX(0), 800);
    EXPECT_EQ(a.ProfileX(50), 200);
    EXPECT_EQ(a.ProfileX(25), 500);
    EXPECT_EQ(a.ProfileY(103), 200);
    EXPECT_EQ(a.ProfileY(100), 800);
    EXPECT_EQ(a.ProfileY(101.5), 500);
    a.ProfXMax = 10;
    EXPECT_LT(a.ProfileX(10.4), 200);  // inlet a little left of the frame
    EXPECT_GT(a.ProfileX(10.4), 170);
}

TEST(RatingData, ExchangeSortNeverSwapsEqualDischarges)
{
    Array1<double, MaxDischarges> q, y;
    const double qs[] = {2, 1, 2, 0.5}, ys[] = {10, 20, 30, 40};
    for (int i = 1; i <= 4; ++i) q[i] = qs[i - 1], y[i] = ys[i - 1];
    SortPairs(4, q, y);
    // Traced by hand: the two discharges of 2 are never exchanged with each other, but
    // exchanges with smaller ones move the first of them behind the second.
    const double wantQ[] = {0.5, 1, 2, 2}, wantY[] = {40, 20, 30, 10};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(q[i], wantQ[i - 1]) << i;
        EXPECT_EQ(y[i], wantY[i - 1]) << i;
    }
    EXPECT_EQ(ArrayMax(4, y), 40);
    EXPECT_EQ(ArrayMin(4, y), 10);
    EXPECT_EQ(ArrayMin(1, y), 40);  // only the first entry counts
}

TEST(RatingData, UnsortedDischargesGiveAscendingPointsAndAxes)
{
    Project prj;
    RunResults res;
    fixture::ThreeDischarges(prj, res);  // Q 3, 1, 2 with headwaters 103, 101, 102
    const RatingData d = PrepareRatingData(prj, res, 1);
    ASSERT_EQ(d.n, 3);
    EXPECT_EQ(d.Qs[1], 1.0);
    EXPECT_EQ(d.Y[1], 101.0);
    EXPECT_EQ(d.Qs[3], 3.0);
    EXPECT_EQ(d.Y[3], 103.0);
    // Range 2: raw 0.48 -> tick 0.5 from 101; discharges: raw 0.6 -> 0.6, end 3.
    EXPECT_DOUBLE_EQ(d.yTick, 0.5);
    EXPECT_DOUBLE_EQ(d.RatYBot, 101.0);
    EXPECT_DOUBLE_EQ(d.RatYTop, 103.5);
    EXPECT_DOUBLE_EQ(d.qTick, 0.6);
    EXPECT_NEAR(d.RatQMax, 3.0, 1e-12);
    EXPECT_EQ(d.RatingX(0), 200);
    EXPECT_EQ(d.RatingX(d.RatQMax), 900);
    EXPECT_EQ(d.RatingY(d.RatYTop), 100);
    EXPECT_EQ(d.RatingY(d.RatYBot), 800);
}

TEST(RatingData, ValuesAreRoundedToThreeDecimals)
{
    Project prj;
    RunResults res;
    fixture::ThreeDischarges(prj, res);
    res.ResHeadwaterElev[1] = 101.06249;
    res.ResHeadwaterElev[2] = 101.0621;
    res.ResHeadwaterElev[3] = 101.0625;  // exactly 101 + 1/16: the half rounds up
    const RatingData d = PrepareRatingData(prj, res, 1);
    EXPECT_EQ(d.Y[1], 101.062);  // Q 1 (entry 2)
    EXPECT_EQ(d.Y[2], 101.063);  // Q 2 (entry 3)
    EXPECT_EQ(d.Y[3], 101.062);  // Q 3 (entry 1): same height as Q 1
    EXPECT_EQ(d.RatingY(d.Y[1]), d.RatingY(d.Y[3]));
}

struct EqualCase {
    const char* name;
    int n;
    double value;
    double tick, bottom, top;
};

class EqualValues : public ::testing::TestWithParam<EqualCase> {};

TEST_P(EqualValues, AxisRunsFromOrToZero)
{
    const EqualCase& c = GetParam();
    Project prj;
    RunResults res;
    fixture::ThreeDischarges(prj, res);
    prj.DischargeCount = c.n;
    for (int i = 1; i <= 3; ++i) res.ResHeadLoss[i] = c.value;
    const RatingData d = PrepareRatingData(prj, res, 4);
    EXPECT_DOUBLE_EQ(d.yTick, c.tick);
    EXPECT_NEAR(d.RatYBot, c.bottom, 1e-12);
    EXPECT_NEAR(d.RatYTop, c.top, 1e-12);
    EXPECT_GT(d.RatYTop, d.RatYBot);
    for (int k = 1; k <= d.n; ++k) {
        EXPECT_GE(d.RatingY(d.Y[k]), 100);
        EXPECT_LE(d.RatingY(d.Y[k]), 800);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rating, EqualValues,
    ::testing::Values(EqualCase{"one positive value", 1, 2.0, 0.5, 0, 2.5},   // NiceTick(0.48)
                      EqualCase{"several equal positive", 3, 2.0, 0.5, 0, 2.5},
                      EqualCase{"all zero", 3, 0.0, 1.0, -5, 0},
                      EqualCase{"one negative value", 1, -0.5, 0.2, -1.0, 0}),  // NiceTick(0.12)
    [](const auto& info) {
        std::string s = info.param.name;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST(RatingData, VelocityAtTheInletReadsTheLastStoredStation)
{
    Project prj;
    RunResults res;
    fixture::ThreeDischarges(prj, res);
    prj.DischargeCount = 1;
    res.ResStationCount[1] = 21;
    res.ResStationVelocity(1, 21) = 4.321;
    res.ResStationVelocity(1, 1) = 1.234;
    EXPECT_EQ(RatingValue(prj, res, 5, 1), 4.321);
    EXPECT_EQ(RatingValue(prj, res, 6, 1), 1.234);
    res.ResStationCount[1] = 0;  // no stations: never reads station 0
    EXPECT_EQ(RatingValue(prj, res, 5, 1), 1.234);
}
