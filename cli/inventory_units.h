#pragma once

// The units an inventory's numbers may be given in, by the dimension of their column: as a
// suffix of our own column names (culvert_rise_ft, discharge_1_cfs, slope_pct) or in a
// column map. Every factor is exact: the foot is 0.3048 m (units.h).

#include <optional>
#include <string>
#include <string_view>

#include "units.h"

namespace pm {

// The factor to SI of a unit word for a dimension (Elevation and Length share theirs),
// without regard to case; nullopt when the word names no unit of that dimension.
std::optional<double> InventoryUnitFactor(std::string_view word, Dim dim);

// The unit words of a dimension, for messages: "m, mm, cm, ft, in".
std::string InventoryUnitWords(Dim dim);

// A column name that ends in _<unit> (a word without separators: "culvert_rise_ft"): the name
// before it and the unit word; false when the name has no such end.
bool SplitUnitSuffix(std::string_view name, std::string& base, std::string& unit);

}  // namespace pm
