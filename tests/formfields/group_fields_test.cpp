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

// Add, Duplicate and Remove on the crossing form's groups, within six groups; a bad entry
// of a group names its group.
TEST(CrossingFields, GroupListOperations)
{
    Project prj = Culvert();
    SetGroup(prj, 2, Box());
    CrossingFields f = FillCrossingForm(prj);
    ASSERT_EQ(f.GroupForms.size(), 1u);
    EXPECT_FALSE(DuplicateGroupForm(f, 1));  // the culvert is not duplicated here
    EXPECT_FALSE(RemoveGroupForm(f, 3));
    ASSERT_TRUE(AddGroupForm(f, prj));  // group 3: one barrel of the culvert
    f.GroupForms[0].Textbarrels = "5";
    ASSERT_TRUE(DuplicateGroupForm(f, 2));  // group 3 the box as its form stands, the culvert group 4
    EXPECT_EQ(f.GroupForms[1].Textbarrels, "5");
    EXPECT_EQ(f.GroupForms[2].Textbarrels, "1");
    EXPECT_TRUE(AddGroupForm(f, prj));
    EXPECT_TRUE(AddGroupForm(f, prj));
    EXPECT_FALSE(AddGroupForm(f, prj));  // six groups
    EXPECT_FALSE(DuplicateGroupForm(f, 2));
    EXPECT_TRUE(RemoveGroupForm(f, 6));
    EXPECT_TRUE(RemoveGroupForm(f, 5));
    f.GroupForms[2].Culvert.Textroughness = "0.015";

    Project back = prj;
    int group = 0;
    ASSERT_FALSE(AcceptCrossingForm(f, back, SiUnits, &group).failed()) << back.InputErrorMessage;
    EXPECT_EQ(group, 0);
    ASSERT_EQ(GroupCount(back), 4);
    BarrelGroup five = Box();
    five.BarrelCount = 5;
    EXPECT_EQ(GroupOf(back, 2), five);
    EXPECT_EQ(GroupOf(back, 3), five);
    BarrelGroup culvert = GroupOf(prj, 1);
    culvert.ManningN = 0.015;
    EXPECT_EQ(GroupOf(back, 4), culvert);

    // removed from the list, group 3 goes; a bad entry of group 3 names it and stores nothing
    EXPECT_TRUE(RemoveGroupForm(f, 2));
    f.GroupForms[1].Culvert.Textlength = "long";
    back = prj;
    EXPECT_EQ(AcceptCrossingForm(f, back, SiUnits, &group).Field, "Textlength");
    EXPECT_EQ(group, 3);
    EXPECT_EQ(back.InputErrorMessage, "Barrel group 3: Entry for Culvert Length is not a number");
    EXPECT_EQ(back.Xing, prj.Xing);
}

TEST(GroupFields, InletListOfTheShapeChosen)
{
    GroupFields f = FillGroupForm(Culvert(), {Box()}, 2);
    f.InletCode = "BOX-WW0";
    MethodFields m = GroupInletList(f);
    ASSERT_GT(m.InletCodes.size(), 2u);
    EXPECT_EQ(m.InletCodes[0], "");
    EXPECT_EQ(m.InletCodes[static_cast<std::size_t>(m.SelectedInlet)], "BOX-WW0");
    f.Culvert.SelectedShape = 0;  // round: the box's type is not listed
    m = GroupInletList(f);
    EXPECT_EQ(m.SelectedInlet, 0);
    f.Culvert.SelectedShape = 4;  // user-defined: the rating of the method alone
    EXPECT_EQ(GroupInletList(f).InletCodes.size(), 1u);
}

}  // namespace
}  // namespace pm
