#pragma once

#include <string>

#include "project.h"
#include "results.h"

namespace pm {

// Outcome of an engine entry point. On failure `title` and `message` are what the
// user is shown ("Calculation Error", ...); `discharge` names the failed discharge
// (1-based) when one did, else 0.
struct EngineStatus {
    bool ok = true;
    std::string title;
    std::string message;
    int discharge = 0;
};

// Tailwater method 1: fills TailwaterElev(1..DischargeCount) from the downstream
// channel. On failure the entries treated before it keep their new values and the
// message is "Error during the calculation".
EngineStatus ComputeTailwater(Project& prj);

// Runs every discharge of a validated project in entry order. On success res holds
// the results of this run; on failure res is left as it was.
EngineStatus RunProject(const Project& prj, RunResults& res);

// Computes one discharge Q with tailwater tw of a validated project, as a run computes
// each of its discharges, into row 1 of res. On failure the message is the reason alone
// ("the channel normal depth did not converge", ...) and res is left as it was.
EngineStatus RunSingleDischarge(const Project& prj, double Q, double tw, RunResults& res);

// The title of the cross-section property table of the culvert in prj, its dimensions in
// units (as entered, with the unit in any system but SI, whose titles read as they always have).
std::string SectionTableTitle(const Project& prj, const UnitSystem& units = SiUnits);

// The finished cross-section property table of the culvert as it stands in prj (no
// validation): its first row reads zero and its title is set. Fails with "Error during
// calculation" on an arithmetic failure or a value (or radius) that is not finite; table
// is then left as it was.
EngineStatus BuildSectionTable(const Project& prj, SectionTable& table);

}  // namespace pm
