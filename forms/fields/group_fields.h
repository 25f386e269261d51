#pragma once

#include <string>
#include <vector>

#include "culvert_fields.h"
#include "field_text.h"
#include "method_fields.h"
#include "project.h"
#include "usertable_fields.h"

namespace pm {

// The texts of the form of one further barrel group: its count, its barrel as the culvert
// form shows one (the description there unused) with the table of a user-defined section,
// and its inlet type.
struct GroupFields {
    std::string Textbarrels;
    CulvertFields Culvert;
    UserTableFields Table;
    std::string InletCode;      // empty: the rating of the method
};

// The form of group g of the groups (2.., those of prj.Xing with `more` in their place) in
// units; a group one past the last starts as a copy of the project's culvert.
GroupFields FillGroupForm(const Project& prj, const std::vector<BarrelGroup>& more, int g,
                          const UnitSystem& units = SiUnits);

// Reads the form into group: the count (a whole number), the barrel as the culvert form
// reads it, and for a user-defined section its table. An entry that is not a number stops
// it with InputErrorCount 1 and its message in prj, group left as it was; on success
// InputErrorCount is 0. Returns the entry it stopped at ("Textbarrels", "Textusel",
// "Depth3", ...). Elevations and lengths are read in units and stored SI.
FailedEntry AcceptGroupForm(const GroupFields& f, const Project& culvert, BarrelGroup& group, Project& status,
                            const UnitSystem& units = SiUnits);

// The inlet types the group's form lists for the shape chosen on it, as the Method dialog
// lists them (item 0 the rating of the method, none for a user-defined section), the
// form's type selected; a type of another shape is not listed, so item 0 is selected.
MethodFields GroupInletList(const GroupFields& f);

// One line of the group list: "2 : 1 x Box 2.400 x 1.200 m, inverts 101.200 / 101.100 m"
// in units.
std::string GroupListText(int g, const BarrelGroup& b, const UnitSystem& units = SiUnits);

}  // namespace pm
