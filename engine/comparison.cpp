// The variants of a project calculated and set side by side.
#include "comparison.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "crossing.h"
#include "crossing_data.h"
#include "numbers.h"
#include "result_rows.h"
#include "variants.h"

namespace pm {

std::vector<VariantRun> CalculateVariants(const Project& prj, const CalcOptions& opt)
{
    std::vector<VariantRun> runs;
    for (int k = 1; k <= VariantCount(prj); ++k) {
        VariantRun r;
        r.Name = VariantName(prj, k);
        r.Prj = VariantProject(prj, k);
        r.Status = Calculate(r.Prj, r.Res, opt);
        runs.push_back(std::move(r));
    }
    return runs;
}

std::string ControlOf(const std::string& flowDescription)
{
    return flowDescription.find("Inlet Control") != std::string::npos ? "Inlet" : "Outlet";
}

namespace {

constexpr const char* Missing = "-";

// A value as shown and, for a number, the number shown (for the difference).
struct Shown {
    std::string Text = Missing;
    std::optional<double> Number;
};

Shown Number(double v, int decimals)
{
    Shown s;
    s.Text = FixedText(v, decimals);
    double shown = 0;
    const char* end = s.Text.data() + s.Text.size();
    if (std::from_chars(s.Text.data(), end, shown).ptr == end) s.Number = shown;
    return s;
}

// The difference of two shown numbers, with its sign: the columns add up as printed.
std::string Difference(double value, double first, int decimals)
{
    std::string t = FixedText(value - first, decimals);
    if (t.find_first_not_of("-0.") == std::string::npos) return FixedText(0, decimals);
    return t[0] == '-' ? t : "+" + t;
}

// The crossing point of a run at one case: the crossing's own, or for a lone culvert the
// culvert's results at a discharge of the run (no design floods there). Null when the run
// failed or has no such point.
const CrossingPoint* PointOf(const VariantRun& run, const ComparedCase& c, CrossingPoint& culvert)
{
    if (!run.Status.ok) return nullptr;
    const RunResults& r = run.Res;
    if (r.Xing.Present) return c.Flood ? &r.Xing.Flood[c.Index] : &r.Xing.Point[c.Index];
    if (c.Flood) return nullptr;
    culvert = CrossingPoint{};
    culvert.Ok = true;
    culvert.Discharge = c.Discharge;
    culvert.HeadwaterElev = r.ResHeadwaterElev[c.Index];
    culvert.OutletVelocity = r.ResStationVelocity(c.Index, 1);
    culvert.FlowDescription = r.ResFlowDescription[c.Index];
    return &culvert;
}

// One compared quantity: a quantity of the crossing points (Of), or a text of the flow type,
// or the margin of a criterion.
struct Quantity {
    std::string Caption;
    const CrossingQuantity* Of = nullptr;
    Shown (*Text)(const CrossingPoint&) = nullptr;
    int Criterion = 0;
};

const CrossingQuantity* QuantityOf(std::string_view key)
{
    for (const CrossingQuantity& q : CrossingQuantities())
        if (key == q.Key) return &q;
    return nullptr;
}

// Whether a variant has the quantity at all: a road's quantities need a road, a criterion's
// margin the criterion.
bool Has(const Quantity& q, const Project& p)
{
    if (q.Of) return !q.Of->RoadOnly || p.Xing.RoadKind != 0;
    return q.Criterion == 0 || p.Xing.CriterionGiven[q.Criterion] != 0;
}

Shown Value(const Quantity& q, const CrossingPoint& p)
{
    if (q.Of) return Number(q.Of->Value(p), q.Of->Decimals);
    if (q.Text) return q.Text(p);
    const CriterionCheck& c = p.Check[q.Criterion];
    Shown s = Number(c.Margin, 3);
    s.Text = (c.Pass ? "PASS " : "FAIL ") + s.Text;
    return s;
}

int Decimals(const Quantity& q) { return q.Of ? q.Of->Decimals : 3; }

}  // namespace

Comparison CompareVariants(const std::vector<VariantRun>& runs)
{
    Comparison out;
    if (runs.empty()) return out;
    for (const VariantRun& r : runs) {
        out.Names.push_back(r.Name);
        if (!r.Status.ok) out.Notes.push_back(r.Name + " : " + r.Status.title + " : " + r.Status.message);
    }

    // the cases: shared by every variant
    const Project& site = runs.front().Prj;
    for (int i = 1; i <= std::clamp(site.DischargeCount, 0, MaxDischarges); ++i)
        out.Cases.push_back({false, i, site.Discharge[i], DischargeHeading(site.Discharge[i])});
    for (int i = 1; i <= std::clamp(site.Xing.FloodCount, 0, MaxDesignFloods); ++i) {
        const std::string& name = site.Xing.FloodName[i];
        out.Cases.push_back({true, i, site.Xing.FloodDischarge[i],
                             (name.empty() ? "Flood " + std::to_string(i) : name) + " : " +
                                 DischargeHeading(site.Xing.FloodDischarge[i])});
    }

    // the quantities: the headwater, control, flow type and outlet velocity of every point,
    // then the road flow when a variant has a road and the margin of each criterion that a
    // variant checks (captions, decimals and values of the crossing's own quantities)
    const CrossingQuantity* road = QuantityOf("road_flow");
    std::vector<Quantity> quantities = {
        {"", QuantityOf("headwater_elev")},
        {"Control", nullptr, [](const CrossingPoint& p) { return Shown{ControlOf(p.FlowDescription), {}}; }},
        {"Flow Type", nullptr, [](const CrossingPoint& p) { return Shown{p.FlowDescription, {}}; }},
        {"", QuantityOf("outlet_velocity")},
    };
    const auto any = [&](auto has) {
        return std::any_of(runs.begin(), runs.end(), [&](const VariantRun& r) { return has(r.Prj); });
    };
    if (any([](const Project& p) { return p.Xing.RoadKind != 0; })) quantities.push_back({"", road});
    for (int k = 1; k <= CriterionCount; ++k)
        if (any([k](const Project& p) { return p.Xing.CriterionGiven[k] != 0; }))
            quantities.push_back({std::string("Margin : ") + CriterionCaption(k), nullptr, nullptr, k});
    for (Quantity& q : quantities)
        if (q.Of) q.Caption = q.Of->Caption;

    for (std::size_t c = 0; c < out.Cases.size(); ++c) {
        for (const Quantity& q : quantities) {
            ComparedLine line;
            line.Case = static_cast<int>(c);
            line.Caption = q.Caption;
            std::vector<Shown> shown;
            for (const VariantRun& r : runs) {
                CrossingPoint culvert;
                const CrossingPoint* p = PointOf(r, out.Cases[c], culvert);
                Shown s;
                if (p && Has(q, r.Prj)) {
                    if (p->Ok) s = Value(q, *p);
                    else s.Text = "failed";
                }
                line.Values.push_back(s.Text);
                shown.push_back(s);
            }
            for (std::size_t k = 0; k < shown.size(); ++k) {
                const bool both = k > 0 && shown[k].Number && shown[0].Number;
                line.Differences.push_back(both ? Difference(*shown[k].Number, *shown[0].Number, Decimals(q)) : "");
            }
            out.Lines.push_back(std::move(line));
        }
    }
    return out;
}

std::vector<std::vector<std::string>> ComparisonGridTexts(const Comparison& c)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> head = {"", ""};
    for (std::size_t k = 0; k < c.Names.size(); ++k) {
        head.push_back(c.Names[k]);
        if (k > 0) head.push_back(c.Names[k] + " - " + c.Names[0]);
    }
    rows.push_back(head);
    int lastCase = -1;
    for (const ComparedLine& l : c.Lines) {
        std::vector<std::string> row;
        row.push_back(l.Case != lastCase ? c.Cases[static_cast<std::size_t>(l.Case)].Label : "");
        lastCase = l.Case;
        row.push_back(l.Caption);
        for (std::size_t k = 0; k < l.Values.size(); ++k) {
            row.push_back(l.Values[k]);
            if (k > 0) row.push_back(l.Differences[k]);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace pm
