#pragma once

// Inventories kept in a GIS: a GeoJSON FeatureCollection or a layer of a GeoPackage, read as
// the rows of an inventory (the properties or fields are the columns, the geometry a column
// of its own), and results written back as GeoJSON features with the geometry of their row.

#include <memory>
#include <string>
#include <vector>

#include "inventory.h"
#include "inventory_rows.h"
#include "report.h"

namespace pm {

// The column that holds each row's geometry, as GeoJSON geometry text ({"type":"Point",...}).
inline constexpr const char* GeometryColumn = "geometry";

// An inventory opened from a GIS file: its header, its rows, how many there are and the
// coordinate reference system of its geometry (the GeoJSON "crs" member as JSON text, empty
// when none is named or it is WGS 84 longitude and latitude).
struct GisInventory {
    std::vector<std::string> header;
    std::unique_ptr<InventoryRows> rows;
    long count = 0;
    std::string crs;
};

// Whether path names a GIS inventory by its extension: .geojson or .json (GeoJSON), .gpkg
// (GeoPackage), without regard to case.
bool IsGeoJsonPath(const std::string& path);
bool IsGeoPackagePath(const std::string& path);

// A GeoJSON FeatureCollection: the header is every property name in the order of first
// appearance, then `id` (the feature's "id" member, else its place from 1) when no property
// is named so, then the geometry column. A property's text: a string as it is, a number in
// its shortest form, true or false, empty for null; an array's items separated by
// semicolons (a table or a list column). False, with why, when the file cannot be read or is
// no FeatureCollection. The file is read twice (header, then rows), a feature at a time.
bool OpenGeoJsonInventory(const std::string& path, GisInventory& inventory, std::string& why);

// A layer of a GeoPackage (SQLite): its fields in their order, `id` (the primary key) when no
// field is named so, then the geometry column (features; none for an attribute table).
// layer empty: the only layer of the file. False, with why, when the file is no GeoPackage,
// the layer is missing or several layers leave the choice open.
bool OpenGeoPackageInventory(const std::string& path, const std::string& layer, GisInventory& inventory,
                             std::string& why);

// A geometry blob of a GeoPackage (its header, then ISO WKB) as GeoJSON geometry text:
// points, lines, polygons, their multi forms and collections, with z when given (m is
// dropped); "null" for an empty geometry; empty (with why) when the blob does not read.
std::string GeoPackageGeometryJson(const std::string& blob, std::string& why);

// The start and the end of the FeatureCollection of results; crs as GisInventory::crs.
std::string GeoJsonResultsStart(const std::string& crs);
std::string GeoJsonResultsEnd();

// One row's result as a GeoJSON feature (preceded by a comma unless first): the geometry of
// the row (its geometry column, else longitude and latitude or x and y columns, else null),
// and as properties the id, every other input column and the object of `run --json`
// flattened (see FlatResultProperties).
std::string GeoJsonResultFeature(const InventoryLayout& layout, const std::vector<std::string>& cells,
                                 const ProjectRun& run, bool first);

// The object of `run --json` as flat properties a GIS can show: nested keys joined by '_',
// arrays of objects numbered from 1 (discharges_1_headwater_elev, capacity_overtopping_q,
// design_floods_2_crossing_road_flow), arrays of texts joined by "; " (warnings), arrays of
// numbers (the profiles at the stations) left out; a failure gives error_title,
// error_message and error_count.
nlohmann::ordered_json FlatResultProperties(const nlohmann::ordered_json& result);

}  // namespace pm
