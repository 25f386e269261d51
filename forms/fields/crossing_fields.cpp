#include "crossing_fields.h"

#include <cmath>
#include <optional>

#include "field_text.h"
#include "numbers.h"
#include "project_block.h"

namespace pm {

namespace {

constexpr const char* CriterionNames[CriterionCount] = {"Allowable HW Elev.", "Max. HW/Rise",
                                                       "Max. Outlet Velocity", "Min. Freeboard to Road"};

// Reads one entry; on failure sets the message and returns false.
bool Read(const std::string& text, double& target, const std::string& name, std::string& message)
{
    const std::optional<double> v = ConvertNumber(text);
    if (!v) {
        message = "Entry for " + name + " is not a number";
        return false;
    }
    target = *v;
    return true;
}

// Reads one entry of dimension dim typed in units in place of the stored value.
bool Read(const std::string& text, double& target, double stored, Dim dim, const UnitSystem& units,
          const std::string& name, std::string& message)
{
    if (!Read(text, target, name, message)) return false;
    target = EntryValue(target, stored, dim, units);
    return true;
}

std::string Row(const char* name, int row) { return name + std::string(" no.") + RowNumberText(row); }

}  // namespace

CrossingFields FillCrossingForm(const Project& prj, const UnitSystem& units)
{
    const Crossing& x = prj.Xing;
    CrossingFields f;
    f.Textbarrels = std::to_string(x.BarrelCount);
    f.RoadOption = x.RoadKind >= 0 && x.RoadKind <= 2 ? x.RoadKind : 0;
    f.Textcrest = EntryText(x.CrestElev, Dim::Elevation, units);
    f.Textcrestlen = EntryText(x.CrestLength, Dim::Length, units);
    for (int k = 1; k <= std::min(x.CrestPointCount, MaxCrestPoints); ++k) {
        f.Textstation[k - 1] = ShownText(x.CrestStation[k], Dim::Length, units);
        f.Textcrestel[k - 1] = ShownText(x.CrestPointElev[k], Dim::Elevation, units);
    }
    f.Textwidth = EntryText(x.CrestWidth, Dim::Length, units);
    f.Gravel = x.RoadSurface == 2;
    for (int k = 1; k <= CriterionCount; ++k) {
        f.Checkcrit[k - 1] = x.CriterionGiven[k] != 0;
        if (x.CriterionGiven[k]) f.Textcrit[k - 1] = ShownText(x.CriterionValue[k], CriterionDim(k), units);
    }
    for (int i = 1; i <= std::min(x.FloodCount, MaxDesignFloods); ++i) {
        f.Textfloodname[i - 1] = x.FloodName[i];
        f.Textfloodq[i - 1] = ShownText(x.FloodDischarge[i], Dim::Discharge, units);
    }
    return f;
}

void AcceptCrossingForm(const CrossingFields& f, Project& prj, const UnitSystem& units)
{
    const Crossing& was = prj.Xing;  // what the form showed
    Crossing x;
    std::string message;
    auto fail = [&] {
        prj.InputErrorCount = 1;
        prj.InputErrorMessage = message;
    };

    double barrels = 0;
    if (!Read(f.Textbarrels, barrels, "Number of Barrels", message)) return fail();
    if (barrels != std::floor(barrels) || std::abs(barrels) > 1e6) {
        message = "Entry for Number of Barrels is not a whole number";
        return fail();
    }
    x.BarrelCount = static_cast<int>(barrels);

    x.RoadKind = f.RoadOption;
    if (x.RoadKind == 1) {
        if (!Read(f.Textcrest, x.CrestElev, was.CrestElev, Dim::Elevation, units, "Crest Elevation", message))
            return fail();
        if (!Read(f.Textcrestlen, x.CrestLength, was.CrestLength, Dim::Length, units, "Crest Length", message))
            return fail();
    } else if (x.RoadKind == 2) {
        for (int k = 1; k <= MaxCrestPoints && !IsBlankText(f.Textstation[k - 1]); ++k) {
            if (!Read(f.Textstation[k - 1], x.CrestStation[k], was.CrestStation[k], Dim::Length, units,
                      Row("Station", k), message) ||
                !Read(f.Textcrestel[k - 1], x.CrestPointElev[k], was.CrestPointElev[k], Dim::Elevation, units,
                      Row("Crest Elev.", k), message))
                return fail();
            x.CrestPointCount = k;
        }
    }
    if (x.RoadKind != 0) {
        if (!Read(f.Textwidth, x.CrestWidth, was.CrestWidth, Dim::Length, units, "Crest Width", message))
            return fail();
        x.RoadSurface = f.Gravel ? 2 : 1;
    }
    for (int k = 1; k <= CriterionCount; ++k) {
        if (!f.Checkcrit[k - 1]) continue;
        x.CriterionGiven[k] = 1;
        if (!Read(f.Textcrit[k - 1], x.CriterionValue[k], was.CriterionValue[k], CriterionDim(k), units,
                  CriterionNames[k - 1], message))
            return fail();
    }
    for (int i = 1; i <= MaxDesignFloods && !IsBlankText(f.Textfloodq[i - 1]); ++i) {
        if (!Read(f.Textfloodq[i - 1], x.FloodDischarge[i], was.FloodDischarge[i], Dim::Discharge, units,
                  Row("Flood Discharge", i), message))
            return fail();
        if (!IsPlainText(f.Textfloodname[i - 1])) {
            message = "Entry for " + Row("Flood Name", i) + " may hold plain letters, digits and signs only";
            return fail();
        }
        x.FloodName[i] = f.Textfloodname[i - 1];
        x.FloodCount = i;
    }
    prj.Xing = x;
    prj.InputErrorCount = 0;
    prj.InputErrorMessage.clear();
}

}  // namespace pm
