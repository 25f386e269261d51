"""Writes the GIS inventory fixtures of the tests, the same four culverts in each:
culverts.csv (longitude and latitude columns), culverts.geojson (WGS 84 points and a line,
the culvert names as feature ids, a user table as JSON arrays) and culverts.gpkg (a GeoPackage
with the layer "culverts", lines in EPSG:2193, and a second layer "outfalls").

    python3 tests/data/gis/make_fixtures.py
"""
import csv
import json
import os
import sqlite3
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

ROUND = {"shape": "round", "us_invert_elev": 100.36, "ds_invert_elev": 100.3, "culvert_length": 30,
         "manning_n": 0.013, "entrance_loss_coeff": 0.5, "exit_loss_coeff": 1, "culvert_rise": 1.2,
         "tailwater_method": "given", "discharge_1": 0.5, "discharge_2": 1, "discharge_3": 1.5,
         "tailwater_elev_1": 100.75, "tailwater_elev_2": 100.95, "tailwater_elev_3": 101.15}
CULVERTS = [
    ("C-1", "Farm access road", ROUND, (174.7762, -41.2865), [(1748010.5, 5427890.25), (1748040.5, 5427891.0)]),
    ("C-2", "Harbour outfall",
     {"shape": "user", "us_invert_elev": 14.18, "ds_invert_elev": 14.07, "culvert_length": 22, "manning_n": 0.015,
      "entrance_loss_coeff": 0.5, "exit_loss_coeff": 1, "user_depths": [0, 0.1, 0.25, 0.45, 0.65, 0.85, 1, 1.1],
      "user_top_widths": [1, 1.5, 1.8, 1.95, 1.95, 1.7, 1.2, 0], "tailwater_method": "given",
      "discharge_1": 0.6, "discharge_2": 1.2, "tailwater_elev_1": 14.45, "tailwater_elev_2": 14.7},
     [(174.78, -41.29), (174.7803, -41.2901)], [(1748300.0, 5427500.0), (1748322.0, 5427500.0)]),
    ("C-3", "Creek crossing",
     {**ROUND, "discharge_4": 9, "discharge_5": 14, "tailwater_elev_4": 101.9, "tailwater_elev_5": 102.4,
      "barrels": 3, "road_kind": "constant", "crest_elev": 103.16, "crest_length": 40, "crest_width": 9,
      "max_hw_rise": 2, "min_road_freeboard": 0.3, "design_flood_names": "2-yr;100-yr",
      "design_flood_discharges": "2.5;12"}, (174.8, -41.3), [(1749000.0, 5426000.0), (1749030.0, 5426000.5)]),
    ("C-4", "Bad cell", {**ROUND, "manning_n": "n/a"}, (174.81, -41.31), [(1749500.0, 5425000.0), (1749520.0, 5425000.0)]),
]
NAMES = ["id", "road"] + sorted({k for _, _, data, _, _ in CULVERTS for k in data})


def cell(v):
    return ";".join(str(x) for x in v) if isinstance(v, list) else "" if v is None else str(v)


def write_csv():
    with open(os.path.join(HERE, "culverts.csv"), "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(NAMES + ["longitude", "latitude"])
        for cid, road, data, lonlat, _ in CULVERTS:
            point = lonlat if isinstance(lonlat, tuple) else lonlat[0]
            w.writerow([cid, road] + [cell(data.get(n)) for n in NAMES[2:]] + [point[0], point[1]])


def write_geojson():
    features = []
    for cid, road, data, lonlat, _ in CULVERTS:
        geometry = ({"type": "Point", "coordinates": list(lonlat)} if isinstance(lonlat, tuple)
                    else {"type": "LineString", "coordinates": [list(p) for p in lonlat]})
        features.append({"type": "Feature", "id": cid, "geometry": geometry, "properties": {"road": road, **data}})
    with open(os.path.join(HERE, "culverts.geojson"), "w", encoding="utf-8") as f:
        json.dump({"type": "FeatureCollection", "name": "culverts", "features": features}, f, indent=1)
        f.write("\n")


def gpkg_geometry(srs, wkb):
    # Little-endian header without an envelope (flags 0x01), then the WKB.
    return b"GP" + bytes([0, 0x01]) + struct.pack("<i", srs) + wkb


def line_wkb(points):
    return struct.pack("<BII", 1, 2, len(points)) + b"".join(struct.pack("<dd", *p) for p in points)


def point_wkb(p):
    return struct.pack("<BIdd", 1, 1, *p)


def write_geopackage():
    path = os.path.join(HERE, "culverts.gpkg")
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.executescript("""
        PRAGMA application_id = 1196444487;
        PRAGMA user_version = 10300;
        CREATE TABLE gpkg_spatial_ref_sys (srs_name TEXT NOT NULL, srs_id INTEGER PRIMARY KEY,
            organization TEXT NOT NULL, organization_coordsys_id INTEGER NOT NULL, definition TEXT NOT NULL,
            description TEXT);
        INSERT INTO gpkg_spatial_ref_sys VALUES ('Undefined cartesian SRS', -1, 'NONE', -1, 'undefined', NULL),
            ('Undefined geographic SRS', 0, 'NONE', 0, 'undefined', NULL),
            ('WGS 84 geodetic', 4326, 'EPSG', 4326, 'undefined', NULL),
            ('NZGD2000 / New Zealand Transverse Mercator 2000', 2193, 'EPSG', 2193, 'undefined', NULL);
        CREATE TABLE gpkg_contents (table_name TEXT NOT NULL PRIMARY KEY, data_type TEXT NOT NULL,
            identifier TEXT UNIQUE, description TEXT DEFAULT '', last_change DATETIME NOT NULL DEFAULT
            (strftime('%Y-%m-%dT%H:%M:%fZ','now')), min_x DOUBLE, min_y DOUBLE, max_x DOUBLE, max_y DOUBLE,
            srs_id INTEGER);
        CREATE TABLE gpkg_geometry_columns (table_name TEXT NOT NULL, column_name TEXT NOT NULL,
            geometry_type_name TEXT NOT NULL, srs_id INTEGER NOT NULL, z TINYINT NOT NULL, m TINYINT NOT NULL,
            CONSTRAINT pk_geom_cols PRIMARY KEY (table_name, column_name));
    """)
    columns = ", ".join(f'"{n}" {"TEXT" if n in ("id", "road", "shape", "tailwater_method", "road_kind", "user_depths", "user_top_widths", "design_flood_names", "design_flood_discharges", "manning_n") else "REAL"}'
                        for n in NAMES)
    db.execute(f"CREATE TABLE culverts (fid INTEGER PRIMARY KEY AUTOINCREMENT, geom BLOB, {columns})")
    db.execute("INSERT INTO gpkg_contents (table_name, data_type, identifier, srs_id) VALUES ('culverts', 'features', 'culverts', 2193)")
    db.execute("INSERT INTO gpkg_geometry_columns VALUES ('culverts', 'geom', 'LINESTRING', 2193, 0, 0)")
    for cid, road, data, _, line in CULVERTS:
        values = [cid, road] + [cell(data[n]) if isinstance(data.get(n), (list, str)) else data.get(n) for n in NAMES[2:]]
        db.execute(f"INSERT INTO culverts (geom, {', '.join(chr(34) + n + chr(34) for n in NAMES)}) VALUES (?{', ?' * len(NAMES)})",
                   [gpkg_geometry(2193, line_wkb(line))] + values)
    db.execute("CREATE TABLE outfalls (fid INTEGER PRIMARY KEY AUTOINCREMENT, geom BLOB, name TEXT)")
    db.execute("INSERT INTO gpkg_contents (table_name, data_type, identifier, srs_id) VALUES ('outfalls', 'features', 'outfalls', 2193)")
    db.execute("INSERT INTO gpkg_geometry_columns VALUES ('outfalls', 'geom', 'POINT', 2193, 0, 0)")
    db.execute("INSERT INTO outfalls (geom, name) VALUES (?, 'O-1')", [gpkg_geometry(2193, point_wkb((1748322.0, 5427500.0)))])
    db.commit()
    db.execute("VACUUM")
    db.close()


write_csv()
write_geojson()
write_geopackage()
