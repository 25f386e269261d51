#pragma once

#include "project.h"

namespace pm {

// Checks the whole project before a calculation; sets InputErrorCount (number of
// failed checks) and InputErrorMessage (message of the last failed check).
// May correct TopRadius (ellipse whose span equals its rise).
void ValidateProject(Project& prj);

}  // namespace pm
