// The variants of a project calculated and compared side by side.
#include <gtest/gtest.h>

#include "comparison.h"
#include "crossing.h"
#include "numbers.h"
#include "project_file.h"
#include "variants.h"

namespace pm {
namespace {

Project Example(const char* name)
{
    Project p;
    LoadProjectFile(p, std::string(PM_EXAMPLES_DIR "/") + name);
    EXPECT_EQ(p.InputErrorCount, 0) << name;
    return p;
}

// The shipped crossing (three pipes, a road, four criteria, seven design floods), then a
// variant of four pipes without the freeboard criterion, then a copy of that one with three
// pipes, no road and a steeper barrel.
Project ThreeDesigns()
{
    Project p = Example("crossing-three-pipes-road.csv");
    AddVariant(p, "Four pipes");
    p.Xing.BarrelCount = 4;
    p.Xing.CriterionGiven[CriterionFreeboard] = 0;
    AddVariant(p, "No road");
    p.Xing.BarrelCount = 3;
    p.Xing.RoadKind = 0;
    p.UsInvertElev = 100.9;
    return p;
}

const ComparedLine& LineOf(const Comparison& c, int caseIndex, const std::string& caption)
{
    for (const ComparedLine& l : c.Lines)
        if (l.Case == caseIndex && l.Caption == caption) return l;
    static const ComparedLine none;
    ADD_FAILURE() << "no line " << caption << " at case " << caseIndex;
    return none;
}

double Shown(const std::string& text) { return std::stod(text.substr(text.find_first_of("-0123456789"))); }

}  // namespace

// Every variant runs as the project of its own design; the comparison shows each variant's
// own results and the differences to the first.
TEST(Compare, ShowsEachVariantsResultsAndTheDifferencesToTheFirst)
{
    const Project p = ThreeDesigns();
    const std::vector<VariantRun> runs = CalculateVariants(p);
    ASSERT_EQ(runs.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
        const VariantRun& r = runs[std::size_t(k - 1)];
        ASSERT_TRUE(r.Status.ok) << r.Status.message;
        EXPECT_EQ(r.Name, VariantName(p, k));
        Project alone = VariantProject(p, k);
        RunResults res;
        ASSERT_TRUE(Calculate(alone, res).ok);
        EXPECT_EQ(r.Res.Xing.Point[3].HeadwaterElev, res.Xing.Point[3].HeadwaterElev) << k;
        EXPECT_EQ(r.Res.Xing.Flood[6].RoadFlow, res.Xing.Flood[6].RoadFlow) << k;
    }
    EXPECT_NE(runs[0].Res.Xing.Point[5].HeadwaterElev, runs[1].Res.Xing.Point[5].HeadwaterElev);

    const Comparison c = CompareVariants(runs);
    EXPECT_EQ(c.Names, (std::vector<std::string>{"Variant 1", "Four pipes", "No road"}));
    EXPECT_TRUE(c.Notes.empty());
    ASSERT_EQ(c.Cases.size(), 5u + 7u);
    EXPECT_EQ(c.Cases[2].Label, "Q = 6.00 cms");
    EXPECT_EQ(c.Cases[5].Label, "2-yr : Q = 2.50 cms");
    EXPECT_TRUE(c.Cases[5].Flood);
    EXPECT_EQ(c.Cases[11].Index, 7);

    // case, variant: the point each cell must show
    for (std::size_t ci : {std::size_t(1), std::size_t(4), std::size_t(10)}) {
        const ComparedCase& cc = c.Cases[ci];
        auto point = [&](int k) -> const CrossingPoint& {
            const CrossingResults& x = runs[std::size_t(k)].Res.Xing;
            return cc.Flood ? x.Flood[cc.Index] : x.Point[cc.Index];
        };
        const ComparedLine& hw = LineOf(c, int(ci), "U/S Head Elevation (m)");
        const ComparedLine& v = LineOf(c, int(ci), "D/S Velocity per Barrel (m/s)");
        const ComparedLine& road = LineOf(c, int(ci), "Road Overflow (cms)");
        const ComparedLine& allowed = LineOf(c, int(ci), "Margin : Allowable HW Elev. (m)");
        const ComparedLine& freeboard = LineOf(c, int(ci), "Margin : Min. Freeboard to Road (m)");
        const ComparedLine& control = LineOf(c, int(ci), "Control");
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(hw.Values[std::size_t(k)], FixedText(point(k).HeadwaterElev, 3)) << ci << ' ' << k;
            EXPECT_EQ(v.Values[std::size_t(k)], FixedText(point(k).OutletVelocity, 3)) << ci << ' ' << k;
            const CriterionCheck& a = point(k).Check[CriterionHeadwater];
            EXPECT_EQ(allowed.Values[std::size_t(k)], (a.Pass ? "PASS " : "FAIL ") + FixedText(a.Margin, 3));
            EXPECT_EQ(control.Values[std::size_t(k)], ControlOf(point(k).FlowDescription));
        }
        EXPECT_EQ(road.Values[0], FixedText(point(0).RoadFlow, 3));
        EXPECT_EQ(road.Values[2], "-");   // no road
        EXPECT_NE(freeboard.Values[0], "-");
        EXPECT_EQ(freeboard.Values[1], "-");   // not checked there, nor in the copy made of it
        EXPECT_EQ(freeboard.Values[2], "-");
        EXPECT_EQ(hw.Differences[0], "");
        EXPECT_EQ(control.Differences[1], "");
        EXPECT_EQ(road.Differences[2], "");
        // the differences of the numbers as shown, with their sign
        for (const ComparedLine* l : {&hw, &v, &allowed}) {
            for (int k = 1; k < 3; ++k) {
                const std::string& d = l->Differences[std::size_t(k)];
                const double want = Shown(l->Values[std::size_t(k)]) - Shown(l->Values[0]);
                EXPECT_NEAR(std::stod(d), want, 1e-9) << l->Caption << ' ' << ci << ' ' << k;
                if (want > 0.0005) EXPECT_EQ(d[0], '+') << d;
                if (want < -0.0005) EXPECT_EQ(d[0], '-') << d;
            }
        }
    }
    // more barrels: a lower headwater at the largest discharge
    EXPECT_EQ(LineOf(c, 4, "U/S Head Elevation (m)").Differences[1][0], '-');
}

// A variant copied unchanged differs by nothing; one that cannot be calculated says why and
// shows no values.
TEST(Compare, AnUnchangedCopyAndAFailedVariant)
{
    Project p = Example("round-mild-given-tw.csv");
    AddVariant(p, "Copy");
    AddVariant(p, "Broken");
    p.CulvertLength = -5;
    const Comparison c = CompareVariants(CalculateVariants(p));
    ASSERT_EQ(c.Notes.size(), 1u);
    EXPECT_EQ(c.Notes[0].rfind("Broken : Input Error : ", 0), 0u) << c.Notes[0];
    ASSERT_EQ(c.Cases.size(), 4u);   // no design floods
    std::vector<std::string> captions;
    for (const ComparedLine& l : c.Lines)
        if (l.Case == 0) captions.push_back(l.Caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"U/S Head Elevation (m)", "Control", "Flow Type",
                                                  "D/S Velocity per Barrel (m/s)"}));
    Project alone = VariantProject(p, 1);
    RunResults res;
    ASSERT_TRUE(Calculate(alone, res).ok);
    for (const ComparedLine& l : c.Lines) {
        EXPECT_EQ(l.Values[2], "-") << l.Caption;
        EXPECT_EQ(l.Differences[2], "") << l.Caption;
        EXPECT_EQ(l.Values[1], l.Values[0]) << l.Caption;
        if (l.Caption == "U/S Head Elevation (m)") {
            EXPECT_EQ(l.Values[0], FixedText(res.ResHeadwaterElev[l.Case + 1], 3));
            EXPECT_EQ(l.Differences[1], "0.000");
        }
        if (l.Caption == "D/S Velocity per Barrel (m/s)")
            EXPECT_EQ(l.Values[0], FixedText(res.ResStationVelocity(l.Case + 1, 1), 3));
        if (l.Caption == "Flow Type") EXPECT_EQ(l.Values[0], res.ResFlowDescription[l.Case + 1]);
    }

    // the grid: names and differences as headings, each case's label on its first line
    const auto grid = ComparisonGridTexts(c);
    EXPECT_EQ(grid[0], (std::vector<std::string>{"", "", "Variant 1", "Copy", "Copy - Variant 1", "Broken",
                                                 "Broken - Variant 1"}));
    ASSERT_EQ(grid.size(), 1 + c.Lines.size());
    EXPECT_EQ(grid[1][0], "Q = 0.50 cms");
    EXPECT_EQ(grid[2][0], "");
    EXPECT_EQ(grid[5][0], "Q = 1.00 cms");
    EXPECT_EQ(grid[1][1], "U/S Head Elevation (m)");
    EXPECT_EQ(grid[1][4], "0.000");
    EXPECT_EQ(grid[1][5], "-");
}

// In US customary units every value, caption, case and design is shown as the results of each
// variant show it in those units, and the differences are those of the values shown.
TEST(Compare, InUsCustomaryUnits)
{
    const Project p = ThreeDesigns();
    const std::vector<VariantRun> runs = CalculateVariants(p);
    const Comparison c = CompareVariants(runs, UsUnits);
    EXPECT_EQ(c.Cases[2].Label, "Q = 211.89 cfs");
    EXPECT_EQ(c.Cases[6].Label, "5-yr : Q = 141.26 cfs");
    EXPECT_EQ(c.Designs[0], "Variant 1 : Round 3.94 ft, 3 barrels; inverts 329.27 / 329.07 ft, length 98.43 ft, n 0.013, "
                            "Ke 0.50; Specified method; road crest 338.45 ft; criteria Allowable HW Elev. (ft) 337.60, "
                            "Max. HW/Rise 2.000, Max. D/S Velocity (ft/s) 9.84, Min. Freeboard to Road (ft) 0.98");
    EXPECT_EQ(CompareVariants(runs).Designs[2],
              "No road : Round 1.200 m, 3 barrels; inverts 100.900 / 100.300 m, length 30.000 m, n 0.013, Ke 0.50; "
              "Specified method; no road; criteria Allowable HW Elev. (m) 102.900, Max. HW/Rise 2.000, "
              "Max. D/S Velocity (m/s) 3.000");
    constexpr double Foot = 0.3048, CubicFoot = 0.028316846592;
    for (std::size_t ci : {std::size_t(2), std::size_t(6)}) {
        const ComparedCase& cc = c.Cases[ci];
        const ComparedLine& hw = LineOf(c, int(ci), "U/S Head Elevation (ft)");
        const ComparedLine& v = LineOf(c, int(ci), "D/S Velocity per Barrel (ft/s)");
        const ComparedLine& road = LineOf(c, int(ci), "Road Overflow (cfs)");
        const ComparedLine& allowed = LineOf(c, int(ci), "Margin : Allowable HW Elev. (ft)");
        const ComparedLine& ratio = LineOf(c, int(ci), "Margin : Max. HW/Rise");
        for (const ComparedLine* l : {&hw, &v, &road, &allowed, &ratio}) ASSERT_EQ(l->Values.size(), 3u) << l->Caption;
        for (std::size_t k = 0; k < 3; ++k) {
            const CrossingResults& x = runs[k].Res.Xing;
            const CrossingPoint& pt = cc.Flood ? x.Flood[cc.Index] : x.Point[cc.Index];
            EXPECT_EQ(hw.Values[k], FixedText(pt.HeadwaterElev / Foot, 2)) << ci << ' ' << k;
            EXPECT_EQ(v.Values[k], FixedText(pt.OutletVelocity / Foot, 2)) << ci << ' ' << k;
            const CriterionCheck& a = pt.Check[CriterionHeadwater];
            EXPECT_EQ(allowed.Values[k], (a.Pass ? "PASS " : "FAIL ") + FixedText(a.Margin / Foot, 2));
            const CriterionCheck& r = pt.Check[CriterionHwRise];
            EXPECT_EQ(ratio.Values[k], (r.Pass ? "PASS " : "FAIL ") + FixedText(r.Margin, 3));
            if (k < 2) EXPECT_EQ(road.Values[k], FixedText(pt.RoadFlow / CubicFoot, 2));
            if (k == 0) continue;
            // at the decimals of the values shown
            const std::string& d = hw.Differences[k];
            EXPECT_NEAR(std::stod(d), Shown(hw.Values[k]) - Shown(hw.Values[0]), 1e-9) << d;
            EXPECT_EQ(d.size() - d.find('.'), 3u) << d;
        }
    }
}

// A variant's further barrel groups are its own: a variant without the overflow box of the
// shipped crossing is calculated without it, and its design line names no such group.
TEST(Compare, FurtherBarrelGroupsBelongToTheirVariant)
{
    Project p = Example("crossing-pipes-and-overflow-box.csv");
    ASSERT_EQ(p.Xing.MoreGroupCount, 1);
    AddVariant(p, "Pipes only");
    p.Xing.MoreGroupCount = 0;
    const Comparison c = CompareVariants(CalculateVariants(p));
    ASSERT_TRUE(c.Notes.empty());
    EXPECT_NE(c.Designs[0].find("; Group 2 : 1 x Box, rise 1.200 m, span 2.400 m"), std::string::npos) << c.Designs[0];
    EXPECT_EQ(c.Designs[1].find("Group 2"), std::string::npos) << c.Designs[1];
    // without the box the headwater of the largest discharge is higher
    EXPECT_EQ(LineOf(c, 4, "U/S Head Elevation (m)").Differences[1][0], '+');
}

TEST(Compare, ControlFollowsTheFlowType)
{
    const struct { const char* flow; const char* control; } cases[] = {
        {"S2 Inlet Control", "Inlet"}, {"S1 - Jump - S2 Inlet Control", "Inlet"}, {"M1", "Outlet"},
        {"Full Flow", "Outlet"}, {"", "Outlet"},
    };
    for (const auto& c : cases) EXPECT_EQ(ControlOf(c.flow), c.control) << c.flow;
}

}  // namespace pm
