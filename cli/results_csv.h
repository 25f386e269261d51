#pragma once

// Results as CSV: one row per discharge with every summary quantity, or one row with the
// error of a failed run. Leading columns (a file name, an inventory's id and pass-through
// columns) come first; numbers have 17 significant digits, as in the JSON.

#include <cstddef>
#include <string>
#include <vector>

#include "report.h"

namespace pm {

// Header line: the leading column names, then the result columns.
std::string ResultsCsvHeader(const std::vector<std::string>& lead);

// The names of the result columns, in their order.
std::vector<std::string> ResultsCsvColumnNames();

// Prefix of a leading column named like a result column (or like a leading one before it).
inline constexpr const char* ClashPrefix = "input_";
// The leading column names, each one that clashes (without regard to case) prefixed with
// ClashPrefix until it is unique, so that the header names every column once.
std::vector<std::string> UniqueLeadColumns(std::vector<std::string> lead);

// Where the cells of the result rows go, a row at a time: CSV text, or typed columns (the
// Python module's data frame). Text cells come as they are (a CSV sink marks them).
class ResultCells {
public:
    virtual ~ResultCells() = default;
    virtual void Text(const std::string& text) = 0;
    virtual void Number(double v) = 0;       // not finite: an empty cell
    virtual void Integer(long long v) = 0;
    virtual void Empty(std::size_t cells) = 0;
    virtual void End() = 0;                  // the end of a row
};

// The rows of one run, each starting with the lead cells, as the result columns lay them
// out: one per discharge, one per capacity answer, or one with the error.
void WriteResultRows(const std::vector<std::string>& lead, const ProjectRun& run, ResultCells& cells);

// Lines of one run, each starting with the lead cells; text cells go through CsvTextCell.
// A design flood that failed adds a row with its error after the discharges.
std::string ResultsCsvRows(const std::vector<std::string>& lead, const ProjectRun& run);

// The results of a finished calculation of prj as `run --csv` (csv) or `run --json` print
// them, for files written by the desktop program.
std::string RunResultsText(const Project& prj, const RunResults& res, bool csv);

// `run FILE --csv` (with --method and --inlet over the file's choices): the header and the lines of the run (its error row when it failed),
// with the exit status of `run`.
CliOutcome RunCsvCommand(const std::string& file, const RunChoices& choices = {});

}  // namespace pm
