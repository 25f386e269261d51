#include <gtest/gtest.h>

#include <string>

#include "boundary_fields.h"
#include "field_text.h"
#include "usertable_fields.h"

namespace {

using pm::Project;

TEST(DecimalCommaNote, OnlyANumberWithItsPointWrittenAsACommaGetsTheNote)
{
    struct Case {
        const char* text;
        bool note;
    };
    const Case cases[] = {
        {"0,013", true}, {" -2,5 ", true}, {"1,5E-3", true}, {",5", true},
        {"1.5", false},  {"abc", false},   {"1,000.5", false}, {"1,2,3", false}, {"1,x", false}, {",", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string note = pm::DecimalCommaNote(c.text);
        EXPECT_EQ(!note.empty(), c.note);
        if (c.note) {
            EXPECT_EQ(note.rfind("'" + std::string(c.text) + "'", 0), 0u) << note;  // quotes what was typed
            EXPECT_NE(note.find("decimal separator"), std::string::npos);
        }
    }
}

TEST(FailEntry, KeepsTheMessageExactAndPutsTheNoteOnALineBelow)
{
    Project p;
    pm::FailedEntry e = pm::FailEntry(p, "Entry for Culvert Length is not a number", "Textlength", "3O");
    EXPECT_EQ(p.InputErrorCount, 1);
    EXPECT_EQ(p.InputErrorMessage, "Entry for Culvert Length is not a number");
    EXPECT_EQ(e.Field, "Textlength");
    EXPECT_EQ(e.Text, "3O");
    e = pm::FailEntry(p, "Entry for Roughness Coefficient is not a number", "Textroughness", "0,013");
    EXPECT_EQ(p.InputErrorMessage,
              "Entry for Roughness Coefficient is not a number\n" + pm::DecimalCommaNote("0,013"));
}

// The boundary and table forms name the text box of the row that failed.
TEST(FailedEntry, BoundaryAndTableReadingsNameTheFailedTextBox)
{
    pm::BoundaryFields f;
    f.Typenorm = false;
    f.Typehead = true;
    f.Textq = {"1", "2", "x3", "", ""};
    Project p;
    pm::FailedEntry e = pm::AcceptBoundaryForm(f, p);
    EXPECT_EQ(e.Field, "Textq2");
    EXPECT_EQ(e.Text, "x3");
    f.Textq = {"1", "2", "", "", ""};
    f.Texttw = {"100", "1OO", "", "", ""};
    e = pm::AcceptBoundaryForm(f, p);
    EXPECT_EQ(e.Field, "Texttw1");
    f.Typenorm = true;
    f.Typehead = false;
    f.Textbed = "3";
    f.Textslop = "0,01";
    e = pm::AcceptBoundaryForm(f, p);
    EXPECT_EQ(e.Field, "Textslop");
    EXPECT_EQ(p.InputErrorMessage, "Entry for Channel Slope is not a number\n" + pm::DecimalCommaNote("0,01"));

    pm::UserTableFields t;
    t.Depth[1] = "0";
    t.topwid[1] = "2";
    t.Depth[2] = "1";
    t.topwid[2] = "";
    e = pm::ParseUserTable(t, p, pm::ChannelTable);
    EXPECT_EQ(e.Field, "topwid2");
    t.Depth[2] = "1..";
    e = pm::ParseUserTable(t, p, pm::ChannelTable);
    EXPECT_EQ(e.Field, "Depth2");
    t.Depth[2] = "1";
    t.topwid[2] = "3";
    EXPECT_FALSE(pm::ParseUserTable(t, p, pm::ChannelTable).failed());
}

}  // namespace
