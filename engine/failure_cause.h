#pragma once

#include <string>

#include "project.h"

namespace pm {

// In words a user can act on, the first entry of the project that makes a calculation
// fail: a table row whose depth does not rise above the row before, a negative top
// width, a table without width at its bottom, a channel without roughness, slope or width,
// a discharge not above 0. Empty text when no such entry is found.
std::string CalculationFailureCause(const Project& prj);

}  // namespace pm
