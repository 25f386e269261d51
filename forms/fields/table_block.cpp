#include "table_block.h"

namespace pm {

namespace {

std::string Trimmed(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

TableBlock ParseTableBlock(std::string_view text)
{
    TableBlock rows;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        std::vector<std::string> row;
        const std::string_view line = text.substr(i, end - i);
        std::size_t from = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', from);
            row.push_back(Trimmed(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from)));
            if (tab == std::string_view::npos) break;
            from = tab + 1;
        }
        rows.push_back(std::move(row));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        i = end + 1;
    }
    if (rows.empty()) rows.push_back({std::string()});
    return rows;
}

bool IsTableBlock(std::string_view text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    return text.find_first_of("\t\r\n") != std::string_view::npos;
}

std::string TableBlockText(const TableBlock& block)
{
    std::size_t rows = 0;
    for (std::size_t r = 0; r < block.size(); ++r)
        for (const std::string& cell : block[r])
            if (!cell.empty()) rows = r + 1;
    std::string out;
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < block[r].size(); ++c) out += (c ? "\t" : "") + block[r][c];
        out += "\r\n";
    }
    return out;
}

}  // namespace pm
