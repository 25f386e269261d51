#pragma once

#include "project.h"

namespace pm {

// The barrel groups of a crossing, numbered from 1: group 1 is the project's own culvert
// (with Xing.BarrelCount barrels), groups 2.. are Xing.MoreGroup[1..].

// 1 + the further groups, within MaxBarrelGroups.
int GroupCount(const Project& prj);

// Group g (1..GroupCount) as a barrel group; group 1 from the project's culvert fields.
BarrelGroup GroupOf(const Project& prj, int g);

// Stores group g (1..GroupCount, or GroupCount + 1 to add one while there is room); group 1
// goes into the project's culvert fields and its barrel count.
void SetGroup(Project& prj, int g, const BarrelGroup& group);

// Removes group g (2..GroupCount); the groups after it move up.
void RemoveGroup(Project& prj, int g);

// The project whose culvert is group g, the rest as prj has it: what one barrel of the group
// is computed as.
Project GroupProject(const Project& prj, int g);

}  // namespace pm
