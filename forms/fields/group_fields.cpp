#include "group_fields.h"

#include <cmath>
#include <optional>

#include "barrel_groups.h"
#include "numbers.h"

namespace pm {

namespace {

// A project whose culvert is the group b, the rest as prj has it.
Project WithGroup(const Project& prj, const BarrelGroup& b)
{
    Project one = prj;
    SetGroup(one, 1, b);
    return one;
}

}  // namespace

GroupFields FillGroupForm(const Project& prj, const std::vector<BarrelGroup>& more, int g, const UnitSystem& units)
{
    const bool known = g >= 2 && g - 2 < static_cast<int>(more.size());
    const BarrelGroup b = known ? more[static_cast<std::size_t>(g - 2)] : GroupOf(prj, 1);
    const Project one = WithGroup(prj, b);
    GroupFields f;
    f.Textbarrels = std::to_string(known ? b.BarrelCount : 1);
    f.Culvert = FillCulvertForm(one, units);
    f.Table = FillUserTable(one, CulvertTable, units);
    f.InletCode = b.InletCode;
    return f;
}

FailedEntry AcceptGroupForm(const GroupFields& f, const Project& culvert, BarrelGroup& group, Project& status,
                            const UnitSystem& units)
{
    Project one = WithGroup(culvert, group);
    const std::optional<double> barrels = ConvertNumber(f.Textbarrels);
    if (!barrels) return FailEntry(status, "Entry for Number of Barrels is not a number", "Textbarrels", f.Textbarrels);
    if (*barrels != std::floor(*barrels) || std::abs(*barrels) > 1e6)
        return FailEntry(status, "Entry for Number of Barrels is not a whole number", "Textbarrels", f.Textbarrels);
    FailedEntry failed = ParseCulvertForm(f.Culvert, one, units);
    if (!failed.failed() && one.InputErrorCount == 0 && one.ShapeCode == 5) failed = ParseUserTable(f.Table, one, CulvertTable, units);
    if (failed.failed() || one.InputErrorCount != 0) {
        status.InputErrorCount = one.InputErrorCount;
        status.InputErrorMessage = one.InputErrorMessage;
        return failed;
    }
    BarrelGroup b = GroupOf(one, 1);
    b.BarrelCount = static_cast<int>(*barrels);
    b.InletCode = f.InletCode;
    group = b;
    status.InputErrorCount = 0;
    status.InputErrorMessage.clear();
    return {};
}

MethodFields GroupInletList(const GroupFields& f)
{
    Project shown;
    shown.InletCode = f.InletCode;
    return FillMethodForm(shown, f.Culvert.SelectedShape + 1);
}

std::string GroupListText(int g, const BarrelGroup& b, const UnitSystem& units)
{
    const DimUnit& u = units[Dim::Length];
    auto length = [&](double v) { return FixedText(v / u.Factor, u.Decimals); };
    const std::string unit(u.Caption);
    std::string size = length(b.CulvertRise);
    if (b.ShapeCode >= 2 && b.ShapeCode <= 4) size = length(b.CulvertSpan) + " x " + size;
    return std::to_string(g) + " : " + std::to_string(b.BarrelCount) + " x " + ShapeNameOf(b.ShapeCode) + " " + size +
           " " + unit + ", inverts " + length(b.UsInvertElev) + " / " + length(b.DsInvertElev) + " " + unit;
}

}  // namespace pm
