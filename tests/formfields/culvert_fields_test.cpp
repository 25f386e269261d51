#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "culvert_fields.h"

namespace {

using pm::CulvertFields;
using pm::Project;

// Every entry typed, for a round culvert; differs from the stored values below.
CulvertFields Typed()
{
    CulvertFields f;
    f.TextDesc = "Mill Creek";
    f.Textusel = "101.5";
    f.Textdsel = "100.2";
    f.Textlength = "30";
    f.Textroughness = " .013";
    f.Textentloss = "0.5";
    f.Textexloss = "1";
    f.TextRise = "1.2";
    f.TextSpan = "2.4";
    f.TextTop = "0.9";
    f.SelectedShape = 0;
    return f;
}

// A project whose every value shows whether it was overwritten.
Project Stored()
{
    Project p;
    p.UsInvertElev = p.DsInvertElev = p.CulvertLength = 7;
    p.ManningN = p.EntranceLossCoeff = p.ExitLossCoeff = 7;
    p.CulvertRise = p.CulvertSpan = p.TopRadius = 7;
    p.ShapeCode = 4;
    p.ShapeName = "Box";
    return p;
}

// The converted entries in reading order, with the message of each.
struct Slot {
    std::string CulvertFields::*text;
    double Project::*value;
    double typed;
    const char* message;
    const char* field;  // name of the text box
};
const std::vector<Slot> kCommonSlots = {
    {&CulvertFields::Textusel, &Project::UsInvertElev, 101.5, "Entry for U/S Invert El is not a number", "Textusel"},
    {&CulvertFields::Textdsel, &Project::DsInvertElev, 100.2, "Entry for D/S Invert El is not a number", "Textdsel"},
    {&CulvertFields::Textlength, &Project::CulvertLength, 30, "Entry for Culvert Length is not a number", "Textlength"},
    {&CulvertFields::Textroughness, &Project::ManningN, 0.013, "Entry for Roughness Coefficient is not a number", "Textroughness"},
    {&CulvertFields::Textentloss, &Project::EntranceLossCoeff, 0.5,
     "Entry for Entrance Loss Coefficient is not a number", "Textentloss"},
    {&CulvertFields::Textexloss, &Project::ExitLossCoeff, 1, "Entry for Exit Loss Coefficient is not a number", "Textexloss"},
};
const Slot kRise{&CulvertFields::TextRise, &Project::CulvertRise, 1.2, "Entry for Culvert Height is not a number", "TextRise"};
const Slot kSpan{&CulvertFields::TextSpan, &Project::CulvertSpan, 2.4, "Entry for Culvert Width is not a number", "TextSpan"};
const Slot kTop{&CulvertFields::TextTop, &Project::TopRadius, 0.9, "Entry for Top Radius is not a number", "TextTop"};

std::vector<Slot> SlotsOf(int shape)
{
    std::vector<Slot> s = kCommonSlots;
    if (shape <= 4) s.push_back(kRise);
    if (shape >= 2 && shape <= 4) s.push_back(kSpan);
    if (shape == 2) s.push_back(kTop);
    return s;
}

TEST(ParseCulvertForm, EveryEntryOfEveryShapeStoresTheTypedValue)
{
    for (int shape = 1; shape <= 5; ++shape) {
        SCOPED_TRACE(shape);
        CulvertFields f = Typed();
        f.SelectedShape = shape - 1;
        Project p = Stored();
        EXPECT_FALSE(pm::ParseCulvertForm(f, p).failed());
        EXPECT_EQ(p.InputErrorCount, 0);
        EXPECT_EQ(p.InputErrorMessage, "");
        EXPECT_EQ(p.ProjectDescription, "Mill Creek");
        EXPECT_EQ(p.ShapeCode, shape);
        EXPECT_EQ(p.ShapeName, pm::ShapeNameOf(shape));
        std::vector<Slot> used = SlotsOf(shape);
        for (const Slot& s : {kRise, kSpan, kTop}) {
            bool isUsed = false;
            for (const Slot& u : used) isUsed = isUsed || u.value == s.value;
            EXPECT_EQ(p.*s.value, isUsed ? s.typed : 7) << s.message;
        }
    }
}

// A failing entry leaves itself and every later entry as stored; earlier ones are new.
TEST(ParseCulvertForm, StopsAtTheFirstFailureAndKeepsWhatCameBefore)
{
    for (int shape = 1; shape <= 4; ++shape) {
        std::vector<Slot> slots = SlotsOf(shape);
        for (std::size_t k = 0; k < slots.size(); ++k) {
            for (const char* bad : {"", "abc", "1.2.3"}) {
                SCOPED_TRACE(std::string(slots[k].message) + " shape " + std::to_string(shape) + " text '" +
                             bad + "'");
                CulvertFields f = Typed();
                f.SelectedShape = shape - 1;
                f.*slots[k].text = bad;
                Project p = Stored();
                p.InputErrorMessage = "old";
                const pm::FailedEntry failed = pm::ParseCulvertForm(f, p);
                EXPECT_EQ(p.InputErrorCount, 1);
                EXPECT_EQ(p.InputErrorMessage, slots[k].message);
                EXPECT_EQ(failed.Field, slots[k].field);
                EXPECT_EQ(failed.Text, bad);
                for (std::size_t j = 0; j < slots.size(); ++j)
                    EXPECT_EQ(p.*slots[j].value, j < k ? slots[j].typed : 7) << slots[j].message;
                // The shape is read after the exit loss.
                EXPECT_EQ(p.ShapeCode, k < kCommonSlots.size() ? 4 : shape);
                EXPECT_EQ(p.ProjectDescription, "Mill Creek");
            }
        }
    }
}

// Save reads the form as the calculation does, except that an empty entry stores 0: an
// unfinished project is saved, and only a text that is not a number stops it.
TEST(ParseCulvertFormToSave, EmptyEntriesStoreZeroOtherTextsStopIt)
{
    for (int shape = 1; shape <= 4; ++shape) {
        const std::vector<Slot> slots = SlotsOf(shape);
        for (std::size_t k = 0; k < slots.size(); ++k) {
            SCOPED_TRACE(std::string(slots[k].message) + " shape " + std::to_string(shape));
            CulvertFields f = Typed();
            f.SelectedShape = shape - 1;
            f.*slots[k].text = " ";
            Project p = Stored();
            EXPECT_FALSE(pm::ParseCulvertFormToSave(f, p).failed());
            EXPECT_EQ(p.InputErrorCount, 0);
            for (std::size_t j = 0; j < slots.size(); ++j)
                EXPECT_EQ(p.*slots[j].value, j == k ? 0 : slots[j].typed) << slots[j].message;
            EXPECT_EQ(pm::FillCulvertForm(p).*slots[k].text, "");  // it shows empty again

            f.*slots[k].text = "abc";
            p = Stored();
            const pm::FailedEntry failed = pm::ParseCulvertFormToSave(f, p);
            EXPECT_EQ(failed.Field, slots[k].field);
            EXPECT_EQ(p.InputErrorCount, 1);
            EXPECT_EQ(p.InputErrorMessage, slots[k].message);
        }
    }
    // a form with nothing but a description
    CulvertFields f;
    f.TextDesc = "Culvert under the new access road";
    f.SelectedShape = 3;
    Project p;
    EXPECT_FALSE(pm::ParseCulvertFormToSave(f, p).failed());
    EXPECT_EQ(p.ShapeCode, 4);
    EXPECT_EQ(pm::FillCulvertForm(p), (CulvertFields{f.TextDesc, "", "", "", "", "", "", "", "", "", 3, ""}));
}

TEST(ParseCulvertForm, UserDefinedShapeIgnoresTheDimensionFields)
{
    CulvertFields f = Typed();
    f.SelectedShape = 4;
    f.TextRise = f.TextSpan = f.TextTop = "x";
    Project p = Stored();
    pm::ParseCulvertForm(f, p);
    EXPECT_EQ(p.InputErrorCount, 0);
    EXPECT_EQ(p.ShapeName, "User Defined");
    EXPECT_EQ(p.CulvertRise, 7);
}

TEST(ParseCulvertForm, NoSelectedOptionKeepsTheStoredShape)
{
    CulvertFields f = Typed();
    f.SelectedShape = -1;
    Project p = Stored();  // a box: rise and span are read
    pm::ParseCulvertForm(f, p);
    EXPECT_EQ(p.InputErrorCount, 0);
    EXPECT_EQ(p.ShapeCode, 4);
    EXPECT_EQ(p.CulvertSpan, 2.4);
    EXPECT_EQ(p.TopRadius, 7);
}

TEST(FillCulvertForm, ZeroShowsEmptyAndOtherValuesReadBack)
{
    Project p;
    p.ProjectDescription = "Site 4";
    p.UsInvertElev = 101.5;
    p.DsInvertElev = 0;
    p.CulvertLength = 30;
    p.ManningN = 0.013;
    p.EntranceLossCoeff = 0.5;
    p.ExitLossCoeff = 0;
    p.CulvertRise = 1.8;
    p.CulvertSpan = 2.6;
    p.TopRadius = 1.3;
    p.ShapeCode = 2;
    CulvertFields f = pm::FillCulvertForm(p);
    EXPECT_EQ(f.TextDesc, "Site 4");
    EXPECT_EQ(f.Textusel, " 101.5");
    EXPECT_EQ(f.Textdsel, "");
    EXPECT_EQ(f.Textroughness, " .013");
    EXPECT_EQ(f.Textexloss, "");
    EXPECT_EQ(f.TextTop, " 1.3");
    EXPECT_EQ(f.SelectedShape, 1);
    EXPECT_EQ(f.labculslope, "");  // one of its inputs is an empty field

    // What the form shows reads back to the stored values, except the empty exit loss.
    Project q = p;
    f.Textdsel = "100.2";
    pm::ParseCulvertForm(f, q);
    EXPECT_EQ(q.InputErrorMessage, "Entry for Exit Loss Coefficient is not a number");
    EXPECT_EQ(q.ManningN, 0.013);
    f.Textexloss = "1";
    pm::ParseCulvertForm(f, q);
    EXPECT_EQ(q.InputErrorCount, 0);
    EXPECT_EQ(q.TopRadius, 1.3);
    EXPECT_EQ(q.ShapeName, "Ellipse");
}

TEST(FillCulvertForm, ShowsTheSlopeOfTheStoredValues)
{
    Project p;
    p.UsInvertElev = 101.5;
    p.DsInvertElev = 100.2;
    p.CulvertLength = 30;
    EXPECT_EQ(pm::FillCulvertForm(p).labculslope, "0.04333");
}

TEST(UpdateCulvertSlope, TextsGiveTheSlopeEmptyOrNoChange)
{
    struct Case {
        const char* us;
        const char* ds;
        const char* length;
        std::optional<std::string> shown;
    };
    const Case cases[] = {
        {"101.5", "100.2", "30", "0.04333"},
        {" 101.5 ", "100.2", "3E1", "0.04333"},
        {"100", "100.5", "20", "-0.02500"},
        {"101.5", "0", "30", ""},
        {"101.5", "100.2", "0", ""},
        {"1E300", "-1E300", "1E-300", ""},
        {"101.5", "100.2", "3a", std::nullopt},
        {"", "100.2", "30", std::nullopt},
        {"101.5", "-", "30", std::nullopt},
    };
    for (const Case& c : cases) {
        CulvertFields f;
        f.Textusel = c.us;
        f.Textdsel = c.ds;
        f.Textlength = c.length;
        EXPECT_EQ(pm::UpdateCulvertSlope(f), c.shown) << c.us << " " << c.ds << " " << c.length;
    }
}

TEST(ShowShapeFields, RowsShownByShape)
{
    struct Case {
        int code;
        bool rise, span, top, other;
    };
    const Case cases[] = {
        {1, true, false, false, false}, {2, true, true, true, false},  {3, true, true, false, false},
        {4, true, true, false, false},  {5, false, false, false, true},
    };
    for (const Case& c : cases) {
        pm::ShapeRows r = pm::ShowShapeFields(c.code);
        EXPECT_EQ(r.Rise, c.rise) << c.code;
        EXPECT_EQ(r.Span, c.span) << c.code;
        EXPECT_EQ(r.Top, c.top) << c.code;
        EXPECT_EQ(r.Other, c.other) << c.code;
    }
}

TEST(BuildXsTableFromForm, FailuresByStepKeepWhatWasConverted)
{
    struct Case {
        const char* name;
        int selected;
        const char* rise;
        const char* span;
        const char* top;
        const char* message;
        double storedRise, storedSpan;
    };
    const Case cases[] = {
        {"no option selected", -1, "1.2", "2.4", "0.9", "Error selecting shape", 7, 7},
        {"round height", 0, "h", "2.4", "0.9", "Entry for Culvert Height is not a number", 7, 7},
        {"arch width", 2, "1.2", "w", "0.9", "Entry for Culvert Width is not a number", 1.2, 7},
        {"ellipse top radius", 1, "1.2", "2.4", "", "Entry for Top Radius is not a number", 1.2, 2.4},
        // Top radius of half the span on a narrower barrel: no side radius exists.
        {"ellipse without a side radius", 1, "1.5", "2", "1", "Error during calculation", 1.5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CulvertFields f = Typed();
        f.Textusel = "x";  // the invert and length entries are not read here
        f.SelectedShape = c.selected;
        f.TextRise = c.rise;
        f.TextSpan = c.span;
        f.TextTop = c.top;
        Project p = Stored();
        pm::SectionTable t;
        t.XsTableCount = 3;
        pm::BuildXsTableFromForm(f, p, t);
        EXPECT_EQ(p.InputErrorCount, 1);
        EXPECT_EQ(p.InputErrorMessage, c.message);
        EXPECT_EQ(p.CulvertRise, c.storedRise);
        EXPECT_EQ(p.CulvertSpan, c.storedSpan);
        EXPECT_EQ(p.UsInvertElev, 7);
        EXPECT_EQ(t.XsTableCount, 3);
        if (c.selected >= 0) {
            EXPECT_EQ(p.ShapeCode, c.selected + 1);
        }
    }
}

TEST(BuildXsTableFromForm, RoundCulvertTableRunsToTheRise)
{
    CulvertFields f;
    f.SelectedShape = 0;
    f.TextRise = "1.2";
    Project p = Stored();
    p.InputErrorMessage = "old";
    pm::SectionTable t;
    pm::BuildXsTableFromForm(f, p, t);
    ASSERT_EQ(p.InputErrorCount, 0) << p.InputErrorMessage;
    EXPECT_EQ(p.InputErrorMessage, "");
    EXPECT_EQ(p.ShapeName, "Round");
    EXPECT_EQ(p.CulvertRise, 1.2);
    ASSERT_EQ(t.XsTableCount, 13);
    EXPECT_NEAR(t.XsTableDepth[2], 0.1, 1e-9);
    EXPECT_NEAR(t.XsTableDepth[13], 1.2, 1e-9);
    EXPECT_NEAR(t.XsTableArea[13], 3.14159265 * 0.36, 1e-3);  // full circle of diameter 1.2
}

TEST(BuildXsTableFromForm, UserDefinedShapeUsesTheCulvertTable)
{
    CulvertFields f;
    f.SelectedShape = 4;
    f.TextRise = "not read";
    Project p;
    p.UserPairCount = 2;
    p.UserDepth[1] = 0;
    p.UserTopWidth[1] = 2;
    p.UserDepth[2] = 1;
    p.UserTopWidth[2] = 2;
    p.CulvertRise = 1;
    pm::SectionTable t;
    pm::BuildXsTableFromForm(f, p, t);
    ASSERT_EQ(p.InputErrorCount, 0) << p.InputErrorMessage;
    ASSERT_GE(t.XsTableCount, 2);
    EXPECT_NEAR(t.XsTableDepth[t.XsTableCount], 1.0, 1e-9);
    EXPECT_NEAR(t.XsTableArea[t.XsTableCount], 2.0, 1e-6);
}

}  // namespace
