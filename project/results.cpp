#include "results.h"

#include "messages.h"

namespace pm {

namespace {

constexpr int WarningBits[] = {WarnFullInletWithoutPressure, WarnOutletDepthDropped, WarnInletControlSkipped};

std::string WarningText(int bit)
{
    switch (bit) {
    case WarnFullInletWithoutPressure:
        return "Headwater may be too low: the barrel runs full to the inlet from a submerged outlet on a steep "
               "slope, and its pressure head is left out";
    case WarnOutletDepthDropped:
        return "Headwater may be too low: the outlet depth was taken as 0 under a tailwater above the outlet "
               "crown, as if the outlet were free";
    case WarnInletControlSkipped:
        return "Headwater may be too low: the tailwater is above the inlet crown, so inlet control was not checked";
    default:
        return {};
    }
}

}  // namespace

std::vector<std::string> HeadwaterWarningTexts(int flags)
{
    std::vector<std::string> out;
    for (int bit : WarningBits)
        if (flags & bit) out.push_back(WarningText(bit));
    return out;
}

bool InletControlled(const std::string& flowDescription)
{
    return flowDescription.find("Inlet Control") != std::string::npos;
}

const char* ControlWord(const std::string& flowDescription)
{
    if (flowDescription == NoFlowDescription) return "none";
    return InletControlled(flowDescription) ? "inlet" : "outlet";
}

}  // namespace pm
