// Every result in every output: the crossing's CSV columns and rows, the units on the command
// line, the cause of a failed calculation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "csv.h"
#include "report.h"
#include "run_cli.h"

namespace {

const std::string Examples = PM_EXAMPLES_DIR;
const std::string Crossing = Examples + "/crossing-three-pipes-road.csv";
const std::string Plain = Examples + "/round-mild-given-tw.csv";
const std::string Failing = std::string(PM_REGRESSION_DIR) + "/projects/failing-channel-without-width.csv";

using pmtest::Cli;
using Table = std::vector<std::vector<std::string>>;

Table Records(const std::string& text)
{
    std::istringstream in(text);
    pm::CsvReader r(in);
    Table out;
    std::vector<std::string> f;
    std::string error;
    while (r.Next(f, error)) {
        EXPECT_EQ(error, "");
        out.push_back(f);
    }
    return out;
}

// The cell of column `name` of row r (the header is row 0).
std::string Cell(const Table& t, std::size_t r, const std::string& name)
{
    const auto it = std::find(t[0].begin(), t[0].end(), name);
    EXPECT_NE(it, t[0].end()) << name;
    if (it == t[0].end() || r >= t.size()) return "<none>";
    return t[r][static_cast<std::size_t>(it - t[0].begin())];
}

// The rows of a kind.
std::vector<std::size_t> RowsOf(const Table& t, const std::string& kind)
{
    std::vector<std::size_t> rows;
    for (std::size_t r = 1; r < t.size(); ++r)
        if (Cell(t, r, "row_kind") == kind) rows.push_back(r);
    return rows;
}

double Number(const std::string& cell) { return std::strtod(cell.c_str(), nullptr); }

// The CSV of a crossing: its columns after the culvert's, a row per discharge, design flood
// and capacity question, each with the numbers of the JSON.
TEST(CrossingCsv, RowsOfEveryKindWithTheNumbersOfTheJson)
{
    const pm::CliOutcome csv = pm::RunCsvCommand(Crossing);
    ASSERT_EQ(csv.exitCode, pm::ExitSuccess);
    const Table t = Records(csv.out);
    const std::vector<std::string> crossingColumns{
        "row_kind", "row_name", "barrels", "barrel_flow", "flow_per_barrel", "road_flow", "overtopping_depth",
        "road_freeboard", "hw_rise_ratio", "allowable_headwater_pass", "allowable_headwater_margin",
        "max_hw_rise_pass", "max_hw_rise_margin", "max_outlet_velocity_pass", "max_outlet_velocity_margin",
        "min_road_freeboard_pass", "min_road_freeboard_margin", "capacity_status"};
    ASSERT_GT(t[0].size(), crossingColumns.size());
    EXPECT_EQ(std::vector<std::string>(t[0].end() - static_cast<long>(crossingColumns.size()), t[0].end()),
              crossingColumns);
    for (const auto& row : t) EXPECT_EQ(row.size(), t[0].size());

    const auto j = nlohmann::ordered_json::parse(pm::RunCommand(Crossing, true).out);
    const auto discharges = RowsOf(t, "discharge"), floods = RowsOf(t, "design_flood"), capacity = RowsOf(t, "capacity");
    ASSERT_EQ(discharges.size(), j["discharges"].size());
    ASSERT_EQ(floods.size(), j["design_floods"].size());
    ASSERT_EQ(capacity.size(), j["capacity"].size());
    EXPECT_EQ(discharges.size() + floods.size() + capacity.size() + 1, t.size());
    // the rows of a point: the split and the criteria as the JSON has them
    auto point = [&](std::size_t r, const nlohmann::json& c) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Cell(t, r, "barrels"), "3");
        for (const char* key : {"barrel_flow", "flow_per_barrel", "road_flow", "overtopping_depth", "road_freeboard",
                                "hw_rise_ratio"})
            EXPECT_EQ(Number(Cell(t, r, key)), c[key].get<double>()) << key;
        for (const char* k : {"allowable_headwater", "max_hw_rise", "max_outlet_velocity", "min_road_freeboard"}) {
            EXPECT_EQ(Cell(t, r, std::string(k) + "_pass"), c["criteria"][k]["pass"].get<bool>() ? "PASS" : "FAIL");
            EXPECT_EQ(Number(Cell(t, r, std::string(k) + "_margin")), c["criteria"][k]["margin"].get<double>());
        }
        EXPECT_EQ(Cell(t, r, "capacity_status"), "");
    };
    for (std::size_t i = 0; i < discharges.size(); ++i) {
        const std::size_t r = discharges[i];
        EXPECT_EQ(Cell(t, r, "discharge"), std::to_string(i + 1));
        EXPECT_EQ(Cell(t, r, "row_name"), "");
        point(r, j["discharges"][i]["crossing"]);
    }
    for (std::size_t k = 0; k < floods.size(); ++k) {
        const std::size_t r = floods[k];
        const auto& f = j["design_floods"][k];
        const auto& c = f["crossing"];
        EXPECT_EQ(Cell(t, r, "row_name"), f["name"].get<std::string>());
        EXPECT_EQ(Cell(t, r, "discharge"), "");
        EXPECT_EQ(Number(Cell(t, r, "q")), c["discharge"].get<double>());
        EXPECT_EQ(Number(Cell(t, r, "headwater_elev")), c["headwater_elev"].get<double>());
        EXPECT_EQ(Number(Cell(t, r, "tailwater_elev")), c["tailwater_elev"].get<double>());
        EXPECT_EQ(Number(Cell(t, r, "velocity_ds")), c["outlet_velocity"].get<double>());
        EXPECT_EQ(Cell(t, r, "freeboard"), "");  // a flood has no culvert run of its own
        EXPECT_EQ(Cell(t, r, "flow_type"), c["flow_type"].get<std::string>());
        point(r, c);
    }
    std::size_t k = 0;
    for (const auto& [name, answer] : j["capacity"].items()) {
        const std::size_t r = capacity[k++];
        EXPECT_EQ(Cell(t, r, "row_name"), name);
        EXPECT_EQ(Cell(t, r, "capacity_status"), answer["status"].get<std::string>());
        EXPECT_EQ(Number(Cell(t, r, "q")), answer["q"].get<double>());
        EXPECT_EQ(Cell(t, r, "barrels"), "");
    }
}

// Which CSVs have the crossing's columns: a crossing's run, a batch with --crossing, an
// inventory that names a crossing column; a batch of files without --crossing and an inventory
// of culverts alone keep the culvert columns, as they always have.
TEST(CrossingCsv, LayoutOfEachOutput)
{
    const std::string inventory = testing::TempDir() + "pm-culverts-only.csv";
    std::ofstream(inventory) << "id,shape,us_invert_elev,ds_invert_elev,culvert_length,manning_n,entrance_loss_coeff,"
                                "exit_loss_coeff,culvert_rise,tailwater_method,discharge_1,tailwater_elev_1\n"
                                "C1,round,100.36,100.3,30,0.013,0.5,1,1.2,given,1,100.9\n";
    const std::string barrels = testing::TempDir() + "pm-barrels-only.csv";
    std::ofstream(barrels) << "id,shape,us_invert_elev,ds_invert_elev,culvert_length,manning_n,entrance_loss_coeff,"
                              "exit_loss_coeff,culvert_rise,tailwater_method,discharge_1,tailwater_elev_1,barrels\n"
                              "C2,round,100.36,100.3,30,0.013,0.5,1,1.2,given,1,100.9,2\n";
    struct Case {
        std::string args;
        bool crossing;
    };
    const Case cases[] = {
        {"batch --csv --inventory '" + barrels + "'", true},
        {"run --csv '" + Crossing + "'", true},
        {"run --csv '" + Plain + "'", false},
        {"batch --csv '" + Crossing + "' '" + Plain + "'", false},
        {"batch --csv --crossing '" + Plain + "'", true},
        {"batch --csv --inventory '" + Examples + "/inventories/road-culverts.csv'", true},
        {"batch --csv --inventory '" + inventory + "'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Table t = Records(Cli(c.args + " 2>/dev/null").out);
        ASSERT_GE(t.size(), 2u);
        EXPECT_EQ(std::find(t[0].begin(), t[0].end(), "row_kind") != t[0].end(), c.crossing);
        EXPECT_EQ(t[0].back(), c.crossing ? "capacity_status" : "error_count");
        if (!c.crossing) continue;
        // two barrels and no road: the split without the road's cells
        if (t[1][0] == "C2") {
            EXPECT_EQ(Cell(t, 1, "barrels"), "2");
            EXPECT_EQ(Number(Cell(t, 1, "flow_per_barrel")), 0.5);
            for (const char* road : {"road_flow", "overtopping_depth", "road_freeboard"}) EXPECT_EQ(Cell(t, 1, road), "");
        }
        // a culvert without crossing data among crossings: its discharges, no split
        const std::string lead = t[0][0];
        for (std::size_t r = 1; r < t.size(); ++r)
            if (t[r][0] == (lead == "id" ? std::string("round-mild-given-tw") : Plain)) {
                EXPECT_EQ(Cell(t, r, "row_kind"), "discharge");
                EXPECT_EQ(Cell(t, r, "barrel_flow"), "");
            }
    }
}

// --units us: every value in feet, ft3/s, ft/s and ft2 (SI over the exact factor), captions and
// headers naming the units, JSON saying so first; ratios and slopes the same numbers.
TEST(UsUnits, EveryOutputOfTheCommandLine)
{
    constexpr double ft = 0.3048, cfs = 0.028316846592, ft2 = 0.09290304;
    const auto si = nlohmann::json::parse(pm::RunCommand(Crossing, true).out);
    const pm::CliOutcome usRun = pm::RunCommand(Crossing, true, {}, pm::UnitSystemId::US);
    const auto us = nlohmann::ordered_json::parse(usRun.out);
    EXPECT_EQ(us.begin().key(), "units");
    EXPECT_EQ(us["units"], "us");
    EXPECT_FALSE(si.contains("units"));
    const auto& d = us["discharges"][2];
    const auto& s = si["discharges"][2];
    EXPECT_NEAR(d["q"].get<double>(), s["q"].get<double>() / cfs, 1e-9);
    EXPECT_EQ(d["headwater_elev"].get<double>(), s["headwater_elev"].get<double>() / ft);
    EXPECT_EQ(d["velocity"][3].get<double>(), s["velocity"][3].get<double>() / ft);
    EXPECT_EQ(d["crossing"]["barrel_flow"].get<double>(), s["crossing"]["barrel_flow"].get<double>() / cfs);
    EXPECT_EQ(d["crossing"]["hw_rise_ratio"].get<double>(), s["crossing"]["hw_rise_ratio"].get<double>());
    EXPECT_EQ(us["culvert_slope"].get<double>(), si["culvert_slope"].get<double>());
    EXPECT_EQ(us["capacity"]["overtopping"]["q"].get<double>(), si["capacity"]["overtopping"]["q"].get<double>() / cfs);
    EXPECT_EQ(us["design_floods"][6]["crossing"]["criteria"]["min_road_freeboard"]["margin"].get<double>(),
              si["design_floods"][6]["crossing"]["criteria"]["min_road_freeboard"]["margin"].get<double>() / ft);

    const std::string text = pm::RunCommand(Crossing, false, {}, pm::UnitSystemId::US).out;
    for (const char* caption : {"Culvert Slope (ft/ft)", "U/S Head Elevation (ft)", "Q = 105.94 cfs",
                                "Velocity @ D/S End (ft/s)", "Distance U/S (ft)", "Barrel Flow, Total (cfs)",
                                "Allowable HW Elev. (ft) 337.60", "Road crest : constant, elevation 338.45 ft"})
        EXPECT_NE(text.find(caption), std::string::npos) << caption;
    EXPECT_EQ(text.find("(m)"), std::string::npos);

    const Table csv = Records(pm::RunCsvCommand(Crossing, {}, pm::UnitSystemId::US).out);
    const Table csvSi = Records(pm::RunCsvCommand(Crossing).out);
    const std::vector<std::string> heads{"discharge", "culvert_slope (ft/ft)", "q (ft3/s)", "headwater_elev (ft)",
                                         "tailwater_elev (ft)", "freeboard (ft)", "head_loss (ft)",
                                         "velocity_us (ft/s)", "velocity_ds (ft/s)", "normal_depth (ft)",
                                         "critical_depth (ft)", "flow_type"};
    EXPECT_EQ(std::vector<std::string>(csv[0].begin(), csv[0].begin() + static_cast<long>(heads.size())), heads);
    EXPECT_EQ(Cell(csv, 0, "road_flow (ft3/s)"), "road_flow (ft3/s)");
    EXPECT_EQ(Cell(csv, 0, "max_hw_rise_margin"), "max_hw_rise_margin");
    EXPECT_EQ(Number(csv[5][3]), Number(csvSi[5][3]) / ft);
    EXPECT_EQ(Number(Cell(csv, 5, "min_road_freeboard_margin (ft)")), Number(Cell(csvSi, 5, "min_road_freeboard_margin")) / ft);
    EXPECT_EQ(Number(Cell(csv, 7, "road_flow (ft3/s)")), Number(Cell(csvSi, 7, "road_flow")) / cfs);

    const auto table = nlohmann::json::parse(pm::TableCommand(Plain, true, pm::UnitSystemId::US).out);
    const auto tableSi = nlohmann::json::parse(pm::TableCommand(Plain, true).out);
    EXPECT_EQ(table["units"], "us");
    EXPECT_EQ(table["rows"][4][0].get<double>(), tableSi["rows"][4][0].get<double>() / ft);
    EXPECT_EQ(table["rows"][4][1].get<double>(), tableSi["rows"][4][1].get<double>() / ft2);
    EXPECT_NE(pm::TableCommand(Plain, false, pm::UnitSystemId::US).out.find("A (sq.ft)"), std::string::npos);

    // the curve takes its range in ft3/s and gives it back so
    const auto curve = nlohmann::json::parse(Cli("curve '" + Crossing + "' --from 100 --to 400 --points 4 --json --units us").out);
    const auto curveSi = nlohmann::json::parse(pm::CurveCommand(Crossing, 100 * cfs, 400 * cfs, 4, pm::CurveFormat::Json).out);
    EXPECT_EQ(curve["units"], "us");
    EXPECT_NEAR(curve["points"][1]["discharge"].get<double>(), 200, 1e-9);
    EXPECT_EQ(curve["lowest_crest"].get<double>(), 338.45144357);  // 103.16 m, as the forms show it
    EXPECT_NEAR(curve["points"][3]["road_flow"].get<double>(), curveSi["points"][3]["road_flow"].get<double>() / cfs,
                1e-9 * curve["points"][3]["road_flow"].get<double>());
    EXPECT_NE(Cli("curve '" + Crossing + "' --from 100 --to 400 --points 4 --csv --units us").out.find("discharge (ft3/s),"),
              std::string::npos);

    // a batch line: "units" after "file"
    const std::string line = Cli("batch --units us '" + Plain + "' 2>/dev/null").out;
    EXPECT_EQ(line.rfind("{\"file\":\"" + Plain + "\",\"units\":\"us\",\"culvert_slope\":", 0), 0u) << line;
    EXPECT_EQ(Cli("run '" + Plain + "' --units feet 2>/dev/null").status, pm::ExitUsage);
}

// A calculation that fails on an entry known to make it fail names it in every output.
TEST(FailureCause, InEveryOutput)
{
    const std::string cause =
        "Rows 1 and 2 of the channel table both have a top width of 0: the section holds no water at its bottom.";
    const pmtest::Ran text = Cli("run '" + Failing + "' 2>&1");
    EXPECT_EQ(text.status, pm::ExitCalculationFailed);
    EXPECT_EQ(text.out, "Calculation Error: Error during the calculation\n" + cause + "\n");
    const auto j = nlohmann::ordered_json::parse(Cli("run '" + Failing + "' --json").out);
    EXPECT_EQ(j["error"]["cause"], cause);
    std::vector<std::string> keys;
    for (const auto& [k, v] : j["error"].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"title", "message", "cause", "count"}));
    const Table csv = Records(Cli("run '" + Failing + "' --csv").out);
    EXPECT_EQ(Cell(csv, 1, "error_message"), "Error during the calculation. " + cause);
    EXPECT_NE(Cli("batch '" + Failing + "' 2>/dev/null").out.find("\"cause\":\"" + cause + "\""), std::string::npos);
    // an input error names no cause
    EXPECT_EQ(nlohmann::json::parse(Cli("run '" + std::string(PM_REGRESSION_DIR) + "/projects/invalid-length.csv' --json").out)["error"]
                  .count("cause"),
              0u);
}

}  // namespace
