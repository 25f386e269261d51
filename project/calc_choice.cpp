#include "calc_choice.h"

#include "inlet_catalogue.h"

namespace pm {

std::string MethodName(CalcMethod method) { return method == CalcMethod::Refined ? "Refined" : "Specified"; }

std::string InletTypeText(const std::string& code)
{
    if (code.empty()) return "Rating of the method";
    const InletType* t = FindInletType(code);
    if (!t) return code;
    return code + " - " + std::string(t->Description);
}

bool DefaultCalcChoice(const Project& prj) { return prj.Method == CalcMethod::Specified && prj.InletCode.empty(); }

std::string CalcChoiceText(const Project& prj)
{
    if (DefaultCalcChoice(prj)) return {};
    return "Method : " + MethodName(prj.Method) + "    Inlet Control : " + InletTypeText(prj.InletCode);
}

}  // namespace pm
