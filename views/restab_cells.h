#pragma once

// Cell texts of the two results grids, row by row from row 0 (plain C++).

#include <string>
#include <vector>

#include "crossing.h"
#include "project.h"
#include "result_rows.h"
#include "results.h"

namespace pm {

using GridTexts = std::vector<std::vector<std::string>>;  // [row][column], from 0

// A number as shown unformatted in a grid cell: up to 15 significant digits, no
// trailing zeros, a 0 before the point below magnitude 1 and no leading blank
// (0.5 -> "0.5", 12 -> "12", -0.25 -> "-0.25").
std::string PlainNumberText(double value);

// Tooltip of a marked freeboard cell.
inline constexpr const char* NegativeFreeboardTip = "Negative freeboard: the headwater stands above the culvert";

// Summary: the discharge row, one row per summary quantity and the flow type of each
// discharge (10 rows), 1 + DischargeCount columns; row titles in column 0. A negative
// freeboard carries NegativeFreeboardMark (result_rows.h). With crossing results the crossing
// rows follow: barrels, the split, road and criteria.
GridTexts ResultsGridTexts(const Project& prj, const RunResults& res);

// Stations: 1 + 2 * DischargeCount columns and 22 rows (23 with 21 stations, so the
// inlet station is shown too). Column 0 the station positions from row 2; for
// discharge i the depths in column 2i - 1 and the velocities in column 2i.
GridTexts ProfileGridTexts(const Project& prj, const RunResults& res);

// The points of a performance curve: a row of headings (the crossing quantities, the road's
// only with a road, and the flow type), then one row per point; a point that failed keeps
// its discharge and gives its message in place of the flow type.
GridTexts CurvePointsGridTexts(const Project& prj, const PerformanceCurve& curve);

}  // namespace pm
