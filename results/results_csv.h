#pragma once

// The results as CSV, laid out from the finished tables: one row per discharge with every
// culvert quantity (or one row with the error of a failed run), and for a crossing the
// crossing columns after them with rows of their own for the design floods and the capacity
// answers. Leading columns (a file name, an inventory's id and pass-through columns) come
// first; numbers have 17 significant digits, as in the JSON.
//
// Layouts:
//   culvert   lead..., discharge, culvert_slope, q, the summary keys, flow_type, warnings,
//             method, inlet, error_title, error_message, error_count
//   crossing  the culvert columns, then row_kind (discharge, design_flood, capacity, error),
//             row_name (the flood's name, the capacity question), barrels, the point keys
//             that the culvert columns do not hold (barrel_flow .. hw_rise_ratio; the road's
//             empty without a road), <criterion>_pass and <criterion>_margin for every
//             criterion (empty where not given), capacity_status.
// With several barrel groups the rows of one barrel of each further group follow the
// discharges' (the first group's), their flow type led by the group ("Group 2: M1"; row_kind
// group, row_name "Group 2" and its barrels in the crossing layout); a performance curve adds
// group_<g>_<key> columns of each group's quantities after the message.
// A design flood row fills q, headwater_elev, tailwater_elev, velocity_ds (the outlet
// velocity of one barrel), flow_type, warnings, method and inlet of the culvert columns. A capacity
// answer (of a crossing's run, or of a capacity row: an inventory row without discharges)
// is a row of its own in either layout: its key (overtopping, a criterion's key,
// hw_rise_<ratio>) in discharge, the culvert's slope, its discharge in q when it has one, its
// status (found, not reached, exceeded at the least discharge) in flow_type, method and
// inlet; the crossing layout adds row_kind capacity, the key as row_name and the status as
// capacity_status. In a system other than SI every column with a unit names it:
// "headwater_elev (ft)", "q (ft3/s)".

#include <string>
#include <vector>

#include "csv_text.h"
#include "result_table.h"

namespace pm {

enum class CsvLayout { Culvert, Crossing };

// The layout of a project's results: crossing with crossing data.
CsvLayout CsvLayoutOf(const Project& prj);

// The names of the result columns of a layout, in their order, with their units.
std::vector<std::string> ResultsCsvColumnNames(CsvLayout layout, const ResultUnits& u);

// Header line: the leading column names, then the result columns.
std::string ResultsCsvHeader(const std::vector<std::string>& lead, CsvLayout layout = CsvLayout::Culvert,
                             const ResultUnits& u = ResultUnits(SiUnits));

// Prefix of a leading column named like a result column (or like a leading one before it).
inline constexpr const char* ClashPrefix = "input_";
// The leading column names, each one that clashes with a result column's key or an earlier
// leading column (without regard to case) prefixed with ClashPrefix until it is unique.
std::vector<std::string> UniqueLeadColumns(std::vector<std::string> lead, CsvLayout layout = CsvLayout::Culvert);

// Lines of one run in a layout, each starting with the lead cells; text cells go through
// CsvTextCell. A failed run is one row with its error (the message followed by its cause).
// In the culvert layout a design flood that failed adds a row with its error after the
// discharges.
std::string ResultsCsvRows(const std::vector<std::string>& lead, const ResultTable& t, CsvLayout layout);
// The same rows into a sink of cells (the Python module's typed columns).
void WriteResultRows(const std::vector<std::string>& lead, const ResultTable& t, CsvLayout layout, ResultCells& cells);

// A run as `run --csv` prints it and the desktop exports it: the header and the rows, in the
// layout of its project.
std::string RunCsvText(const ResultTable& t);

// The points of a performance curve as `curve --csv` prints them: a header of the point keys,
// flow_type, message and warnings (with their units in a system other than SI), then one line per
// point (a failed point keeps its discharge and message), with the method and inlet type as
// trailing columns when they are not the defaults.
std::string CurveCsvText(const CurveTable& t);

}  // namespace pm
