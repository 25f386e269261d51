#pragma once

// An inventory: a CSV table with one culvert per row. Its header names the columns; the
// columns of the table below set the project's data (in SI, or in the unit of a suffix of
// their name or of a column map), the id column names the culvert, and every other column
// passes through to the output unchanged.

#include <bitset>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "culvert_lookup.h"
#include "project.h"

namespace pm {

// A row being turned into a project: the project and which discharges the row gave.
struct InventoryRow {
    Project prj;
    unsigned dischargesGiven = 0;     // bit i-1 set: discharge_i has a value
    unsigned tailwatersGiven = 0;     // bit i-1 set: tailwater_elev_i has a value
    std::bitset<64> given;            // by place in InventoryColumns: the row gives a value
    double slope = 0;                 // m/m, of the slope column
    Material material = Material::Concrete;            // of the material column
    EndTreatment endTreatment = EndTreatment::Headwall;  // of the end_treatment column
    std::string endTreatmentText;     // that column's text
    double fillHeight = 0;            // m, of the fill_height column
};

// One column that sets project data.
struct InventoryColumn {
    const char* name;       // header text (compared without regard to case or blanks around it)
    const char* meaning;    // what it holds, with its unit, for the column list of the help
    Dim dim;                // what its numbers measure (the units a column map or a suffix may give); Text for none
    // Sets the datum from the cell's text (never empty); false, with why, when the text
    // does not fit.
    bool (*apply)(InventoryRow& row, std::string_view text, std::string& why);
};

// Every column that sets project data, in the order of the help.
extern const std::span<const InventoryColumn> InventoryColumns;

// Name of the column that names each culvert.
inline constexpr const char* InventoryIdColumn = "id";

// Name of the column that gathers rows into the barrel groups of one crossing: consecutive
// rows with the same text there (not empty) are one crossing, the first row its own culvert
// and all its other data, each further row a further barrel group.
inline constexpr const char* InventoryCrossingColumn = "crossing_id";

// How the cells of one header place read: their column as messages name it (ours, or the
// inventory's own name when a map or a unit suffix renames it), the words a column map puts
// for theirs, and the conversion of their numbers into SI: (value + offset) x factor.
struct InventoryCellRule {
    std::string name;
    double factor = 1, offset = 0;
    std::vector<std::pair<std::string, std::string>> values;   // theirs (lower case), ours
};

// The columns of one inventory, from its header.
struct InventoryLayout {
    int idIndex = -1;                       // place of the id column
    int crossingIndex = -1;                 // place of the crossing_id column, -1 without one
    std::vector<int> dataColumn;            // per header place: index into InventoryColumns, -1 for pass-through
    std::vector<std::string> header;        // the header as read
    std::vector<int> passThrough;           // header places passed through, in their order (id not among them)
    std::vector<InventoryCellRule> rule;    // per header place
};

// Whether the header names a column of the crossing (barrels, road, criteria, design floods):
// the results then take the crossing columns of the CSV.
bool InventoryHasCrossingColumns(const InventoryLayout& layout);

// The cells of one record (the header or a row) as UTF-8, decoded as a project file is: as they
// are when the record is valid UTF-8, else read as Windows-1252.
void DecodeInventoryCells(std::vector<std::string>& cells);

struct ColumnMap;

// Reads the header, through a column map when one is given; false, with why, when no id
// column is there, a name is given twice (or two names give the same column), or a row of the
// map names no column of ours or a unit that does not fit its column.
bool ReadInventoryHeader(const std::vector<std::string>& header, InventoryLayout& layout, std::string& why,
                         const ColumnMap* map = nullptr);

// Whether a header (through the map, when given) names the id column.
bool HeaderGivesId(const std::vector<std::string>& header, const ColumnMap* map = nullptr);

// The headwater-to-rise ratios a capacity row asks when it gives no max_hw_rise of its own.
inline constexpr double CapacityHwRiseRatios[] = {1.0, 1.2, 1.5};

// What a row asks beyond its project: the datum it was raised by and whether it is a
// capacity row (one without discharges).
struct InventoryRowPlan {
    double datum = 0;            // m added to every elevation of the row (0: none)
    bool fromInlet = false;      // the row gives no invert: its elevations are relative to the inlet invert
    bool capacity = false;       // no discharge: the capacity answers only
    std::string tailwater;       // of a capacity row: "given", "outlet invert" or "channel"
    std::vector<double> hwRise;  // of a capacity row: the headwater-to-rise ratios asked
};

// Builds the project of one data row. Empty cells leave the datum at its default.
// False, with a message naming the column, when a cell does not fit or the row has more
// cells than the header. On success prj is the project that the equivalent project file
// reads as (its shape name set).
//
// A row may be more than a project file holds: a slope with one invert or none
// (the other inverts follow along the barrel; with none the inlet invert is 0), materials and
// end treatments looked up to Manning's n, the entrance loss, the inlet type and an exit loss
// of 1 (a row's own numbers win), a fill height that sets the allowable headwater at the road
// (inlet invert + rise + fill height), elevations on a datum at or below 0 (the row is raised
// by 100 m, or by more in steps of 100 m, until every elevation lies above 0; plan says by
// how much, and the caller reports the results back on the row's datum; a row is raised
// only when it gives no invert or the checks of a project file would refuse an elevation of
// it: a channel bed at or below 0, a tailwater below 0) and, with plan, no discharges
// (a capacity row, whose tailwater is TailwaterElev[1] when not from the channel; without
// plan such a row fails as a project file without discharges does).
bool ProjectFromInventoryRow(const InventoryLayout& layout, const std::vector<std::string>& cells,
                             Project& prj, std::string& message, InventoryRowPlan* plan = nullptr);

// The crossing_id of a row, trimmed; empty without the column or the cell.
std::string CrossingIdOf(const InventoryLayout& layout, const std::vector<std::string>& cells);

// Builds the project of the rows of one crossing (InventoryCrossingColumn): the first row as
// ProjectFromInventoryRow does, each further row a further barrel group of the culvert and
// barrel columns it gives (shape and dimensions, inverts, length, roughness, losses, inlet,
// barrels). Any other data column of a further row must be empty or hold the first row's
// text, and its description is not used. False, with a message naming the row's line and
// the column, when a row does not fit or there are more rows than barrel groups.
bool ProjectFromInventoryRows(const InventoryLayout& layout, const std::vector<std::vector<std::string>>& rows,
                              const std::vector<long>& lines, Project& prj, std::string& message);

}  // namespace pm
