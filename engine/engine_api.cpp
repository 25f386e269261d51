// Placeholder entry points so that every layer links while the engine is written.
// Each reports a failure; nothing here computes a result.
#include "engine_api.h"

namespace pm {

static EngineStatus NotBuilt()
{
    EngineStatus st;
    st.ok = false;
    st.title = "Calculation Error";
    st.message = "The hydraulic engine is not built yet";
    return st;
}

EngineStatus ComputeTailwater(Project&) { return NotBuilt(); }
EngineStatus RunProject(const Project&, RunResults&) { return NotBuilt(); }
EngineStatus BuildSectionTable(const Project&, SectionTable&) { return NotBuilt(); }

}  // namespace pm
