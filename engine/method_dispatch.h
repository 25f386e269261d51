#pragma once

// The calculation method of a project (prj.Method) chosen in one place: every path that
// computes the tailwater, a whole run or one discharge (a run, a crossing's split, its
// design floods, capacity answers and performance curve) goes through these.

#include "engine_api.h"
#include "project.h"
#include "results.h"

namespace pm {

// ComputeTailwater or ComputeTailwaterRefined, by prj.Method; the same contract.
EngineStatus ComputeTailwaterByMethod(Project& prj);

// RunProject or RunProjectRefined, by prj.Method; the same contract.
EngineStatus RunProjectByMethod(const Project& prj, RunResults& res);

// RunSingleDischarge or RunSingleDischargeRefined, by prj.Method; the same contract.
EngineStatus RunSingleDischargeByMethod(const Project& prj, double Q, double tw, RunResults& res);

}  // namespace pm
