// The form of a further barrel group and the crossing form carrying the groups and the
// tailwater source through.
#include <gtest/gtest.h>

#include "barrel_groups.h"
#include "crossing_fields.h"
#include "group_fields.h"

namespace pm {
namespace {

Project Culvert()
{
    Project p;
    p.ShapeCode = 1;
    p.ShapeName = "Round";
    p.CulvertRise = 1.2;
    p.UsInvertElev = 101.2, p.DsInvertElev = 101.1, p.CulvertLength = 30;
    p.ManningN = 0.012, p.EntranceLossCoeff = 0.5, p.ExitLossCoeff = 1;
    return p;
}

BarrelGroup Box()
{
    BarrelGroup b;
    b.BarrelCount = 2;
    b.ShapeCode = 4;
    b.CulvertRise = 1.5, b.CulvertSpan = 2.4;
    b.UsInvertElev = 100.9, b.DsInvertElev = 100.7, b.CulvertLength = 32;
    b.ManningN = 0.013, b.EntranceLossCoeff = 0.4, b.ExitLossCoeff = 1;
    b.InletCode = "B3";
    return b;
}

TEST(GroupFields, FillThenAcceptGivesTheGroupBackInEitherUnits)
{
    const Project prj = Culvert();
    for (const UnitSystem* units : {&SiUnits, &UsUnits}) {
        const GroupFields f = FillGroupForm(prj, {Box()}, 2, *units);
        EXPECT_EQ(f.Textbarrels, "2");
        EXPECT_EQ(f.Culvert.SelectedShape, 3);
        EXPECT_EQ(f.InletCode, "B3");
        BarrelGroup back;
        Project status;
        status.InputErrorCount = 3;
        EXPECT_FALSE(AcceptGroupForm(f, prj, back, status, *units).failed());
        EXPECT_EQ(status.InputErrorCount, 0);
        const BarrelGroup b = Box();
        EXPECT_EQ(back.BarrelCount, 2);
        EXPECT_EQ(back.ShapeCode, 4);
        EXPECT_NEAR(back.CulvertSpan, b.CulvertSpan, 1e-9);
        EXPECT_NEAR(back.CulvertRise, b.CulvertRise, 1e-9);
        EXPECT_NEAR(back.UsInvertElev, b.UsInvertElev, 1e-6);
        EXPECT_NEAR(back.DsInvertElev, b.DsInvertElev, 1e-6);
        EXPECT_NEAR(back.CulvertLength, b.CulvertLength, 1e-6);
        EXPECT_EQ(back.ManningN, b.ManningN);
        EXPECT_EQ(back.InletCode, "B3");
    }
    // One past the last starts as one barrel of the project's own culvert.
    const GroupFields fresh = FillGroupForm(prj, {Box()}, 3);
    EXPECT_EQ(fresh.Textbarrels, "1");
    EXPECT_EQ(fresh.Culvert.SelectedShape, 0);
    EXPECT_EQ(fresh.Culvert.TextRise, FillCulvertForm(prj).TextRise);
}

TEST(GroupFields, AnEntryThatIsNoNumberLeavesTheGroupAsItWas)
{
    const Project prj = Culvert();
    struct Case {
        std::string barrels, span, message, field;
    };
    const Case cases[] = {
        {"x", " 2.4", "Entry for Number of Barrels is not a number", "Textbarrels"},
        {"2.5", " 2.4", "Entry for Number of Barrels is not a whole number", "Textbarrels"},
        {"2", "wide", "Entry for Culvert Width is not a number", "TextSpan"},
    };
    for (const Case& c : cases) {
        GroupFields f = FillGroupForm(prj, {Box()}, 2);
        f.Textbarrels = c.barrels;
        f.Culvert.TextSpan = c.span;
        BarrelGroup group = Box();
        group.ManningN = 0.02;
        Project status;
        const FailedEntry failed = AcceptGroupForm(f, prj, group, status);
        EXPECT_EQ(failed.Field, c.field);
        EXPECT_EQ(status.InputErrorCount, 1);
        EXPECT_EQ(status.InputErrorMessage, c.message);
        EXPECT_EQ(group.ManningN, 0.02);
        EXPECT_EQ(group.CulvertSpan, 2.4);
    }
}

TEST(GroupFields, ListLineNamesCountShapeSizeAndInverts)
{
    EXPECT_EQ(GroupListText(2, Box()), "2 : 2 x Box 2.400 x 1.500 m, inverts 100.900 / 100.700 m");
    BarrelGroup round = Box();
    round.ShapeCode = 1;
    EXPECT_EQ(GroupListText(3, round), "3 : 2 x Round 1.500 m, inverts 100.900 / 100.700 m");
}

TEST(CrossingFields, TheGroupsAndTheTailwaterSourcePassThroughTheForm)
{
    Project prj = Culvert();
    SetGroup(prj, 2, Box());
    prj.TailwaterSource = TailwaterFromRating;
    prj.TwRating.PairCount = 2;
    prj.TwRating.Discharge[1] = 1, prj.TwRating.Discharge[2] = 10;
    prj.TwRating.Elevation[1] = 101, prj.TwRating.Elevation[2] = 102;
    const CrossingFields f = FillCrossingForm(prj);
    Project back = Culvert();
    ASSERT_FALSE(AcceptCrossingForm(f, back).failed());
    EXPECT_EQ(GroupCount(back), 2);
    EXPECT_EQ(GroupOf(back, 2), Box());
    EXPECT_EQ(back.TailwaterSource, TailwaterFromRating);
    EXPECT_EQ(back.TwRating, prj.TwRating);
}

}  // namespace
}  // namespace pm
