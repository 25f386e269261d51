// Tailwater sources: typed-in pairs, a rating table and an irregular channel section.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "calculation.h"
#include "crossing.h"
#include "engine.h"
#include "project_file.h"
#include "refined_engine.h"
#include "tailwater.h"

namespace pm {
namespace {

constexpr CalcMethod BothMethods[] = {CalcMethod::Specified, CalcMethod::Refined};

IrregularChannel Section(std::initializer_list<std::pair<double, double>> points, double left, double right,
                         double nl, double nm, double nr, double slope)
{
    IrregularChannel c;
    for (const auto& [x, z] : points) {
        ++c.PointCount;
        c.Station[c.PointCount] = x;
        c.Elevation[c.PointCount] = z;
    }
    c.LeftBank = left;
    c.RightBank = right;
    c.LeftN = nl;
    c.MainN = nm;
    c.RightN = nr;
    c.Slope = slope;
    return c;
}

// A project whose downstream channel is prismatic, for today's normal depth.
Project ChannelProject(int shape, double b, double z, double n, double slope)
{
    Project p;
    LoadProjectFile(p, std::string(PM_EXAMPLES_DIR "/round-steep-calculated-tw-trapezoidal.csv"));
    EXPECT_EQ(p.InputErrorCount, 0);
    p.ChannelShape = shape;
    p.ChannelBedElev = 50;
    p.ChannelBedWidth = b;
    p.ChannelSideSlope = z;
    p.ChannelManningN = n;
    p.ChannelSlope = slope;
    return p;
}

// A rectangle (as its bed alone between the end walls, and as four points) and a
// trapezoid entered as irregular sections of one roughness give the normal depth of the
// prismatic channel, by either method's tailwater.
TEST(IrregularChannel, RectangleAndTrapezoidGiveTodaysNormalDepth)
{
    struct Case {
        const char* name;
        int shape;
        double b, z, n, slope;
        IrregularChannel section;
    };
    const Case cases[] = {
        {"rectangle, bed only", 1, 4, 0, 0.03, 0.002, Section({{10, 50}, {14, 50}}, 10, 14, 0.1, 0.03, 0.1, 0.002)},
        {"rectangle, four points", 1, 2.5, 0, 0.045, 0.01,
         Section({{0, 58}, {0, 50}, {2.5, 50}, {2.5, 58}}, 0, 2.5, 0.045, 0.045, 0.045, 0.01)},
        {"trapezoid", 2, 3, 2, 0.035, 0.004,
         Section({{0, 60}, {20, 50}, {23, 50}, {43, 60}}, 0, 43, 0.2, 0.035, 0.2, 0.004)},
    };
    for (const Case& c : cases) {
        for (double Q : {0.3, 4.0, 35.0}) {
            SCOPED_TRACE(std::string(c.name) + " Q " + std::to_string(Q));
            Project p = ChannelProject(c.shape, c.b, c.z, c.n, c.slope);
            const double yn = RefinedChannelNormalDepth(p, Q, 1e-14);
            EXPECT_NEAR(SectionWaterSurface(c.section, Q) - 50, yn, 1e-10 * yn);
            for (CalcMethod method : BothMethods) {
                p.Method = method;
                double today = 0, irregular = 0;
                int notes = 0;
                ASSERT_TRUE(TailwaterAt(p, Q, today, notes).ok);
                Project q = p;
                q.TailwaterSource = TailwaterFromSection;
                q.TwSection = c.section;
                ASSERT_TRUE(TailwaterAt(q, Q, irregular, notes).ok);
                // The specified method's channel iterates to 1 mm and takes its velocity head a
                // millimetre above the depth.
                EXPECT_NEAR(irregular, today, method == CalcMethod::Refined ? 1e-9 : 2e-3);
                EXPECT_EQ(notes, 0);
            }
        }
    }
}

// A compound section by hand: a sloping left overbank cut at the left bank station, a
// main channel with vertical banks and a flat right overbank ending at a wall; at a water
// surface of 102 m the three subsections' conveyances A R^(2/3) / n add up to K, and the
// normal flow K sqrt(S) stands at that surface.
TEST(IrregularChannel, CompoundSectionByHand)
{
    const IrregularChannel c =
        Section({{0, 103}, {20, 101}, {20, 99}, {30, 99}, {30, 101}, {50, 101}}, 15, 30, 0.06, 0.035, 0.05, 0.002);
    // Left of x = 15: wet from x = 10 (z = 102) to 15 (z = 101.5).
    const double aL = 5 * 0.5 / 2, pL = std::hypot(5.0, 0.5);
    // Main: the slope from 15 to 20 (depths 0.5 to 1), the left bank, the bed, the right bank.
    const double aM = 5 * (0.5 + 1) / 2 + 10 * 3, pM = std::hypot(5.0, 0.5) + 2 + 10 + 2;
    // Right: the flat overbank 1 m deep and the wall at its end.
    const double aR = 20 * 1, pR = 20 + 1;
    auto k = [](double a, double p, double n) { return a * std::pow(a / p, 2.0 / 3.0) / n; };
    const double K = k(aL, pL, 0.06) + k(aM, pM, 0.035) + k(aR, pR, 0.05);
    const SectionFlow f = SectionFlowAt(c, 102);
    EXPECT_NEAR(f.Area, aL + aM + aR, 1e-12);
    EXPECT_NEAR(f.Conveyance, K, 1e-10 * K);
    EXPECT_NEAR(SectionWaterSurface(c, K * std::sqrt(0.002)), 102, 1e-10);
    // Within the main channel only: 1.5 m deep between its banks.
    const double kLow = k(10 * 1.5, 1.5 + 10 + 1.5, 0.035);
    EXPECT_NEAR(SectionFlowAt(c, 100.5).Conveyance, kLow, 1e-10 * kLow);
    EXPECT_NEAR(SectionWaterSurface(c, kLow * std::sqrt(0.002)), 100.5, 1e-10);
    // No flow: the water stands at the lowest point.
    EXPECT_EQ(SectionWaterSurface(c, 0), 99);
    // The tailwater head adds the velocity head of the mean velocity.
    Project p;
    p.TailwaterSource = TailwaterFromSection;
    p.TwSection = c;
    const double Q = K * std::sqrt(0.002), V = Q / (aL + aM + aR);
    for (CalcMethod method : BothMethods) {
        p.Method = method;
        double tw = 0;
        int notes = 0;
        ASSERT_TRUE(TailwaterAt(p, Q, tw, notes).ok);
        const double g = method == CalcMethod::Refined ? RefinedGravity : Gravity;
        EXPECT_NEAR(tw, 102 + V * V / 2 / g, 1e-9);
    }
}

// Typed-in pairs and a rating table at any discharge, and what each notes beyond its data.
TEST(TailwaterSources, PairsAndRatingBeyondTheirData)
{
    Project p;
    p.TailwaterMethod = TailwaterGiven;
    p.DischargeCount = 3;
    const double q[] = {6, 1, 14}, t[] = {101.6, 100.8, 102.4};
    for (int i = 1; i <= 3; ++i) {
        p.Discharge[i] = q[i - 1];
        p.TailwaterElev[i] = t[i - 1];
    }
    Project r = p;
    r.TailwaterSource = TailwaterFromRating;
    r.TwRating.PairCount = 3;
    const double rq[] = {1, 6, 14}, rt[] = {100.8, 101.6, 102.4};
    for (int k = 1; k <= 3; ++k) {
        r.TwRating.Discharge[k] = rq[k - 1];
        r.TwRating.Elevation[k] = rt[k - 1];
    }
    Project e = r;
    e.TwRating.Extrapolate = true;
    struct Case {
        const Project* prj;
        double Q;
        bool ok;
        double tw;
        int notes;
    };
    const Case cases[] = {
        {&p, 0.5, true, 100.8, TailwaterHeldBelow},
        {&p, 1, true, 100.8, 0},
        {&p, 3.5, true, 101.2, 0},
        {&p, 10, true, 102.0, 0},
        {&p, 18, true, 102.4, TailwaterHeldAbove},
        {&r, 0.5, true, 100.8, TailwaterHeldBelow},
        {&r, 6, true, 101.6, 0},
        {&r, 10, true, 102.0, 0},
        {&r, 14, true, 102.4, 0},
        {&r, 18, false, 0, 0},
        {&e, 18, true, 102.8, TailwaterExtrapolated},
        {&e, 10, true, 102.0, 0},
    };
    for (const Case& c : cases) {
        double tw = 0;
        int notes = 0;
        const EngineStatus st = TailwaterAt(*c.prj, c.Q, tw, notes);
        SCOPED_TRACE(std::to_string(c.prj == &p ? 0 : c.prj == &r ? 1 : 2) + " Q " + std::to_string(c.Q));
        ASSERT_EQ(st.ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(st.message, "discharge above the tailwater rating table");
            continue;
        }
        EXPECT_NEAR(tw, c.tw, 1e-12);
        EXPECT_EQ(notes, c.notes);
    }
}

// The three-pipe crossing with its typed tailwater, and once more with a rating table
// through the same pairs: the same results at those discharges, to the last bit, by either
// method; the design floods take the rating's tailwater, the one beyond the table
// extrapolated and noted, and the curve's points likewise.
TEST(TailwaterSources, RatingThroughTheTypedPairsGivesTodaysResults)
{
    for (CalcMethod method : BothMethods) {
        SCOPED_TRACE(method == CalcMethod::Refined ? "refined" : "specified");
        Project typed;
        LoadProjectFile(typed, std::string(PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv"));
        ASSERT_EQ(typed.InputErrorCount, 0);
        typed.Method = method;
        typed.Xing.FloodCount = 3;  // within the pairs
        Project rated = typed;
        rated.TailwaterSource = TailwaterFromRating;
        rated.TwRating.PairCount = typed.DischargeCount;
        for (int i = 1; i <= typed.DischargeCount; ++i) {
            rated.TwRating.Discharge[i] = typed.Discharge[i];
            rated.TwRating.Elevation[i] = typed.TailwaterElev[i];
        }
        RunResults a, b;
        ASSERT_TRUE(Calculate(typed, a).ok);
        const CalcStatus st = Calculate(rated, b);
        ASSERT_TRUE(st.ok) << st.message;
        for (int i = 1; i <= typed.DischargeCount; ++i) {
            EXPECT_EQ(rated.TailwaterElev[i], typed.TailwaterElev[i]);
            EXPECT_EQ(b.ResHeadwaterElev[i], a.ResHeadwaterElev[i]);
            EXPECT_EQ(b.Xing.Point[i].HeadwaterElev, a.Xing.Point[i].HeadwaterElev);
            EXPECT_EQ(b.Xing.Point[i].RoadFlow, a.Xing.Point[i].RoadFlow);
        }
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(b.Xing.Flood[i].HeadwaterElev, a.Xing.Flood[i].HeadwaterElev);
        EXPECT_EQ(b.Xing.TailwaterNotes, 0);

        // All seven floods: the 500-year flood of 18 m3/s lies above the pairs.
        typed.Xing.FloodCount = rated.Xing.FloodCount = 7;
        typed.InputErrorCount = rated.InputErrorCount = 0;
        ASSERT_TRUE(Calculate(typed, a).ok);
        EXPECT_EQ(a.Xing.TailwaterNotes, TailwaterHeldAbove);
        EXPECT_EQ(a.Xing.Flood[7].Tailwater, 102.4);
        ASSERT_TRUE(Calculate(rated, b).ok);
        EXPECT_FALSE(b.Xing.Flood[7].Ok);
        EXPECT_EQ(b.Xing.Flood[7].Message, "discharge above the tailwater rating table");
        rated.TwRating.Extrapolate = true;
        rated.InputErrorCount = 0;
        ASSERT_TRUE(Calculate(rated, b).ok);
        ASSERT_TRUE(b.Xing.Flood[7].Ok);
        EXPECT_NEAR(b.Xing.Flood[7].Tailwater, 102.4 + 0.5 * 4 / 5, 1e-12);
        EXPECT_EQ(b.Xing.TailwaterNotes, TailwaterExtrapolated);
        EXPECT_GT(b.Xing.Flood[7].HeadwaterElev, a.Xing.Flood[7].HeadwaterElev);

        PerformanceCurve curve;
        ASSERT_TRUE(CalculateCurve(rated, 0.5, 20, 12, curve).ok);
        EXPECT_EQ(curve.TailwaterNotes, TailwaterHeldBelow | TailwaterExtrapolated);
        for (const CrossingPoint& c : curve.Point) {
            double tw = 0;
            int notes = 0;
            ASSERT_TRUE(TailwaterAt(rated, c.Discharge, tw, notes).ok);
            EXPECT_EQ(c.Tailwater, tw);
            EXPECT_EQ(c.TailwaterNotes, notes);
        }
    }
}

// A lone culvert takes its discharges' tailwater from a rating table or a channel section;
// a discharge above a table that is not extrapolated fails the run, naming it.
TEST(TailwaterSources, ALoneCulvertRunsOnEitherSource)
{
    Project p;
    LoadProjectFile(p, std::string(PM_EXAMPLES_DIR "/round-mild-given-tw.csv"));
    ASSERT_EQ(p.InputErrorCount, 0);
    Project rated = p;
    rated.TailwaterSource = TailwaterFromRating;
    rated.TwRating.PairCount = 2;
    rated.TwRating.Discharge[1] = 0.2;
    rated.TwRating.Elevation[1] = 100.6;
    rated.TwRating.Discharge[2] = 1.8;
    rated.TwRating.Elevation[2] = 101.4;
    RunResults res;
    CalcStatus st = Calculate(rated, res);
    ASSERT_FALSE(st.ok);
    EXPECT_EQ(st.message, "Calculation failed for discharge 4: discharge above the tailwater rating table");
    EXPECT_EQ(st.discharge, 4);
    rated.TwRating.Extrapolate = true;
    rated.InputErrorCount = 0;
    st = Calculate(rated, res);
    ASSERT_TRUE(st.ok) << st.message;
    const double expected[] = {100.75, 101.0, 101.25, 101.5};
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(rated.TailwaterElev[i], expected[i - 1], 1e-12);
    EXPECT_EQ(res.TailwaterNotes, TailwaterExtrapolated);
    RunResults given;
    Project same = p;
    for (int i = 1; i <= 4; ++i) same.TailwaterElev[i] = rated.TailwaterElev[i];
    ASSERT_TRUE(Calculate(same, given).ok);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(res.ResHeadwaterElev[i], given.ResHeadwaterElev[i]);

    Project sectioned = p;
    sectioned.TailwaterSource = TailwaterFromSection;
    sectioned.TwSection = Section({{0, 101}, {2, 100.2}, {4, 100.2}, {6, 101}}, 2, 4, 0.05, 0.03, 0.05, 0.003);
    ASSERT_TRUE(Calculate(sectioned, res).ok);
    for (int i = 1; i <= 4; ++i) {
        double tw = 0;
        int notes = 0;
        ASSERT_TRUE(TailwaterAt(sectioned, p.Discharge[i], tw, notes).ok);
        EXPECT_EQ(sectioned.TailwaterElev[i], tw);
        EXPECT_GT(tw, 100.2);
        if (i > 1) EXPECT_GT(tw, sectioned.TailwaterElev[i - 1]);
    }
}

}  // namespace
}  // namespace pm
