#include "results.h"

#include "messages.h"

namespace pm {

namespace {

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
    case WarnInletControlMild:
        return "Headwater may be too low: inlet control was not checked on a mild barrel, and the inlet needs more "
               "head";
    case WarnFullOutletBelowCrown:
        return "Headwater may be too low: the barrel runs full to its outlet, but the outlet head is taken from a "
               "tailwater below the crown";
    case WarnUserRoofLeftOut:
        return "Headwater may be too low: the friction of the barrel running full leaves out the flat roof of the "
               "user-defined section";
    case WarnBelowFreeInlet:
        return "Headwater may be too low: it is below the headwater of the free inlet, with critical depth just "
               "inside it";
    default:
        return {};
    }
}

}  // namespace

std::vector<std::string> HeadwaterWarningTexts(int flags)
{
    std::vector<std::string> out;
    for (int bit : HeadwaterWarningBits)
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
