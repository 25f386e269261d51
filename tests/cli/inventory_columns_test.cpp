// Inventories as agencies keep them: units, column maps, slopes with one invert or none,
// material and end-treatment lookups, local datums and rows without discharges.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "batch.h"
#include "column_map.h"
#include "culvert_lookup.h"
#include "datum.h"
#include "inventory.h"
#include "project_file.h"
#include "report.h"
#include "results_csv.h"
#include "run_cli.h"

namespace {

using Json = nlohmann::json;

const std::string Examples = PM_EXAMPLES_DIR;
const std::string Regression = PM_REGRESSION_DIR;

pm::InventoryLayout Layout(const std::vector<std::string>& header, const pm::ColumnMap* map = nullptr)
{
    pm::InventoryLayout layout;
    std::string why;
    EXPECT_TRUE(pm::ReadInventoryHeader(header, layout, why, map)) << why;
    return layout;
}

pm::ColumnMap Map(const std::string& text)
{
    std::istringstream in(text);
    pm::ColumnMap map;
    std::string why;
    EXPECT_TRUE(pm::ReadColumnMap(in, map, why)) << why;
    return map;
}

// The run of one row as the batch runs it, as the JSON object of `run --json`.
Json RowJson(const std::vector<std::string>& header, const std::vector<std::string>& cells,
             const pm::ColumnMap* map = nullptr)
{
    pm::ProjectRun run;
    pm::RunInventoryRow(Layout(header, map), cells, "", {}, run);
    return Json::parse(pm::RunJsonText(run));
}

// A 1.2 m concrete pipe with its tailwater given, in SI, as the columns below.
const std::vector<std::string> PipeHeader{"id", "shape", "culvert_rise", "culvert_length", "manning_n",
                                          "entrance_loss_coeff", "exit_loss_coeff", "tailwater_method"};
const std::vector<std::string> PipeCells{"p", "round", "1.2", "30", "0.013", "0.5", "1", "given"};

std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

TEST(InventoryUnits, SuffixesAndMapsConvertIntoSi)
{
    const struct {
        const char* name;
        std::vector<std::string> header, cells;
        std::function<double(const pm::Project&)> value;
        double expected;
    } cases[] = {
        {"rise in feet", {"id", "culvert_rise_ft"}, {"a", "4"}, [](const pm::Project& p) { return p.CulvertRise; }, 1.2192},
        {"rise in inches", {"id", "CULVERT_RISE_IN"}, {"a", "48"}, [](const pm::Project& p) { return p.CulvertRise; }, 1.2192},
        {"rise in millimetres", {"id", "culvert_rise_mm"}, {"a", "1200"}, [](const pm::Project& p) { return p.CulvertRise; }, 1.2},
        {"discharge in cfs", {"id", "discharge_1_cfs"}, {"a", "100"}, [](const pm::Project& p) { return p.Discharge[1]; },
         2.8316846592},
        {"discharge in l/s", {"id", "discharge_1_lps"}, {"a", "250"}, [](const pm::Project& p) { return p.Discharge[1]; }, 0.25},
        {"channel slope in percent", {"id", "channel_slope_pct"}, {"a", "0.4"},
         [](const pm::Project& p) { return p.ChannelSlope; }, 0.004},
        {"a list in feet", {"id", "shape", "user_depths_ft", "user_top_widths_ft"}, {"a", "user", "0;1;2.5", "3;3;0"},
         [](const pm::Project& p) { return p.UserDepth[3] + p.UserTopWidth[1]; }, 2.5 * 0.3048 + 3 * 0.3048},
        {"velocity criterion in ft/s", {"id", "max_outlet_velocity_fps"}, {"a", "10"},
         [](const pm::Project& p) { return p.Xing.CriterionValue[pm::CriterionVelocity]; }, 3.048},
    };
    for (const auto& c : cases) {
        pm::Project prj;
        std::string message;
        ASSERT_TRUE(pm::ProjectFromInventoryRow(Layout(c.header), c.cells, prj, message)) << c.name << ": " << message;
        EXPECT_NEAR(c.value(prj), c.expected, 1e-13) << c.name;
    }
    // A suffix that is no unit of the column leaves the name a column of its own, passed through.
    const pm::InventoryLayout layout = Layout({"id", "culvert_rise_cfs", "owner_in"});
    EXPECT_EQ(layout.passThrough, (std::vector<int>{1, 2}));
    // A bad number names the column as the inventory does.
    pm::Project prj;
    std::string message;
    EXPECT_FALSE(pm::ProjectFromInventoryRow(Layout({"id", "culvert_rise_ft"}), {"a", "4 ft"}, prj, message));
    EXPECT_EQ(message, "Column 'culvert_rise_ft': '4 ft' is not a number");
}

TEST(ColumnMap, ColumnsUnitsOffsetsAndWordsOfTheInventory)
{
    const pm::ColumnMap map = Map("Source,Column,Unit,Offset,Values\n"
                                  "Dia,culvert_rise,ft,,\n"
                                  "Len,culvert_length,0.5,,\n"
                                  "Inv_Up,us_invert_elev,ft,1000,\n"
                                  "Kind,shape,,,Circular=round; Box Culvert = box\n"
                                  "Asset,id,,,\n"
                                  "Flow,discharge_1,cms,,\n");
    const std::vector<std::string> header{"Asset", "dia", "LEN", "Inv_Up", "Kind", "flow", "Owner"};
    const pm::InventoryLayout layout = Layout(header, &map);
    EXPECT_EQ(layout.idIndex, 0);
    EXPECT_EQ(layout.passThrough, (std::vector<int>{6}));
    pm::Project prj;
    std::string message;
    ASSERT_TRUE(pm::ProjectFromInventoryRow(layout, {"C-1", "4", "60", "2.5", "circular", "1.5", "x"}, prj, message))
        << message;
    EXPECT_NEAR(prj.CulvertRise, 1.2192, 1e-13);
    EXPECT_EQ(prj.CulvertLength, 30);
    EXPECT_NEAR(prj.UsInvertElev, 1002.5 * 0.3048, 1e-11);
    EXPECT_EQ(prj.ShapeCode, 1);
    EXPECT_EQ(prj.Discharge[1], 1.5);
    // A word the map does not hold reaches the column as it is, and its message names it.
    EXPECT_FALSE(pm::ProjectFromInventoryRow(layout, {"C-2", "4", "60", "2.5", "oval", "1.5", ""}, prj, message));
    EXPECT_EQ(message, "Column 'Kind': 'oval' is none of round, ellipse, arch, box, user");
    EXPECT_FALSE(pm::ProjectFromInventoryRow(layout, {"C-3", "four", "60", "2.5", "box", "1.5", ""}, prj, message));
    EXPECT_EQ(message, "Column 'dia': 'four' is not a number");
}

TEST(ColumnMap, MapsThatDoNotReadOrDoNotFitTheHeader)
{
    const struct {
        const char* map;
        const char* why;
    } unreadable[] = {
        {"from,to\nA,id\n", "the header of a column map names a source and a column"},
        {"source,column\nA,id\na,shape\n", "line 3: the source 'a' is named twice"},
        {"source,column,unit\nA,culvert_rise,-2\n", "line 2: the factor '-2' is not greater than 0"},
        {"source,column,offset\nA,us_invert_elev,ten\n", "line 2: the offset 'ten' is not a number"},
        {"source,column,values\nA,shape,Circular\n", "line 2: the value 'Circular' is no pair theirs=ours"},
        {"source,column\nA,\n", "line 2: a row names both a source and a column"},
    };
    for (const auto& c : unreadable) {
        std::istringstream in(c.map);
        pm::ColumnMap map;
        std::string why;
        EXPECT_FALSE(pm::ReadColumnMap(in, map, why)) << c.map;
        EXPECT_EQ(why, c.why) << c.map;
    }
    const struct {
        const char* map;
        std::vector<std::string> header;
        const char* why;
    } unfit[] = {
        {"source,column\nDia,diameter\n", {"id", "Dia"}, "line 2 of the column map: 'diameter' is not a column of the inventory table"},
        {"source,column,unit\nDia,culvert_rise,cfs\n", {"id", "Dia"},
         "line 2 of the column map: 'cfs' is no unit of culvert_rise (m, mm, cm, ft, in)"},
        {"source,column,unit\nKind,shape,ft\n", {"id", "Kind"}, "line 2 of the column map: shape takes no unit"},
        {"source,column\nDia,culvert_rise\n", {"id", "Dia", "culvert_rise_ft"},
         "the columns 'Dia' and 'culvert_rise_ft' both give culvert_rise"},
        {"source,column\nAsset,id\n", {"id", "Asset"}, "the columns 'id' and 'Asset' both give id"},
    };
    for (const auto& c : unfit) {
        const pm::ColumnMap map = Map(c.map);
        pm::InventoryLayout layout;
        std::string why;
        EXPECT_FALSE(pm::ReadInventoryHeader(c.header, layout, why, &map)) << c.map;
        EXPECT_EQ(why, c.why) << c.map;
    }
}

TEST(InventorySlope, TheOtherInvertFollowsAlongTheBarrel)
{
    const auto header = With(PipeHeader, {"slope_pct", "us_invert_elev", "ds_invert_elev", "discharge_1", "tailwater_elev_1"});
    auto inverts = [&](const std::string& us, const std::string& ds, double& u, double& d, std::string& message) {
        pm::Project prj;
        pm::InventoryRowPlan plan;
        const bool ok = pm::ProjectFromInventoryRow(Layout(header), With(PipeCells, {"2", us, ds, "1", "101"}), prj,
                                                    message, &plan);
        u = prj.UsInvertElev - plan.datum;
        d = prj.DsInvertElev - plan.datum;
        return ok;
    };
    double u = 0, d = 0;
    std::string message;
    ASSERT_TRUE(inverts("100.6", "", u, d, message)) << message;
    EXPECT_NEAR(d, 100.0, 1e-12);
    ASSERT_TRUE(inverts("", "100", u, d, message)) << message;
    EXPECT_NEAR(u, 100.6, 1e-12);
    EXPECT_FALSE(inverts("100.6", "100", u, d, message));
    EXPECT_EQ(message, "Column 'slope_pct': a slope and both inverts are given");
}

TEST(InventoryLookup, MaterialsAndEndTreatmentsGiveTheCoefficientsAndTheInletType)
{
    const struct {
        const char* shape;
        const char* material;
        const char* treatment;
        double n, ke;
        const char* inlet;
    } cases[] = {
        {"round", "Concrete", "Headwall", 0.012, 0.5, "RC-SQ-HW"},
        {"round", "RCP", "projecting", 0.012, 0.2, "RC-GR-PR"},
        {"round", "concrete", "end section", 0.012, 0.5, "RC-SQ-HW"},
        {"round", "concrete", "mitered", 0.012, 0.7, ""},
        {"round", "corrugated metal", "projecting", 0.025, 0.9, "CM-PR"},
        {"round", "CMP", "mitered to slope", 0.025, 0.7, "CM-MIT"},
        {"round", "steel", "beveled", 0.025, 0.2, "RND-BEV45"},
        {"round", "HDPE", "headwall", 0.012, 0.5, "CM-HW"},
        {"round", "corrugated plastic", "projecting", 0.022, 0.9, "CM-PR"},
        {"ellipse", "concrete", "projecting", 0.012, 0.2, "EL-GR-PR"},
        {"arch", "metal", "headwall and wingwalls", 0.025, 0.5, "AR-CM-HW"},
        {"arch", "structural plate", "projecting", 0.035, 0.9, "AR-CM-PR"},
        {"box", "concrete", "wingwalls", 0.013, 0.4, "BOX-WW30-75"},
        {"box", "concrete", "headwall", 0.013, 0.5, "BOX-WW90-15"},
        {"box", "concrete", "projecting", 0.013, 0.7, "BOX-WW0"},
        {"box", "stone", "headwall", 0.025, 0.5, "BOX-WW90-15"},
    };
    const std::vector<std::string> header{"id", "shape", "culvert_rise", "culvert_span", "material", "end_treatment"};
    for (const auto& c : cases) {
        pm::Project prj;
        std::string message;
        ASSERT_TRUE(pm::ProjectFromInventoryRow(Layout(header), {"a", c.shape, "1.2", "2", c.material, c.treatment}, prj,
                                                message))
            << c.material << " " << c.treatment << ": " << message;
        EXPECT_EQ(prj.ManningN, c.n) << c.material;
        EXPECT_EQ(prj.EntranceLossCoeff, c.ke) << c.material << " " << c.treatment;
        EXPECT_EQ(prj.InletCode, c.inlet) << c.material << " " << c.treatment << " " << c.shape;
        EXPECT_EQ(prj.ExitLossCoeff, 1.0);
    }
    // The row's own numbers and inlet type win over the table.
    const auto own = With(header, {"manning_n", "entrance_loss_coeff", "exit_loss_coeff", "inlet"});
    pm::Project prj;
    std::string message;
    ASSERT_TRUE(pm::ProjectFromInventoryRow(Layout(own), {"a", "round", "1.2", "", "cmp", "projecting", "0.021", "0.8", "0.9", "CM-HW"},
                                            prj, message))
        << message;
    EXPECT_EQ(prj.ManningN, 0.021);
    EXPECT_EQ(prj.EntranceLossCoeff, 0.8);
    EXPECT_EQ(prj.ExitLossCoeff, 0.9);
    EXPECT_EQ(prj.InletCode, "CM-HW");

    const struct {
        std::vector<std::string> cells;
        const char* message;
    } bad[] = {
        {{"a", "round", "1.2", "", "wood", "headwall"},
         "Column 'material': 'wood' is none of concrete, corrugated metal, structural plate, plastic, corrugated plastic, masonry"},
        {{"a", "round", "1.2", "", "concrete", "dropped"},
         "Column 'end_treatment': 'dropped' is none of projecting, headwall, wingwalls, mitered, end section, beveled"},
        {{"a", "round", "1.2", "", "", "headwall"},
         "Column 'end_treatment': an end treatment needs the barrel's material (column material)"},
        {{"a", "box", "1.2", "2", "concrete", "Mitered"},
         "Column 'end_treatment': 'Mitered' is no end treatment of a concrete box in the table"},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(pm::ProjectFromInventoryRow(Layout(header), c.cells, prj, message));
        EXPECT_EQ(message, c.message);
    }
}

// Every number of two JSON values alike within tol, every other value equal.
void ExpectAlike(const Json& a, const Json& b, double tol, const std::string& at = "")
{
    if (a.is_number() && b.is_number()) {
        EXPECT_NEAR(a.get<double>(), b.get<double>(), tol) << at;
        return;
    }
    ASSERT_EQ(a.type(), b.type()) << at;
    if (a.is_object()) {
        ASSERT_EQ(a.size(), b.size()) << at;
        for (const auto& [k, v] : a.items()) {
            ASSERT_TRUE(b.contains(k)) << at << "." << k;
            ExpectAlike(v, b[k], tol, at + "." + k);
        }
    } else if (a.is_array()) {
        ASSERT_EQ(a.size(), b.size()) << at;
        for (std::size_t k = 0; k < a.size(); ++k) ExpectAlike(a[k], b[k], tol, at + "[" + std::to_string(k) + "]");
    } else {
        EXPECT_EQ(a, b) << at;
    }
}

TEST(InventoryDatum, ElevationsMovedByOneAmountGiveResultsMovedByIt)
{
    // Every elevation a project holds or its results report: road crest profiles, criteria,
    // design floods, given tailwater (crossing projects), and a channel bed.
    for (const char* name : {"example-crossing-three-pipes-road", "crossing-vertical-ellipse", "crossing-refined-channel",
                             "001-ellipse-channel-tw"}) {
        SCOPED_TRACE(name);
        const std::string file = name[0] == 'e' ? Examples + "/" + std::string(name).substr(8) + ".csv"
                                                : Regression + "/projects/" + name + ".csv";
        pm::ProjectRun direct;
        pm::RunProjectFile(file, direct);
        ASSERT_TRUE(direct.status.ok) << direct.status.message;
        pm::ProjectRun moved;
        ASSERT_TRUE(pm::ReadProject(file, moved.prj));
        pm::ShiftElevations(moved.prj, moved.res, 250);
        pm::CalculateRun(moved);
        ASSERT_TRUE(moved.status.ok) << moved.status.message;
        pm::ShiftElevations(moved.prj, moved.res, -250);
        ExpectAlike(Json::parse(pm::RunJsonText(moved)), Json::parse(pm::RunJsonText(direct)), 1e-8);
    }
}

TEST(InventoryDatum, ALocalDatumIsRaisedForTheCalculationAndReportedBack)
{
    const auto header = With(PipeHeader, {"us_invert_elev", "ds_invert_elev", "discharge_1", "discharge_2",
                                          "tailwater_elev_1", "tailwater_elev_2"});
    const Json local = RowJson(header, With(PipeCells, {"0", "-0.15", "1", "2", "-0.1", "0.5"}));
    const Json high = RowJson(header, With(PipeCells, {"100", "99.85", "1", "2", "99.9", "100.5"}));
    ASSERT_FALSE(local.contains("error")) << local.dump();
    EXPECT_EQ(local["datum"], Json::parse(R"({"raised_by":100,"elevations_from":"inventory datum"})"));
    Json lowered = high;
    for (Json& d : lowered["discharges"])
        for (const char* k : {"headwater_elev", "tailwater_elev"}) d[k] = d[k].get<double>() - 100;
    Json localBody = local;
    localBody.erase("datum");
    ExpectAlike(localBody, lowered, 1e-9);
    EXPECT_FALSE(high.contains("datum"));
    // A row a project file takes stays as it is, its inverts below 0 or not.
    const Json below = RowJson(header, With(PipeCells, {"0.1", "-0.05", "1", "2", "0.2", "0.6"}));
    EXPECT_FALSE(below.contains("datum"));
    // Far below 0: raised in steps of 100 m until every elevation is above 0.
    const Json deep = RowJson(header, With(PipeCells, {"-230", "-230.15", "1", "2", "-230.1", "-229.5"}));
    EXPECT_EQ(deep["datum"]["raised_by"], 300);
    ExpectAlike(deep["discharges"][1]["headwater_elev"], local["discharges"][1]["headwater_elev"].get<double>() - 230, 1e-9);
}

// The crossing of one culvert at discharge q, with the columns of a capacity row plus q.
Json PointAt(const std::vector<std::string>& header, const std::vector<std::string>& cells, double q)
{
    std::ostringstream text;
    text.precision(17);
    text << q;
    return RowJson(With(header, {"discharge_1"}), With(cells, {text.str()}))["discharges"][0];
}

TEST(InventoryCapacity, ARowWithoutDischargesGivesTheDischargeOfEachAnswer)
{
    // A 1.2 m concrete pipe on a 1.5 % slope, no elevations, a road 1.0 m above its crown.
    const std::vector<std::string> header{"id", "shape", "culvert_rise", "culvert_length", "slope_pct",
                                          "material", "end_treatment", "fill_height"};
    const std::vector<std::string> cells{"c", "round", "1.2", "30", "1.5", "concrete", "headwall", "1.0"};
    const Json run = RowJson(header, cells);
    ASSERT_FALSE(run.contains("error")) << run.dump();
    EXPECT_EQ(run["discharges"], Json::array());
    EXPECT_NEAR(run["culvert_slope"].get<double>(), 0.015, 1e-12);
    EXPECT_EQ(run["tailwater"], "outlet invert");
    EXPECT_EQ(run["datum"]["elevations_from"], "inlet invert");
    const Json& cap = run["capacity"];
    ASSERT_EQ(cap.size(), 4u) << cap.dump();
    // At each discharge found the quantity is at its limit: the headwater at the road (inlet
    // invert 0 + rise 1.2 + fill 1.0) and HW/rise at each ratio.
    const auto with = With(header, {"tailwater_method", "tailwater_elev_1"});
    auto at = [&](const char* key) {
        EXPECT_EQ(cap[key]["status"], "found") << key;
        return PointAt(with, With(cells, {"given", std::to_string(-0.015 * 30)}), cap[key]["q"].get<double>());
    };
    EXPECT_NEAR(at("allowable_headwater")["headwater_elev"].get<double>(), 2.2, 1e-6);
    for (const auto& [key, ratio] : {std::pair{"hw_rise_1.0", 1.0}, std::pair{"hw_rise_1.2", 1.2}, std::pair{"hw_rise_1.5", 1.5}})
        EXPECT_NEAR(at(key)["crossing"]["hw_rise_ratio"].get<double>(), ratio, 1e-6) << key;
    EXPECT_LT(cap["hw_rise_1.0"]["q"].get<double>(), cap["hw_rise_1.2"]["q"].get<double>());

    // A criterion of the row's own replaces the ratios; the tailwater given once holds for all.
    const Json own = RowJson(With(header, {"max_hw_rise", "tailwater_elev_1"}), With(cells, {"1.3", "-0.2"}));
    EXPECT_EQ(own["tailwater"], "given");
    ASSERT_EQ(own["capacity"].size(), 2u) << own.dump();
    const double q13 = own["capacity"]["max_hw_rise"]["q"].get<double>();
    EXPECT_NEAR(PointAt(With(header, {"max_hw_rise", "tailwater_method", "tailwater_elev_1"}),
                        With(cells, {"1.3", "given", "-0.2"}), q13)["crossing"]["hw_rise_ratio"].get<double>(),
                1.3, 1e-6);

    // CSV: one row per answer, its key in the discharge column.
    pm::ProjectRun r;
    pm::RunInventoryRow(Layout(header), cells, "", {}, r);
    std::istringstream csv(pm::ResultsCsvRows({"c"}, r));
    std::vector<std::string> keys;
    for (std::string line; std::getline(csv, line);) keys.push_back(line.substr(2, line.find(',', 2) - 2));
    EXPECT_EQ(keys, (std::vector<std::string>{"allowable_headwater", "hw_rise_1.0", "hw_rise_1.2", "hw_rise_1.5"}));
}

TEST(InventoryCapacity, TheShippedSurveyThroughTheShippedMap)
{
    const std::string inventory = Examples + "/inventories/naacc-survey.csv";
    const std::string map = Examples + "/inventories/naacc-columns.csv";
    const auto out = pmtest::Cli("batch --inventory '" + inventory + "' --columns '" + map + "' 2>/dev/null");
    ASSERT_EQ(out.status, 0);
    std::istringstream lines(out.out);
    std::vector<Json> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(Json::parse(line));
    ASSERT_EQ(rows.size(), 6u);
    // The 3 ft concrete pipe with a headwall takes the square-edge inlet and reaches HW/D 1.0
    // at 32.0 cfs (the accepted result; a groove end would pass several per cent more).
    EXPECT_EQ(rows[0]["inlet"], "RC-SQ-HW");
    EXPECT_NEAR(rows[0]["capacity"]["hw_rise_1.0"]["q"].get<double>() / 0.028316846592, 32.0, 0.5);
    EXPECT_EQ(rows[3]["inlet"], "AR-CM-MIT");
    EXPECT_EQ(rows[5]["error"]["message"],
              "Column 'Material': 'Wood' is none of concrete, corrugated metal, structural plate, plastic, corrugated "
              "plastic, masonry");
    EXPECT_EQ(pmtest::Cli("batch --inventory '" + inventory + "' --columns /no/such/map.csv 2>/dev/null").status, 3);
    EXPECT_EQ(pmtest::Cli("batch --inventory '" + inventory + "' --columns '" + inventory + "' 2>/dev/null").status, 2);
}

}  // namespace
