/*
 * Drives pm::ValidateProject through tables of small changes to a project that passes. Each row
 * starts from a fresh Valid() project, applies its change, runs the validator and compares the
 * error count and the last message. The helpers in between switch a project to another shape,
 * channel, road, barrel group or tailwater source, with data that pass unless the row's arguments
 * or later edits break them. Separate tests cover several failures at once, the one field the
 * validator itself rewrites, and the rise limit worded in feet. A helper overwrites the fields it
 * sets, so a row must call it before making its own edits to them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "barrel_groups.h"
#include "validation.h"

namespace {

// A round culvert on a mild slope with two specified tailwater elevations.
pm::Project Valid()
{
    // Many rows expect exactly one error, so this base has to pass every check by itself; the
    // first row of the first table proves that it does. A field not set here keeps its default
    // from pm::Project, and that default must pass too, as with the barrel count, where 0 is
    // refused.
    pm::Project p;
    p.UsInvertElev = 101.5;
    p.DsInvertElev = 100.2;
    p.CulvertLength = 30;
    p.ManningN = 0.013;
    p.EntranceLossCoeff = 0.5;
    p.ExitLossCoeff = 1;
    p.CulvertRise = 1.2;
    p.TailwaterMethod = 2;
    p.DischargeCount = 2;
    // The project's tables are filled from index 1, and entries beyond the count are not checked.
    p.Discharge[1] = 1.0;
    p.Discharge[2] = 2.0;
    p.TailwaterElev[1] = 100.9;
    p.TailwaterElev[2] = 101.3;
    return p;
}

// Makes the culvert an ellipse. What the validator says depends on the top radius against half the
// span: a wide ellipse needs more than half, a tall one less, and equal span and rise are refused
// as a circle. The arguments are stored as given, so rows can pass bad ones.
void Ellipse(pm::Project& p, double rise, double span, double top)
{
    p.ShapeCode = 2;
    p.CulvertRise = rise;
    p.CulvertSpan = span;
    p.TopRadius = top;
}

// Makes the culvert a user-defined section with one row per depth, each 1.5 wide. The depths go in
// unsorted and unchecked, so a row can hand over repeated or falling ones.
void UserShape(pm::Project& p, std::initializer_list<double> depths)
{
    p.ShapeCode = 5;
    int i = 0;
    for (double d : depths) {
        ++i;
        p.UserDepth[i] = d;
        p.UserTopWidth[i] = 1.5;
    }
    p.UserPairCount = i;
    // The rise follows the last depth, which keeps the rise checks quiet. An empty list leaves the
    // rise alone, and the single depth 0 makes it 0, so the one-pair row sets the rise to 1
    // afterwards; otherwise the rise check would add a second error.
    if (i > 0) p.CulvertRise = p.UserDepth[i];
}

// Takes the tailwater from a downstream channel: shape 1 is rectangular, 2 trapezoidal, 3
// user-defined. The data of all three shapes are filled in whichever is chosen, so that rows can
// spoil a field the chosen shape does not use, such as the side slope of a rectangle, and expect
// no error.
void Channel(pm::Project& p, int shape)
{
    p.TailwaterMethod = 1;
    p.ChannelShape = shape;
    p.ChannelBedElev = 100.0;
    p.ChannelSlope = 0.002;
    p.ChannelManningN = 0.035;
    p.ChannelBedWidth = 3;
    p.ChannelSideSlope = 2;
    p.ChannelUserPairCount = 3;
    p.ChannelUserDepth[1] = 0;
    p.ChannelUserDepth[2] = 1;
    p.ChannelUserDepth[3] = 2;
    p.ChannelUserTopWidth[1] = 3;
    p.ChannelUserTopWidth[2] = 5;
    p.ChannelUserTopWidth[3] = 7;
}

// One row of a table. The change is a std::function because each lambda has a type of its own and
// they must share one array. The count is the exact number of errors expected, and a row that
// expects none gives an empty message.
struct Case {
    const char* name;
    std::function<void(pm::Project&)> change;
    int count;
    std::string message;  // of the last failure
};

// The carriage return is part of the expected text. The string is kept here because the table
// below and the test of the rise limit in feet both compare with it.
const std::string Metres = "Culvert rise should be entered in metres!\rThe maximum rise currently allowed is 50 m.";

TEST(ValidateProject, EachCheckAndItsMessage)
{
    // Most rows break one rule, and those at a limit show which side passes: n of 0.2 and a rise
    // of 50 do. Where a row expects two errors, the later check supplies the message: an ellipse
    // with span 0 and rise 1.5 fails on the span and then on the radius, as 0.5 is not below half
    // of 0. For the arch, rise 1.0 with span 2.0 fails because the rise must exceed half the span,
    // not equal it. The first depth is looked at even when the table has no rows.
    const Case cases[] = {
        {"valid round", [](pm::Project&) {}, 0, ""},
        {"1 inverts equal", [](pm::Project& p) { p.UsInvertElev = p.DsInvertElev; }, 1,
         "U/S Invert Elev. must be greater than D/S Invert Elev."},
        {"2 length 0", [](pm::Project& p) { p.CulvertLength = 0; }, 1, "Culvert length must be greater than 0."},
        {"3 n low", [](pm::Project& p) { p.ManningN = 0.0049; }, 1, "Manning coeff. must be in the range 0.005 to 0.20"},
        {"3 n 0.21", [](pm::Project& p) { p.ManningN = 0.21; }, 1, "Manning coeff. must be in the range 0.005 to 0.20"},
        {"3 n 0.2 passes", [](pm::Project& p) { p.ManningN = 0.2; }, 0, ""},
        {"4 entrance", [](pm::Project& p) { p.EntranceLossCoeff = 1.01; }, 1,
         "Entrance Loss Coeff. must be in the range 0 to 1.0"},
        {"5 exit", [](pm::Project& p) { p.ExitLossCoeff = -0.1; }, 1, "Exit Loss Coeff. must be in the range 0 to 1.0"},
        {"6a rise 0", [](pm::Project& p) { p.CulvertRise = 0; }, 1, "Culvert rise must be greater than 0.0"},
        {"6b rise 60", [](pm::Project& p) { p.CulvertRise = 60; }, 1, Metres},
        {"6b rise 50 passes", [](pm::Project& p) { p.CulvertRise = 50; }, 0, ""},
        {"7 ellipse span", [](pm::Project& p) { Ellipse(p, 1.5, 0, 0.5); }, 2, "Invalid Top Radius - Try < Span/2"},
        {"8b", [](pm::Project& p) { Ellipse(p, 1.5, 2.0, 0.9); }, 1, "Invalid Top Radius - Try > Span/2"},
        {"8c", [](pm::Project& p) { Ellipse(p, 2.0, 1.5, 0.9); }, 1, "Invalid Top Radius - Try < Span/2"},
        {"8a", [](pm::Project& p) { Ellipse(p, 1.8, 1.8, 1.0); }, 1, "Invalid Top Radius - Use Round Shape Option"},
        {"8d negative side", [](pm::Project& p) { Ellipse(p, 1.0, 2.0, 1.2); }, 1,
         "Top radius has resulted in a negative side radius"},
        {"ellipse valid", [](pm::Project& p) { Ellipse(p, 1.2, 1.8, 1.1); }, 0, ""},
        {"8d circle", [](pm::Project& p) { Ellipse(p, 1.8, 1.8, 0.9); }, 1, "Invalid Top Radius - Use Round Shape Option"},
        {"8d half span wide", [](pm::Project& p) { Ellipse(p, 1.5, 2.0, 1.0); }, 1, "Invalid Top Radius - Try > Span/2"},
        {"8d half span tall", [](pm::Project& p) { Ellipse(p, 2.0, 1.5, 0.75); }, 1, "Invalid Top Radius - Try < Span/2"},
        {"9 arch low", [](pm::Project& p) { p.ShapeCode = 3; p.CulvertRise = 1.0; p.CulvertSpan = 2.0; }, 1,
         "Culvert rise must be greater than 1/2 the width"},
        {"10 arch span", [](pm::Project& p) { p.ShapeCode = 3; p.CulvertSpan = 0; }, 1, "Culvert span must be greater than 0.0"},
        {"arch valid", [](pm::Project& p) { p.ShapeCode = 3; p.CulvertSpan = 2.0; }, 0, ""},
        {"11 box span", [](pm::Project& p) { p.ShapeCode = 4; p.CulvertSpan = -1; }, 1, "Culvert span must be greater than 0.0"},
        {"box valid", [](pm::Project& p) { p.ShapeCode = 4; p.CulvertSpan = 2.4; }, 0, ""},
        {"12 one pair", [](pm::Project& p) { UserShape(p, {0}); p.CulvertRise = 1; }, 1,
         "At least 2 pairs of other geometry data are required"},
        {"12 and 13 no rows", [](pm::Project& p) { UserShape(p, {}); p.UserDepth[1] = 0.2; p.CulvertRise = 1; }, 2,
         "The first depth in other data geometry must be 0.0"},
        {"13 first depth", [](pm::Project& p) { UserShape(p, {0.1, 0.5, 1.0}); }, 1,
         "The first depth in other data geometry must be 0.0"},
        {"user depths repeat", [](pm::Project& p) { UserShape(p, {0, 0.5, 0.5, 1.0}); }, 1,
         "The depths in other data geometry must increase from row to row"},
        {"user depths fall", [](pm::Project& p) { UserShape(p, {0, 0.8, 0.4, 1.0}); }, 1,
         "The depths in other data geometry must increase from row to row"},
        {"13 and order", [](pm::Project& p) { UserShape(p, {0.5, 0.2, 1.0}); }, 2,
         "The depths in other data geometry must increase from row to row"},
        {"user valid", [](pm::Project& p) { UserShape(p, {0, 0.4, 0.8, 1.2}); }, 0, ""},
        {"user rows beyond count ignored", [](pm::Project& p) { UserShape(p, {0, 1.2}); p.UserDepth[3] = 0.1; }, 0, ""},
        {"14 no discharge", [](pm::Project& p) { p.DischargeCount = 0; }, 1, "At least 1 discharge value must be entered"},
        {"15 zero discharge", [](pm::Project& p) { p.Discharge[2] = 0; }, 1,
         "Discharge values must be greater than or equal to 0.0"},
        {"15 once per discharge", [](pm::Project& p) { p.Discharge[1] = -1; p.Discharge[2] = 0; }, 2,
         "Discharge values must be greater than or equal to 0.0"},
        {"15 beyond count ignored", [](pm::Project& p) { p.Discharge[3] = -1; }, 0, ""},
        {"24 tailwater", [](pm::Project& p) { p.TailwaterElev[1] = -0.01; }, 1,
         "Tailwater Head values should be greater than or equal to 0.0"},
        {"24 tailwater 0 passes", [](pm::Project& p) { p.TailwaterElev[1] = 0; }, 0, ""},
        {"method 2 ignores channel", [](pm::Project& p) { p.ChannelSlope = 5; }, 0, ""},
        {"rectangular valid", [](pm::Project& p) { Channel(p, 1); }, 0, ""},
        {"method 1 ignores tailwater", [](pm::Project& p) { Channel(p, 1); p.TailwaterElev[1] = -5; }, 0, ""},
        {"16 bed", [](pm::Project& p) { Channel(p, 1); p.ChannelBedElev = 0; }, 1, "Bed Elevation must be greater than 0.0"},
        {"17 slope 0", [](pm::Project& p) { Channel(p, 1); p.ChannelSlope = 0; }, 1,
         "D/S Channel Slope must be greater than 0. and less than 1"},
        {"17 slope 1", [](pm::Project& p) { Channel(p, 1); p.ChannelSlope = 1; }, 1,
         "D/S Channel Slope must be greater than 0. and less than 1"},
        {"18 channel n 0.41", [](pm::Project& p) { Channel(p, 1); p.ChannelManningN = 0.41; }, 1,
         "Manning coeff. must be in the range 0.005 to 0.40"},
        {"18 channel n 0.40 passes", [](pm::Project& p) { Channel(p, 1); p.ChannelManningN = 0.4; }, 0, ""},
        {"19 rectangular width", [](pm::Project& p) { Channel(p, 1); p.ChannelBedWidth = 0; }, 1,
         "D/S Channel bedwidth must be greater than 0."},
        {"rectangular ignores side slope", [](pm::Project& p) { Channel(p, 1); p.ChannelSideSlope = -1; }, 0, ""},
        {"20 trapezoid width", [](pm::Project& p) { Channel(p, 2); p.ChannelBedWidth = 0; }, 1,
         "D/S Channel bedwidth must be greater than 0."},
        {"21 side slope", [](pm::Project& p) { Channel(p, 2); p.ChannelSideSlope = -0.5; }, 1,
         "D/S Channel side slope must be 0.0 or larger"},
        {"trapezoid valid", [](pm::Project& p) { Channel(p, 2); p.ChannelSideSlope = 0; }, 0, ""},
        {"22 channel pairs", [](pm::Project& p) { Channel(p, 3); p.ChannelUserPairCount = 1; }, 1,
         "At least 2 pairs of user defined channel data are required"},
        {"23 channel first depth", [](pm::Project& p) { Channel(p, 3); p.ChannelUserDepth[1] = 0.1; }, 1,
         "The first depth in user defined channel data must be 0.0"},
        {"23 looks at row 1 with count 0", [](pm::Project& p) { Channel(p, 3); p.ChannelUserPairCount = 0; p.ChannelUserDepth[1] = 0.1; }, 2,
         "The first depth in user defined channel data must be 0.0"},
        {"channel depths repeat", [](pm::Project& p) { Channel(p, 3); p.ChannelUserDepth[3] = 1; }, 1,
         "The depths in user defined channel data must increase from row to row"},
        {"user channel valid", [](pm::Project& p) { Channel(p, 3); }, 0, ""},
        {"user channel ignores width", [](pm::Project& p) { Channel(p, 3); p.ChannelBedWidth = 0; }, 0, ""},
        {"inlet type of the shape", [](pm::Project& p) { p.InletCode = "RC-GR-HW"; }, 0, ""},
        {"inlet type unknown", [](pm::Project& p) { p.InletCode = "RC-GROOVE"; }, 1,
         "The inlet type is not one this program knows - choose one in the Method dialog"},
        {"inlet type of a box on a round barrel", [](pm::Project& p) { p.InletCode = "BOX-WW0"; }, 1,
         "The inlet type does not suit the culvert shape - choose one in the Method dialog"},
        {"no inlet type of a user-defined section", [](pm::Project& p) { UserShape(p, {0, 0.4, 0.8, 1.2}); p.InletCode = "RC-GR-HW"; }, 1,
         "The inlet type does not suit the culvert shape - choose one in the Method dialog"},
        {"box inlet type", [](pm::Project& p) { p.ShapeCode = 4; p.CulvertSpan = 2.4; p.InletCode = "BOX-HW-CH"; }, 0, ""},
        {"the method alone checks nothing", [](pm::Project& p) { p.Method = pm::CalcMethod::Refined; }, 0, ""},
    };
    for (const auto& c : cases) {
        pm::Project p = Valid();
        c.change(p);
        // A stale count shows that the validator starts from zero and does not add to what it
        // finds. The message is emptied so that a row without errors can show that none was
        // written.
        p.InputErrorCount = 99;
        p.InputErrorMessage.clear();
        pm::ValidateProject(p);
        EXPECT_EQ(p.InputErrorCount, c.count) << c.name;
        EXPECT_EQ(p.InputErrorMessage, c.message) << c.name;
    }
}

// A road crest of 103 m, 40 m long and 9 m wide over the valid culvert.
void Road(pm::Project& p)
{
    p.Xing.RoadKind = 1;
    // 1.5 above the upstream invert of Valid(). The check is strict, so a crest at 101.5 is
    // refused.
    p.Xing.CrestElev = 103;
    p.Xing.CrestLength = 40;
    p.Xing.CrestWidth = 9;
}

// Builds a crest profile. Road() comes first for the width and because it sets the road kind to 1,
// which is then changed to 2. Each point lies 0.1 above the one before, starting at elev + 0.1: an
// elev of 101.35 gives 101.45 and 101.55, so just the first is below the invert at 101.5, and one
// error is expected.
void Profile(pm::Project& p, std::initializer_list<double> stations, double elev)
{
    Road(p);
    p.Xing.RoadKind = 2;
    p.Xing.CrestPointCount = static_cast<int>(stations.size());
    int k = 0;
    for (double st : stations) {
        ++k;
        p.Xing.CrestStation[k] = st;
        p.Xing.CrestPointElev[k] = elev + 0.1 * k;
    }
}

// Switches criterion k on and sets its value; in the rows below 2 is the headwater-to-rise ratio,
// 3 the outlet velocity and 4 the freeboard. The flag matters: a row that writes -1 as the
// velocity without it expects no error.
void Criterion(pm::Project& p, int k, double v)
{
    p.Xing.CriterionGiven[k] = 1;
    p.Xing.CriterionValue[k] = v;
}

TEST(ValidateProject, CrossingChecksAndTheirMessages)
{
    // Road data count only when there is a road: width 0 and surface 7 pass without one. The
    // reverse holds for the freeboard, which needs a road, and there 0 is allowed while a ratio or
    // velocity of 0 is not. Two floods with one discharge filled in leave the second at 0 and give
    // one error. The odd flood name ends in two bytes above 127, outside ASCII.
    const Case cases[] = {
        {"99 barrels and a road", [](pm::Project& p) { p.Xing.BarrelCount = 99; Road(p); }, 0, ""},
        {"no barrel", [](pm::Project& p) { p.Xing.BarrelCount = 0; }, 1, "Number of barrels must be in the range 1 to 99"},
        {"100 barrels", [](pm::Project& p) { p.Xing.BarrelCount = 100; }, 1, "Number of barrels must be in the range 1 to 99"},
        {"crest length 0", [](pm::Project& p) { Road(p); p.Xing.CrestLength = 0; }, 1, "Road crest length must be greater than 0."},
        {"crest at the invert", [](pm::Project& p) { Road(p); p.Xing.CrestElev = 101.5; }, 1,
         "Road crest elevation must be greater than U/S Invert Elev."},
        {"crest width 0", [](pm::Project& p) { Road(p); p.Xing.CrestWidth = 0; }, 1, "Road crest width must be greater than 0."},
        {"surface 3", [](pm::Project& p) { Road(p); p.Xing.RoadSurface = 3; }, 1, "Road surface must be paved or gravel"},
        {"road kind 3", [](pm::Project& p) { Road(p); p.Xing.RoadKind = 3; }, 1,
         "The road crest must be none, a constant crest or a crest profile"},
        {"no road, width ignored", [](pm::Project& p) { p.Xing.CrestWidth = 0; p.Xing.RoadSurface = 7; }, 0, ""},
        {"profile valid", [](pm::Project& p) { Profile(p, {0, 10, 25}, 103); }, 0, ""},
        {"profile of one point", [](pm::Project& p) { Profile(p, {0}, 103); }, 1,
         "The road crest profile needs 2 to 15 station/elevation points"},
        {"profile stations repeat", [](pm::Project& p) { Profile(p, {0, 10, 10}, 103); }, 1,
         "The stations of the road crest profile must increase from row to row"},
        {"profile below the invert", [](pm::Project& p) { Profile(p, {0, 10}, 101.35); }, 1,
         "Road crest elevation must be greater than U/S Invert Elev."},
        {"criteria valid", [](pm::Project& p) { Road(p); Criterion(p, 1, 90); Criterion(p, 2, 1.2); Criterion(p, 3, 4); Criterion(p, 4, 0); }, 0, ""},
        {"ratio 0", [](pm::Project& p) { Criterion(p, 2, 0); }, 1, "Maximum headwater-to-rise ratio must be greater than 0."},
        {"velocity 0", [](pm::Project& p) { Criterion(p, 3, 0); }, 1, "Maximum outlet velocity must be greater than 0."},
        {"velocity not given", [](pm::Project& p) { p.Xing.CriterionValue[3] = -1; }, 0, ""},
        {"freeboard without a road", [](pm::Project& p) { Criterion(p, 4, 0.3); }, 1,
         "A minimum freeboard to the road needs a road crest"},
        {"freeboard negative", [](pm::Project& p) { Road(p); Criterion(p, 4, -0.1); }, 1,
         "Minimum freeboard to the road must be 0.0 or larger"},
        {"13 floods", [](pm::Project& p) { p.Xing.FloodCount = 13; }, 2, "Design flood discharges must be greater than 0.0"},
        {"flood of nothing", [](pm::Project& p) { p.Xing.FloodCount = 2; p.Xing.FloodDischarge[1] = 4; }, 1,
         "Design flood discharges must be greater than 0.0"},
        {"floods valid", [](pm::Project& p) { p.Xing.FloodCount = 1; p.Xing.FloodDischarge[1] = 4; }, 0, ""},
        {"flood name beyond ASCII", [](pm::Project& p) { p.Xing.FloodCount = 1; p.Xing.FloodDischarge[1] = 4; p.Xing.FloodName[1] = "Q\xc2\xb2"; }, 1,
         "Design flood names may hold plain letters, digits and signs only"},
        {"refined method, crossing", [](pm::Project& p) { p.Xing.BarrelCount = 2; p.Method = pm::CalcMethod::Refined; }, 0, ""},
        {"refined method, no crossing", [](pm::Project& p) { p.Method = pm::CalcMethod::Refined; }, 0, ""},
    };
    for (const auto& c : cases) {
        // A new project for each row, so no change reaches the next one.
        pm::Project p = Valid();
        c.change(p);
        p.InputErrorCount = 99;
        p.InputErrorMessage.clear();
        pm::ValidateProject(p);
        EXPECT_EQ(p.InputErrorCount, c.count) << c.name;
        EXPECT_EQ(p.InputErrorMessage, c.message) << c.name;
    }
}

// A further group: the project's culvert as a box of two barrels beside it.
void BoxGroup(pm::Project& p, std::function<void(pm::BarrelGroup&)> change = {})
{
    // Group 1 is the project's own culvert, so the copy brings inverts, length, roughness and rise
    // that already pass; the lines below change only what makes it a box.
    pm::BarrelGroup b = pm::GroupOf(p, 1);
    b.BarrelCount = 2;
    b.ShapeCode = 4;
    b.CulvertSpan = 2;
    // Runs after the box is complete and before it is stored, so a row can break any field. The
    // test for an empty function is needed because calling one throws std::bad_function_call.
    if (change) change(b);
    // Stores one past the present count, which adds a group: the first call makes group 2, the
    // next group 3. The messages carry that number.
    pm::SetGroup(p, pm::GroupCount(p) + 1, b);
}

// Makes a rating table the tailwater source. The count is raised before it is used as the index,
// so the pairs land in rows 1 onwards, in the order given and without any check.
void Rating(pm::Project& p, std::initializer_list<std::pair<double, double>> pairs)
{
    p.TailwaterSource = pm::TailwaterFromRating;
    p.TwRating.PairCount = 0;
    for (const auto& [q, z] : pairs) {
        ++p.TwRating.PairCount;
        p.TwRating.Discharge[p.TwRating.PairCount] = q;
        p.TwRating.Elevation[p.TwRating.PairCount] = z;
    }
}

// Makes an irregular channel the tailwater source, with (station, elevation) points stored from
// row 1. The two banks are stations too. One roughness of 0.035 serves both overbanks and the main
// channel, and together with the slope it passes, so a row need only spoil the value it is about.
void Section(pm::Project& p, std::initializer_list<std::pair<double, double>> points, double left, double right)
{
    p.TailwaterSource = pm::TailwaterFromSection;
    p.TwSection.PointCount = 0;
    for (const auto& [x, z] : points) {
        ++p.TwSection.PointCount;
        p.TwSection.Station[p.TwSection.PointCount] = x;
        p.TwSection.Elevation[p.TwSection.PointCount] = z;
    }
    p.TwSection.LeftBank = left;
    p.TwSection.RightBank = right;
    p.TwSection.LeftN = p.TwSection.MainN = p.TwSection.RightN = 0.035;
    p.TwSection.Slope = 0.002;
}

// Each further group is checked as the culvert is, its message led by its number; a rating
// table or an irregular section is checked when it is the source, and the typed tailwater
// is then not.
TEST(ValidateProject, GroupAndTailwaterSourceChecks)
{
    // Equality is treated differently from table to table. Rating discharges must rise, but
    // elevations may stay level, as 101 at both 5 and 9. Section stations may repeat, as 2 with
    // elevations 99 and 98 for a vertical wall, but the whole section must have some width, so two
    // points both at station 1 fail. The row with seven groups sets the count of further groups to
    // 6, which makes seven with the project's own culvert.
    const Case cases[] = {
        {"two groups", [](pm::Project& p) { BoxGroup(p); BoxGroup(p); }, 0, ""},
        {"six groups", [](pm::Project& p) { for (int g = 2; g <= 6; ++g) BoxGroup(p); }, 0, ""},
        {"seven groups", [](pm::Project& p) { p.Xing.MoreGroupCount = 6; }, 1,
         "Number of barrel groups must be in the range 1 to 6"},
        {"group without span", [](pm::Project& p) { BoxGroup(p, [](pm::BarrelGroup& b) { b.CulvertSpan = 0; }); }, 1,
         "Barrel group 2: Culvert span must be greater than 0.0"},
        {"third group uphill", [](pm::Project& p) {
             BoxGroup(p);
             // The valid group added first takes number 2, so the failure must be reported for
             // group 3 and not simply for the first further group. Its outlet ends 0.1 above its
             // inlet.
             BoxGroup(p, [](pm::BarrelGroup& b) { b.DsInvertElev = b.UsInvertElev + 0.1; });
         }, 1, "Barrel group 3: U/S Invert Elev. must be greater than D/S Invert Elev."},
        {"group of 100 barrels", [](pm::Project& p) { BoxGroup(p, [](pm::BarrelGroup& b) { b.BarrelCount = 100; }); }, 1,
         "Barrel group 2: Number of barrels must be in the range 1 to 99"},
        {"group inlet of another shape", [](pm::Project& p) {
             BoxGroup(p, [](pm::BarrelGroup& b) { b.InletCode = "RC-SQ-HW"; });
         }, 1, "Barrel group 2: The inlet type does not suit the culvert shape - choose one in the Method dialog"},
        {"group errors add up", [](pm::Project& p) {
             // The length is checked before the roughness, so the roughness message is the last
             // one although the row sets that field first.
             BoxGroup(p, [](pm::BarrelGroup& b) { b.ManningN = 1; b.CulvertLength = 0; });
         }, 2, "Barrel group 2: Manning coeff. must be in the range 0.005 to 0.20"},
        {"rating", [](pm::Project& p) { Rating(p, {{0, 100}, {5, 101}, {9, 101}}); p.TailwaterElev[1] = -5; }, 0, ""},
        {"rating of one pair", [](pm::Project& p) { Rating(p, {{1, 100}}); }, 1,
         "The tailwater rating table needs 2 to 50 pairs of discharge and elevation"},
        {"rating discharges repeat", [](pm::Project& p) { Rating(p, {{1, 100}, {1, 101}}); }, 1,
         "The discharges of the tailwater rating table must increase from row to row"},
        {"rating falls", [](pm::Project& p) { Rating(p, {{1, 100}, {2, 99.9}}); }, 1,
         "The elevations of the tailwater rating table must not fall as the discharge rises"},
        {"rating below nothing", [](pm::Project& p) { Rating(p, {{-1, 100}, {2, 101}}); }, 1,
         "The discharges of the tailwater rating table must be 0.0 or larger"},
        {"rating kept, not the source", [](pm::Project& p) { Rating(p, {{1, 100}}); p.TailwaterSource = 0; }, 0, ""},
        {"section", [](pm::Project& p) { Section(p, {{0, 101}, {2, 99}, {2, 98}, {5, 101}}, 0, 5); }, 0, ""},
        {"section of one point", [](pm::Project& p) { Section(p, {{0, 101}}, 0, 0); }, 1,
         "The irregular channel needs 2 to 100 station/elevation points"},
        {"section turning back", [](pm::Project& p) { Section(p, {{0, 101}, {3, 99}, {2, 101}}, 0, 2); }, 1,
         "The stations of the irregular channel must not decrease from point to point"},
        {"section without width", [](pm::Project& p) { Section(p, {{1, 101}, {1, 99}}, 1, 1); }, 1,
         "The irregular channel must be wider than 0.0"},
        {"banks crossed", [](pm::Project& p) { Section(p, {{0, 101}, {5, 99}, {10, 101}}, 6, 4); }, 1,
         "The bank stations must lie within the irregular channel, the left one not beyond the right one"},
        {"bank outside", [](pm::Project& p) { Section(p, {{0, 101}, {5, 99}, {10, 101}}, 0, 11); }, 1,
         "The bank stations must lie within the irregular channel, the left one not beyond the right one"},
        {"overbank too rough", [](pm::Project& p) { Section(p, {{0, 101}, {5, 99}}, 0, 5); p.TwSection.RightN = 0.5; }, 1,
         "Manning coeff. of the irregular channel must be in the range 0.005 to 0.40"},
        {"section flat", [](pm::Project& p) { Section(p, {{0, 101}, {5, 99}}, 0, 5); p.TwSection.Slope = 0; }, 1,
         "The slope of the irregular channel must be greater than 0. and less than 1"},
        {"unknown source", [](pm::Project& p) { p.TailwaterSource = 2; }, 1,
         "The tailwater must come from the channel, given values, a rating table or an irregular channel"},
    };
    // Handled as in the tables above: stale count, emptied message, then both compared.
    for (const auto& c : cases) {
        pm::Project p = Valid();
        c.change(p);
        p.InputErrorCount = 99;
        p.InputErrorMessage.clear();
        pm::ValidateProject(p);
        EXPECT_EQ(p.InputErrorCount, c.count) << c.name;
        EXPECT_EQ(p.InputErrorMessage, c.message) << c.name;
    }
}

TEST(ValidateProject, EveryCheckRunsAndTheLastMessageWins)
{
    pm::Project p = Valid();
    p.UsInvertElev = 100;
    p.DsInvertElev = 100.5;
    p.CulvertLength = 0;
    pm::ValidateProject(p);
    // The inverts fail first (100 is below 100.5) and then the length; the second failure replaces
    // the message of the first.
    EXPECT_EQ(p.InputErrorCount, 2);
    EXPECT_EQ(p.InputErrorMessage, "Culvert length must be greater than 0.");

    // Failures from the first check to the last one.
    p = Valid();
    Channel(p, 3);
    p.UsInvertElev = 0;
    p.ManningN = 0;
    p.CulvertRise = 99;
    p.DischargeCount = 5;
    p.Discharge[3] = -2;  // entries 4 and 5 stay 0
    // Has to follow Channel(), which sets this depth to 1. At 0 it repeats the depth of row 1.
    p.ChannelUserDepth[2] = 0;
    pm::ValidateProject(p);
    // One each for the inverts (0 is below 100.2), the roughness and the rise of 99, three for
    // discharges 3 to 5 (-2, 0 and 0), and one for the channel depths. The discharge check counts
    // every bad entry.
    EXPECT_EQ(p.InputErrorCount, 7);
    EXPECT_EQ(p.InputErrorMessage, "The depths in user defined channel data must increase from row to row");
}

TEST(ValidateProject, EqualSpanAndRiseSetsTheTopRadius)
{
    pm::Project p = Valid();
    Ellipse(p, 1.8, 1.8, 1.0);
    pm::ValidateProject(p);
    // The validator writes to the project here: the radius of 1.0 becomes half the span, 1.8 / 2.
    // Halving is exact in binary, so the comparison needs no tolerance.
    EXPECT_EQ(p.TopRadius, 0.9);
    // Now a circle: the top radius is no longer changed and still refused.
    pm::ValidateProject(p);
    // Still one error and not two, as the count starts afresh on each call.
    EXPECT_EQ(p.InputErrorCount, 1);
    EXPECT_EQ(p.InputErrorMessage, "Invalid Top Radius - Use Round Shape Option");
    EXPECT_EQ(p.TopRadius, 0.9);

    // Other checks leave the data alone.
    p = Valid();
    // Refused as well, since 0.9 is not above half of 2.0, but span and rise differ, so the radius
    // must stay as entered.
    Ellipse(p, 1.5, 2.0, 0.9);
    pm::ValidateProject(p);
    EXPECT_EQ(p.TopRadius, 0.9);
}

}  // namespace

// The one limit with a unit is named in the units of the entry; the check stays on the
// stored metres, and the messages without a unit read the same in either system.
TEST(ValidateProject, NamesTheRiseLimitInTheUnitsOfTheEntry)
{
    // The limit is 50 m shown as a US length, 50 / 0.3048 rounded to 164.04.
    const std::string feet = "Culvert rise should be entered in feet!\rThe maximum rise currently allowed is 164.04 ft.";
    struct Case { double riseFeet; int count; };
    // The entries lie on either side of the limit: 164.04 ft is 49.999392 m and passes, 164.05 ft
    // is 50.00244 m and fails. So the number named in the message can itself be entered.
    for (const Case c : {Case{164.04, 0}, Case{164.05, 1}, Case{200, 1}}) {
        pm::Project p = Valid();
        p.CulvertRise = pm::ToSi(c.riseFeet, pm::Dim::Length, pm::UsUnits);
        pm::ValidateProject(p, pm::UsUnits);
        EXPECT_EQ(p.InputErrorCount, c.count) << c.riseFeet;
        if (c.count) EXPECT_EQ(p.InputErrorMessage, feet) << c.riseFeet;
        // The same project checked again without a unit system gives the text in metres and the
        // same count, so the units change the wording and not the decision.
        pm::ValidateProject(p);
        EXPECT_EQ(p.InputErrorCount, c.count) << c.riseFeet;
        if (c.count) EXPECT_EQ(p.InputErrorMessage, Metres) << c.riseFeet;
    }

    pm::Project p = Valid();
    p.CulvertLength = 0;
    p.ManningN = 0.3;
    Channel(p, 2);
    p.ChannelSideSlope = -1;
    // Copied before either call, so both runs start from the same data. The three errors are the
    // length, the roughness of 0.3 and the side slope; the last one names no unit, and its message
    // must be the same in both.
    pm::Project us = p;
    pm::ValidateProject(p);
    pm::ValidateProject(us, pm::UsUnits);
    EXPECT_EQ(us.InputErrorCount, 3);
    EXPECT_EQ(us.InputErrorMessage, p.InputErrorMessage);
}
