#pragma once

// An inventory handed over by a program column by column (a data frame, a list of records):
// numbers read in place from arrays, texts as strings. No Python here; the module fills it.

#include <cstdint>
#include <string>
#include <vector>

#include "inventory_rows.h"

namespace pm {

// One column of the table: reals (NaN for an empty cell), whole numbers, or texts.
struct TableColumn {
    const double* reals = nullptr;
    const std::int64_t* wholes = nullptr;
    std::vector<std::string> texts;   // when neither array is set; one text per row
};

// The cell text of a real as the inventory reads it: the shortest text that reads back to
// the same value; empty for NaN.
std::string RealCell(double v);

// The rows of the table, 0 .. rowCount-1, each cell as the inventory's CSV would hold it.
class TableRows : public InventoryRows {
public:
    TableRows(std::vector<TableColumn> columns, long rowCount)
        : columns_(std::move(columns)), rowCount_(rowCount)
    {
    }
    bool Next(std::vector<std::string>& cells, std::string& error) override;
    // The place of the row the last Next gave.
    long Row() const { return next_ - 1; }

private:
    std::vector<TableColumn> columns_;
    long rowCount_;
    long next_ = 0;
};

}  // namespace pm
