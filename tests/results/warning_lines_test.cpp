// The warning lines of a run, its design floods and a performance curve: one per warning,
// naming its discharges in the unit shown or its floods.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "calculation.h"
#include "fixture.h"
#include "result_table.h"
#include "results_csv.h"
#include "results_json.h"

namespace pm {
namespace {

// A 1 x 1.5 m box under a tailwater above its inlet crown, where the submerged inlet governs
// at 6 and 6.5 m3/s and the full barrel at 1 m3/s.
TEST(WarningLines, OnePerWarningNamingItsDischarges)
{
    Project three = fixture::OneDischargeCulvert(4, 1.0, 1.5, 16, 0.32, 6, 1.45);
    three.DischargeCount = 3;
    three.Discharge[2] = 1.0;
    three.TailwaterElev[2] = 101.45;
    three.Discharge[3] = 6.5;
    three.TailwaterElev[3] = 101.5;
    RunResults res;
    ASSERT_TRUE(Calculate(three, res).ok);
    const std::string skipped = HeadwaterWarningTexts(WarnInletControlSkipped)[0];
    EXPECT_EQ(ResultTable(three, res, SucceededStatus(), SiUnits).WarningLines(),
              std::vector<std::string>{"Q = 6.00, 6.50 cms : " + skipped});
    EXPECT_EQ(ResultTable(three, res, SucceededStatus(), UsUnits).WarningLines(),
              std::vector<std::string>{"Q = 211.89, 229.55 cfs : " + skipped});
    three.DischargeCount = 2;
    EXPECT_EQ(ResultTable(three, res, SucceededStatus(), SiUnits).WarningLines(),
              std::vector<std::string>{"Q = 6.00 cms : " + skipped});
    three.Discharge[1] = 1.0;
    ASSERT_TRUE(Calculate(three, res).ok);
    EXPECT_TRUE(ResultTable(three, res, SucceededStatus(), SiUnits).WarningLines().empty());
}

// Two barrels of the 1.2 m pipe beyond its full capacity: each barrel's share of a design
// flood or of a point of the performance curve carries the warning of that barrel, as the
// discharges of a run do, and the lines name the floods and the curve's discharges.
TEST(HeadwaterWarnings, DesignFloodsAndCurvePointsCarryTheirWarnings)
{
    Project p = fixture::OneDischargeCulvert(1, 1.2, 0, 30, 0.3, 8.5, 0);
    p.InletCode = "RC-SQ-HW";
    p.Xing.BarrelCount = 2;
    p.Xing.FloodCount = 2;
    p.Xing.FloodName[1] = "10-yr";
    p.Xing.FloodDischarge[1] = 2.0;
    p.Xing.FloodName[2] = "100-yr";
    p.Xing.FloodDischarge[2] = 8.5;
    RunResults res;
    ASSERT_TRUE(Calculate(p, res).ok);
    ASSERT_TRUE(res.Xing.Present);
    EXPECT_EQ(res.ResWarnings[1], WarnInletControlMild);
    EXPECT_EQ(res.Xing.Point[1].Warnings, WarnInletControlMild);
    EXPECT_EQ(res.Xing.Flood[1].Warnings, 0);
    EXPECT_EQ(res.Xing.Flood[2].Warnings, WarnInletControlMild);
    const std::string text = HeadwaterWarningTexts(WarnInletControlMild)[0];
    const ResultTable t(p, res, SucceededStatus(), SiUnits);
    EXPECT_EQ(t.WarningLines(), (std::vector<std::string>{"Q = 8.50 cms : " + text, "Design floods 100-yr : " + text}));
    // The JSON of each point, and the CSV rows of the discharge and the 100-yr flood.
    const auto j = nlohmann::json::parse(RunJsonText(t));
    EXPECT_EQ(j["discharges"][0]["crossing"]["warnings"], nlohmann::json::array({text}));
    EXPECT_FALSE(j["design_floods"][0]["crossing"].contains("warnings"));
    EXPECT_EQ(j["design_floods"][1]["crossing"]["warnings"], nlohmann::json::array({text}));
    const std::string csv = RunCsvText(t);
    std::size_t rows = 0;
    for (std::size_t at = csv.find(text); at != std::string::npos; at = csv.find(text, at + 1)) ++rows;
    EXPECT_EQ(rows, 2u) << csv;

    PerformanceCurve curve;
    ASSERT_TRUE(CalculateCurve(p, 2.0, 8.5, 3, curve).ok);
    EXPECT_EQ(curve.Point[0].Warnings, 0);
    EXPECT_EQ(curve.Point[2].Warnings, WarnInletControlMild);
    EXPECT_EQ(CurveTable(p, curve, SiUnits).WarningLines(), std::vector<std::string>{"Q = 8.50 cms : " + text});
}

}  // namespace
}  // namespace pm
