#pragma once

// An inventory: a CSV table with one culvert per row. Its header names the columns; the
// columns of the table below set the project's data, the id column names the culvert, and
// every other column passes through to the output unchanged.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "project.h"

namespace pm {

// A row being turned into a project: the project and which discharges the row gave.
struct InventoryRow {
    Project prj;
    unsigned dischargesGiven = 0;     // bit i-1 set: discharge_i has a value
    unsigned tailwatersGiven = 0;     // bit i-1 set: tailwater_elev_i has a value
};

// One column that sets project data.
struct InventoryColumn {
    const char* name;       // header text (compared without regard to case or blanks around it)
    const char* meaning;    // what it holds, with its unit, for the column list of the help
    // Sets the datum from the cell's text (never empty); false, with why, when the text
    // does not fit.
    bool (*apply)(InventoryRow& row, std::string_view text, std::string& why);
};

// Every column that sets project data, in the order of the help.
extern const std::span<const InventoryColumn> InventoryColumns;

// Name of the column that names each culvert.
inline constexpr const char* InventoryIdColumn = "id";

// The columns of one inventory, from its header.
struct InventoryLayout {
    int idIndex = -1;                       // place of the id column
    std::vector<int> dataColumn;            // per header place: index into InventoryColumns, -1 for pass-through
    std::vector<std::string> header;        // the header as read
    std::vector<int> passThrough;           // header places passed through, in their order (id not among them)
};

// The cells of one record (the header or a row) as UTF-8, decoded as a project file is: as they
// are when the record is valid UTF-8, else read as Windows-1252.
void DecodeInventoryCells(std::vector<std::string>& cells);

// Reads the header; false, with why, when no id column is there or a name is given twice.
bool ReadInventoryHeader(const std::vector<std::string>& header, InventoryLayout& layout, std::string& why);

// Builds the project of one data row. Empty cells leave the datum at its default.
// False, with a message naming the column, when a cell does not fit or the row has more
// cells than the header. On success prj is the project that the equivalent project file
// reads as (its shape name set).
bool ProjectFromInventoryRow(const InventoryLayout& layout, const std::vector<std::string>& cells,
                             Project& prj, std::string& message);

}  // namespace pm
