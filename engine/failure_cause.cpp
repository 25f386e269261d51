#include "failure_cause.h"

#include "array1.h"

namespace pm {

namespace {

// The first row of a depth/top-width table that no section can be built from.
std::string TableRowCause(const char* table, const Array1<double, MaxTableRows>& depth,
                          const Array1<double, MaxTableRows>& width, int count)
{
    if (count < 2) return std::string("The ") + table + " table needs at least 2 rows.";
    for (int k = 1; k <= count && k <= MaxTableRows; ++k) {
        if (width[k] < 0)
            return "Row " + std::to_string(k) + " of the " + table + " table has a negative top width.";
        if (k > 1 && !(depth[k] > depth[k - 1]))
            return "Row " + std::to_string(k) + " of the " + table + " table: its depth is not above the depth of row " +
                   std::to_string(k - 1) + ".";
    }
    // No area between the first two rows: every depth there has no flow area.
    if (width[1] == 0 && width[2] == 0)
        return std::string("Rows 1 and 2 of the ") + table +
               " table both have a top width of 0: the section holds no water at its bottom.";
    return {};
}

}  // namespace

std::string CalculationFailureCause(const Project& prj)
{
    for (int i = 1; i <= prj.DischargeCount && i <= MaxDischarges; ++i)
        if (!(prj.Discharge[i] > 0)) return "Discharge no. " + std::to_string(i) + " is not above 0.";
    if (prj.ShapeCode == 5) {
        std::string cause = TableRowCause("culvert", prj.UserDepth, prj.UserTopWidth, prj.UserPairCount);
        if (!cause.empty()) return cause;
    }
    if (prj.TailwaterMethod != 1) return {};
    if (prj.ChannelShape == 3) {
        std::string cause =
            TableRowCause("channel", prj.ChannelUserDepth, prj.ChannelUserTopWidth, prj.ChannelUserPairCount);
        if (!cause.empty()) return cause;
    } else if (!(prj.ChannelBedWidth > 0) && (prj.ChannelShape != 2 || !(prj.ChannelSideSlope > 0))) {
        return "The downstream channel has no width: enter a bed width above 0.";
    }
    if (!(prj.ChannelManningN > 0)) return "The channel roughness 'n' must be above 0.";
    if (!(prj.ChannelSlope > 0)) return "The channel slope must be above 0.";
    return {};
}

}  // namespace pm
