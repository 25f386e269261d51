#include "csv_text.h"

#include <charconv>
#include <cmath>

#include "numbers.h"

namespace pm {

namespace {

// Appends text as one field, after an apostrophe when marked: quoted when it holds a comma,
// quote or line break.
void AppendField(std::string& out, std::string_view text, bool mark, bool always = false)
{
    const bool quote = always || text.find_first_of(",\"\r\n") != std::string_view::npos;
    if (quote) out += '"';
    if (mark) out += '\'';
    if (!quote) {
        out += text;
        return;
    }
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string CsvField(const std::string& text)
{
    std::string s;
    AppendField(s, text, false);
    return s;
}

bool CsvTextNeedsMark(std::string_view text)
{
    if (text.empty() || std::string_view("=+-@\t\r").find(text.front()) == std::string_view::npos) return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return !(ec == std::errc() && end == text.data() + text.size());  // a number, such as -1.5, stays
}

std::string CsvTextCell(const std::string& text) { return CsvTextNeedsMark(text) ? "'" + text : text; }

std::string CsvLine(const std::vector<std::string>& fields)
{
    // A lone empty field would be an empty line, which a reader skips.
    if (fields.size() == 1 && fields[0].empty()) return "\"\"\r\n";
    std::string s;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k) s += ',';
        s += CsvField(fields[k]);
    }
    return s + "\r\n";
}

void CsvRow::Text(const std::string& text)
{
    Separate();
    AppendField(out_, text, CsvTextNeedsMark(text));
}

void CsvRow::QuotedText(std::string_view text)
{
    Separate();
    AppendField(out_, text, CsvTextNeedsMark(text), true);
}

void CsvRow::Number(double v)
{
    Separate();
    if (std::isfinite(v)) AppendReal17(out_, v);
}

void CsvRow::Integer(long long v)
{
    Separate();
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
}

void CsvRow::Empty(std::size_t cells)
{
    for (std::size_t k = 0; k < cells; ++k) Separate();
}

}  // namespace pm
