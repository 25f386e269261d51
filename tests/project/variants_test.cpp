// Variants of a project: what each holds and what they share, the commands on them, and
// their lines in the project-data block.
#include <gtest/gtest.h>

#include <string>

#include "project_file.h"
#include "variants.h"

namespace {

// The existing crossing: one 1.2 m pipe under a road, two design floods, tailwater given.
pm::Project Existing()
{
    pm::Project p;
    p.ProjectDescription = "Mill Creek crossing";
    p.UsInvertElev = 101.5;
    p.DsInvertElev = 100.2;
    p.CulvertLength = 30;
    p.ManningN = 0.024;
    p.EntranceLossCoeff = 0.9;
    p.ExitLossCoeff = 1;
    p.CulvertRise = 1.2;
    p.TailwaterMethod = 2;
    p.DischargeCount = 2;
    p.Discharge[1] = 1;
    p.Discharge[2] = 2.5;
    p.TailwaterElev[1] = 100.9;
    p.TailwaterElev[2] = 101.35;
    p.Xing.RoadKind = 1;
    p.Xing.CrestElev = 104;
    p.Xing.CrestLength = 40;
    p.Xing.FloodCount = 2;
    p.Xing.FloodName[1] = "10-yr";
    p.Xing.FloodDischarge[1] = 3;
    p.Xing.FloodName[2] = "100-yr";
    p.Xing.FloodDischarge[2] = 6;
    return p;
}

// Existing, then "Proposed": a 2.4 x 1.5 m box, two barrels, the refined method and an
// allowable headwater.
pm::Project TwoVariants()
{
    pm::Project p = Existing();
    pm::AddVariant(p, "Proposed");
    pm::RenameVariant(p, 1, "Existing");
    p.ShapeCode = 4;
    p.ShapeName = "Box";
    p.CulvertRise = 1.5;
    p.CulvertSpan = 2.4;
    p.ManningN = 0.013;
    p.EntranceLossCoeff = 0.5;
    p.Method = pm::CalcMethod::Refined;
    p.Xing.BarrelCount = 2;
    p.Xing.CriterionGiven[1] = 1;
    p.Xing.CriterionValue[1] = 103.5;
    return p;
}

const std::string Plain =
    "\"Mill Creek crossing\",1\r\n"
    "101.5,100.2,30,0.024,0.9,1\r\n"
    "1.2\r\n"
    "2,2\r\n"
    "1,100.9\r\n"
    "2.5,101.35\r\n";

const std::string TwoVariantsBlock =
    "\"Pontemark project data\",3\r\n"
    "\"road\",\"constant\"\r\n"
    "\"crest\",104,40\r\n"
    "\"design floods\",2,\"10-yr\",3,\"100-yr\",6\r\n"
    "\"first variant\",\"Existing\"\r\n"
    "\"variant\",\"Proposed\"\r\n"
    "\"culvert\",4,101.5,100.2,30,0.013,0.5,1,1.5,2.4\r\n"
    "\"method\",\"refined\"\r\n"
    "\"barrels\",2\r\n"
    "\"road\",\"constant\"\r\n"
    "\"crest\",104,40\r\n"
    "\"allowable headwater\",103.5\r\n"
    "\"end\"\r\n";

}  // namespace

// New Variant copies the current one and becomes current; selecting another brings its
// data back; the shared data stay one for all.
TEST(Variants, HoldTheirOwnDesignAndShareTheSite)
{
    pm::Project p = TwoVariants();
    ASSERT_EQ(pm::VariantCount(p), 2);
    EXPECT_TRUE(pm::HasVariants(p));
    EXPECT_EQ(p.CurrentVariant, 2);
    EXPECT_EQ(pm::VariantName(p, 1), "Existing");
    EXPECT_EQ(pm::VariantName(p, 2), "Proposed");
    // the copy started from the existing culvert: what was not changed is the same
    EXPECT_EQ(p.UsInvertElev, 101.5);
    EXPECT_EQ(p.Xing.CrestElev, 104);

    // shared: changed on the second variant, seen on the first
    p.Discharge[2] = 2.75;
    p.ProjectDescription = "Mill Creek crossing, 2 designs";
    p.Xing.FloodDischarge[2] = 6.5;
    p.Xing.FloodCount = 2;
    pm::SelectVariant(p, 1);
    EXPECT_EQ(p.CurrentVariant, 1);
    EXPECT_EQ(p.ShapeCode, 1);
    EXPECT_EQ(p.ManningN, 0.024);
    EXPECT_EQ(p.Method, pm::CalcMethod::Specified);
    EXPECT_EQ(p.Xing.BarrelCount, 1);
    EXPECT_EQ(p.Xing.CriterionGiven[1], 0);
    EXPECT_EQ(p.Discharge[2], 2.75);
    EXPECT_EQ(p.ProjectDescription, "Mill Creek crossing, 2 designs");
    EXPECT_EQ(p.Xing.FloodDischarge[2], 6.5);

    // a variant as a project of its own, whichever is current
    for (int current : {1, 2}) {
        pm::SelectVariant(p, current);
        const pm::Project second = pm::VariantProject(p, 2);
        EXPECT_TRUE(second.Variants.empty());
        EXPECT_EQ(second.ShapeCode, 4);
        EXPECT_EQ(second.Xing.BarrelCount, 2);
        EXPECT_EQ(second.Xing.FloodCount, 2);
        EXPECT_EQ(second.Xing.FloodDischarge[2], 6.5);
        EXPECT_EQ(second.Discharge[2], 2.75);
        const pm::Project first = pm::VariantProject(p, 1);
        EXPECT_EQ(first.ShapeCode, 1);
        EXPECT_EQ(first.Xing.BarrelCount, 1);
        EXPECT_EQ(first.Xing.FloodDischarge[2], 6.5);
    }
}

TEST(Variants, RemovingKeepsTheCurrentOneAndOneLeftIsAPlainProject)
{
    // which variant is current after the removal: its place now and before
    struct Case { int current, removed, currentAfter, was; const char* namesAfter; };
    const Case cases[] = {
        {2, 1, 1, 2, "B,C"},  // the current one moves up
        {2, 2, 2, 3, "A,C"},  // the one after takes a current one's place
        {3, 3, 2, 2, "A,B"},  // the last one: the one before
        {1, 3, 1, 1, "A,B"},
    };
    for (const Case& c : cases) {
        pm::Project p = Existing();
        pm::AddVariant(p, "B");
        pm::AddVariant(p, "C");
        pm::RenameVariant(p, 1, "A");
        for (int k = 1; k <= 3; ++k) {
            pm::SelectVariant(p, k);
            p.CulvertLength = 10 * k;  // each variant's length tells it
        }
        pm::SelectVariant(p, c.current);
        pm::RemoveVariant(p, c.removed);
        std::string names;
        for (int k = 1; k <= pm::VariantCount(p); ++k) names += (k > 1 ? "," : "") + pm::VariantName(p, k);
        EXPECT_EQ(names, c.namesAfter) << c.current << ' ' << c.removed;
        EXPECT_EQ(p.CurrentVariant, c.currentAfter) << c.current << ' ' << c.removed;
        EXPECT_EQ(p.CulvertLength, 10 * c.was) << c.current << ' ' << c.removed;
        for (int k = 1; k <= 2; ++k)
            EXPECT_EQ(pm::VariantProject(p, k).CulvertLength, 10 * (k >= c.removed ? k + 1 : k));
    }

    pm::Project p = TwoVariants();
    pm::RemoveVariant(p, 1);
    EXPECT_TRUE(p.Variants.empty());
    EXPECT_EQ(p.CurrentVariant, 1);
    EXPECT_EQ(p.ShapeCode, 4);
    EXPECT_EQ(pm::VariantName(p, 1), "Variant 1");
    EXPECT_EQ(pm::ProjectFileText(p).find("variant"), std::string::npos);
}

TEST(Variants, NamesAreShortPlainAndUnique)
{
    pm::Project p = TwoVariants();
    struct Case { std::string name; int k; const char* problem; };
    const Case cases[] = {
        {"Culvert replaced, 3 x 1.8 m box (2027)", 0, ""},
        {"Proposed", 2, ""},  // its own name
        {"", 0, "needs a name"},
        {std::string(40, 'x'), 0, ""},
        {std::string(41, 'x'), 0, "at most 40 characters"},
        {"Vorschl\xc3\xa4g", 0, "plain ASCII"},
        {"tab\there", 0, "plain ASCII"},
        {" Proposed 2", 0, "blank"},
        {"Proposed 2 ", 0, "blank"},
        {"proposed", 0, "Another variant is named 'Proposed'"},
        {"Existing", 2, "Another variant is named 'Existing'"},
    };
    for (const Case& c : cases) {
        const std::string problem = pm::VariantNameProblem(p, c.name, c.k);
        if (*c.problem == 0) EXPECT_EQ(problem, "") << c.name;
        else EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
    EXPECT_EQ(pm::FindVariant(p, "PROPOSED"), 2);
    EXPECT_EQ(pm::FindVariant(p, "Existing"), 1);
    EXPECT_EQ(pm::FindVariant(p, "Exist"), 0);
    EXPECT_EQ(pm::NextVariantName(p), "Variant 3");
    pm::RenameVariant(p, 1, "Variant 3");
    EXPECT_EQ(pm::NextVariantName(p), "Variant 4");
    EXPECT_EQ(pm::NextVariantName(Existing()), "Variant 2");
    pm::Project one = Existing();
    pm::AddVariant(one, pm::NextVariantName(one));
    EXPECT_EQ(pm::VariantName(one, 1), "Variant 1");
    EXPECT_EQ(pm::VariantName(one, 2), "Variant 2");
}

// The file keeps the first variant in its plain lines, so that a reader of the plain format
// opens the first variant; the others follow in the block, whichever is current.
TEST(Variants, StandInTheBlockAfterTheProjectsOwnData)
{
    pm::Project p = TwoVariants();
    const std::string text = pm::ProjectFileText(p);
    EXPECT_EQ(text, Plain + TwoVariantsBlock);
    pm::SelectVariant(p, 1);
    EXPECT_EQ(pm::ProjectFileText(p), text);

    pm::Project back;
    ASSERT_EQ(pm::ParseProjectFileText(back, text), pm::FileRead::Ok) << back.InputErrorMessage;
    EXPECT_EQ(back.CurrentVariant, 1);
    EXPECT_EQ(pm::ProjectFileText(back), text);
    for (int k = 1; k <= 2; ++k) {
        pm::Project want = pm::VariantProject(p, k), got = pm::VariantProject(back, k);
        got.ShapeName = want.ShapeName;
        EXPECT_EQ(pm::ProjectFileText(got), pm::ProjectFileText(want)) << k;
        EXPECT_EQ(pm::VariantName(back, k), pm::VariantName(p, k));
    }
    EXPECT_EQ(back.Variants[1].ShapeName, "Box");

    // the plain lines alone are the first variant
    pm::Project plain;
    ASSERT_EQ(pm::ParseProjectFileText(plain, text.substr(0, Plain.size())), pm::FileRead::Ok);
    pm::Project first = pm::VariantProject(p, 1);
    first.Method = plain.Method;
    first.Xing = plain.Xing;
    EXPECT_EQ(pm::ProjectFileText(plain), pm::ProjectFileText(first).substr(0, Plain.size()));
}

// A variant's crossing design carries its own barrel groups; the tailwater source is site
// data that every variant shares. Such a block has the version of the variants.
TEST(Variants, CarryTheirOwnBarrelGroupsAndShareTheTailwaterSource)
{
    pm::Project p = TwoVariants();  // the proposed variant shown
    pm::BarrelGroup box;
    box.ShapeCode = 4;
    box.CulvertRise = 1.2;
    box.CulvertSpan = 2.4;
    box.UsInvertElev = 102.3;
    box.DsInvertElev = 101.1;
    box.CulvertLength = 32;
    box.ManningN = 0.013;
    box.EntranceLossCoeff = 0.5;
    box.ExitLossCoeff = 1;
    p.Xing.MoreGroupCount = 1;
    p.Xing.MoreGroup[1] = box;
    p.TailwaterSource = pm::TailwaterFromRating;
    p.TwRating.PairCount = 2;
    p.TwRating.Elevation[1] = 100.2;
    p.TwRating.Discharge[2] = 10;
    p.TwRating.Elevation[2] = 102;
    const std::string text = pm::ProjectFileText(p);
    EXPECT_EQ(text.rfind(Plain + "\"Pontemark project data\",3\r\n", 0), 0u) << text;
    const std::size_t group = text.find("\"barrel group 2\",1,\"box\",1.2,2.4,");
    const std::size_t source = text.find("\"tailwater source\",\"rating\"\r\n");
    ASSERT_NE(group, std::string::npos) << text;
    ASSERT_NE(source, std::string::npos) << text;
    EXPECT_GT(group, text.find("\"variant\",\"Proposed\"\r\n"));  // the proposed design's alone
    EXPECT_EQ(text.find("\"barrel group", group + 1), std::string::npos);
    EXPECT_LT(source, text.find("\"first variant\""));  // the site's

    pm::Project back;
    ASSERT_EQ(pm::ParseProjectFileText(back, text), pm::FileRead::Ok) << back.InputErrorMessage;
    EXPECT_EQ(pm::ProjectFileText(back), text);
    const pm::Project existing = pm::VariantProject(back, 1), proposed = pm::VariantProject(back, 2);
    EXPECT_EQ(existing.Xing.MoreGroupCount, 0);
    EXPECT_EQ(proposed.Xing.MoreGroupCount, 1);
    EXPECT_EQ(proposed.Xing.MoreGroup[1], box);
    for (const pm::Project* v : {&existing, &proposed}) {
        EXPECT_EQ(v->TailwaterSource, pm::TailwaterFromRating);
        EXPECT_EQ(v->TwRating, p.TwRating);
    }
    // the group goes with its variant when another is shown, the source stays
    pm::SelectVariant(back, 2);
    EXPECT_EQ(back.Xing.MoreGroup[1], box);
    pm::SelectVariant(back, 1);
    EXPECT_EQ(back.Xing.MoreGroupCount, 0);
    EXPECT_EQ(back.TailwaterSource, pm::TailwaterFromRating);
}

// Every section a variant's culvert line can hold reads back as written.
TEST(Variants, KeepEveryShapeOfCulvert)
{
    struct Case { int shape; const char* line; };
    const Case cases[] = {
        {1, "\"culvert\",1,99,98.5,25,0.015,0.7,1,0.9\r\n"},
        {2, "\"culvert\",2,99,98.5,25,0.015,0.7,1,0.9,1.4,0.8\r\n"},
        {3, "\"culvert\",3,99,98.5,25,0.015,0.7,1,0.9,1.4\r\n"},
        {4, "\"culvert\",4,99,98.5,25,0.015,0.7,1,0.9,1.4\r\n"},
        {5, "\"culvert\",5,99,98.5,25,0.015,0.7,1,3,0,0.5,0.5,1.5,1.25,1\r\n"},
    };
    for (const Case& c : cases) {
        pm::Project p = Existing();
        pm::AddVariant(p, "Other");
        p.ShapeCode = c.shape;
        p.UsInvertElev = 99;
        p.DsInvertElev = 98.5;
        p.CulvertLength = 25;
        p.ManningN = 0.015;
        p.EntranceLossCoeff = 0.7;
        p.CulvertRise = 0.9;
        p.CulvertSpan = 1.4;
        p.TopRadius = 0.8;
        p.UserPairCount = 3;
        const double depth[] = {0, 0.5, 1.25}, width[] = {0.5, 1.5, 1};
        for (int i = 1; i <= 3; ++i) p.UserDepth[i] = depth[i - 1], p.UserTopWidth[i] = width[i - 1];
        if (c.shape == 5) p.CulvertRise = 1.25;
        const std::string text = pm::ProjectFileText(p);
        EXPECT_NE(text.find("\"variant\",\"Other\"\r\n" + std::string(c.line)), std::string::npos) << text;
        pm::Project back;
        ASSERT_EQ(pm::ParseProjectFileText(back, text), pm::FileRead::Ok) << back.InputErrorMessage;
        EXPECT_EQ(pm::ProjectFileText(back), text) << c.shape;
        const pm::Project other = pm::VariantProject(back, 2);
        EXPECT_EQ(other.ShapeCode, c.shape);
        EXPECT_EQ(other.ShapeName, pm::ShapeNameOf(c.shape));
        EXPECT_EQ(other.CulvertRise, c.shape == 5 ? 1.25 : 0.9) << c.shape;
        EXPECT_EQ(other.EntranceLossCoeff, 0.7);
    }
}

// A malformed variant line fails the block as any block line does: a message naming the
// line, the plain data kept, no variant.
TEST(Variants, MalformedVariantLinesNameTheirLine)
{
    const std::string head3 = "\"Pontemark project data\",3\r\n", end = "\"end\"\r\n";
    const std::string first = "\"first variant\",\"A\"\r\n", second = "\"variant\",\"B\"\r\n";
    const std::string culvert = "\"culvert\",1,99,98.5,25,0.015,0.7,1,0.9\r\n";
    // the plain lines are lines 1 to 6, the block's header line 7
    struct Case { const char* name; std::string block; int line; const char* what; };
    const Case cases[] = {
        {"variants in a version-2 block", "\"Pontemark project data\",2\r\n" + first + second + culvert + end, 8,
         "\"first variant\" needs a block of version 3"},
        {"a variant's barrel group missing", head3 + first + second + culvert + "\"barrel groups\",1\r\n" + end, 11,
         "the line \"barrel group 2\" is missing"},
        {"... before the next variant", head3 + first + second + culvert + "\"barrel groups\",1\r\n" +
                                            "\"variant\",\"C\"\r\n" + culvert + end, 11, "is missing"},
        {"the project's barrel group missing", head3 + "\"barrel groups\",1\r\n" + first + second + culvert + end, 8,
         "the line \"barrel group 2\" is missing"},
        {"the tailwater source among the variants",
         head3 + first + second + culvert + "\"tailwater source\",\"rating\"\r\n" + end, 11,
         "\"tailwater source\" belongs to the project's data"},
        {"a variant before the first", head3 + second + culvert + end, 8, "before the \"first variant\" line"},
        {"the first variant twice", head3 + first + "\"first variant\",\"C\"\r\n" + end, 9, "comes twice"},
        {"the first variant alone", head3 + first + end, 8, "no \"variant\" line follows"},
        {"a variant without its culvert", head3 + first + second + "\"barrels\",2\r\n" + end, 9,
         "the variant \"B\" has no \"culvert\" line"},
        {"... before the next variant", head3 + first + second + "\"variant\",\"C\"\r\n" + culvert + end, 9,
         "has no \"culvert\" line"},
        {"a name twice", head3 + first + "\"variant\",\"a\"\r\n" + culvert + end, 9, "Another variant is named 'A'"},
        {"an empty name", head3 + "\"first variant\",\"\"\r\n" + end, 8, "needs a name"},
        {"no name", head3 + "\"first variant\"\r\n" + end, 8, "takes one field"},
        {"a shared datum among the variants", head3 + first + second + culvert + "\"design floods\",1,\"Q\",3\r\n" + end,
         11, "\"design floods\" belongs to the project's data"},
        {"the project's data after the first variant", head3 + first + "\"method\",\"refined\"\r\n" + end, 9,
         "belongs to the project's data"},
        {"display units among the variants", head3 + first + second + culvert + "\"display units\",\"us\"\r\n" + end,
         11, "belongs to the project's data"},
        {"an unknown key in a variant", head3 + first + second + culvert + "\"colour\",\"red\"\r\n" + end, 11,
         "unknown key \"colour\""},
        {"a culvert in the project's data", head3 + culvert + end, 8, "unknown key \"culvert\""},
        {"a culvert of no shape", head3 + first + second + "\"culvert\",6,99,98.5,25,0.015,0.7,1,0.9\r\n" + end, 10,
         "bad value \"6\" of \"culvert\""},
        {"a culvert short of a field", head3 + first + second + "\"culvert\",1,99,98.5,25,0.015,0.7,1\r\n" + end, 10,
         "\"culvert\" lacks a field"},
        {"a culvert table too long", head3 + first + second + "\"culvert\",5,99,98.5,25,0.015,0.7,1,21\r\n" + end, 10,
         "bad value \"21\""},
        {"a key twice in a variant", head3 + first + second + culvert + "\"barrels\",2\r\n\"barrels\",3\r\n" + end, 12,
         "comes twice"},
    };
    for (const Case& c : cases) {
        pm::Project p;
        EXPECT_EQ(pm::ParseProjectFileText(p, Plain + c.block), pm::FileRead::BlockFailed) << c.name;
        const std::string& m = p.InputErrorMessage;
        EXPECT_NE(m.find("in line " + std::to_string(c.line) + " of"), std::string::npos) << c.name << ": " << m;
        EXPECT_NE(m.find(c.what), std::string::npos) << c.name << ": " << m;
        EXPECT_TRUE(p.Variants.empty()) << c.name;
        EXPECT_EQ(p.CulvertRise, 1.2) << c.name;
    }

    // more than MaxVariants
    std::string many = head3 + first;
    for (int k = 2; k <= pm::MaxVariants + 1; ++k) many += "\"variant\",\"V" + std::to_string(k) + "\"\r\n" + culvert;
    pm::Project p;
    EXPECT_EQ(pm::ParseProjectFileText(p, Plain + many + end), pm::FileRead::BlockFailed);
    EXPECT_NE(p.InputErrorMessage.find("more than 10 variants"), std::string::npos) << p.InputErrorMessage;

    // the keys inside a variant may come in any order; a later program's display data are skipped
    pm::Project q;
    const std::string any = head3 + first + second + "\"barrels\",2\r\n\"display colour\",\"red\"\r\n" + culvert + end;
    ASSERT_EQ(pm::ParseProjectFileText(q, Plain + any), pm::FileRead::Ok) << q.InputErrorMessage;
    EXPECT_EQ(pm::VariantProject(q, 2).Xing.BarrelCount, 2);
    EXPECT_EQ(pm::VariantProject(q, 2).CulvertRise, 0.9);
}
