// Entry in US customary units on every form: the typed feet and cubic feet per second are
// stored as the exact SI values, and a project typed so, saved and opened again, shows what
// was typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boundary_fields.h"
#include "crossing_fields.h"
#include "culvert_fields.h"
#include "numbers.h"
#include "project_file.h"
#include "usertable_fields.h"

namespace {

using pm::Project;
using pm::UsUnits;

// The project as the file gives it back.
Project Reopened(const Project& p)
{
    Project back;
    EXPECT_EQ(pm::ParseProjectFileText(back, pm::ProjectFileText(p)), pm::FileRead::Ok);
    EXPECT_EQ(back.DisplayUnits, pm::UnitSystemId::US);
    return back;
}

// A project that shows in US units.
Project UsProject()
{
    Project p;
    p.DisplayUnits = pm::UnitSystemId::US;
    return p;
}

// Stored values in SI as their general text: the decimal products of the typed values and
// the exact factors, written out by hand.
struct Stored {
    const char* name;
    double value;
    const char* si;
};
void ExpectStored(const std::vector<Stored>& stored)
{
    for (const Stored& s : stored) EXPECT_EQ(pm::GeneralText(s.value), s.si) << s.name;
}

TEST(UsEntry, CulvertFormOfEveryShape)
{
    for (int shape = 1; shape <= 4; ++shape) {
        SCOPED_TRACE(shape);
        pm::CulvertFields typed;
        typed.TextDesc = "Elm Brook";
        typed.Textusel = " 328.1";
        typed.Textdsel = " 324.15";
        typed.Textlength = " 98.5";
        typed.Textroughness = " .024";
        typed.Textentloss = " .5";
        typed.Textexloss = " 1";
        typed.TextRise = " 4";
        typed.TextSpan = shape >= 2 ? " 6.5" : "";
        typed.TextTop = shape == 2 ? " 3.5" : "";
        typed.SelectedShape = shape - 1;
        typed.labculslope = *pm::UpdateCulvertSlope(typed);

        Project p = UsProject();
        ASSERT_FALSE(pm::ParseCulvertForm(typed, p, UsUnits).failed());
        ExpectStored({{"U/S invert", p.UsInvertElev, " 100.00488"},
                      {"D/S invert", p.DsInvertElev, " 98.80092"},
                      {"length", p.CulvertLength, " 30.0228"},
                      {"n", p.ManningN, " .024"},
                      {"Ke", p.EntranceLossCoeff, " .5"},
                      {"rise", p.CulvertRise, " 1.2192"}});
        if (shape >= 2) ExpectStored({{"span", p.CulvertSpan, " 1.9812"}});
        if (shape == 2) ExpectStored({{"top radius", p.TopRadius, " 1.0668"}});

        EXPECT_EQ(pm::FillCulvertForm(p, UsUnits), typed) << "before the file";
        EXPECT_EQ(pm::FillCulvertForm(Reopened(p), UsUnits), typed) << "after the file";
        // The slope is the same number in either system.
        EXPECT_EQ(pm::FillCulvertForm(p).labculslope, typed.labculslope);
    }
}

TEST(UsEntry, UserTablesOfTheCulvertAndTheChannel)
{
    for (int target : {pm::CulvertTable, pm::ChannelTable}) {
        SCOPED_TRACE(target);
        pm::UserTableFields typed;
        const char* depths[] = {" 0", " 1.25", " 2.5", " 3.75"};
        const char* widths[] = {" 2", " 3", " 3.5", " 0"};
        for (int r = 1; r <= 4; ++r) {
            typed.Depth[r] = depths[r - 1];
            typed.topwid[r] = widths[r - 1];
        }
        const bool channel = target == pm::ChannelTable;
        Project p = UsProject();
        (channel ? p.ChannelShape : p.ShapeCode) = channel ? 3 : 5;  // the file keeps the table in use
        ASSERT_FALSE(pm::ParseUserTable(typed, p, target, UsUnits).failed());
        const auto& d = channel ? p.ChannelUserDepth : p.UserDepth;
        const auto& w = channel ? p.ChannelUserTopWidth : p.UserTopWidth;
        ExpectStored({{"depth 2", d[2], " .381"}, {"depth 4", d[4], " 1.143"}, {"width 3", w[3], " 1.0668"}});
        if (!channel) ExpectStored({{"rise", p.CulvertRise, " 1.143"}});

        for (const Project& shown : {p, Reopened(p)}) {
            const pm::UserTableFields f = pm::FillUserTable(shown, target, UsUnits);
            for (int r = 1; r <= pm::MaxTableRows; ++r) {
                EXPECT_EQ(f.Depth[r], typed.Depth[r]) << r;
                EXPECT_EQ(f.topwid[r], typed.topwid[r]) << r;
            }
        }
        EXPECT_EQ(pm::UserTableCaption(target, UsUnits), pm::UserTableCaption(target) + " (ft)");
    }
}

void ExpectSameBoundary(const pm::BoundaryFields& a, const pm::BoundaryFields& b)
{
    for (int i = 0; i < pm::MaxDischarges; ++i) {
        EXPECT_EQ(a.Textq[i], b.Textq[i]) << i;
        EXPECT_EQ(a.Texttw[i], b.Texttw[i]) << i;
    }
    EXPECT_EQ(a.Textbedel, b.Textbedel);
    EXPECT_EQ(a.Textslop, b.Textslop);
    EXPECT_EQ(a.Textrough, b.Textrough);
    EXPECT_EQ(a.Textbed, b.Textbed);
    EXPECT_EQ(a.Textside, b.Textside);
    EXPECT_EQ(a.Typehead, b.Typehead);
    EXPECT_EQ(a.Shaptrap, b.Shaptrap);
}

TEST(UsEntry, DischargesAndTypedTailwater)
{
    pm::BoundaryFields typed;
    typed.Typenorm = false;
    typed.Typehead = true;
    typed.Textq[0] = " 35.3";
    typed.Textq[1] = " 100";
    typed.Textq[2] = " 125.5";
    typed.Texttw[0] = "330.125";
    typed.Texttw[1] = "331.500";
    typed.Texttw[2] = "335.000";
    Project p = UsProject();
    p.TailwaterMethod = 2;
    ASSERT_FALSE(pm::AcceptBoundaryForm(typed, p, UsUnits).failed());
    ExpectStored({{"Q 1", p.Discharge[1], " .9995846846976"},
                  {"Q 2", p.Discharge[2], " 2.8316846592"},
                  {"Q 3", p.Discharge[3], " 3.553764247296"},
                  {"TW 1", p.TailwaterElev[1], " 100.6221"},
                  {"TW 2", p.TailwaterElev[2], " 101.0412"}});
    ExpectSameBoundary(pm::FillBoundaryForm(p, UsUnits), typed);
    ExpectSameBoundary(pm::FillBoundaryForm(Reopened(p), UsUnits), typed);
}

TEST(UsEntry, ChannelAndTheTailwaterCalculatedFromIt)
{
    pm::BoundaryFields typed;
    typed.Shaprect = false;
    typed.Shaptrap = true;
    typed.Textq[0] = " 35.3";
    typed.Textq[1] = " 120";
    typed.Textbedel = " 322";
    typed.Textslop = " .002";
    typed.Textrough = " .035";
    typed.Textbed = " 10";
    typed.Textside = " 2";
    Project p = UsProject();
    pm::BoundaryFields f = typed;
    ASSERT_FALSE(pm::AcceptBoundaryForm(f, p, UsUnits).failed());
    ASSERT_EQ(p.InputErrorCount, 0) << p.InputErrorMessage;
    ExpectStored({{"Q 2", p.Discharge[2], " 3.39802159104"},
                  {"bed elevation", p.ChannelBedElev, " 98.1456"},
                  {"bed width", p.ChannelBedWidth, " 3.048"},
                  {"side slope", p.ChannelSideSlope, " 2"},
                  {"slope", p.ChannelSlope, " .002"}});
    // The tailwater of the channel, shown in feet with three decimals.
    for (int i = 1; i <= 2; ++i) {
        EXPECT_GT(p.TailwaterElev[i], p.ChannelBedElev);
        EXPECT_EQ(f.Texttw[i - 1], pm::FixedText(p.TailwaterElev[i] / 0.3048, 3)) << i;
    }
    typed.Texttw = f.Texttw;
    ExpectSameBoundary(pm::FillBoundaryForm(p, UsUnits), typed);
    // The file keeps no calculated tailwater: the next run calculates it again.
    const Project back = Reopened(p);
    typed.Texttw = pm::FillBoundaryForm(back).Texttw;
    ExpectSameBoundary(pm::FillBoundaryForm(back, UsUnits), typed);
}

void ExpectSameCrossing(const pm::CrossingFields& a, const pm::CrossingFields& b)
{
    EXPECT_EQ(a.Textbarrels, b.Textbarrels);
    EXPECT_EQ(a.RoadOption, b.RoadOption);
    EXPECT_EQ(a.Textcrest, b.Textcrest);
    EXPECT_EQ(a.Textcrestlen, b.Textcrestlen);
    EXPECT_EQ(a.Textstation, b.Textstation);
    EXPECT_EQ(a.Textcrestel, b.Textcrestel);
    EXPECT_EQ(a.Textwidth, b.Textwidth);
    EXPECT_EQ(a.Checkcrit, b.Checkcrit);
    EXPECT_EQ(a.Textcrit, b.Textcrit);
    EXPECT_EQ(a.Textfloodname, b.Textfloodname);
    EXPECT_EQ(a.Textfloodq, b.Textfloodq);
}

TEST(UsEntry, CrossingWithEitherRoadCriteriaAndFloods)
{
    for (int road : {1, 2}) {
        SCOPED_TRACE(road);
        pm::CrossingFields typed;
        typed.Textbarrels = "3";
        typed.RoadOption = road;
        if (road == 1) {
            typed.Textcrest = " 338.25";
            typed.Textcrestlen = " 120";
        } else {
            typed.Textstation[0] = " 0", typed.Textcrestel[0] = " 338.8";
            typed.Textstation[1] = " 60.25", typed.Textcrestel[1] = " 338.25";
            typed.Textstation[2] = " 120", typed.Textcrestel[2] = " 340.2";
        }
        typed.Textwidth = " 40";
        typed.Checkcrit = {true, true, true, true};
        typed.Textcrit = {" 336.5", " 1.5", " 8.5", " 1.75"};
        typed.Textfloodname[0] = "10-yr", typed.Textfloodq[0] = " 200";
        typed.Textfloodname[1] = "100-yr", typed.Textfloodq[1] = " 350.5";

        Project p = UsProject();
        pm::AcceptCrossingForm(typed, p, UsUnits);
        ASSERT_EQ(p.InputErrorCount, 0) << p.InputErrorMessage;
        const pm::Crossing& x = p.Xing;
        if (road == 1)
            ExpectStored({{"crest", x.CrestElev, " 103.0986"}, {"crest length", x.CrestLength, " 36.576"}});
        else
            ExpectStored({{"station 2", x.CrestStation[2], " 18.3642"}, {"crest 3", x.CrestPointElev[3], " 103.69296"}});
        ExpectStored({{"width", x.CrestWidth, " 12.192"},
                      {"allowable headwater", x.CriterionValue[1], " 102.5652"},
                      {"HW/rise", x.CriterionValue[2], " 1.5"},
                      {"outlet velocity", x.CriterionValue[3], " 2.5908"},
                      {"road freeboard", x.CriterionValue[4], " .5334"},
                      {"flood 1", x.FloodDischarge[1], " 5.6633693184"},
                      {"flood 2", x.FloodDischarge[2], " 9.925054730496"}});
        ExpectSameCrossing(pm::FillCrossingForm(p, UsUnits), typed);
        ExpectSameCrossing(pm::FillCrossingForm(Reopened(p), UsUnits), typed);
    }
}

// An SI project opened in US units and accepted on every form unchanged keeps every value
// it had: the feet shown are rounded, the metres behind them are not moved.
TEST(UsEntry, EntriesLeftAloneKeepTheirStoredValues)
{
    for (const char* name : {"round-mild-given-tw.csv", "arch-calculated-tw-trapezoidal.csv",
                             "ellipse-calculated-tw-rectangular.csv", "round-calculated-tw-user-channel.csv",
                             "user-section-given-tw.csv", "crossing-three-pipes-road.csv"}) {
        SCOPED_TRACE(name);
        Project p;
        ASSERT_EQ(pm::LoadProjectFile(p, std::string(PM_EXAMPLES_DIR "/") + name), pm::FileRead::Ok);
        p.DisplayUnits = pm::UnitSystemId::US;
        const std::string before = pm::ProjectFileText(p);

        EXPECT_FALSE(pm::ParseCulvertForm(pm::FillCulvertForm(p, UsUnits), p, UsUnits).failed());
        if (p.ShapeCode == 5)
            EXPECT_FALSE(pm::ParseUserTable(pm::FillUserTable(p, pm::CulvertTable, UsUnits), p, pm::CulvertTable, UsUnits)
                             .failed());
        if (p.ChannelShape == 3)
            EXPECT_FALSE(pm::ParseUserTable(pm::FillUserTable(p, pm::ChannelTable, UsUnits), p, pm::ChannelTable, UsUnits)
                             .failed());
        pm::BoundaryFields b = pm::FillBoundaryForm(p, UsUnits);
        EXPECT_FALSE(pm::AcceptBoundaryForm(b, p, UsUnits).failed());
        pm::AcceptCrossingForm(pm::FillCrossingForm(p, UsUnits), p, UsUnits);
        EXPECT_EQ(p.InputErrorCount, 0) << p.InputErrorMessage;
        EXPECT_EQ(pm::ProjectFileText(p), before);
    }
}

// A failed entry in US units reports as in SI, and what was read before it is stored in SI.
TEST(UsEntry, AFailedEntryKeepsWhatWasReadBeforeIt)
{
    pm::CulvertFields typed;
    typed.Textusel = "328.1";
    typed.Textdsel = "324,15";
    typed.SelectedShape = 0;
    Project p = UsProject();
    const pm::FailedEntry failed = pm::ParseCulvertForm(typed, p, UsUnits);
    EXPECT_EQ(failed.Field, "Textdsel");
    EXPECT_EQ(p.InputErrorMessage, "Entry for D/S Invert El is not a number\n"
                                   "'324,15' holds a comma: numbers take a point as the decimal separator.");
    EXPECT_EQ(pm::GeneralText(p.UsInvertElev), " 100.00488");
}

}  // namespace
