#include "crossing_fields.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "field_text.h"
#include "numbers.h"
#include "barrel_groups.h"
#include "project_block.h"

namespace pm {

namespace {

constexpr const char* CriterionNames[CriterionCount] = {"Allowable HW Elev.", "Max. HW/Rise",
                                                       "Max. Outlet Velocity", "Min. Freeboard to Road"};

// Reads one entry of dimension dim typed in units in place of the stored value.
bool Read(const std::string& text, double& target, double stored, Dim dim, const UnitSystem& units,
          const std::string& name, const std::string& field, Project& prj, FailedEntry& failed)
{
    return ReadEntry(text, target, stored, dim, units, name, field, prj, failed);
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
    for (int g = 1; g <= std::clamp(x.MoreGroupCount, 0, MaxBarrelGroups - 1); ++g) f.MoreGroups.push_back(x.MoreGroup[g]);
    for (int g = 2; g <= static_cast<int>(f.MoreGroups.size()) + 1; ++g)
        f.GroupForms.push_back(FillGroupForm(prj, f.MoreGroups, g, units));
    f.Tailwater = FillTailwaterForm(prj, units);
    return f;
}

bool AddGroupForm(CrossingFields& f, const Project& prj, const UnitSystem& units)
{
    if (f.GroupForms.size() + 1 >= MaxBarrelGroups) return false;
    const int g = static_cast<int>(f.GroupForms.size()) + 2;
    f.GroupForms.push_back(FillGroupForm(prj, {}, g, units));
    BarrelGroup culvert = GroupOf(prj, 1);
    culvert.BarrelCount = 1;
    f.MoreGroups.push_back(culvert);
    return true;
}

bool DuplicateGroupForm(CrossingFields& f, int g)
{
    const auto i = static_cast<std::size_t>(g - 2);
    if (g < 2 || i >= f.GroupForms.size() || f.GroupForms.size() + 1 >= MaxBarrelGroups) return false;
    f.GroupForms.insert(f.GroupForms.begin() + static_cast<std::ptrdiff_t>(i) + 1, f.GroupForms[i]);
    f.MoreGroups.insert(f.MoreGroups.begin() + static_cast<std::ptrdiff_t>(i) + 1, f.MoreGroups[i]);
    return true;
}

bool RemoveGroupForm(CrossingFields& f, int g)
{
    const auto i = static_cast<std::size_t>(g - 2);
    if (g < 2 || i >= f.GroupForms.size()) return false;
    f.GroupForms.erase(f.GroupForms.begin() + static_cast<std::ptrdiff_t>(i));
    f.MoreGroups.erase(f.MoreGroups.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

FailedEntry AcceptCrossingForm(const CrossingFields& f, Project& prj, const UnitSystem& units, int* failedGroup)
{
    if (failedGroup) *failedGroup = 0;
    const Crossing& was = prj.Xing;  // what the form showed
    Crossing x;
    FailedEntry failed;
    auto box = [](const char* name, int index) { return name + std::to_string(index); };

    double barrels = 0;
    if (!Read(f.Textbarrels, barrels, 0, Dim::Ratio, units, "Number of Barrels", "Textbarrels", prj, failed)) return failed;
    if (barrels != std::floor(barrels) || std::abs(barrels) > 1e6)
        return FailEntry(prj, "Entry for Number of Barrels is not a whole number", "Textbarrels", f.Textbarrels);
    x.BarrelCount = static_cast<int>(barrels);

    x.RoadKind = f.RoadOption;
    if (x.RoadKind == 1) {
        if (!Read(f.Textcrest, x.CrestElev, was.CrestElev, Dim::Elevation, units, "Crest Elevation", "Textcrest", prj,
                  failed) ||
            !Read(f.Textcrestlen, x.CrestLength, was.CrestLength, Dim::Length, units, "Crest Length", "Textcrestlen",
                  prj, failed))
            return failed;
    } else if (x.RoadKind == 2) {
        for (int k = 1; k <= MaxCrestPoints && !IsBlankText(f.Textstation[k - 1]); ++k) {
            if (!Read(f.Textstation[k - 1], x.CrestStation[k], was.CrestStation[k], Dim::Length, units,
                      Row("Station", k), box("Textstation", k - 1), prj, failed) ||
                !Read(f.Textcrestel[k - 1], x.CrestPointElev[k], was.CrestPointElev[k], Dim::Elevation, units,
                      Row("Crest Elev.", k), box("Textcrestel", k - 1), prj, failed))
                return failed;
            x.CrestPointCount = k;
        }
    }
    if (x.RoadKind != 0) {
        if (!Read(f.Textwidth, x.CrestWidth, was.CrestWidth, Dim::Length, units, "Crest Width", "Textwidth", prj,
                  failed))
            return failed;
        x.RoadSurface = f.Gravel ? 2 : 1;
    }
    for (int k = 1; k <= CriterionCount; ++k) {
        if (!f.Checkcrit[k - 1]) continue;
        x.CriterionGiven[k] = 1;
        if (!Read(f.Textcrit[k - 1], x.CriterionValue[k], was.CriterionValue[k], CriterionDim(k), units,
                  CriterionNames[k - 1], box("Textcrit", k - 1), prj, failed))
            return failed;
    }
    for (int i = 1; i <= MaxDesignFloods && !IsBlankText(f.Textfloodq[i - 1]); ++i) {
        if (!Read(f.Textfloodq[i - 1], x.FloodDischarge[i], was.FloodDischarge[i], Dim::Discharge, units,
                  Row("Flood Discharge", i), box("Textfloodq", i - 1), prj, failed))
            return failed;
        if (!IsPlainText(f.Textfloodname[i - 1])) {
            prj.InputErrorCount = 1;
            prj.InputErrorMessage = "Entry for " + Row("Flood Name", i) + " may hold plain letters, digits and signs only";
            return {box("Textfloodname", i - 1), f.Textfloodname[i - 1]};
        }
        x.FloodName[i] = f.Textfloodname[i - 1];
        x.FloodCount = i;
    }
    x.MoreGroupCount = static_cast<int>(std::min<std::size_t>(f.GroupForms.size(), MaxBarrelGroups - 1));
    for (int g = 2; g <= x.MoreGroupCount + 1; ++g) {
        const auto i = static_cast<std::size_t>(g - 2);
        BarrelGroup& group = x.MoreGroup[g - 1];
        group = i < f.MoreGroups.size() ? f.MoreGroups[i] : GroupOf(prj, 1);
        failed = AcceptGroupForm(f.GroupForms[i], prj, group, prj, units);
        if (failed.failed()) {
            prj.InputErrorMessage = "Barrel group " + std::to_string(g) + ": " + prj.InputErrorMessage;
            if (failedGroup) *failedGroup = g;
            return failed;
        }
    }
    Project tailwater = prj;  // the source read apart, so that a failure leaves prj as it was
    failed = AcceptTailwaterForm(f.Tailwater, tailwater, units);
    if (failed.failed()) {
        prj.InputErrorCount = tailwater.InputErrorCount;
        prj.InputErrorMessage = tailwater.InputErrorMessage;
        return failed;
    }
    prj.Xing = x;
    prj.TailwaterSource = tailwater.TailwaterSource;
    prj.TwRating = tailwater.TwRating;
    prj.TwSection = tailwater.TwSection;
    prj.InputErrorCount = 0;
    prj.InputErrorMessage.clear();
    return {};
}

std::string CrestBelowCrownText(const CrossingFields& f, double crown, const UnitSystem& units)
{
    if (!(crown > 0)) return {};
    std::optional<double> crest;  // as typed, in units
    if (f.RoadOption == 1) {
        crest = ConvertNumber(f.Textcrest);
    } else if (f.RoadOption == 2) {
        for (int k = 0; k < MaxCrestPoints && !IsBlankText(f.Textstation[k]); ++k)
            if (const std::optional<double> z = ConvertNumber(f.Textcrestel[k]); z && (!crest || *z < *crest)) crest = z;
    }
    if (!crest || ToSi(*crest, Dim::Elevation, units) >= crown) return {};
    const DimUnit& u = units[Dim::Elevation];
    const std::string unit = " " + std::string(u.Caption);
    return "The road crest (" + FixedText(*crest, u.Decimals) + unit + ") is below the inlet crown (" +
           FixedText(ToShown(crown, Dim::Elevation, units), u.Decimals) + unit +
           "): the road carries flow before the barrels run full.";
}

}  // namespace pm
