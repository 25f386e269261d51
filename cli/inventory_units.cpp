#include "inventory_units.h"

#include <cctype>

namespace pm {

namespace {

struct UnitWord {
    std::string_view Word;
    Dim Dimension;   // Length stands for Elevation too
    double Factor;   // SI value of one unit
};

// The words of each unit: the short one first (the one a column name takes as its suffix).
constexpr UnitWord Units[] = {
    {"m", Dim::Length, 1},
    {"metre", Dim::Length, 1},
    {"metres", Dim::Length, 1},
    {"meter", Dim::Length, 1},
    {"meters", Dim::Length, 1},
    {"mm", Dim::Length, 0.001},
    {"cm", Dim::Length, 0.01},
    {"ft", Dim::Length, MetresPerFoot},
    {"feet", Dim::Length, MetresPerFoot},
    {"foot", Dim::Length, MetresPerFoot},
    {"in", Dim::Length, MetresPerFoot / 12},
    {"inch", Dim::Length, MetresPerFoot / 12},
    {"inches", Dim::Length, MetresPerFoot / 12},
    {"cms", Dim::Discharge, 1},
    {"m3/s", Dim::Discharge, 1},
    {"lps", Dim::Discharge, 0.001},
    {"l/s", Dim::Discharge, 0.001},
    {"cfs", Dim::Discharge, CubicMetresPerCubicFoot},
    {"ft3/s", Dim::Discharge, CubicMetresPerCubicFoot},
    {"mps", Dim::Velocity, 1},
    {"m/s", Dim::Velocity, 1},
    {"fps", Dim::Velocity, MetresPerFoot},
    {"ft/s", Dim::Velocity, MetresPerFoot},
    {"fraction", Dim::Slope, 1},
    {"m/m", Dim::Slope, 1},
    {"ft/ft", Dim::Slope, 1},
    {"pct", Dim::Slope, 0.01},
    {"percent", Dim::Slope, 0.01},
    {"%", Dim::Slope, 0.01},
};

Dim Family(Dim d) { return d == Dim::Elevation ? Dim::Length : d; }

bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(a[k])) != std::tolower(static_cast<unsigned char>(b[k]))) return false;
    return true;
}

}  // namespace

std::optional<double> InventoryUnitFactor(std::string_view word, Dim dim)
{
    for (const UnitWord& u : Units)
        if (u.Dimension == Family(dim) && SameWord(u.Word, word)) return u.Factor;
    return std::nullopt;
}

std::string InventoryUnitWords(Dim dim)
{
    std::string s;
    double last = 0;
    for (const UnitWord& u : Units) {
        if (u.Dimension != Family(dim) || (!s.empty() && u.Factor == last)) continue;
        s += (s.empty() ? "" : ", ") + std::string(u.Word);
        last = u.Factor;
    }
    return s;
}

bool SplitUnitSuffix(std::string_view name, std::string& base, std::string& unit)
{
    const std::size_t at = name.rfind('_');
    if (at == std::string_view::npos || at == 0 || at + 1 == name.size()) return false;
    const std::string_view word = name.substr(at + 1);
    for (const UnitWord& u : Units)
        if (SameWord(u.Word, word)) {
            base = std::string(name.substr(0, at));
            unit = std::string(word);
            return true;
        }
    return false;
}

}  // namespace pm
