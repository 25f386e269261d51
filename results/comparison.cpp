// The variants of a project calculated and set side by side.
#include "comparison.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "calc_choice.h"
#include "numbers.h"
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

std::string DesignSummary(const Project& prj, const UnitSystem& units)
{
    const ResultUnits u(units);
    const auto length = [&](double si) { return u.Measure(u.Entered(si, Dim::Length), Dim::Length); };
    std::string section = ShapeNameOf(prj.ShapeCode);
    if (prj.ShapeCode == 5) section += " section, rise " + length(prj.CulvertRise);
    else if (prj.ShapeCode == 1) section += " " + length(prj.CulvertRise);
    else
        section += " " + u.Fixed(u.Entered(prj.CulvertRise, Dim::Length), Dim::Length) + " x " + length(prj.CulvertSpan);
    const Crossing& x = prj.Xing;
    const auto elevation = [&](double si) { return u.Fixed(u.Entered(si, Dim::Elevation), Dim::Elevation); };
    std::string out = section + ", " + std::to_string(x.BarrelCount) + (x.BarrelCount == 1 ? " barrel" : " barrels") +
                      "; inverts " + elevation(prj.UsInvertElev) + " / " +
                      u.Measure(u.Entered(prj.DsInvertElev, Dim::Elevation), Dim::Elevation) + ", length " +
                      length(prj.CulvertLength) + ", n " + FixedText(prj.ManningN, 3) + ", Ke " +
                      FixedText(prj.EntranceLossCoeff, 2) + "; " + MethodName(prj.Method) + " method";
    if (!prj.InletCode.empty()) out += ", inlet " + prj.InletCode;
    out += x.RoadKind == 0 ? "; no road"
                           : "; road crest " + u.Measure(u.Entered(LowestCrest(x), Dim::Elevation), Dim::Elevation);
    std::string criteria;
    for (int k = 1; k <= CriterionCount; ++k)
        if (x.CriterionGiven[k]) criteria += (criteria.empty() ? "" : ", ") + u.CriterionTitle(prj, k);
    if (!criteria.empty()) out += "; criteria " + criteria;
    return out;
}

namespace {

constexpr const char* Missing = "-";

// A value as shown and, for a number, the number shown (for the difference).
struct Shown {
    std::string Text = Missing;
    std::optional<double> Number;
};

Shown NumberShown(std::string text)
{
    Shown s;
    s.Text = std::move(text);
    double shown = 0;
    const char* end = s.Text.data() + s.Text.size();
    if (std::from_chars(s.Text.data(), end, shown).ptr == end) s.Number = shown;
    return s;
}

// The difference of two shown numbers, with its sign, at the decimals they are shown with:
// the columns add up as printed.
std::string Difference(double value, double first, int decimals)
{
    std::string t = FixedText(value - first, decimals);
    if (t.find_first_not_of("-0.") == std::string::npos) return FixedText(0, decimals);
    return t[0] == '-' ? t : "+" + t;
}

// One compared quantity: a quantity of the crossing points (Of), or a text of the flow type
// (Text), or the margin of criterion Criterion.
struct Quantity {
    const PointRow* Of = nullptr;
    std::string Caption;
    std::string (*Text)(const std::string& flowDescription) = nullptr;
    int Criterion = 0;
};

const PointRow* PointRowOf(std::string_view key)
{
    for (const PointRow& q : StandardResults().Points)
        if (q.key == key) return &q;
    return nullptr;
}

// The culvert summary row that shows a point quantity at the run's discharges, or null.
const ResultRow* SummaryRowOf(const ResultTable& t, std::string_view key)
{
    if (key.empty()) return nullptr;
    for (const ResultRow& row : t.Summary())
        if (row.key == key) return &row;
    return nullptr;
}

// Whether a variant has the quantity at all: a road's quantities need a road, a criterion's
// margin the criterion.
bool Has(const Quantity& q, const Project& p)
{
    if (q.Of) return !q.Of->roadOnly || p.Xing.RoadKind != 0;
    return q.Criterion == 0 || p.Xing.CriterionGiven[q.Criterion] != 0;
}

// Quantity q of a variant at case c, as its table of results shows it: a quantity of its
// crossing point, or for a lone culvert (no crossing, so no design floods) the summary row
// that shows the same quantity at a discharge of the run. Missing where the variant failed
// or has no such quantity; "failed" where its point failed.
Shown ValueOf(const ResultTable& t, const ComparedCase& c, const Quantity& q)
{
    if (!t.Ok() || !Has(q, t.Input())) return {};
    if (t.HasCrossing()) {
        const CrossingPoint& p = c.Flood ? t.Flood(c.Index) : t.Point(c.Index);
        if (!p.Ok) return {"failed", {}};
        if (q.Of) return NumberShown(t.Text(*q.Of, p));
        if (q.Text) return {q.Text(p.FlowDescription), {}};
        Shown s = NumberShown(t.Fixed(t.Margin(q.Criterion, p), CriterionDim(q.Criterion)));
        s.Text = t.Mark(q.Criterion, p);
        return s;
    }
    if (c.Flood || c.Index > t.Discharges()) return {};
    if (q.Text) return {q.Text(t.FlowType(c.Index)), {}};
    const ResultRow* row = q.Of ? SummaryRowOf(t, q.Of->summaryKey) : nullptr;
    return row ? NumberShown(t.Text(*row, c.Index)) : Shown{};
}

int Decimals(const Quantity& q, const ResultUnits& u)
{
    return q.Of ? u.Decimals(q.Of->dim, q.Of->decimals) : u.Decimals(CriterionDim(q.Criterion), DimDecimals);
}

}  // namespace

Comparison CompareVariants(const std::vector<VariantRun>& runs, const UnitSystem& units)
{
    Comparison out;
    if (runs.empty()) return out;
    // every value is read from the variant's own table of results
    std::vector<ResultTable> tables;
    tables.reserve(runs.size());
    for (const VariantRun& r : runs) {
        const ResultTable& t = tables.emplace_back(r.Prj, r.Res, r.Status, units);
        out.Names.push_back(r.Name);
        std::string design = r.Name + " : " + DesignSummary(r.Prj, units);
        for (int g = 2; g <= 1 + std::clamp(r.Prj.Xing.MoreGroupCount, 0, MaxBarrelGroups - 1); ++g)
            design += "; " + t.GroupLine(g);  // each further barrel group
        out.Designs.push_back(std::move(design));
        if (!r.Status.ok) out.Notes.push_back(r.Name + " : " + r.Status.title + " : " + r.Status.message);
    }
    const ResultTable& first = tables.front();

    // the cases: shared by every variant
    const Project& site = first.Input();
    for (int i = 1; i <= first.Discharges(); ++i)
        out.Cases.push_back({false, i, site.Discharge[i], first.DischargeHeading(i)});
    for (int i = 1; i <= std::clamp(site.Xing.FloodCount, 0, MaxDesignFloods); ++i) {
        const double q = site.Xing.FloodDischarge[i];
        out.Cases.push_back({true, i, q, first.FloodHeading(i) + " : " + first.ResultUnits::DischargeHeading(q)});
    }

    // the quantities: the headwater, control, flow type and outlet velocity of every point,
    // then the road flow when a variant has a road and the margin of each criterion that a
    // variant checks (captions, precision and values of the results' one catalogue)
    std::vector<Quantity> quantities = {
        {PointRowOf("headwater_elev")},
        {nullptr, "Control", [](const std::string& flow) { return ControlOf(flow); }},
        {nullptr, FlowTypeTitle, [](const std::string& flow) { return flow; }},
        {PointRowOf("outlet_velocity")},
    };
    const auto any = [&](auto has) {
        return std::any_of(runs.begin(), runs.end(), [&](const VariantRun& r) { return has(r.Prj); });
    };
    if (any([](const Project& p) { return p.Xing.RoadKind != 0; })) quantities.push_back({PointRowOf("road_flow")});
    for (int k = 1; k <= CriterionCount; ++k)
        if (any([k](const Project& p) { return p.Xing.CriterionGiven[k] != 0; }))
            quantities.push_back(
                {nullptr, "Margin : " + first.Caption(CriterionCaption(k), CriterionDim(k)), nullptr, k});
    for (Quantity& q : quantities)
        if (q.Of) q.Caption = first.Caption(*q.Of);

    for (std::size_t c = 0; c < out.Cases.size(); ++c) {
        for (const Quantity& q : quantities) {
            ComparedLine line;
            line.Case = static_cast<int>(c);
            line.Caption = q.Caption;
            std::vector<Shown> shown;
            for (const ResultTable& t : tables) {
                shown.push_back(ValueOf(t, out.Cases[c], q));
                line.Values.push_back(shown.back().Text);
            }
            for (std::size_t k = 0; k < shown.size(); ++k) {
                const bool both = k > 0 && shown[k].Number && shown[0].Number;
                line.Differences.push_back(both ? Difference(*shown[k].Number, *shown[0].Number, Decimals(q, first))
                                                : "");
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
