// The crossing form's tailwater source: a rating table or an irregular channel, in either
// unit system.
#include <gtest/gtest.h>

#include "crossing_fields.h"
#include "tailwater_fields.h"

namespace pm {
namespace {

Project WithSources()
{
    Project p;
    TailwaterRating& r = p.TwRating;
    r.PairCount = 3;
    r.Discharge[1] = 0, r.Discharge[2] = 5.5, r.Discharge[3] = 14;
    r.Elevation[1] = 100.2, r.Elevation[2] = 101.05, r.Elevation[3] = 102.4;
    r.Extrapolate = true;
    IrregularChannel& c = p.TwSection;
    c.PointCount = 4;
    c.Station[1] = 0, c.Station[2] = 6, c.Station[3] = 14, c.Station[4] = 22;
    c.Elevation[1] = 102, c.Elevation[2] = 100.1, c.Elevation[3] = 100.3, c.Elevation[4] = 101.7;
    c.LeftBank = 6, c.RightBank = 14, c.LeftN = 0.06, c.MainN = 0.035, c.RightN = 0.08, c.Slope = 0.0025;
    return p;
}

TEST(TailwaterFields, FillThenAcceptKeepsEachSourceInEitherUnits)
{
    for (const UnitSystem* units : {&SiUnits, &UsUnits}) {
        for (int source : {TailwaterFromRating, TailwaterFromSection}) {
            Project prj = WithSources();
            prj.TailwaterSource = source;
            const TailwaterFields f = FillTailwaterForm(prj, *units);
            EXPECT_EQ(f.Source, source);
            Project back = prj;
            back.InputErrorCount = 2;
            EXPECT_FALSE(AcceptTailwaterForm(f, back, *units).failed());
            EXPECT_EQ(back.InputErrorCount, 0);
            EXPECT_EQ(back.TailwaterSource, source);
            EXPECT_EQ(back.TwRating, prj.TwRating);
            EXPECT_EQ(back.TwSection, prj.TwSection);
        }
    }
}

// Values typed are read in the units shown; only the chosen source's table is read.
TEST(TailwaterFields, TypedValuesAreReadInUnitsForTheChosenSourceOnly)
{
    struct Case {
        const UnitSystem* units;
        double length, discharge;
    };
    for (const Case& c : {Case{&SiUnits, 1, 1}, Case{&UsUnits, MetresPerFoot, CubicMetresPerCubicFoot}}) {
        Project prj = WithSources();
        TailwaterFields f = FillTailwaterForm(prj, *c.units);
        f.Source = TailwaterFromRating;
        f.Textratingq[1] = "7";
        f.Textratingel[1] = "330";
        f.Textratingq[3] = "20", f.Textratingel[3] = "335";  // a fourth pair
        f.Extrapolate = false;
        f.Textsecstation[1] = "nothing read";                 // of the source not chosen
        ASSERT_FALSE(AcceptTailwaterForm(f, prj, *c.units).failed()) << prj.InputErrorMessage;
        EXPECT_EQ(prj.TwRating.PairCount, 4);
        EXPECT_DOUBLE_EQ(prj.TwRating.Discharge[2], 7 * c.discharge);
        EXPECT_DOUBLE_EQ(prj.TwRating.Elevation[2], 330 * c.length);
        EXPECT_DOUBLE_EQ(prj.TwRating.Discharge[4], 20 * c.discharge);
        EXPECT_EQ(prj.TwRating.Elevation[3], 102.4);  // left as shown: the stored value
        EXPECT_FALSE(prj.TwRating.Extrapolate);
        EXPECT_EQ(prj.TwSection, WithSources().TwSection);

        f = FillTailwaterForm(prj, *c.units);
        f.Source = TailwaterFromSection;
        f.Textsecstation[4] = "";  // the rows end at the first empty station
        f.Textrightbank = "12";
        f.Textmainn = "0.04";
        f.Textsecslope = "0.001";
        ASSERT_FALSE(AcceptTailwaterForm(f, prj, *c.units).failed()) << prj.InputErrorMessage;
        EXPECT_EQ(prj.TailwaterSource, TailwaterFromSection);
        EXPECT_EQ(prj.TwSection.PointCount, 4);
        EXPECT_DOUBLE_EQ(prj.TwSection.RightBank, 12 * c.length);
        EXPECT_EQ(prj.TwSection.MainN, 0.04);
        EXPECT_EQ(prj.TwSection.Slope, 0.001);
        EXPECT_EQ(prj.TwSection.LeftN, 0.06);
        EXPECT_EQ(prj.TwRating.PairCount, 4);

        f.Source = 0;  // back to the boundary conditions: the tables stay
        ASSERT_FALSE(AcceptTailwaterForm(f, prj, *c.units).failed());
        EXPECT_EQ(prj.TailwaterSource, 0);
        EXPECT_EQ(prj.TwSection.PointCount, 4);
    }
}

TEST(TailwaterFields, AnEntryThatIsNoNumberIsNamedAndLeavesTheProjectAsItWas)
{
    struct Case {
        int source;
        std::string TailwaterFields::*text;  // a single entry, or empty for a table cell
        int row;
        bool station;
        std::string message, field;
    };
    const Case cases[] = {
        {TailwaterFromRating, nullptr, 2, true, "Entry for Rating Discharge no. 3 is not a number", "Textratingq2"},
        {TailwaterFromRating, nullptr, 1, false, "Entry for Rating Elevation no. 2 is not a number", "Textratingel1"},
        {TailwaterFromSection, nullptr, 3, true, "Entry for Channel Station no. 4 is not a number", "Textsecstation3"},
        {TailwaterFromSection, nullptr, 0, false, "Entry for Channel Elevation no. 1 is not a number", "Textsecel0"},
        {TailwaterFromSection, &TailwaterFields::Textleftbank, 0, false, "Entry for Left Bank Station is not a number",
         "Textleftbank"},
        {TailwaterFromSection, &TailwaterFields::Textrightn, 0, false, "Entry for Right Overbank n is not a number",
         "Textrightn"},
        {TailwaterFromSection, &TailwaterFields::Textsecslope, 0, false, "Entry for Channel Bed Slope is not a number",
         "Textsecslope"},
    };
    for (const Case& c : cases) {
        Project prj = WithSources();
        TailwaterFields f = FillTailwaterForm(prj);
        f.Source = c.source;
        std::string& text = c.text ? f.*c.text
                            : c.source == TailwaterFromRating ? (c.station ? f.Textratingq : f.Textratingel)[c.row]
                                                              : (c.station ? f.Textsecstation : f.Textsecel)[c.row];
        text = "x";
        f.Textratingq[0] = f.Textsecel[2] = "1";  // typed before the failure, not stored
        const FailedEntry failed = AcceptTailwaterForm(f, prj);
        EXPECT_EQ(failed.Field, c.field);
        EXPECT_EQ(prj.InputErrorCount, 1);
        EXPECT_EQ(prj.InputErrorMessage, c.message);
        EXPECT_EQ(prj.TailwaterSource, 0);
        EXPECT_EQ(prj.TwRating, WithSources().TwRating);
        EXPECT_EQ(prj.TwSection, WithSources().TwSection);
    }
}

// A crossing form with a bad tailwater entry stores nothing of the crossing either.
TEST(TailwaterFields, TheCrossingFormStopsAtABadTailwaterEntry)
{
    Project prj = WithSources();
    CrossingFields f = FillCrossingForm(prj);
    f.Textbarrels = "3";
    f.Tailwater.Source = TailwaterFromRating;
    f.Tailwater.Textratingel[2] = "high";
    int group = -1;
    EXPECT_EQ(AcceptCrossingForm(f, prj, SiUnits, &group).Field, "Textratingel2");
    EXPECT_EQ(group, 0);
    EXPECT_EQ(prj.Xing.BarrelCount, 1);
    EXPECT_EQ(prj.TailwaterSource, 0);
}

}  // namespace
}  // namespace pm
