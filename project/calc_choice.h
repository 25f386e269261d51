#pragma once

#include <string>

#include <vector>

#include "project.h"
#include "results.h"

namespace pm {

// Names and the one-line statement of how a project is calculated: the method and the
// inlet type of inlet control. Every output that names them takes these texts.

// "Specified" or "Refined".
std::string MethodName(CalcMethod method);

// "<code> - <description>" of an inlet type of the catalogue, or the rating text for an
// empty code ("Rating of the method").
std::string InletTypeText(const std::string& code);

// Whether the project leaves method and inlet type at their defaults (the outputs then
// read as they always have).
bool DefaultCalcChoice(const Project& prj);

// "Method : Refined    Inlet Control : RC-GR-HW - Concrete pipe, groove end with headwall";
// empty when DefaultCalcChoice.
std::string CalcChoiceText(const Project& prj);


}  // namespace pm
