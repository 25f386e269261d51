#pragma once

// Cell texts of the results grids, row by row from row 0 (plain C++), laid out from the
// finished results table.

#include <string>
#include <vector>

#include "project.h"
#include "result_table.h"
#include "results.h"

namespace pm {

using GridTexts = std::vector<std::vector<std::string>>;  // [row][column], from 0

// Tooltip of a marked freeboard cell.
inline constexpr const char* NegativeFreeboardTip = "Negative freeboard: the headwater stands above the culvert";

// Summary: the discharge row, one row per summary quantity and the flow type of each
// discharge, 1 + Discharges() columns; row titles in column 0. A negative freeboard carries
// NegativeFreeboardMark (result_rows.h). With crossing results the crossing rows follow:
// barrels, the split, road and criteria.
GridTexts ResultsGridTexts(const ResultTable& t);
// The rows of the culvert part of the summary grid: the discharge row, the summary rows and
// the flow type row; the crossing rows follow them.
std::size_t CulvertGridRows(const ResultTable& t);

// Stations: column 0 the station positions from row 2; for each discharge a column per
// station quantity after the distance (depth and velocity: columns 2i - 1 and 2i); 22 rows
// (more with more stations, so that the inlet station is shown too).
GridTexts ProfileGridTexts(const ResultTable& t);

// Design floods: a heading row (the flood's name, then the crossing quantities, the flow
// type and each criterion given), then one row per design flood; a flood that failed keeps
// its discharge and gives its message in place of the flow type. Empty without floods.
GridTexts FloodGridTexts(const ResultTable& t);

// The points of a performance curve: a row of headings (the crossing quantities, the road's
// only with a road, and the flow type), then one row per point; a point that failed keeps
// its discharge and gives its message in place of the flow type.
GridTexts CurvePointsGridTexts(const CurveTable& t);

}  // namespace pm
