#include "curve_fields.h"

#include <cmath>
#include <optional>

#include "calculation.h"
#include "numbers.h"

namespace pm {

namespace {

// A number as the dialog shows it: no leading blank, a 0 before the point.
std::string Shown(double v)
{
    std::string s = GeneralText(v);
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    if (!s.empty() && s[0] == '.') s.insert(0, "0");
    return s;
}

}  // namespace

CurveRangeFields FillCurveRangeForm(const CurveRange& shown, const UnitSystem& units)
{
    return {Shown(ToShown(shown.From, Dim::Discharge, units)), Shown(ToShown(shown.To, Dim::Discharge, units)),
            std::to_string(shown.Points)};
}

FailedEntry AcceptCurveRangeForm(const CurveRangeFields& f, Project& prj, const UnitSystem& units)
{
    prj.InputErrorCount = 0;
    prj.InputErrorMessage.clear();
    std::optional<double> from = ConvertNumber(f.TextFrom);
    if (!from) return FailEntry(prj, "Entry for First Discharge is not a number", "TextFrom", f.TextFrom);
    std::optional<double> to = ConvertNumber(f.TextTo);
    if (!to) return FailEntry(prj, "Entry for Last Discharge is not a number", "TextTo", f.TextTo);
    from = ToSi(*from, Dim::Discharge, units);
    to = ToSi(*to, Dim::Discharge, units);
    const std::optional<double> points = ConvertNumber(f.TextPoints);
    if (!points || *points != std::floor(*points) || std::abs(*points) > 1e6)
        return FailEntry(prj, "Entry for Number of Points is not a whole number", "TextPoints", f.TextPoints);
    const int n = static_cast<int>(*points);
    if (const std::string why = CurveRangeError(*from, *to, n, units); !why.empty()) {
        // the entry the first failing check is about
        const char* field = !CurveRangeError(*from, *from + 1, 2).empty() ? "TextFrom"
                            : !CurveRangeError(*from, *to, 2).empty()     ? "TextTo"
                                                                          : "TextPoints";
        prj.InputErrorCount = 1;
        prj.InputErrorMessage = why;
        return {field, field == std::string("TextFrom") ? f.TextFrom : field == std::string("TextTo") ? f.TextTo : f.TextPoints};
    }
    prj.Curve = {*from, *to, n};
    return {};
}

}  // namespace pm
