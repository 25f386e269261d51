#pragma once

#include "project.h"
#include "units.h"

namespace pm {

// Checks the whole project before a calculation; sets InputErrorCount (number of
// failed checks) and InputErrorMessage (message of the last failed check).
// May correct TopRadius (ellipse whose span equals its rise). A message that names a
// limit with a unit names it in `units`.
void ValidateProject(Project& prj, const UnitSystem& units = SiUnits);

}  // namespace pm
