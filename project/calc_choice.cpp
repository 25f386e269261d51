#include "calc_choice.h"

#include "inlet_catalogue.h"
#include "numbers.h"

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

std::string DesignSummary(const Project& prj)
{
    std::string section = ShapeNameOf(prj.ShapeCode);
    if (prj.ShapeCode == 5) section += " section, rise " + FixedText(prj.CulvertRise, 3) + " m";
    else if (prj.ShapeCode == 1) section += " " + FixedText(prj.CulvertRise, 3) + " m";
    else section += " " + FixedText(prj.CulvertRise, 3) + " x " + FixedText(prj.CulvertSpan, 3) + " m";
    const Crossing& x = prj.Xing;
    std::string out = section + ", " + std::to_string(x.BarrelCount) + (x.BarrelCount == 1 ? " barrel" : " barrels") +
                      "; inverts " + FixedText(prj.UsInvertElev, 3) + " / " + FixedText(prj.DsInvertElev, 3) +
                      " m, length " + FixedText(prj.CulvertLength, 1) + " m, n " + FixedText(prj.ManningN, 3) +
                      ", Ke " + FixedText(prj.EntranceLossCoeff, 2) + "; " + MethodName(prj.Method) + " method";
    if (!prj.InletCode.empty()) out += ", inlet " + prj.InletCode;
    out += x.RoadKind == 0 ? "; no road" : "; road crest " + FixedText(LowestCrest(x), 3) + " m";
    std::string criteria;
    for (int k = 1; k <= CriterionCount; ++k)
        if (x.CriterionGiven[k])
            criteria += (criteria.empty() ? "" : ", ") + std::string(CriterionCaption(k)) + " " + FixedText(x.CriterionValue[k], 3);
    if (!criteria.empty()) out += "; criteria " + criteria;
    return out;
}

std::string CapacityText(const CapacityAnswer& a)
{
    switch (a.Status) {
    case 1: return FixedText(a.Discharge, 3) + " cms";
    case 2: return "not reached";
    case 3: return "at or below " + FixedText(a.Discharge, 3) + " cms";
    default: return "not asked";
    }
}

std::vector<std::string> CrossingNoteLines(const Project& prj, const RunResults& res)
{
    std::vector<std::string> out;
    if (!res.Xing.Present) return out;
    const Crossing& x = prj.Xing;
    out.push_back("Crossing : " + std::to_string(x.BarrelCount) +
                  " identical barrel(s); the culvert rows are those of one barrel");
    if (x.RoadKind != 0) out.push_back("Road overtops at Q = " + CapacityText(res.Xing.Capacity.Overtopping));
    for (int k = 1; k <= CriterionCount; ++k)
        if (x.CriterionGiven[k])
            out.push_back(std::string(CriterionCaption(k)) + " " + FixedText(x.CriterionValue[k], 3) +
                          " first exceeded at Q = " + CapacityText(res.Xing.Capacity.Criterion[k]));
    return out;
}

std::vector<std::string> ResultsNoteLines(const Project& prj, const RunResults& res)
{
    std::vector<std::string> out;
    if (std::string choice = CalcChoiceText(prj); !choice.empty()) out.push_back(std::move(choice));
    for (std::string& w : HeadwaterWarningLines(prj, res)) out.push_back(std::move(w));
    for (std::string& c : CrossingNoteLines(prj, res)) out.push_back(std::move(c));
    return out;
}

}  // namespace pm
