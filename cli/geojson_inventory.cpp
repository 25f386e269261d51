// A GeoJSON FeatureCollection read as an inventory, one feature at a time.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>

#include <nlohmann/json.hpp>

#include "cli_messages.h"
#include "gis.h"

namespace pm {

namespace {

// A feature longer than this is refused: no culvert needs it, and it bounds the memory.
constexpr std::size_t MaxFeatureBytes = 16u << 20;

// Keys in the order of the file, so that a geometry is written back as it was read.
using Json = nlohmann::ordered_json;

std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The text of one property value as an inventory cell holds it.
std::string CellOf(const Json& v)
{
    switch (v.type()) {
    case Json::value_t::null: return {};
    case Json::value_t::string: return v.get<std::string>();
    case Json::value_t::boolean: return v.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer: return std::to_string(v.get<long long>());
    case Json::value_t::number_unsigned: return std::to_string(v.get<unsigned long long>());
    case Json::value_t::number_float: {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v.get<double>());
        return std::string(buf, r.ptr);
    }
    case Json::value_t::array: {
        std::string s;
        for (std::size_t k = 0; k < v.size(); ++k) s += (k ? ";" : "") + CellOf(v[k]);
        return s;
    }
    default: return v.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

// Walks the text of a FeatureCollection to its features array, then hands out the text of
// one feature at a time; what comes after the array is not read.
class FeatureScanner {
public:
    explicit FeatureScanner(std::istream& in) : in_(in) {}

    // Moves into the features array; false, with why, when the text is no FeatureCollection.
    // crs gets the text of a "crs" member that comes before the features.
    bool Open(std::string& why, std::string& crs)
    {
        const char bom[] = "\xEF\xBB\xBF";
        for (int k = 0; k < 3 && in_.peek() == static_cast<unsigned char>(bom[k]); ++k) in_.get();
        if (!Expect('{')) return Fail(why, GeoJsonNoObjectReason);
        std::string type;
        for (;;) {
            Blanks();
            if (in_.peek() == '}') break;
            std::string key, value;
            if (!Value(&key) || !Expect(':')) return Fail(why, GeoJsonNoObjectReason);
            key = Decoded(key);
            if (key == "features") {
                if (!type.empty() && type != "FeatureCollection")
                    return Fail(why, GeoJsonOtherTypeReason(type));
                if (!Expect('[')) return Fail(why, GeoJsonFeaturesNoArrayReason);
                return true;
            }
            if (!Value(&value)) return Fail(why, GeoJsonNoObjectReason);
            if (key == "type") type = Decoded(value);
            if (key == "crs") crs = value;
            if (!Expect(',')) break;
        }
        return Fail(why, type.empty() || type == "FeatureCollection" ? std::string(GeoJsonNoFeaturesReason)
                                                                       : GeoJsonOtherTypeReason(type));
    }

    // The text of the next feature; false after the last, or (with why) when the text
    // breaks off.
    bool Next(std::string& text, std::string& why)
    {
        if (done_) return false;
        Blanks();
        if (in_.peek() == ']') {
            done_ = true;
            return false;
        }
        if (!first_ && !Expect(',')) return Stop(why, GeoJsonNoCommaReason);
        first_ = false;
        text.clear();
        if (!Value(&text)) return Stop(why, overlong_ ? GeoJsonFeatureTooLongReason : GeoJsonBrokenFeatureReason);
        return true;
    }

private:
    bool Fail(std::string& why, const std::string& what)
    {
        why = what;
        return false;
    }
    bool Stop(std::string& why, const std::string& what)
    {
        done_ = true;
        why = what;
        return true;
    }

    void Blanks()
    {
        while (std::isspace(in_.peek())) in_.get();
    }
    bool Expect(char c)
    {
        Blanks();
        if (in_.peek() != c) return false;
        in_.get();
        return true;
    }
    // A JSON string's text between its quotes, escapes undone.
    static std::string Decoded(const std::string& raw)
    {
        const auto v = Json::parse(raw, nullptr, false);
        return v.is_string() ? v.get<std::string>() : std::string();
    }
    bool Put(std::string* out, int c)
    {
        if (!out) return true;
        if (out->size() >= MaxFeatureBytes) {
            overlong_ = true;
            return false;
        }
        out->push_back(static_cast<char>(c));
        return true;
    }

    // One JSON value, its text appended to out; strings, objects and arrays balanced.
    bool Value(std::string* out)
    {
        Blanks();
        int depth = 0;
        bool inString = false;
        for (;;) {
            const int c = in_.peek();
            if (c == EOF) return false;
            if (inString) {
                in_.get();
                if (!Put(out, c)) return false;
                if (c == '\\') {
                    const int e = in_.get();
                    if (e == EOF || !Put(out, e)) return false;
                } else if (c == '"') {
                    inString = false;
                    if (depth == 0) return true;
                }
                continue;
            }
            if (depth == 0 && (c == ',' || c == '}' || c == ']' || c == ':' || std::isspace(c))) return true;
            in_.get();
            if (!Put(out, c)) return false;
            if (c == '"') inString = true;
            else if (c == '{' || c == '[') ++depth;
            else if (c == '}' || c == ']') {
                if (--depth == 0) return true;
            }
        }
    }

    std::istream& in_;
    bool first_ = true, done_ = false, overlong_ = false;
};

// The header of the features: property names by first appearance, how many features.
struct FeatureHeader {
    std::vector<std::string> names;
    bool idProperty = false;
    long count = 0;
};

bool ReadFeatureHeader(std::istream& in, FeatureHeader& header, std::string& crs, std::string& why)
{
    FeatureScanner scan(in);
    if (!scan.Open(why, crs)) return false;
    std::string text;
    while (scan.Next(text, why)) {
        if (!why.empty()) return false;
        ++header.count;
        const auto f = Json::parse(text, nullptr, false);
        if (!f.is_object() || !f.contains("properties") || !f["properties"].is_object()) continue;
        for (const auto& [key, value] : f["properties"].items())
            if (std::find(header.names.begin(), header.names.end(), key) == header.names.end()) {
                header.names.push_back(key);
                if (Lower(key) == InventoryIdColumn) header.idProperty = true;
            }
    }
    return true;
}

class GeoJsonRows : public InventoryRows {
public:
    GeoJsonRows(const std::string& path, std::vector<std::string> names, bool idAdded)
        : in_(path, std::ios::binary), scan_(in_), names_(std::move(names)), idAdded_(idAdded)
    {
        std::string why, crs;
        open_ = in_ && scan_.Open(why, crs);
    }

    bool Next(std::vector<std::string>& cells, std::string& error) override
    {
        error.clear();
        std::string text;
        if (!open_ || !scan_.Next(text, error)) return false;
        ++place_;
        cells.assign(names_.size() + (idAdded_ ? 2 : 1), std::string());
        if (!error.empty()) {
            error = FeatureErrorMessage(place_, error);
            return true;
        }
        const auto f = Json::parse(text, nullptr, false);
        if (!f.is_object() || f.value("type", "") != "Feature") {
            error = FeatureErrorMessage(place_, NoGeoJsonFeatureReason);
            return true;
        }
        if (f.contains("properties") && f["properties"].is_object())
            for (const auto& [key, value] : f["properties"].items()) {
                const auto at = std::find(names_.begin(), names_.end(), key);
                if (at != names_.end()) cells[static_cast<std::size_t>(at - names_.begin())] = CellOf(value);
            }
        if (idAdded_) {
            const auto id = f.find("id");
            cells[names_.size()] = id != f.end() && !id->is_null() ? CellOf(*id) : std::to_string(place_);
        }
        const auto g = f.find("geometry");
        cells.back() = g != f.end() ? g->dump(-1, ' ', false, Json::error_handler_t::replace) : "null";
        return true;
    }

private:
    std::ifstream in_;
    FeatureScanner scan_;
    std::vector<std::string> names_;
    bool idAdded_;
    bool open_ = false;
    long place_ = 0;
};

}  // namespace

bool IsGeoJsonPath(const std::string& path)
{
    const std::string p = Lower(path);
    for (const std::string ext : {".geojson", ".json"})
        if (p.size() > ext.size() && p.compare(p.size() - ext.size(), ext.size(), ext) == 0) return true;
    return false;
}

bool OpenGeoJsonInventory(const std::string& path, GisInventory& inventory, std::string& why)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = GisFileUnopenedReason;
        return false;
    }
    FeatureHeader header;
    std::string crs;
    if (!ReadFeatureHeader(in, header, crs, why)) return false;
    // WGS 84 longitude and latitude is GeoJSON's own: nothing to name.
    const auto c = Json::parse(crs, nullptr, false);
    const std::string name = c.is_object() && c.contains("properties") && c["properties"].is_object()
                                 ? c["properties"].value("name", "")
                                 : "";
    if (name == "urn:ogc:def:crs:OGC:1.3:CRS84" || name == "urn:ogc:def:crs:EPSG::4326" || name == "EPSG:4326")
        crs.clear();
    inventory.crs = c.is_object() ? c.dump() : std::string();
    if (crs.empty()) inventory.crs.clear();
    inventory.count = header.count;
    inventory.header = header.names;
    if (!header.idProperty) inventory.header.emplace_back(InventoryIdColumn);
    inventory.header.emplace_back(GeometryColumn);
    inventory.rows = std::make_unique<GeoJsonRows>(path, header.names, !header.idProperty);
    return true;
}

}  // namespace pm
