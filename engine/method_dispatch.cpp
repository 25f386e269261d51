#include "method_dispatch.h"

#include "refined_engine.h"

namespace pm {

namespace {

bool Refined(const Project& prj) { return prj.Method == CalcMethod::Refined; }

}  // namespace

EngineStatus ComputeTailwaterByMethod(Project& prj)
{
    return Refined(prj) ? ComputeTailwaterRefined(prj) : ComputeTailwater(prj);
}

EngineStatus RunProjectByMethod(const Project& prj, RunResults& res)
{
    return Refined(prj) ? RunProjectRefined(prj, res) : RunProject(prj, res);
}

EngineStatus RunSingleDischargeByMethod(const Project& prj, double Q, double tw, RunResults& res)
{
    return Refined(prj) ? RunSingleDischargeRefined(prj, Q, tw, res) : RunSingleDischarge(prj, Q, tw, res);
}

}  // namespace pm
