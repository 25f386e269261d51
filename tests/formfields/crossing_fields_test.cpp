// The crossing form: filling it from the project and reading it back.
#include <gtest/gtest.h>

#include "crossing_fields.h"

namespace pm {
namespace {

Crossing Full()
{
    Crossing x;
    x.BarrelCount = 3;
    x.RoadKind = 2;
    x.CrestElev = 103.25;
    x.CrestLength = 40;
    x.CrestPointCount = 3;
    const double st[] = {0, 12.5, 40}, z[] = {103.4, 103.1, 103.6};
    for (int k = 1; k <= 3; ++k) {
        x.CrestStation[k] = st[k - 1];
        x.CrestPointElev[k] = z[k - 1];
    }
    x.CrestWidth = 9;
    x.RoadSurface = 2;
    x.CriterionGiven[1] = 1, x.CriterionValue[1] = 102.9;
    x.CriterionGiven[4] = 1, x.CriterionValue[4] = 0;
    x.FloodCount = 2;
    x.FloodName[1] = "10-yr", x.FloodDischarge[1] = 5.5;
    x.FloodName[2] = "", x.FloodDischarge[2] = 18;
    return x;
}

TEST(CrossingFields, FillThenAcceptGivesTheCrossingBack)
{
    Project p;
    p.Xing = Full();
    const CrossingFields f = FillCrossingForm(p);
    EXPECT_EQ(f.Textbarrels, "3");
    EXPECT_EQ(f.RoadOption, 2);
    EXPECT_EQ(f.Textcrest, " 103.25");
    EXPECT_EQ(f.Textstation[1], " 12.5");
    EXPECT_EQ(f.Textcrestel[2], " 103.6");
    EXPECT_EQ(f.Textstation[3], "");
    EXPECT_TRUE(f.Gravel);
    EXPECT_TRUE(f.Checkcrit[0]);
    EXPECT_FALSE(f.Checkcrit[1]);
    EXPECT_EQ(f.Textcrit[3], " 0");  // a limit of 0 is a limit
    EXPECT_EQ(f.Textfloodname[0], "10-yr");
    EXPECT_EQ(f.Textfloodq[1], " 18");

    Project back;
    back.InputErrorCount = 5;
    AcceptCrossingForm(f, back);
    EXPECT_EQ(back.InputErrorCount, 0);
    Crossing expected = Full();
    expected.CrestElev = 0;  // the constant crest is not read while the profile is chosen
    expected.CrestLength = 0;
    EXPECT_EQ(back.Xing, expected);

    // A fresh project shows one barrel and nothing else.
    const CrossingFields empty = FillCrossingForm(Project{});
    EXPECT_EQ(empty.Textbarrels, "1");
    EXPECT_EQ(empty.RoadOption, 0);
    EXPECT_EQ(empty.Textwidth, "");
    Project plain;
    AcceptCrossingForm(empty, plain);
    EXPECT_EQ(plain.Xing, Crossing{});
}

TEST(CrossingFields, EachEntryThatIsNotANumberStopsTheForm)
{
    struct Case {
        const char* name;
        void (*change)(CrossingFields&);
        std::string message;
        const char* field;  // the text box the form puts the focus on
    };
    const Case cases[] = {
        {"barrels", [](CrossingFields& f) { f.Textbarrels = "three"; }, "Entry for Number of Barrels is not a number", "Textbarrels"},
        {"barrels empty", [](CrossingFields& f) { f.Textbarrels = ""; }, "Entry for Number of Barrels is not a number", "Textbarrels"},
        {"barrels 2.5", [](CrossingFields& f) { f.Textbarrels = "2.5"; }, "Entry for Number of Barrels is not a whole number", "Textbarrels"},
        {"station with a decimal comma", [](CrossingFields& f) { f.Textstation[1] = "12,5"; },
         "Entry for Station no. 2 is not a number\n" + DecimalCommaNote("12,5"), "Textstation1"},
        {"crest elevation row", [](CrossingFields& f) { f.Textcrestel[2] = ""; }, "Entry for Crest Elev. no. 3 is not a number", "Textcrestel2"},
        {"width", [](CrossingFields& f) { f.Textwidth = "9 m"; }, "Entry for Crest Width is not a number", "Textwidth"},
        {"criterion", [](CrossingFields& f) { f.Textcrit[0] = "high"; }, "Entry for Allowable HW Elev. is not a number", "Textcrit0"},
        {"freeboard", [](CrossingFields& f) { f.Textcrit[3] = ""; }, "Entry for Min. Freeboard to Road is not a number", "Textcrit3"},
        {"flood", [](CrossingFields& f) { f.Textfloodq[1] = "1e"; }, "Entry for Flood Discharge no. 2 is not a number", "Textfloodq1"},
        {"flood name", [](CrossingFields& f) { f.Textfloodname[1] = "Q\xe2\x82\x81\x30\x30"; },
         "Entry for Flood Name no. 2 may hold plain letters, digits and signs only", "Textfloodname1"},
        {"constant crest", [](CrossingFields& f) { f.RoadOption = 1; f.Textcrestlen = "x"; }, "Entry for Crest Length is not a number", "Textcrestlen"},
        {"constant crest elevation", [](CrossingFields& f) { f.RoadOption = 1; f.Textcrest = ""; },
         "Entry for Crest Elevation is not a number", "Textcrest"},
    };
    for (const Case& c : cases) {
        Project p;
        p.Xing = Full();
        CrossingFields f = FillCrossingForm(p);
        c.change(f);
        Project q;
        q.Xing.BarrelCount = 7;
        EXPECT_EQ(AcceptCrossingForm(f, q).Field, c.field) << c.name;
        EXPECT_EQ(q.InputErrorCount, 1) << c.name;
        EXPECT_EQ(q.InputErrorMessage, c.message) << c.name;
        EXPECT_EQ(q.Xing.BarrelCount, 7) << c.name;  // nothing stored
    }

    // Fields behind a choice left off are not read.
    struct Ignored {
        const char* name;
        void (*change)(CrossingFields&);
    };
    const Ignored ignored[] = {
        {"no road", [](CrossingFields& f) { f.RoadOption = 0; f.Textwidth = "x"; f.Textstation[0] = "x"; }},
        {"criterion not ticked", [](CrossingFields& f) { f.Checkcrit[1] = false; f.Textcrit[1] = "x"; }},
        {"rows after the first empty station", [](CrossingFields& f) { f.Textstation[5] = "x"; f.Textcrestel[5] = "x"; }},
        {"floods after the first empty one", [](CrossingFields& f) { f.Textfloodq[4] = "x"; }},
    };
    for (const Ignored& c : ignored) {
        Project p;
        p.Xing = Full();
        CrossingFields f = FillCrossingForm(p);
        c.change(f);
        AcceptCrossingForm(f, p);
        EXPECT_EQ(p.InputErrorCount, 0) << c.name << ": " << p.InputErrorMessage;
    }
    Project p;
    p.Xing = Full();
    CrossingFields f = FillCrossingForm(p);
    f.RoadOption = 0;
    AcceptCrossingForm(f, p);
    EXPECT_EQ(p.Xing.RoadKind, 0);
    EXPECT_EQ(p.Xing.CrestPointCount, 0);
    EXPECT_EQ(p.Xing.CrestWidth, 0);
}

// A road crest below the inlet crown is told of: a constant crest, or the lowest point of
// a profile; nothing without a road, at or above the crown, or before the culvert is entered.
TEST(CrossingFields, CrestBelowTheCrownIsToldOf)
{
    Project p;
    p.Xing = Full();  // a profile, lowest 103.1
    CrossingFields f = FillCrossingForm(p);
    EXPECT_EQ(CrestBelowCrownText(f, 103.25),
              "The road crest (103.100 m) is below the inlet crown (103.250 m): the road carries flow before the "
              "barrels run full.");
    EXPECT_EQ(CrestBelowCrownText(f, 103.1), "");
    EXPECT_EQ(CrestBelowCrownText(f, 0), "");
    f.RoadOption = 1;  // the constant crest, 103.25
    EXPECT_EQ(CrestBelowCrownText(f, 103.26).substr(0, 32), "The road crest (103.250 m) is be");
    EXPECT_EQ(CrestBelowCrownText(f, 103.25), "");
    f.Textcrest = "x";
    EXPECT_EQ(CrestBelowCrownText(f, 110), "");
    f.RoadOption = 0;
    EXPECT_EQ(CrestBelowCrownText(f, 110), "");
}

}  // namespace
}  // namespace pm
