#pragma once

#include <string>

#include "array1.h"
#include "field_text.h"
#include "project.h"

namespace pm {

constexpr int CulvertTable = 0;   // the table target of the culvert cross-section table
constexpr int ChannelTable = 1;   // the table target of the downstream channel table

// The texts of the table entry form, rows 1..20.
struct UserTableFields {
    Array1<std::string, MaxTableRows> Depth;
    Array1<std::string, MaxTableRows> topwid;
};

// Caption of the table entry form for the table being edited; outside SI it names the
// unit of the depths and widths.
std::string UserTableCaption(int target, const UnitSystem& units = SiUnits);

// The rows in use of the table, in units; unlike the other forms a 0 shows as a number.
UserTableFields FillUserTable(const Project& prj, int target, const UnitSystem& units = SiUnits);

// Reads the rows up to the first empty depth into the target table (CulvertTable or
// ChannelTable). Rows read before a failure stay stored and counted. A culvert table
// needs at least one row, whose last depth becomes CulvertRise. Returns the entry it
// stopped at. Depths and widths are read in units and stored in m.
FailedEntry ParseUserTable(const UserTableFields& f, Project& prj, int target, const UnitSystem& units = SiUnits);

}  // namespace pm
