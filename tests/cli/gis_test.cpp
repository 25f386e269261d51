// Inventories from GeoJSON and GeoPackage files, and results written back as GeoJSON.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "gis.h"
#include "run_cli.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const std::string Gis = std::string(PM_TEST_DATA_DIR) + "/gis";

std::vector<Json> JsonLines(const std::string& text)
{
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

// Every row of a GIS inventory: header first, then the cells (a row error as "error: ...").
std::vector<std::vector<std::string>> Rows(pm::GisInventory& inv)
{
    std::vector<std::vector<std::string>> rows{inv.header};
    std::vector<std::string> cells;
    std::string error;
    while (inv.rows->Next(cells, error)) rows.push_back(error.empty() ? cells : std::vector<std::string>{"error: " + error});
    return rows;
}

std::string TempFile(const std::string& name, const std::string& text)
{
    const fs::path p = fs::temp_directory_path() / ("pm-gis-test-" + name);
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
}

TEST(GisInventory, TheSameCulvertsInCsvGeoJsonAndGeoPackageGiveTheSameResults)
{
    const auto csv = pmtest::Cli("batch --inventory '" + Gis + "/culverts.csv'");
    const auto geojson = pmtest::Cli("batch --inventory '" + Gis + "/culverts.geojson' --jobs 2");
    const auto gpkg = pmtest::Cli("batch --inventory '" + Gis + "/culverts.gpkg' --layer culverts --jobs 3");
    for (const auto* r : {&csv, &geojson, &gpkg}) ASSERT_EQ(r->status, 0);
    auto results = [](const std::string& text) {
        std::vector<Json> lines = JsonLines(text);
        for (Json& j : lines) j.erase("columns");
        return lines;
    };
    const std::vector<Json> expected = results(csv.out);
    ASSERT_EQ(expected.size(), 4u);
    EXPECT_EQ(expected[1]["id"], "C-2");
    EXPECT_EQ(expected[3]["error"]["message"], "Column 'manning_n': 'n/a' is not a number");
    EXPECT_TRUE(expected[2].contains("capacity"));
    EXPECT_EQ(results(geojson.out), expected);
    EXPECT_EQ(results(gpkg.out), expected);
    // The geometry and the other fields pass through.
    const Json first = JsonLines(gpkg.out)[0]["columns"];
    EXPECT_EQ(first["fid"], "1");
    EXPECT_EQ(first["road"], "Farm access road");
    EXPECT_EQ(first["geometry"], R"({"type":"LineString","coordinates":[[1748010.5,5427890.25],[1748040.5,5427891]]})");
}

TEST(GisInventory, GeoJsonPropertiesBecomeCellsInTheOrderTheyFirstAppear)
{
    const std::string path = TempFile("props.geojson", R"({"crs":{"type":"name","properties":{"name":"urn:ogc:def:crs:EPSG::2193"}},
      "type":"FeatureCollection","features":[
      {"type":"Feature","geometry":{"type":"Point","coordinates":[1.5,2]},
       "properties":{"b":"text","a":0.123456789012345,"list":[0,0.5,1e-7],"flag":true}},
      {"type":"Feature","geometry":null,"properties":{"c":{"k":[1,2]},"a":null,"b":12}},
      {"type":"Feature","properties":null},
      {"type":"Nothing"}]})");
    pm::GisInventory inv;
    std::string why;
    ASSERT_TRUE(pm::OpenGeoJsonInventory(path, inv, why)) << why;
    EXPECT_EQ(inv.count, 4);
    EXPECT_EQ(inv.crs, R"({"type":"name","properties":{"name":"urn:ogc:def:crs:EPSG::2193"}})");
    const std::vector<std::vector<std::string>> expected{
        {"b", "a", "list", "flag", "c", "id", "geometry"},
        {"text", "0.123456789012345", "0;0.5;1e-07", "true", "", "1", R"({"type":"Point","coordinates":[1.5,2]})"},
        {"12", "", "", "", R"({"k":[1,2]})", "2", "null"},
        {"", "", "", "", "", "3", "null"},
        {"error: Feature 4: it is no GeoJSON Feature"},
    };
    EXPECT_EQ(Rows(inv), expected);
    fs::remove(path);
}

TEST(GisInventory, GeoJsonIdsComeFromAnIdPropertyOrTheFeatureIdAndWgs84IsNotNamed)
{
    const std::string path = TempFile("ids.geojson", R"({"type":"FeatureCollection",
      "crs":{"type":"name","properties":{"name":"urn:ogc:def:crs:OGC:1.3:CRS84"}},"features":[
      {"type":"Feature","id":"A-7","properties":{"x":1}},{"type":"Feature","id":12,"properties":{}},
      {"type":"Feature","properties":{}}]})");
    pm::GisInventory inv;
    std::string why;
    ASSERT_TRUE(pm::OpenGeoJsonInventory(path, inv, why)) << why;
    EXPECT_EQ(inv.crs, "");
    const auto rows = Rows(inv);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1][1], "A-7");
    EXPECT_EQ(rows[2][1], "12");
    EXPECT_EQ(rows[3][1], "3");

    const std::string own = TempFile("own-id.geojson", R"({"type":"FeatureCollection","features":[
      {"type":"Feature","id":"ignored","properties":{"ID":"C-9"}}]})");
    ASSERT_TRUE(pm::OpenGeoJsonInventory(own, inv, why)) << why;
    EXPECT_EQ(Rows(inv), (std::vector<std::vector<std::string>>{{"ID", "geometry"}, {"C-9", "null"}}));
    fs::remove(path);
    fs::remove(own);
}

TEST(GisInventory, GeoJsonThatIsNoFeatureCollectionIsRefused)
{
    const struct {
        const char* name;
        const char* text;
        const char* why;
    } cases[] = {
        {"feature", R"({"type":"Feature","geometry":null,"properties":{}})",
         "the text is a GeoJSON Feature, not a FeatureCollection"},
        {"no features", R"({"type":"FeatureCollection","name":"x"})", "the text holds no features array"},
        {"typed-first", R"({"type":"GeometryCollection","features":[]})",
         "the text is a GeoJSON GeometryCollection, not a FeatureCollection"},
        {"array", "[1,2]", "the text is no JSON object"},
        {"broken", R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"a":"1})",
         "the text breaks off inside a feature"},
        {"no-comma", R"({"type":"FeatureCollection","features":[{"type":"Feature"} {"type":"Feature"}]})",
         "a feature is not followed by a comma or the end of the array"},
    };
    for (const auto& c : cases) {
        const std::string path = TempFile(std::string(c.name) + ".geojson", c.text);
        pm::GisInventory inv;
        std::string why;
        EXPECT_FALSE(pm::OpenGeoJsonInventory(path, inv, why)) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
        fs::remove(path);
    }
}

// Little-endian WKB helpers.
std::string U32(std::uint32_t v, bool little = true)
{
    std::string s(4, '\0');
    for (int k = 0; k < 4; ++k) s[little ? k : 3 - k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    return s;
}
std::string F64(double v, bool little = true)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    std::string s(8, '\0');
    for (int k = 0; k < 8; ++k) s[little ? k : 7 - k] = static_cast<char>((bits >> (8 * k)) & 0xFF);
    return s;
}
std::string Point(double x, double y) { return std::string(1, '\1') + U32(1) + F64(x) + F64(y); }
std::string Header(unsigned flags) { return std::string("GP") + '\0' + static_cast<char>(flags) + U32(2193); }

TEST(GisInventory, GeoPackageGeometriesReadAsGeoJson)
{
    const double nan = std::nan("");
    const struct {
        const char* name;
        std::string blob;
        const char* json;
    } cases[] = {
        {"point", Header(1) + Point(1.5, -2), R"({"type":"Point","coordinates":[1.5,-2]})"},
        {"big-endian point after an xy envelope",
         Header(1 | (1 << 1)) + std::string(32, '\0') + std::string(1, '\0') + U32(1, false) + F64(3, false) +
             F64(4.25, false),
         R"({"type":"Point","coordinates":[3,4.25]})"},
        {"line with z", Header(1) + std::string(1, '\1') + U32(1002) + U32(2) + F64(0) + F64(1) + F64(10) + F64(2) +
                            F64(3) + F64(11),
         R"({"type":"LineString","coordinates":[[0,1,10],[2,3,11]]})"},
        {"point with m", Header(1) + std::string(1, '\1') + U32(2001) + F64(5) + F64(6) + F64(99),
         R"({"type":"Point","coordinates":[5,6]})"},
        {"polygon", Header(1) + std::string(1, '\1') + U32(3) + U32(1) + U32(4) + F64(0) + F64(0) + F64(1) + F64(0) +
                        F64(1) + F64(1) + F64(0) + F64(0),
         R"({"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,0]]]})"},
        {"multipoint", Header(1) + std::string(1, '\1') + U32(4) + U32(2) + Point(1, 2) + Point(3, 4),
         R"({"type":"MultiPoint","coordinates":[[1,2],[3,4]]})"},
        {"collection", Header(1) + std::string(1, '\1') + U32(7) + U32(1) + Point(7, 8),
         R"({"type":"GeometryCollection","geometries":[{"type":"Point","coordinates":[7,8]}]})"},
        {"empty flag", Header(1 | 0x10) + Point(nan, nan), "null"},
        {"empty point", Header(1) + Point(nan, nan), "null"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(pm::GeoPackageGeometryJson(c.blob, why), c.json) << c.name;
        EXPECT_EQ(why, "") << c.name;
    }
    const struct {
        const char* name;
        std::string blob;
        const char* why;
    } bad[] = {
        {"no magic", "XP" + Header(1).substr(2) + Point(1, 2), "a geometry is no GeoPackage geometry"},
        {"cut short", (Header(1) + Point(1, 2)).substr(0, 20), "a geometry does not read as well-known binary"},
        {"unknown type", Header(1) + std::string(1, '\1') + U32(17) + F64(1), "a geometry does not read as well-known binary"},
        {"unknown envelope", Header(1 | (5 << 1)) + Point(1, 2), "a geometry has an unknown envelope"},
    };
    for (const auto& c : bad) {
        std::string why;
        EXPECT_EQ(pm::GeoPackageGeometryJson(c.blob, why), "") << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
}

TEST(GisInventory, AGeoPackageLayerIsChosenByNameWhenThereAreSeveral)
{
    const std::string file = Gis + "/culverts.gpkg";
    pm::GisInventory inv;
    std::string why;
    EXPECT_FALSE(pm::OpenGeoPackageInventory(file, "", inv, why));
    EXPECT_EQ(why, "the GeoPackage holds the layers culverts, outfalls: name one with --layer");
    EXPECT_FALSE(pm::OpenGeoPackageInventory(file, "roads", inv, why));
    EXPECT_EQ(why, "the GeoPackage holds no layer 'roads'");
    EXPECT_FALSE(pm::OpenGeoPackageInventory(Gis + "/culverts.csv", "", inv, why));
    EXPECT_EQ(why, "the file is no GeoPackage, or it holds no layer");

    ASSERT_TRUE(pm::OpenGeoPackageInventory(file, "outfalls", inv, why)) << why;
    EXPECT_EQ(inv.count, 1);
    EXPECT_EQ(inv.crs, R"({"type":"name","properties":{"name":"urn:ogc:def:crs:EPSG::2193"}})");
    EXPECT_EQ(Rows(inv), (std::vector<std::vector<std::string>>{
                             {"fid", "name", "id", "geometry"},
                             {"1", "O-1", "1", R"({"type":"Point","coordinates":[1748322,5427500]})"}}));
}

TEST(GisInventory, FlatPropertiesOfTheRunObject)
{
    const Json run = Json::parse(R"({"culvert_slope":0.01,"discharges":[
        {"q":1,"depth":[0.5,0.4],"warnings":["low","high"],"crossing":{"criteria":{"max_hw_rise":{"pass":true}}}},
        {"q":2,"depth":[]}],"capacity":{"overtopping":{"status":"found","q":10.5}},"design_floods":[]})");
    EXPECT_EQ(pm::FlatResultProperties(run), Json::parse(R"({"culvert_slope":0.01,"discharges_1_q":1,
        "discharges_1_warnings":"low; high","discharges_1_crossing_criteria_max_hw_rise_pass":true,
        "discharges_2_q":2,"capacity_overtopping_status":"found","capacity_overtopping_q":10.5})"));
    EXPECT_EQ(pm::FlatResultProperties(Json::parse(R"({"error":{"title":"Input Error","message":"m","count":1}})")),
              Json::parse(R"({"error_title":"Input Error","error_message":"m","error_count":1})"));
}

TEST(GisInventory, ResultsAsGeoJsonFeaturesWithTheGeometryOfTheirRows)
{
    const std::string gpkg = Gis + "/culverts.gpkg";
    const auto lines = JsonLines(pmtest::Cli("batch --inventory '" + gpkg + "' --layer culverts").out);
    const auto out = pmtest::Cli("batch --inventory '" + gpkg + "' --layer culverts --jobs 3 --geojson -");
    ASSERT_EQ(out.status, 0);
    const Json fc = Json::parse(out.out);
    EXPECT_EQ(fc["type"], "FeatureCollection");
    EXPECT_EQ(fc["crs"]["properties"]["name"], "urn:ogc:def:crs:EPSG::2193");
    const Json& features = fc["features"];
    ASSERT_EQ(features.size(), lines.size());
    for (std::size_t k = 0; k < features.size(); ++k) {
        const Json& f = features[k];
        const Json& p = f["properties"];
        const Json& line = lines[k];
        SCOPED_TRACE(line["id"].get<std::string>());
        EXPECT_EQ(f["type"], "Feature");
        EXPECT_EQ(f["geometry"], Json::parse(line["columns"]["geometry"].get<std::string>()));
        EXPECT_EQ(p["id"], line["id"]);
        EXPECT_EQ(p["road"], line["columns"]["road"]);
        EXPECT_FALSE(p.contains("geometry"));
        if (line.contains("error")) {
            EXPECT_EQ(p["error_message"], line["error"]["message"]);
            continue;
        }
        const Json& ds = line["discharges"];
        EXPECT_FALSE(p.contains("discharges_" + std::to_string(ds.size() + 1) + "_q"));
        for (std::size_t i = 0; i < ds.size(); ++i) {
            const std::string at = "discharges_" + std::to_string(i + 1) + "_";
            EXPECT_EQ(p[at + "headwater_elev"], ds[i]["headwater_elev"]);
            EXPECT_EQ(p[at + "flow_type"], ds[i]["flow_type"]);
        }
        if (line.contains("capacity")) {
            EXPECT_EQ(p["capacity_overtopping_q"], line["capacity"]["overtopping"]["q"]);
            EXPECT_EQ(p["capacity_max_hw_rise_status"], line["capacity"]["max_hw_rise"]["status"]);
        }
    }

    // A CSV inventory places its rows by their longitude and latitude; to a file.
    const fs::path file = fs::temp_directory_path() / "pm-gis-test-results.geojson";
    ASSERT_EQ(pmtest::Cli("batch --inventory '" + Gis + "/culverts.csv' --geojson '" + file.string() + "'").status, 0);
    std::ifstream in(file);
    const Json fromCsv = Json::parse(in);
    EXPECT_FALSE(fromCsv.contains("crs"));
    EXPECT_EQ(fromCsv["features"][0]["geometry"], Json::parse(R"({"type":"Point","coordinates":[174.7762,-41.2865]})"));
    EXPECT_EQ(fromCsv["features"][0]["properties"]["longitude"], "174.7762");
    fs::remove(file);
}

TEST(GisInventory, OptionsThatDoNotGoTogether)
{
    const std::string csv = "'" + Gis + "/culverts.csv'";
    for (const std::string args : {"batch --inventory " + csv + " --geojson - --csv",
                                   "batch --inventory " + csv + " --geojson - -o x.geojson",
                                   "batch --inventory " + csv + " --layer culverts",
                                   "batch " + csv + " --geojson -"})
        EXPECT_EQ(pmtest::Cli(args + " 2>/dev/null").status, 1) << args;
    EXPECT_EQ(pmtest::Cli("batch --inventory '" + Gis + "/culverts.gpkg' 2>/dev/null").status, 2);
}

}  // namespace
