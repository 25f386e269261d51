#pragma once

// A column map: how an inventory's own columns read as ours. A CSV table with a header and
// one row per column of the inventory:
//
//   source,column,unit,offset,values
//   Inlet_Width,culvert_span,ft,,
//   Slope_Percent,slope,pct,,
//   Inlet_Structure_Type,shape,,,Round Culvert=round;Box Culvert=box
//
// source: the inventory's column (without regard to case); column: ours that it gives (a
// name of the inventory columns, or id); unit: a unit word of that column's dimension, or a
// number that multiplies the values into SI; offset: added to each value before the unit
// converts it (a datum shift, in the inventory's own unit); values: words of the inventory
// and the words of ours they stand for, "theirs=ours" separated by semicolons (without regard
// to case). Only source and column must be there; columns of the inventory that no row names
// pass through as before.

#include <istream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pm {

struct ColumnMapEntry {
    std::string source;      // as written in the map
    std::string column;      // ours, lower case
    std::string unit;        // a unit word, or empty
    std::optional<double> factor;   // a number given as the unit
    double offset = 0;
    std::vector<std::pair<std::string, std::string>> values;   // theirs (lower case), ours
    long line = 0;           // line of the map
};

struct ColumnMap {
    std::vector<ColumnMapEntry> entries;
    // The entry of an inventory column (compared without regard to case or blanks around
    // it), or nullptr.
    const ColumnMapEntry* Find(const std::string& source) const;
};

// Reads a column map; false, with why (naming its line), when its header lacks source or
// column, a source is named twice, or a unit, offset or values cell does not read.
bool ReadColumnMap(std::istream& in, ColumnMap& map, std::string& why);

// The word of ours that a cell stands for by the values of a map row (theirs in lower case),
// else the cell as it is.
std::string MappedValue(const std::vector<std::pair<std::string, std::string>>& values, const std::string& cell);

}  // namespace pm
