// A layer of a GeoPackage read as an inventory, a row at a time, through SQLite.
// GeoPackage: OGC 12-128r18, the binary geometry header of its clause 2.1.3 followed by
// ISO 13249-3 well-known binary.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <sqlite3.h>

#include "cli_messages.h"
#include "gis.h"

namespace pm {

namespace {

std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Real(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// An SQL identifier in double quotes.
std::string Quoted(const std::string& name)
{
    std::string s = "\"";
    for (char c : name) {
        if (c == '"') s += '"';
        s += c;
    }
    return s + "\"";
}

// Reads well-known binary into GeoJSON text.
class WkbReader {
public:
    WkbReader(const unsigned char* p, std::size_t n) : p_(p), end_(p + n) {}

    // One geometry; false when the bytes run out or a type is unknown.
    bool Geometry(std::string& out, int depth = 0)
    {
        bool little = false;
        std::uint32_t code = 0;
        if (depth > 32 || !Order(little) || !Uint(little, code)) return false;
        const std::uint32_t base = code % 1000, dims = code / 1000;  // 1 z, 2 m, 3 zm
        if (dims > 3) return false;
        const bool z = dims == 1 || dims == 3, m = dims == 2 || dims == 3;
        static const char* const Names[] = {"", "Point", "LineString", "Polygon", "MultiPoint",
                                            "MultiLineString", "MultiPolygon", "GeometryCollection"};
        if (base < 1 || base > 7) return false;
        out += std::string("{\"type\":\"") + Names[base] + "\",";
        if (base == 7) {
            std::uint32_t n = 0;
            if (!Uint(little, n)) return false;
            out += "\"geometries\":[";
            for (std::uint32_t k = 0; k < n; ++k) {
                if (k) out += ',';
                if (!Geometry(out, depth + 1)) return false;
            }
            out += "]}";
            return true;
        }
        out += "\"coordinates\":";
        bool ok = true;
        switch (base) {
        case 1: ok = Position(little, z, m, out); break;
        case 2: ok = Positions(little, z, m, out); break;
        case 3: ok = Rings(little, z, m, out); break;
        default: {  // multi forms: each part a geometry of its own with its own header
            std::uint32_t n = 0;
            if (!Uint(little, n)) return false;
            out += '[';
            for (std::uint32_t k = 0; k < n && ok; ++k) {
                if (k) out += ',';
                std::string part;
                ok = Geometry(part, depth + 1);
                // The coordinates of the part, without its type.
                const std::size_t at = part.find("\"coordinates\":");
                if (ok && at != std::string::npos) out += part.substr(at + 14, part.size() - at - 15);
                else ok = false;
            }
            out += ']';
        }
        }
        out += '}';
        return ok;
    }

    // Whether the geometry read was an empty point (all coordinates NaN).
    bool emptyPoint = false;

private:
    bool Order(bool& little)
    {
        if (p_ >= end_) return false;
        little = *p_++ == 1;
        return true;
    }
    bool Uint(bool little, std::uint32_t& v)
    {
        if (end_ - p_ < 4) return false;
        v = 0;
        for (int k = 0; k < 4; ++k) v |= static_cast<std::uint32_t>(p_[little ? k : 3 - k]) << (8 * k);
        p_ += 4;
        return true;
    }
    bool Double(bool little, double& v)
    {
        if (end_ - p_ < 8) return false;
        std::uint64_t bits = 0;
        for (int k = 0; k < 8; ++k) bits |= static_cast<std::uint64_t>(p_[little ? k : 7 - k]) << (8 * k);
        std::memcpy(&v, &bits, 8);
        p_ += 8;
        return true;
    }
    bool Position(bool little, bool z, bool m, std::string& out)
    {
        double x = 0, y = 0, h = 0, mv = 0;
        if (!Double(little, x) || !Double(little, y) || (z && !Double(little, h)) || (m && !Double(little, mv)))
            return false;
        if (std::isnan(x) && std::isnan(y)) {
            emptyPoint = true;
            out += "[]";
            return true;
        }
        out += '[' + Real(x) + ',' + Real(y) + (z ? ',' + Real(h) : std::string()) + ']';
        return true;
    }
    bool Positions(bool little, bool z, bool m, std::string& out)
    {
        std::uint32_t n = 0;
        if (!Uint(little, n)) return false;
        out += '[';
        for (std::uint32_t k = 0; k < n; ++k) {
            if (k) out += ',';
            if (!Position(little, z, m, out)) return false;
        }
        out += ']';
        return true;
    }
    bool Rings(bool little, bool z, bool m, std::string& out)
    {
        std::uint32_t n = 0;
        if (!Uint(little, n)) return false;
        out += '[';
        for (std::uint32_t k = 0; k < n; ++k) {
            if (k) out += ',';
            if (!Positions(little, z, m, out)) return false;
        }
        out += ']';
        return true;
    }

    const unsigned char* p_;
    const unsigned char* end_;
};

// The rows of one layer, in the order of its primary key.
class LayerRows : public InventoryRows {
public:
    LayerRows(sqlite3* db, sqlite3_stmt* rows, std::vector<int> source, int geometry)
        : db_(db), rows_(rows), source_(std::move(source)), geometry_(geometry)
    {
    }
    ~LayerRows() override
    {
        sqlite3_finalize(rows_);
        sqlite3_close(db_);
    }

    bool Next(std::vector<std::string>& cells, std::string& error) override
    {
        error.clear();
        if (done_) return false;
        const int rc = sqlite3_step(rows_);
        if (rc != SQLITE_ROW) {
            done_ = true;
            if (rc == SQLITE_DONE) return false;
            cells.clear();
            error = GeoPackageUnreadableReason(sqlite3_errmsg(db_));
            return true;
        }
        ++place_;
        cells.assign(source_.size(), std::string());
        for (std::size_t k = 0; k < source_.size(); ++k) {
            const int c = source_[k];
            if (c == geometry_) {
                const int n = sqlite3_column_bytes(rows_, c);
                const void* blob = sqlite3_column_blob(rows_, c);
                std::string why;
                cells[k] = blob ? GeoPackageGeometryJson(std::string(static_cast<const char*>(blob), n), why) : "null";
                if (!why.empty()) error = FeatureErrorMessage(place_, why);
                continue;
            }
            switch (sqlite3_column_type(rows_, c)) {
            case SQLITE_NULL: break;
            case SQLITE_INTEGER: cells[k] = std::to_string(sqlite3_column_int64(rows_, c)); break;
            case SQLITE_FLOAT: cells[k] = Real(sqlite3_column_double(rows_, c)); break;
            default: {
                const auto* t = sqlite3_column_text(rows_, c);
                cells[k] = t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(rows_, c)) : "";
            }
            }
        }
        return true;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* rows_;
    std::vector<int> source_;   // per cell: the result column it comes from
    int geometry_;
    bool done_ = false;
    long place_ = 0;
};

// One statement's rows of text, for the small queries of the layout.
std::vector<std::vector<std::string>> Query(sqlite3* db, const std::string& sql, const std::vector<std::string>& args)
{
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return rows;
    for (std::size_t k = 0; k < args.size(); ++k)
        sqlite3_bind_text(st, static_cast<int>(k + 1), args[k].c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const auto* t = sqlite3_column_text(st, c);
            row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return rows;
}

}  // namespace

bool IsGeoPackagePath(const std::string& path)
{
    const std::string p = Lower(path);
    return p.size() > 5 && p.compare(p.size() - 5, 5, ".gpkg") == 0;
}

std::string GeoPackageGeometryJson(const std::string& blob, std::string& why)
{
    const auto* b = reinterpret_cast<const unsigned char*>(blob.data());
    if (blob.size() < 8 || b[0] != 'G' || b[1] != 'P') {
        why = NoGeoPackageGeometryReason;
        return {};
    }
    const unsigned flags = b[3];
    static const std::size_t EnvelopeBytes[] = {0, 32, 48, 48, 64};
    const unsigned envelope = (flags >> 1) & 7;
    if (envelope > 4 || blob.size() < 8 + EnvelopeBytes[envelope]) {
        why = GeometryEnvelopeReason;
        return {};
    }
    if (flags & 0x10) return "null";  // the empty geometry
    const std::size_t at = 8 + EnvelopeBytes[envelope];
    WkbReader wkb(b + at, blob.size() - at);
    std::string out;
    if (!wkb.Geometry(out)) {
        why = GeometryWkbReason;
        return {};
    }
    return wkb.emptyPoint ? "null" : out;
}

bool OpenGeoPackageInventory(const std::string& path, const std::string& layer, GisInventory& inventory,
                             std::string& why)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        why = GeoPackageUnopenedReason(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    auto fail = [&](const std::string& what) {
        why = what;
        sqlite3_close(db);
        return false;
    };
    const auto layers = Query(db, "SELECT table_name FROM gpkg_contents WHERE data_type IN ('features','attributes') "
                                  "ORDER BY table_name", {});
    if (layers.empty()) return fail(NoGeoPackageReason);
    std::string name = layer;
    if (name.empty()) {
        if (layers.size() > 1) {
            std::string list;
            for (const auto& l : layers) list += (list.empty() ? "" : ", ") + l[0];
            return fail(GeoPackageLayersReason(list));
        }
        name = layers[0][0];
    } else if (std::none_of(layers.begin(), layers.end(), [&](const auto& l) { return l[0] == name; })) {
        return fail(GeoPackageNoLayerReason(name));
    }

    const auto geometry = Query(db, "SELECT column_name, srs_id FROM gpkg_geometry_columns WHERE table_name = ?", {name});
    const std::string geometryName = geometry.empty() ? std::string() : geometry[0][0];
    if (!geometry.empty()) {
        const auto srs = Query(db, "SELECT organization, organization_coordsys_id FROM gpkg_spatial_ref_sys WHERE srs_id = ?",
                               {geometry[0][1]});
        if (!srs.empty() && !(Lower(srs[0][0]) == "epsg" && srs[0][1] == "4326") && srs[0][1] != "0" &&
            srs[0][1] != "-1")
            inventory.crs = "{\"type\":\"name\",\"properties\":{\"name\":\"urn:ogc:def:crs:" + srs[0][0] +
                            "::" + srs[0][1] + "\"}}";
    }

    // The fields (PRAGMA table_info: cid, name, type, notnull, default, pk).
    const auto fields = Query(db, "SELECT name, pk FROM pragma_table_info(?) ORDER BY cid", {name});
    std::string key;
    bool idField = false;
    std::string select;
    std::vector<int> source;
    int geometryAt = -1;
    int column = 0;
    for (const auto& f : fields) {
        if (f[1] == "1") key = f[0];
        if (Lower(f[0]) == InventoryIdColumn) idField = true;
        if (f[0] == geometryName) {
            geometryAt = column;
        } else {
            inventory.header.push_back(f[0]);
            source.push_back(column);
        }
        select += (select.empty() ? "" : ", ") + Quoted(f[0]);
        ++column;
    }
    if (fields.empty()) return fail(GeoPackageNoFieldsReason(name));
    if (!idField) {
        inventory.header.emplace_back(InventoryIdColumn);
        select += ", " + (key.empty() ? std::string("rowid") : Quoted(key));
        source.push_back(column++);
    }
    if (geometryAt >= 0) {
        inventory.header.emplace_back(GeometryColumn);
        source.push_back(geometryAt);
    }
    const std::string order = key.empty() ? "rowid" : Quoted(key);
    const auto count = Query(db, "SELECT count(*) FROM " + Quoted(name), {});
    inventory.count = count.empty() ? 0 : std::stol(count[0][0]);

    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, ("SELECT " + select + " FROM " + Quoted(name) + " ORDER BY " + order).c_str(), -1, &rows,
                           nullptr) != SQLITE_OK)
        return fail(GeoPackageUnreadableReason(sqlite3_errmsg(db)));
    inventory.rows = std::make_unique<LayerRows>(db, rows, std::move(source), geometryAt);
    return true;
}

}  // namespace pm
