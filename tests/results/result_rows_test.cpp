// The table of result quantities: what each row reads and how the outputs key it.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "result_table.h"

namespace pm {
namespace {

// Every quantity of discharge 2 holds a value of its own.
void Distinct(Project& prj, RunResults& res)
{
    // Discharges count from 1, so discharge 2 is the last one here. Only its quantities are
    // filled; a row reading discharge 1 would miss the expected value.
    prj.DischargeCount = 2;
    prj.TailwaterElev[2] = 101.25;
    res.ResHeadwaterElev[2] = 102.5;
    res.ResFreeboard[2] = 0.75;
    res.ResHeadLoss[2] = 1.125;
    res.ResNormalDepth[2] = 0.625;
    res.ResCriticalDepth[2] = 0.5;
    res.ResStationCount[2] = 11;
    // Every station slot gets its own number, also those past the 11 stored, so a read of the
    // wrong station shows up. Station 11 has velocity 3 + 0.01 * 11 = 3.11.
    for (int j = 1; j <= MaxStations; ++j) {
        res.ResStationVelocity(2, j) = 3 + 0.01 * j;
        res.ResStationDepth(2, j) = 0.4 + 0.001 * j;
        // Distances are kept per station, not per discharge: station 3 lies at 5.0 * (3 - 1) = 10.
        res.StationX[j] = 5.0 * (j - 1);
    }
    res.StationCount = 11;
}

TEST(SummaryRows, EachRowReadsItsQuantity)
{
    Project prj;
    RunResults res;
    Distinct(prj, res);
    const ResultTable t(prj, res, SucceededStatus(), SiUnits);
    struct Case {
        const char* grid;
        const char* report;
        const char* rating;
        const char* unit;
        double value;
    };
    // Listed in the order of the summary, since the loop pairs them by index. The two velocities
    // tell the ends apart: upstream is the last stored station, downstream is station 1.
    const Case cases[] = {
        {"U/S Head El. (m)", "U/S Head Elevation (m)", "U/S Head Elev.", "m", 102.5},
        {"TW Head El. (m)", "TW Head Elevation (m)", "TW Head Elev.", "m", 101.25},
        {"Freeboard (m)", "Freeboard (m)", "Freeboard", "m", 0.75},
        {"Head Loss (m)", "Head Loss (m)", "Headloss", "m", 1.125},
        {"Vel. @ U/S End (m/s)", "Velocity @ U/S End (m/s)", "U/S Velocity", "m/s", 3.11},   // station 11
        {"Vel. @ D/S End (m/s)", "Velocity @ D/S End (m/s)", "D/S Velocity", "m/s", 3.01},   // station 1
        {"Normal Depth (m)", "Normal Depth (m)", "Normal Depth", "m", 0.625},
        {"Critical Depth (m)", "Critical Depth (m)", "Critical Depth", "m", 0.5},
    };
    // Must stop the test on a mismatch, because the loop indexes the summary by the number of
    // cases.
    ASSERT_EQ(t.Summary().size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const ResultRow& row = t.Summary()[k];
        EXPECT_EQ(t.GridCaption(row), cases[k].grid);
        EXPECT_EQ(t.ReportCaption(row), cases[k].report);
        EXPECT_EQ(row.ratingName, cases[k].rating);
        EXPECT_EQ(SiUnits[row.dim].Caption, cases[k].unit);
        EXPECT_EQ(t.Decimals(row.dim, row.decimals), 3) << row.key;
        // The comparison of doubles is exact, with no tolerance.
        EXPECT_EQ(t.Value(row, 2), cases[k].value) << row.key;
    }
}

TEST(SummaryRows, JsonKeysInTheirOrder)
{
    std::vector<const ResultRow*> keyed;
    // A row without a positive jsonOrder is left out; the two velocity rows do not appear among
    // the expected keys.
    for (const ResultRow& row : StandardResults().Summary)
        if (row.jsonOrder > 0) keyed.push_back(&row);
    // The sort is not stable, so two rows with the same jsonOrder could come out in either order.
    std::sort(keyed.begin(), keyed.end(), [](auto* a, auto* b) { return a->jsonOrder < b->jsonOrder; });
    std::string keys;
    for (const ResultRow* row : keyed) keys += std::string(row->key) + " ";
    EXPECT_EQ(keys, "tailwater_elev headwater_elev freeboard head_loss normal_depth critical_depth ");
}

TEST(StationColumns, LabelsDecimalsAndValues)
{
    Project prj;
    RunResults res;
    Distinct(prj, res);
    struct Case {
        const char* grid;
        const char* clipboard;
        const char* report;
        const char* json;
        int gridDecimals, clipboardDecimals, reportDecimals;
        double valueAt3;
    };
    const Case cases[] = {
        {"X(m)", "X (m)", "Distance U/S (m)", "station_x", PlainDecimals, 3, 1, 10.0},
        {"Y(m)", "Y (m)", "Y (m)", "depth", 3, 3, 3, 0.403},
        {"V(m/s)", "V (m/s)", "V (m/s)", "velocity", 3, 3, 3, 3.03},
    };
    const ResultTable t(prj, res, SucceededStatus(), SiUnits);
    ASSERT_EQ(t.Stations().size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const StationColumn& c = t.Stations()[k];
        EXPECT_EQ(t.TightCaption(c.gridCaption, c.dim), cases[k].grid);
        EXPECT_EQ(t.Caption(c, c.clipboardCaption), cases[k].clipboard);
        EXPECT_EQ(t.Caption(c, c.reportCaption), cases[k].report);
        EXPECT_EQ(c.key, cases[k].json);
        // A negative count other than PlainDecimals is resolved by the table for the column's
        // dimension; PlainDecimals itself is compared as it stands.
        EXPECT_EQ(c.gridDecimals < 0 && c.gridDecimals != PlainDecimals ? t.Decimals(c.dim, c.gridDecimals) : c.gridDecimals,
                  cases[k].gridDecimals);
        EXPECT_EQ(t.Decimals(c.dim, c.clipboardDecimals), cases[k].clipboardDecimals);
        EXPECT_EQ(t.Decimals(c.dim, c.reportDecimals), cases[k].reportDecimals);
        // Discharge 2, station 3: depth 0.4 + 0.001 * 3 = 0.403 and velocity 3 + 0.01 * 3 = 3.03.
        EXPECT_EQ(t.Value(c, 2, 3), cases[k].valueAt3) << c.key;
    }
    // The same distance of 10 prints without a decimal point as a plain number, and as 10.0 at the
    // report's one decimal.
    EXPECT_EQ(t.Text(t.Stations()[0], 2, 3, PlainDecimals), "10");
    EXPECT_EQ(t.Text(t.Stations()[0], 2, 3, t.Stations()[0].reportDecimals), "10.0");
}

TEST(DischargeHeading, TwoDecimalsAndTheUnit)
{
    const ResultUnits si(SiUnits), us(UsUnits);
    EXPECT_EQ(si.DischargeHeading(1.5), "Q = 1.50 cms");
    EXPECT_EQ(si.DischargeHeading(12.345), "Q = 12.35 cms");
    EXPECT_EQ(si.DischargeHeading(0.004), "Q = 0.00 cms");
    // The heading takes its discharge in SI units whatever the system shown, so 100 cubic feet are
    // passed as cubic metres.
    EXPECT_EQ(us.DischargeHeading(100 * CubicMetresPerCubicFoot), "Q = 100.00 cfs");
}

// The upstream end is the last station a discharge stored; never station 0.
TEST(Stations, InletStationRule)
{
    struct Case {
        double stored;
        int inlet;
    };
    // The stored count is a double: 12.6 rounds to 13, 30 is capped at MaxStations, and zero or a
    // negative count gives station 1.
    const Case cases[] = {{11, 11}, {21, 21}, {30, MaxStations}, {0, 1}, {-3, 1}, {12.6, 13}};
    for (const Case& c : cases) {
        RunResults res;
        res.ResStationCount[1] = c.stored;
        EXPECT_EQ(InletStation(res, 1), c.inlet) << c.stored;
    }
    RunResults res;
    res.ResStationCount[1] = 0;
    // Unlike the inlet station, the count may be 0, so a loop over the stored stations then does
    // nothing.
    EXPECT_EQ(StoredStationCount(res, 1), 0);
    EXPECT_EQ(StoredStationCount(res, 0), 0);
    res.StationCount = 40;
    // A shared count of 40 is capped too, which keeps loops over the stations within MaxStations.
    EXPECT_EQ(SharedStationCount(res), MaxStations);
}

}  // namespace
}  // namespace pm
