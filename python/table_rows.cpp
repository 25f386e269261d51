#include "table_rows.h"

#include <charconv>
#include <cmath>

namespace pm {

std::string RealCell(double v)
{
    if (std::isnan(v)) return {};
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool TableRows::Next(std::vector<std::string>& cells, std::string& error)
{
    error.clear();
    if (next_ >= rowCount_) return false;
    const auto r = static_cast<std::size_t>(next_++);
    cells.resize(columns_.size());
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const TableColumn& col = columns_[c];
        if (col.reals) cells[c] = RealCell(col.reals[r]);
        else if (col.wholes) cells[c] = std::to_string(col.wholes[r]);
        else cells[c] = r < col.texts.size() ? col.texts[r] : std::string();
    }
    return true;
}

}  // namespace pm
