#include "column_map.h"

#include <algorithm>
#include <cctype>

#include "cli_messages.h"
#include "csv.h"
#include "numbers.h"

namespace pm {

namespace {

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Trimmed(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

const ColumnMapEntry* ColumnMap::Find(const std::string& source) const
{
    const std::string key = Lower(Trimmed(source));
    for (const ColumnMapEntry& e : entries)
        if (Lower(e.source) == key) return &e;
    return nullptr;
}

std::string MappedValue(const std::vector<std::pair<std::string, std::string>>& values, const std::string& cell)
{
    if (values.empty()) return cell;
    const std::string key = Lower(Trimmed(cell));
    for (const auto& [theirs, ours] : values)
        if (theirs == key) return ours;
    return cell;
}

bool ReadColumnMap(std::istream& in, ColumnMap& map, std::string& why)
{
    map = ColumnMap{};
    CsvReader reader(in);
    std::vector<std::string> header;
    if (!reader.Next(header, why) || !why.empty()) {
        if (why.empty()) why = reader.Failure().empty() ? NoHeaderLineReason : reader.Failure();
        return false;
    }
    int source = -1, column = -1, unit = -1, offset = -1, values = -1;
    for (std::size_t k = 0; k < header.size(); ++k) {
        const std::string name = Lower(Trimmed(header[k]));
        int* place = name == "source" ? &source : name == "column" ? &column : name == "unit" ? &unit
                   : name == "offset" ? &offset : name == "values" ? &values : nullptr;
        if (place) *place = static_cast<int>(k);
    }
    if (source < 0 || column < 0) {
        why = ColumnMapHeaderReason;
        return false;
    }
    std::vector<std::string> cells;
    while (reader.Next(cells, why)) {
        const long line = reader.RecordLine();
        if (!why.empty()) {
            why = ColumnMapLineMessage(line, why);
            return false;
        }
        auto cell = [&](int k) { return k >= 0 && k < static_cast<int>(cells.size()) ? Trimmed(cells[k]) : std::string(); };
        ColumnMapEntry e;
        e.line = line;
        e.source = cell(source);
        e.column = Lower(cell(column));
        if (e.source.empty() && e.column.empty()) continue;
        if (e.source.empty() || e.column.empty()) {
            why = ColumnMapLineMessage(line, ColumnMapSourceAndColumnReason);
            return false;
        }
        if (map.Find(e.source)) {
            why = ColumnMapLineMessage(line, ColumnMapSourceTwiceReason(e.source));
            return false;
        }
        const std::string u = cell(unit);
        if (!u.empty()) {
            if (const auto f = ConvertNumber(u)) {
                if (!(*f > 0)) {
                    why = ColumnMapLineMessage(line, ColumnMapFactorReason(u));
                    return false;
                }
                e.factor = *f;
            } else {
                e.unit = u;
            }
        }
        const std::string o = cell(offset);
        if (!o.empty()) {
            const auto v = ConvertNumber(o);
            if (!v) {
                why = ColumnMapLineMessage(line, ColumnMapOffsetReason(o));
                return false;
            }
            e.offset = *v;
        }
        std::string list = cell(values);
        while (!list.empty()) {
            const std::size_t end = list.find(';');
            const std::string item = Trimmed(list.substr(0, end));
            list = end == std::string::npos ? std::string() : list.substr(end + 1);
            if (item.empty()) continue;
            const std::size_t eq = item.find('=');
            if (eq == std::string::npos) {
                why = ColumnMapLineMessage(line, ColumnMapValuesReason(item));
                return false;
            }
            e.values.emplace_back(Lower(Trimmed(item.substr(0, eq))), Trimmed(item.substr(eq + 1)));
        }
        map.entries.push_back(std::move(e));
    }
    if (!reader.Failure().empty()) {
        why = reader.Failure();
        return false;
    }
    return true;
}

}  // namespace pm
