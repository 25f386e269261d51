#pragma once

#include <array>
#include <string>
#include <vector>

#include "field_text.h"
#include "group_fields.h"
#include "project.h"
#include "tailwater_fields.h"

namespace pm {

// The texts and selections as shown on the crossing form.
struct CrossingFields {
    std::string Textbarrels;                 // number of identical barrels
    int RoadOption = 0;                      // 0 no road, 1 constant crest, 2 crest profile
    std::string Textcrest, Textcrestlen;     // constant crest: elevation, length
    std::array<std::string, MaxCrestPoints> Textstation, Textcrestel;  // profile rows 1..15
    std::string Textwidth;                   // crest width
    bool Gravel = false;                     // surface: paved unless gravel
    std::array<bool, CriterionCount> Checkcrit{};          // criteria 1..4 at index 0..3
    std::array<std::string, CriterionCount> Textcrit;
    std::array<std::string, MaxDesignFloods> Textfloodname, Textfloodq;  // flood rows 1..12
    // Barrel groups 2..: the form of each (group_fields.h) and the group it was filled from,
    // SI, whose values an entry left as shown keeps (a group added starts as the culvert).
    std::vector<GroupFields> GroupForms;
    std::vector<BarrelGroup> MoreGroups;     // as many as GroupForms
    TailwaterFields Tailwater;               // the tailwater source (tailwater_fields.h)
};

// The list operations of the barrel groups on the form, on groups 2.. (g from 2):
// a group added at the end starts as one barrel of the project's culvert; a duplicate of
// group g follows it as its form stands; removing g moves the groups after it up. Each
// does nothing (and returns false) past the limit of MaxBarrelGroups or for a group not
// in the list.
bool AddGroupForm(CrossingFields& f, const Project& prj, const UnitSystem& units = SiUnits);
bool DuplicateGroupForm(CrossingFields& f, int g);
bool RemoveGroupForm(CrossingFields& f, int g);

// The fields of a freshly loaded form for the project, shown in units.
CrossingFields FillCrossingForm(const Project& prj, const UnitSystem& units = SiUnits);

// The OK button: reads every entry into prj.Xing, then each further barrel group's form
// (AcceptGroupForm) and the tailwater source (AcceptTailwaterForm). An entry that is not a
// number stops it
// with InputErrorCount 1 and its message ("Entry for Crest Width is not a number"), and
// prj.Xing is left as it was; on success InputErrorCount is 0. Profile rows end at the
// first empty station, design floods at the first empty discharge; fields of a road
// option not chosen and of a criterion not ticked are not read. Elevations, lengths,
// velocities and discharges are read in units and stored SI. Returns the entry it stopped
// at (its text box: "Textcrest", "Textstation1", ...); in a group's form the message is led
// by "Barrel group g: ", and *failedGroup (when given) is set to g (0 elsewhere).
FailedEntry AcceptCrossingForm(const CrossingFields& f, Project& prj, const UnitSystem& units = SiUnits,
                               int* failedGroup = nullptr);

// The warning for a road crest, as the fields give it in units, below the inlet crown at
// `crown` (m): the road then carries flow before the barrels run full. Empty without a road,
// without a crest that reads as a number, when the crest is at or above the crown, or when no
// crown is known (crown not above 0: the culvert is not entered yet). Elevations in units.
std::string CrestBelowCrownText(const CrossingFields& f, double crown, const UnitSystem& units = SiUnits);

}  // namespace pm
