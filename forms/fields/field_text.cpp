#include "field_text.h"

#include "numbers.h"

namespace pm {

std::string EntryText(double value)
{
    return value == 0 ? std::string() : GeneralText(value);
}

std::string EntryText(double si, Dim d, const UnitSystem& units) { return EntryText(ToShown(si, d, units)); }

std::string ShownText(double si, Dim d, const UnitSystem& units) { return GeneralText(ToShown(si, d, units)); }

double EntryValue(double typed, double stored, Dim d, const UnitSystem& units, int decimals)
{
    if (units[d].Factor == 1) return typed;
    const double shown = ToShown(stored, d, units);
    const std::optional<double> asShown = ConvertNumber(decimals >= 0 ? FixedText(shown, decimals) : GeneralText(shown));
    return asShown == typed ? stored : ToSi(typed, d, units);
}

std::string RowNumberText(int row)
{
    return " " + std::to_string(row);
}

bool IsBlankText(std::string_view text)
{
    for (char c : text)
        if (c != ' ' && c != '\t') return false;
    return true;
}

std::string DecimalCommaNote(std::string_view text)
{
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) return {};
    if (text.find('.') != std::string_view::npos) return {};  // "1,000.5": a thousands separator
    std::string pointed(text);
    pointed[comma] = '.';
    if (!ConvertNumber(pointed)) return {};
    return "'" + std::string(text) + "' holds a comma: numbers take a point as the decimal separator.";
}

FailedEntry FailEntry(Project& prj, const std::string& message, const std::string& field, const std::string& text)
{
    prj.InputErrorCount = 1;
    prj.InputErrorMessage = message;
    const std::string note = DecimalCommaNote(text);
    if (!note.empty()) prj.InputErrorMessage += "\n" + note;
    return FailedEntry{field, text};
}

bool ReadEntry(const std::string& text, double& target, double stored, Dim dim, const UnitSystem& units,
               const std::string& name, const std::string& field, Project& prj, FailedEntry& failed)
{
    const std::optional<double> v = ConvertNumber(text);
    if (!v) {
        failed = FailEntry(prj, "Entry for " + name + " is not a number", field, text);
        return false;
    }
    target = EntryValue(*v, stored, dim, units);
    return true;
}

}  // namespace pm
