#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pm {

// A block of cells as spreadsheets put it on the clipboard: rows ended by CR LF, LF or CR,
// cells separated by tabs.
using TableBlock = std::vector<std::vector<std::string>>;  // [row][column], from 0

// The rows and cells of text, each cell without the blanks around it; a line end after the
// last row adds no row. Text without a tab or a line end is a block of one cell.
TableBlock ParseTableBlock(std::string_view text);

// Whether text is more than one cell: it holds a tab or a line end before its last character.
bool IsTableBlock(std::string_view text);

// The block as spreadsheets read it: cells separated by tabs, each row ended by CR LF.
// Rows after the last one that holds a cell with text are left out.
std::string TableBlockText(const TableBlock& block);

}  // namespace pm
