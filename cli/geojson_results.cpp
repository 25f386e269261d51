// Results of an inventory as GeoJSON features, with the geometry of each row.
#include <algorithm>
#include <cctype>

#include "gis.h"
#include "numbers.h"

namespace pm {

namespace {

std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void Flatten(const std::string& prefix, const nlohmann::ordered_json& v, nlohmann::ordered_json& out)
{
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it)
            Flatten(prefix.empty() ? it.key() : prefix + "_" + it.key(), it.value(), out);
        return;
    }
    if (!v.is_array()) {
        out[prefix] = v;
        return;
    }
    if (v.empty()) return;
    if (std::all_of(v.begin(), v.end(), [](const auto& e) { return e.is_string(); })) {
        std::string s;
        for (const auto& e : v) s += (s.empty() ? "" : "; ") + e.get<std::string>();
        out[prefix] = s;
        return;
    }
    if (std::all_of(v.begin(), v.end(), [](const auto& e) { return e.is_number() || e.is_null(); })) return;
    for (std::size_t k = 0; k < v.size(); ++k) Flatten(prefix + "_" + std::to_string(k + 1), v[k], out);
}

// The place of the header column named so (without regard to case), or -1.
int ColumnOf(const InventoryLayout& layout, const std::string& name)
{
    for (std::size_t k = 0; k < layout.header.size(); ++k)
        if (Lower(layout.header[k]) == name) return static_cast<int>(k);
    return -1;
}

// The row's geometry: its geometry column, else a point of longitude and latitude (or x
// and y) columns, else null.
nlohmann::ordered_json RowGeometry(const InventoryLayout& layout, const std::vector<std::string>& cells)
{
    auto cell = [&](int k) { return k >= 0 && k < static_cast<int>(cells.size()) ? cells[k] : std::string(); };
    const int g = ColumnOf(layout, GeometryColumn);
    if (g >= 0) {
        auto v = nlohmann::ordered_json::parse(cell(g), nullptr, false);
        return v.is_object() ? v : nlohmann::ordered_json();
    }
    for (const auto& [xName, yName] : {std::pair{"longitude", "latitude"}, std::pair{"x", "y"}}) {
        const auto x = ConvertNumber(cell(ColumnOf(layout, xName))), y = ConvertNumber(cell(ColumnOf(layout, yName)));
        if (x && y) return {{"type", "Point"}, {"coordinates", {*x, *y}}};
    }
    return nullptr;
}

}  // namespace

nlohmann::ordered_json FlatResultProperties(const nlohmann::ordered_json& result)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    Flatten("", result, out);
    return out;
}

std::string GeoJsonResultsStart(const std::string& crs)
{
    std::string s = "{\"type\":\"FeatureCollection\",";
    if (!crs.empty()) s += "\"crs\":" + crs + ",";
    return s + "\"features\":[\n";
}

std::string GeoJsonResultsEnd()
{
    return "\n]}\n";
}

std::string GeoJsonResultFeature(const InventoryLayout& layout, const std::vector<std::string>& cells,
                                 const ProjectRun& run, bool first)
{
    auto cell = [&](int k) { return k < static_cast<int>(cells.size()) ? cells[k] : std::string(); };
    nlohmann::ordered_json f;
    f["type"] = "Feature";
    f["geometry"] = RowGeometry(layout, cells);
    nlohmann::ordered_json p;
    p["id"] = cell(layout.idIndex);
    const int g = ColumnOf(layout, GeometryColumn);
    for (int k : layout.passThrough)
        if (k != g) p[layout.header[k]] = cell(k);
    const nlohmann::ordered_json result = FlatResultProperties(nlohmann::ordered_json::parse(RunJsonText(run)));
    for (const auto& [key, value] : result.items()) p[key] = value;
    f["properties"] = p;
    return (first ? "" : ",\n") + JsonText(f);
}

}  // namespace pm
