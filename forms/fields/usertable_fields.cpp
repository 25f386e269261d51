#include "usertable_fields.h"

#include <optional>

#include "field_text.h"
#include "numbers.h"

namespace pm {

std::string UserTableCaption(int target, const UnitSystem& units)
{
    const char* caption = target == ChannelTable ? "User Defined D/S Channel Cross Section Data"
                                                 : "User Defined Culvert Cross Section Data";
    // SI keeps the caption it always had.
    return units.Id == UnitSystemId::SI ? std::string(caption) : WithUnit(caption, Dim::Length, units);
}

UserTableFields FillUserTable(const Project& prj, int target, const UnitSystem& units)
{
    const bool channel = target == ChannelTable;
    const auto& depth = channel ? prj.ChannelUserDepth : prj.UserDepth;
    const auto& width = channel ? prj.ChannelUserTopWidth : prj.UserTopWidth;
    const int count = channel ? prj.ChannelUserPairCount : prj.UserPairCount;
    UserTableFields f;
    for (int row = 1; row <= count && row <= MaxTableRows; ++row) {
        f.Depth[row] = ShownText(depth[row], Dim::Length, units);
        f.topwid[row] = ShownText(width[row], Dim::Length, units);
    }
    return f;
}

FailedEntry ParseUserTable(const UserTableFields& f, Project& prj, int target, const UnitSystem& units)
{
    const bool channel = target == ChannelTable;
    auto& depth = channel ? prj.ChannelUserDepth : prj.UserDepth;
    auto& width = channel ? prj.ChannelUserTopWidth : prj.UserTopWidth;
    int& count = channel ? prj.ChannelUserPairCount : prj.UserPairCount;

    prj.InputErrorCount = 0;
    count = 0;
    for (int row = 1; row <= MaxTableRows; ++row) {
        if (IsBlankText(f.Depth[row])) break;
        std::optional<double> d = ConvertNumber(f.Depth[row]);
        if (!d)
            return FailEntry(prj, "Entry for Depth # " + RowNumberText(row) + " is not a number",
                             "Depth" + std::to_string(row), f.Depth[row]);
        depth[row] = EntryValue(*d, depth[row], Dim::Length, units);
        std::optional<double> w = ConvertNumber(f.topwid[row]);
        if (!w)
            return FailEntry(prj, "Entry for Width # " + RowNumberText(row) + " is not a number",
                             "topwid" + std::to_string(row), f.topwid[row]);
        width[row] = EntryValue(*w, width[row], Dim::Length, units);
        ++count;
    }
    if (!channel) {
        // The rise of a user-defined culvert is the depth of its last row.
        if (count == 0) {
            prj.InputErrorCount = 1;
            prj.InputErrorMessage = "At least 2 pairs of other geometry data are required";
            return FailedEntry{"Depth1", f.Depth[1]};
        }
        prj.CulvertRise = depth[count];
    }
    return {};
}

}  // namespace pm
