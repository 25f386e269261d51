#include "calc_choice.h"

#include <algorithm>

#include "barrel_groups.h"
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
    if (GroupCount(prj) == 1) {
        out.push_back("Crossing : " + std::to_string(x.BarrelCount) +
                      " identical barrel(s); the culvert rows are those of one barrel");
    } else {
        std::string counts;
        for (int g = 1; g <= GroupCount(prj); ++g)
            counts += (g > 1 ? " + " : "") + std::to_string(GroupOf(prj, g).BarrelCount);
        out.push_back("Crossing : " + std::to_string(GroupCount(prj)) + " barrel groups of " + counts +
                      " barrels; the culvert rows are those of one barrel of group 1");
    }
    if (x.RoadKind != 0) out.push_back("Road overtops at Q = " + CapacityText(res.Xing.Capacity.Overtopping));
    for (int k = 1; k <= CriterionCount; ++k)
        if (x.CriterionGiven[k])
            out.push_back(std::string(CriterionCaption(k)) + " " + FixedText(x.CriterionValue[k], 3) +
                          " first exceeded at Q = " + CapacityText(res.Xing.Capacity.Criterion[k]));
    return out;
}

std::vector<std::string> TailwaterNoteLines(const Project& prj, int notes)
{
    std::vector<std::string> out;
    if (notes == 0) return out;
    auto cms = [](double q) { return FixedText(q, 3) + " cms"; };
    auto m = [](double z) { return FixedText(z, 3) + " m"; };
    if (TailwaterKind(prj) == TailwaterFromRating) {
        const TailwaterRating& t = prj.TwRating;
        const int n = std::clamp(t.PairCount, 1, MaxRatingPairs);
        if (notes & TailwaterHeldBelow)
            out.push_back("Tailwater : below the rating table (" + cms(t.Discharge[1]) + ") its first elevation (" +
                          m(t.Elevation[1]) + ") is held");
        if (notes & TailwaterExtrapolated)
            out.push_back("Tailwater : above the rating table (" + cms(t.Discharge[n]) +
                          ") extrapolated from its last two pairs");
        return out;
    }
    // The typed pairs: the first entered of the smallest discharges, the last of the largest.
    const int n = std::clamp(prj.DischargeCount, 1, MaxDischarges);
    int low = 1, high = 1;
    for (int i = 2; i <= n; ++i) {
        if (prj.Discharge[i] < prj.Discharge[low]) low = i;
        if (prj.Discharge[i] >= prj.Discharge[high]) high = i;
    }
    if (notes & TailwaterHeldBelow)
        out.push_back("Tailwater : below the smallest discharge entered (" + cms(prj.Discharge[low]) +
                      ") the tailwater entered for it (" + m(prj.TailwaterElev[low]) + ") is held");
    if (notes & TailwaterHeldAbove)
        out.push_back("Tailwater : above the largest discharge entered (" + cms(prj.Discharge[high]) +
                      ") the tailwater entered for it (" + m(prj.TailwaterElev[high]) + ") is held");
    return out;
}

std::vector<std::string> ResultsNoteLines(const Project& prj, const RunResults& res)
{
    std::vector<std::string> out;
    if (std::string choice = CalcChoiceText(prj); !choice.empty()) out.push_back(std::move(choice));
    for (std::string& w : HeadwaterWarningLines(prj, res)) out.push_back(std::move(w));
    for (std::string& c : CrossingNoteLines(prj, res)) out.push_back(std::move(c));
    for (std::string& t : TailwaterNoteLines(prj, res.TailwaterNotes)) out.push_back(std::move(t));
    return out;
}

}  // namespace pm
