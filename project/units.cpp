#include "units.h"

#include <charconv>
#include <cmath>

#include "numbers.h"

namespace pm {

namespace {

// The value rounded to `digits` significant decimal digits (finite values only).
double RoundSignificant(double v, int digits)
{
    if (v == 0 || !std::isfinite(v)) return v;
    char buf[64];
    const auto w = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
    double out = v;
    std::from_chars(buf, w.ptr, out, std::chars_format::scientific);
    return out;
}

constexpr int FileDigits = 15;   // significant digits of a real in the project file
constexpr int ShownDigits = 12;  // significant digits of a value converted for showing

}  // namespace

const UnitSystem& UnitsOf(UnitSystemId id) { return id == UnitSystemId::US ? UsUnits : SiUnits; }

std::optional<UnitSystemId> UnitSystemOfWord(std::string_view word)
{
    for (const UnitSystem* u : {&SiUnits, &UsUnits})
        if (word == u->Word) return u->Id;
    return std::nullopt;
}

double ToShown(double si, Dim d, const UnitSystem& u)
{
    const double factor = u[d].Factor;
    if (factor == 1) return si;
    return RoundSignificant(si / factor, ShownDigits);
}

double ToSi(double shown, Dim d, const UnitSystem& u)
{
    const double factor = u[d].Factor;
    if (factor == 1) return shown;
    return RoundSignificant(shown * factor, FileDigits);
}

std::string WithUnit(std::string_view caption, Dim d, const UnitSystem& u)
{
    std::string s(caption);
    if (!u[d].Caption.empty()) s += " (" + std::string(u[d].Caption) + ")";
    return s;
}

std::string LimitText(double si, Dim d, const UnitSystem& u)
{
    std::string t = FixedText(ToShown(si, d, u), u[d].Decimals);
    if (t.find('.') != std::string::npos) {
        while (t.back() == '0') t.pop_back();
        if (t.back() == '.') t.pop_back();
    }
    if (!u[d].Caption.empty()) t += " " + std::string(u[d].Caption);
    return t;
}

}  // namespace pm
