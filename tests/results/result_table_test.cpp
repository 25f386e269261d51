// The finished results in a unit system: every value of every family converted by the exact
// factor of its dimension, shown at the precision of its system, captioned with its unit.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "barrel_groups.h"
#include "calculation.h"
#include "numbers.h"
#include "project_file.h"
#include "result_table.h"

namespace pm {
namespace {

// SI value of one US customary unit, by definition (the international foot of 1959 is
// 0.3048 m exactly; NIST Handbook 44, Appendix C), written out here on their own.
double Foot(Dim d)
{
    switch (d) {
    case Dim::Elevation:
    case Dim::Length:
    case Dim::Velocity: return 0.3048;
    case Dim::Discharge: return 0.028316846592;  // 0.3048^3
    case Dim::Area: return 0.09290304;           // 0.3048^2
    default: return 1;
    }
}

// A crossing of three pipes under a road with every criterion and seven design floods, and
// its run: every family of quantities has values.
struct Crossing {
    Project prj;
    RunResults res;
    CalcStatus st;
    Crossing()
    {
        LoadProjectFile(prj, PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv");
        st = Calculate(prj, res);
    }
};

// Results convert exactly; values that echo an entry show as entered (12 significant digits).
void ExpectConverted(double us, double si, Dim d, bool entered, const std::string& what)
{
    if (entered)
        EXPECT_NEAR(us, si / Foot(d), 1e-11 * std::abs(si / Foot(d))) << what;
    else
        EXPECT_EQ(us, si / Foot(d)) << what;
}

TEST(ConvertedResults, UsValuesAreSiValuesOverTheExactFactors)
{
    const Crossing c;
    ASSERT_TRUE(c.st.ok) << c.st.message;
    const ResultTable si(c.prj, c.res, c.st, SiUnits), us(c.prj, c.res, c.st, UsUnits);
    ASSERT_TRUE(us.HasCrossing());
    for (int i = 1; i <= si.Discharges(); ++i) {
        ExpectConverted(us.Discharge(i), si.Discharge(i), Dim::Discharge, true, "q");
        for (const ResultRow& row : si.Summary())
            ExpectConverted(us.Value(row, i), si.Value(row, i), row.dim, false, std::string(row.key));
        for (int j = 1; j <= si.StoredStations(i); ++j)
            for (const StationColumn& col : si.Stations())
                ExpectConverted(us.Value(col, i, j), si.Value(col, i, j), col.dim, false, std::string(col.key));
    }
    auto points = [&](const CrossingPoint& p, const std::string& where) {
        for (const PointRow& q : si.Catalogue().Points)
            ExpectConverted(us.Value(q, p), si.Value(q, p), q.dim, q.entered, where + " " + std::string(q.key));
        for (int k : si.Criteria()) {
            ExpectConverted(us.Margin(k, p), si.Margin(k, p), CriterionDim(k), false, where + " margin");
            ExpectConverted(us.Limit(k), si.Limit(k), CriterionDim(k), true, "limit");
        }
    };
    for (int i = 1; i <= si.Discharges(); ++i) points(si.Point(i), "discharge " + std::to_string(i));
    for (int k = 1; k <= si.Floods(); ++k) points(si.Flood(k), si.FloodName(k));
    ASSERT_EQ(si.Capacity().size(), 1u + CriterionCount);
    for (const CapacityLine& line : si.Capacity())
        ExpectConverted(us.CapacityDischarge(*line.answer), si.CapacityDischarge(*line.answer), Dim::Discharge, false,
                        line.key);
    // slopes and ratios are the same numbers in either system
    EXPECT_EQ(us.CulvertSlope(), si.CulvertSlope());

    SectionTable table;
    ASSERT_TRUE(CalculateSectionTable(c.prj, table).ok);
    const SectionResultTable tsi(table, SiUnits), tus(table, UsUnits);
    ASSERT_GT(tsi.Rows(), 2);
    for (int k = 1; k <= tsi.Rows(); ++k)
        for (const SectionColumn& col : tsi.Columns())
            ExpectConverted(tus.Value(col, k), tsi.Value(col, k), col.dim, false, std::string(col.key));

    PerformanceCurve curve;
    ASSERT_TRUE(CalculateCurve(c.prj, CurveRange{1, 20, 5}, curve).ok);
    const CurveTable csi(c.prj, curve, SiUnits), cus(c.prj, curve, UsUnits);
    for (const CrossingPoint& p : curve.Point)
        for (const PointRow& q : csi.AllPointRows())
            ExpectConverted(cus.Value(q, p), csi.Value(q, p), q.dim, q.entered, "curve " + std::string(q.key));
}

// Captions carry the unit of the system, values its precision: 0.001 in SI, 0.01 in feet.
TEST(ConvertedResults, CaptionsAndPrecisionOfEachSystem)
{
    const Crossing c;
    ASSERT_TRUE(c.st.ok);
    const ResultTable si(c.prj, c.res, c.st, SiUnits), us(c.prj, c.res, c.st, UsUnits);
    const ResultRow& hw = si.Summary()[0];
    const double hwSi = c.res.ResHeadwaterElev[2];
    struct Case {
        std::string got, expected;
    };
    const Case cases[] = {
        {si.ReportCaption(hw), "U/S Head Elevation (m)"},
        {us.ReportCaption(hw), "U/S Head Elevation (ft)"},
        {us.GridCaption(si.Summary()[4]), "Vel. @ U/S End (ft/s)"},
        {si.Text(hw, 2), FixedText(hwSi, 3)},
        {us.Text(hw, 2), FixedText(hwSi / 0.3048, 2)},
        {us.DischargeHeading(2), "Q = 105.94 cfs"},
        {si.DischargeHeading(2), "Q = 3.00 cms"},
        {us.DischargeCaption(), "Q (cfs)"},
        {us.SlopeCaption(), "Culvert Slope (ft/ft)"},
        {us.CriterionTitle(CriterionHeadwater), "Allowable HW Elev. (ft) 337.60"},
        {si.CriterionTitle(CriterionHwRise), "Max. HW/Rise 2.000"},
        {us.CriterionTitle(CriterionHwRise), "Max. HW/Rise 2.000"},
        {us.Mark(CriterionHeadwater, c.res.Xing.Point[2]),
         "PASS " + FixedText(c.res.Xing.Point[2].Check[CriterionHeadwater].Margin / 0.3048, 2)},
        {us.CapacityText(c.res.Xing.Capacity.Overtopping),
         FixedText(c.res.Xing.Capacity.Overtopping.Discharge / 0.028316846592, 2) + " cfs"},
        {si.CapacityText(c.res.Xing.Capacity.Overtopping), FixedText(c.res.Xing.Capacity.Overtopping.Discharge, 3) + " cms"},
        {us.RoadText(), "Road crest : constant, elevation 338.45 ft, length 131.23 ft, width 29.53 ft, paved"},
        {si.RoadText(), "Road crest : constant, elevation 103.160 m, length 40.000 m, width 9.000 m, paved"},
        {us.Heading(), "Results (US customary units)"},
        {si.Heading(), "Results"},
        {us.TightCaption("X", Dim::Length), "X(ft)"},
        // an echoed entry: as typed in its own system, at the dimension's decimals in the other
        {si.EnteredText(1.6, Dim::Discharge), "1.6"},
        {us.EnteredText(1.0, Dim::Discharge), "35.31"},
        {us.EnteredText(100 * 0.028316846592, Dim::Discharge), "100"},
        {us.EnteredText(12.5 * 0.028316846592, Dim::Discharge), "12.5"},
        {us.EnteredText(1.0, Dim::Elevation), "3.28"},
        {us.EnteredText(1e-9, Dim::Discharge), FixedText(1e-9 / 0.028316846592, 2)},
    };
    for (const Case& k : cases) EXPECT_EQ(k.got, k.expected);
    // the stations' distance: the plain number in SI, the dimension's decimals once converted
    const StationColumn& x = si.Stations()[0];
    EXPECT_EQ(si.Text(x, 1, 2, PlainDecimals), PlainNumberText(c.res.StationX[2]));
    EXPECT_EQ(us.Text(x, 1, 2, PlainDecimals), FixedText(c.res.StationX[2] / 0.3048, 2));
    EXPECT_EQ(us.NoteLines().back(),
              "Tailwater : above the largest discharge entered (494.41 cfs) the tailwater entered for it (335.96 ft) is held");
    EXPECT_EQ(us.CrossingNoteLines().back(), "Min. Freeboard to Road (ft) 0.98 first exceeded at Q = " +
                                         us.CapacityText(c.res.Xing.Capacity.Criterion[CriterionFreeboard]));
}

// Each barrel group of a crossing of two: its quantities over the exact factors, captioned
// with the group and the unit, the fastest and highest group marked; its line in words.
TEST(ConvertedResults, BarrelGroupsOfEachPoint)
{
    Project prj;
    LoadProjectFile(prj, PM_EXAMPLES_DIR "/crossing-pipes-and-overflow-box.csv");
    RunResults res;
    const CalcStatus st = Calculate(prj, res);
    ASSERT_TRUE(st.ok) << st.message;
    const ResultTable si(prj, res, st, SiUnits), us(prj, res, st, UsUnits);
    ASSERT_EQ(us.Groups(), 2);
    EXPECT_EQ(us.GroupBarrels(1), 2);
    EXPECT_EQ(us.GroupBarrels(2), 1);
    const auto rows = us.GroupRows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(us.Caption(rows[0], 2), "Group 2 Flow (cfs)");
    EXPECT_EQ(si.Caption(rows[4], 1), "Group 1 D/S Velocity (m/s)");
    EXPECT_EQ(si.Caption(rows[2], 1), "Group 1 Flow Type");
    const CrossingPoint& p = res.Xing.Point[5];
    ASSERT_EQ(p.GroupCount, 2);
    for (const GroupRow& q : rows)
        for (int g = 1; g <= 2; ++g) {
            const GroupFlow& f = p.Group[g];
            if (!q.value) {
                EXPECT_EQ(us.Text(q, p, g), std::string(q.text(f))) << q.key;
                continue;
            }
            EXPECT_EQ(us.Value(q, f), q.value(f) / Foot(q.dim)) << q.key;
            const std::string mark = q.worst == 0 ? "" : ResultUnits::Worst(q, p, g) ? "*" : " ";
            EXPECT_EQ(si.Text(q, p, g), FixedText(q.value(f), 3) + mark) << q.key;
        }
    EXPECT_EQ(us.Text(rows[0], p, 1), FixedText(p.Group[1].Flow / Foot(Dim::Discharge), 2));
    EXPECT_EQ(us.Text(rows[3], p, 2), ControlWord(p.Group[2].FlowDescription));
    // exactly one group carries each mark
    for (const GroupRow* q : {&rows[4], &rows[5]})
        EXPECT_NE(ResultUnits::Worst(*q, p, 1), ResultUnits::Worst(*q, p, 2));
    EXPECT_TRUE(ResultUnits::Worst(rows[4], p, p.FastestGroup));
    EXPECT_TRUE(ResultUnits::Worst(rows[5], p, p.HighestGroup));
    EXPECT_EQ(si.GroupLine(2), "Group 2 : 1 x Box, rise 1.200 m, span 2.400 m, inverts 101.200 / 101.100 m, length 32.000 m");
    EXPECT_EQ(us.GroupLine(2), "Group 2 : 1 x Box, rise 3.94 ft, span 7.87 ft, inverts 332.02 / 331.69 ft, length 104.99 ft");
    EXPECT_EQ(si.CrossingNoteLines().front(),
              "Crossing : 2 barrel groups of 2 + 1 barrels; the culvert rows are those of one barrel of group 1");
}

TEST(MessageWithCause, TheCauseFollowsTheMessage)
{
    CalcStatus st;
    st.message = "Error during the calculation";
    EXPECT_EQ(MessageWithCause(st), "Error during the calculation");
    st.cause = "The channel slope must be above 0.";
    EXPECT_EQ(MessageWithCause(st), "Error during the calculation. The channel slope must be above 0.");
    st.message = "Stopped.";
    EXPECT_EQ(MessageWithCause(st), "Stopped. The channel slope must be above 0.");
}

}  // namespace
}  // namespace pm
