// Why a calculation fails, in words a user can act on, and the status that carries it.
#include <gtest/gtest.h>

#include "calculation.h"

namespace pm {
namespace {

// A channel that carries the flow, for a discharge of 2 m3/s.
Project GoodChannel()
{
    // Arrays such as Discharge are filled from index 1, so the first discharge is Discharge[1].
    Project p;
    p.TailwaterMethod = 1;
    p.DischargeCount = 1;
    p.Discharge[1] = 2;
    p.ChannelShape = 1;
    p.ChannelBedWidth = 3;
    p.ChannelSlope = 0.001;
    p.ChannelManningN = 0.03;
    p.ChannelBedElev = 100;
    return p;
}

// Each case spoils one sound channel and compares the whole message, so a change of wording in the
// engine breaks this test. An empty cause means that nothing was found to blame.
TEST(CalculationFailureCause, NamesTheEntryThatMakesTheCalculationFail)
{
    struct Case {
        const char* name;
        void (*spoil)(Project&);
        const char* cause;
    };
    const Case cases[] = {
        {"sound project", [](Project&) {}, ""},
        {"no roughness", [](Project& p) { p.ChannelManningN = 0; }, "The channel roughness 'n' must be above 0."},
        {"negative slope", [](Project& p) { p.ChannelSlope = -0.01; }, "The channel slope must be above 0."},
        {"no width", [](Project& p) { p.ChannelBedWidth = 0; },
         "The downstream channel has no width: enter a bed width above 0."},
        {"trapezoid of bed width 0 has side slopes", [](Project& p) {
             // With side slopes the section widens upward from a point, so a bed width of 0 is
             // accepted here but not for shape 1 in the case above.
             p.ChannelShape = 2;
             p.ChannelBedWidth = 0;
             p.ChannelSideSlope = 2;
         }, ""},
        {"second discharge 0", [](Project& p) {
             // The count must rise to 2, or the second entry would lie outside the discharges in
             // use.
             p.DischargeCount = 2;
             p.Discharge[2] = 0;
         }, "Discharge no. 2 is not above 0."},
        {"channel row not deeper than the one before", [](Project& p) {
             p.ChannelShape = 3;
             p.ChannelUserPairCount = 3;
             // Rows 2 and 3 share depth 1: an equal depth is refused as well as a smaller one, and
             // the message names the later row.
             p.ChannelUserDepth[1] = 0, p.ChannelUserDepth[2] = 1, p.ChannelUserDepth[3] = 1;
             p.ChannelUserTopWidth[1] = 2, p.ChannelUserTopWidth[2] = 3, p.ChannelUserTopWidth[3] = 4;
         }, "Row 3 of the channel table: its depth is not above the depth of row 2."},
        {"channel table without width at its bottom", [](Project& p) {
             p.ChannelShape = 3;
             p.ChannelUserPairCount = 3;
             p.ChannelUserDepth[1] = 0, p.ChannelUserDepth[2] = 1, p.ChannelUserDepth[3] = 2;
             // Widths 0, 0, 4 enclose no area between depths 0 and 1. One zero row followed by a
             // wider one, as in the next case, is a valid triangle.
             p.ChannelUserTopWidth[1] = 0, p.ChannelUserTopWidth[2] = 0, p.ChannelUserTopWidth[3] = 4;
         }, "Rows 1 and 2 of the channel table both have a top width of 0: the section holds no water at its "
            "bottom."},
        {"channel table widening from a point", [](Project& p) {
             p.ChannelShape = 3;
             p.ChannelUserPairCount = 2;
             p.ChannelUserDepth[1] = 0, p.ChannelUserDepth[2] = 1;
             p.ChannelUserTopWidth[1] = 0, p.ChannelUserTopWidth[2] = 4;
         }, ""},
        {"culvert row of negative width", [](Project& p) {
             p.ShapeCode = 5;
             p.UserPairCount = 2;
             p.UserDepth[1] = 0, p.UserDepth[2] = 1;
             p.UserTopWidth[1] = 1, p.UserTopWidth[2] = -1;
         }, "Row 2 of the culvert table has a negative top width."},
        {"channel not read with typed heads", [](Project& p) {
             p.TailwaterMethod = 2;
             // The same roughness of 0 is a cause under tailwater method 1; here the channel is
             // not used.
             p.ChannelManningN = 0;
         }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh project for each case keeps one spoiled entry from reaching the next.
        Project p = GoodChannel();
        c.spoil(p);
        EXPECT_EQ(CalculationFailureCause(p), c.cause);
    }
}


// Every engine failure of Calculate carries the cause; an input error and a success carry none.
TEST(CalculationFailureCause, CalculateCarriesIt)
{
    Project p = GoodChannel();
    p.CulvertLength = 10, p.UsInvertElev = 100.1, p.DsInvertElev = 100, p.ManningN = 0.013;
    p.CulvertRise = 1, p.ShapeCode = 1, p.ShapeName = "Round", p.EntranceLossCoeff = 0.5, p.ExitLossCoeff = 1;
    RunResults res;
    Project ok = p;
    EXPECT_TRUE(Calculate(ok, res).cause.empty());

    Project flat = p;
    // This table passes the input check and fails only in the engine, which is why the count below
    // is 0.
    flat.ChannelShape = 3;
    flat.ChannelUserPairCount = 2;
    flat.ChannelUserDepth[1] = 0, flat.ChannelUserDepth[2] = 1;
    flat.ChannelUserTopWidth[1] = 0, flat.ChannelUserTopWidth[2] = 0;
    const CalcStatus st = Calculate(flat, res);
    ASSERT_FALSE(st.ok);
    EXPECT_EQ(st.count, 0);
    EXPECT_EQ(st.cause, CalculationFailureCause(flat));
    // Needed beside the comparison above, which two empty texts would also satisfy.
    EXPECT_FALSE(st.cause.empty());
    Project tw = flat;
    EXPECT_EQ(CalculateTailwater(tw).cause, st.cause);

    Project invalid = p;
    // A negative length is an input error: it is reported through the count, and the cause stays
    // empty.
    invalid.CulvertLength = -1;
    const CalcStatus in = Calculate(invalid, res);
    ASSERT_FALSE(in.ok);
    EXPECT_GT(in.count, 0);
    EXPECT_TRUE(in.cause.empty());
}

}  // namespace
}  // namespace pm
