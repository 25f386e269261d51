#include "results_csv.h"

#include <algorithm>
#include <cctype>

#include "barrel_groups.h"
#include "calc_choice.h"
#include "csv_text.h"
#include "messages.h"
#include "project_block.h"

namespace pm {

namespace {

// A column name with its unit in a system other than SI.
std::string Named(std::string_view key, Dim d, const ResultUnits& u)
{
    std::string s(key);
    if (!u.Si() && !u.Symbol(d).empty()) s += " (" + std::string(u.Symbol(d)) + ")";
    return s;
}

// The culvert columns before and after the summary quantities, and the error columns.
constexpr std::string_view LeadKeys[] = {"discharge", "culvert_slope", "q"};
constexpr Dim LeadDims[] = {Dim::Ratio, Dim::Slope, Dim::Discharge};
constexpr std::string_view TrailKeys[] = {"flow_type", "warnings", "method", "inlet"};
constexpr std::string_view ErrorKeys[] = {"error_title", "error_message", "error_count"};
// The crossing columns around the point quantities and the criteria.
constexpr std::string_view RowKindKeys[] = {"row_kind", "row_name", "barrels"};
constexpr std::string_view CapacityStatusKey = "capacity_status";

bool CrossingColumn(const PointRow& q) { return q.summaryKey.empty(); }

// Every column of a layout: its key and dimension.
template <class F>
void ForEachColumn(CsvLayout layout, const ResultUnits& u, F f)
{
    for (std::size_t k = 0; k < std::size(LeadKeys); ++k) f(LeadKeys[k], LeadDims[k]);
    for (const ResultRow& row : u.Catalogue().Summary) f(row.key, row.dim);
    for (std::string_view key : TrailKeys) f(key, Dim::Text);
    for (std::string_view key : ErrorKeys) f(key, Dim::Text);
    if (layout == CsvLayout::Culvert) return;
    for (std::string_view key : RowKindKeys) f(key, Dim::Text);
    for (const PointRow& q : u.Catalogue().Points)
        if (CrossingColumn(q)) f(q.key, q.dim);
    for (int k = 1; k <= CriterionCount; ++k) {
        f(std::string(CriterionKey(k)) + "_pass", Dim::Text);
        f(std::string(CriterionKey(k)) + "_margin", CriterionDim(k));
    }
    f(CapacityStatusKey, Dim::Text);
}

std::size_t SummaryCount(const ResultUnits& u) { return u.Catalogue().Summary.size(); }

// The number of crossing columns after row_kind and row_name.
std::size_t PointColumnCount(const ResultUnits& u)
{
    std::size_t cells = 1 + 2 * CriterionCount + 1;
    for (const PointRow& q : u.Catalogue().Points)
        if (CrossingColumn(q)) ++cells;
    return cells;
}

// Cells of the crossing columns after row_kind and row_name, of a point: barrels, the point
// quantities (the road's empty without a road), the criteria given, no capacity status.
void PointCells(ResultCells& c, const ResultTable& t, const CrossingPoint& p)
{
    c.Integer(t.Barrels());
    for (const PointRow& q : t.Catalogue().Points) {
        if (!CrossingColumn(q)) continue;
        if (p.Ok && (!q.roadOnly || t.HasRoad()))
            c.Number(t.Value(q, p));
        else
            c.Empty(1);
    }
    for (int k = 1; k <= CriterionCount; ++k) {
        if (p.Ok && p.Check[k].Given) {
            c.Text(p.Check[k].Pass ? "PASS" : "FAIL");
            c.Number(t.Margin(k, p));
        } else {
            c.Empty(2);
        }
    }
    c.Empty(1);
}

// The crossing cells of a row that holds no crossing point.
void NoPointCells(ResultCells& c, const ResultUnits& u, const std::string& kind)
{
    c.Text(kind);
    c.Empty(1 + PointColumnCount(u));
}

// The row of a failed run: its lead, no discharge, its error (and "error" as its kind).
void FailedRunRow(ResultCells& c, const std::vector<std::string>& lead, const ResultTable& t, CsvLayout layout)
{
    const CalcStatus& st = t.Status();
    for (const std::string& l : lead) c.Text(l);
    c.Empty(std::size(LeadKeys) + SummaryCount(t) + std::size(TrailKeys));
    c.Text(st.title);
    c.Text(MessageWithCause(st));
    c.Integer(st.count);
    if (layout == CsvLayout::Crossing) NoPointCells(c, t, "error");
    c.End();
}

// The warnings of a row in one cell, "; " between them.
std::string JoinedWarnings(const std::vector<std::string>& warnings)
{
    std::string s;
    for (const std::string& w : warnings) s += (s.empty() ? "" : "; ") + w;
    return s;
}

// The culvert cells of a discharge; flowLead leads the flow type (a further barrel group's).
void DischargeCells(ResultCells& c, const ResultTable& t, int i, const std::string& flowLead = {})
{
    const Project& prj = t.Input();
    c.Integer(i);
    c.Number(t.CulvertSlope());
    c.Number(t.Discharge(i));
    for (const ResultRow& row : t.Summary()) c.Number(t.Value(row, i));
    c.Text(flowLead + t.FlowType(i));
    c.Text(JoinedWarnings(t.Warnings(i)));
    c.Text(std::string(MethodWord(prj.Method)));
    c.Text(prj.InletCode);
    c.Empty(std::size(ErrorKeys));
}

// A design flood: its point in the culvert columns that show one, its error when it failed.
void FloodRow(ResultCells& c, const std::vector<std::string>& lead, const ResultTable& t, int k)
{
    const Project& prj = t.Input();
    const CrossingPoint& p = t.Flood(k);
    auto pointValue = [&](std::string_view key) {
        for (const PointRow& q : t.Catalogue().Points)
            if (q.summaryKey == key && (p.Ok || q.key == "discharge")) {
                c.Number(t.Value(q, p));
                return;
            }
        c.Empty(1);
    };
    for (const std::string& l : lead) c.Text(l);
    c.Empty(2);  // no discharge number, no slope
    pointValue("q");
    for (const ResultRow& row : t.Summary()) pointValue(row.key);
    c.Text(p.Ok ? p.FlowDescription : std::string());
    c.Text(JoinedWarnings(t.Warnings(p)));
    c.Text(std::string(MethodWord(prj.Method)));
    c.Text(prj.InletCode);
    if (p.Ok) {
        c.Empty(std::size(ErrorKeys));
    } else {
        c.Text(CalculationErrorTitle);
        c.Text(FailedFloodMessage(t.FloodName(k), k, p.Message));
        c.Integer(0);
    }
    c.Text("design_flood");
    c.Text(t.FloodName(k));
    PointCells(c, t, p);
    c.End();
}

// A capacity answer, a row of its own: its key in the discharge column, the culvert's slope,
// its discharge in q (when it has one), its status in flow_type; in the crossing layout its
// kind, its key as its name and its status again.
void CapacityRowCells(ResultCells& c, const std::vector<std::string>& lead, const ResultTable& t,
                      const CapacityLine& line, double slope, CsvLayout layout)
{
    const Project& prj = t.Input();
    for (const std::string& l : lead) c.Text(l);
    c.Text(line.key);
    c.Number(slope);
    if (CapacityHasDischarge(*line.answer))
        c.Number(t.CapacityDischarge(*line.answer));
    else
        c.Empty(1);
    c.Empty(SummaryCount(t));
    c.Text(CapacityStatusName(line.answer->Status));
    c.Empty(1);
    c.Text(std::string(MethodWord(prj.Method)));
    c.Text(prj.InletCode);
    c.Empty(std::size(ErrorKeys));
    if (layout == CsvLayout::Crossing) {
        c.Text("capacity");
        c.Text(line.key);
        c.Empty(PointColumnCount(t) - 1);
        c.Text(CapacityStatusName(line.answer->Status));
    }
    c.End();
}

std::string LowerCase(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

CsvLayout CsvLayoutOf(const Project& prj) { return HasCrossingData(prj.Xing) ? CsvLayout::Crossing : CsvLayout::Culvert; }

std::vector<std::string> ResultsCsvColumnNames(CsvLayout layout, const ResultUnits& u)
{
    std::vector<std::string> f;
    ForEachColumn(layout, u, [&](std::string_view key, Dim d) { f.push_back(Named(key, d, u)); });
    return f;
}

std::vector<std::string> UniqueLeadColumns(std::vector<std::string> lead, CsvLayout layout)
{
    std::vector<std::string> taken;
    ForEachColumn(layout, ResultUnits(SiUnits), [&](std::string_view key, Dim) { taken.push_back(LowerCase(std::string(key))); });
    for (std::string& name : lead) {
        while (std::find(taken.begin(), taken.end(), LowerCase(name)) != taken.end()) name = ClashPrefix + name;
        taken.push_back(LowerCase(name));
    }
    return lead;
}

std::string ResultsCsvHeader(const std::vector<std::string>& lead, CsvLayout layout, const ResultUnits& u)
{
    std::vector<std::string> f;
    for (const std::string& name : lead) f.push_back(CsvTextCell(name));
    for (std::string& name : ResultsCsvColumnNames(layout, u)) f.push_back(std::move(name));
    return CsvLine(f);
}

void WriteResultRows(const std::vector<std::string>& lead, const ResultTable& t, CsvLayout layout, ResultCells& c)
{
    if (!t.Ok()) {
        FailedRunRow(c, lead, t, layout);
        return;
    }
    if (const CapacityResults* row = t.CapacityRowResults()) {
        for (const CapacityLine& line : t.Capacity()) CapacityRowCells(c, lead, t, line, row->CulvertSlope, layout);
        return;
    }
    const Project& prj = t.Input();
    const bool crossing = layout == CsvLayout::Crossing;
    for (int i = 1; i <= prj.DischargeCount; ++i) {
        for (const std::string& l : lead) c.Text(l);
        DischargeCells(c, t, i);
        if (crossing) {
            if (t.HasCrossing()) {
                c.Text("discharge");
                c.Empty(1);
                PointCells(c, t, t.Point(i));
            } else {
                NoPointCells(c, t, "discharge");
            }
        }
        c.End();
    }
    if (!t.HasCrossing()) return;
    // Further barrel groups: the culvert rows of one barrel of each, after those of the first,
    // the flow type led by the group ("Group 2: M1").
    const std::vector<RunResults>& groupRows = t.Results().GroupRows;
    for (int g = 2; g <= t.Groups() && g - 2 < static_cast<int>(groupRows.size()); ++g) {
        const Project group = GroupProject(prj, g);
        const ResultTable gt(group, groupRows[static_cast<std::size_t>(g - 2)], t.Status(), t.Units(), t.Catalogue());
        const std::string name = "Group " + std::to_string(g);
        for (int i = 1; i <= prj.DischargeCount; ++i) {
            for (const std::string& l : lead) c.Text(l);
            DischargeCells(c, gt, i, name + ": ");
            if (crossing) {
                c.Text("group");
                c.Text(name);
                c.Integer(t.GroupBarrels(g));
                c.Empty(PointColumnCount(t) - 1);
            }
            c.End();
        }
    }
    if (crossing) {
        for (int k = 1; k <= t.Floods(); ++k) FloodRow(c, lead, t, k);
        for (const CapacityLine& line : t.Capacity()) CapacityRowCells(c, lead, t, line, t.CulvertSlope(), layout);
        return;
    }
    // A design flood that failed in a run that did not: a row with its error after the discharges.
    for (int k = 1; k <= t.Floods(); ++k) {
        if (t.Flood(k).Ok) continue;
        for (const std::string& l : lead) c.Text(l);
        c.Empty(std::size(LeadKeys) + SummaryCount(t) + std::size(TrailKeys));
        c.Text(CalculationErrorTitle);
        c.Text(FailedFloodMessage(t.FloodName(k), k, t.Flood(k).Message));
        c.Integer(0);
        c.End();
    }
}

std::string ResultsCsvRows(const std::vector<std::string>& lead, const ResultTable& t, CsvLayout layout)
{
    std::string s;
    CsvRow c(s);
    WriteResultRows(lead, t, layout, c);
    return s;
}

std::string RunCsvText(const ResultTable& t)
{
    const CsvLayout layout = CsvLayoutOf(t.Input());
    return ResultsCsvHeader({}, layout, t) + ResultsCsvRows({}, t, layout);
}

std::string CurveCsvText(const CurveTable& t)
{
    const Project& prj = t.Input();
    const bool named = !DefaultCalcChoice(prj);
    std::vector<std::string> head;
    for (const PointRow& q : t.AllPointRows()) head.push_back(Named(q.key, q.dim, t));
    head.emplace_back("flow_type");
    head.emplace_back("message");
    head.emplace_back("warnings");
    // With several barrel groups, each group's quantities after the warnings.
    const int groups = t.Groups() > 1 ? t.Groups() : 0;
    for (int g = 1; g <= groups; ++g)
        for (const GroupRow& q : t.GroupRows()) head.push_back(Named("group_" + std::to_string(g) + "_" + std::string(q.key), q.dim, t));
    if (named) {
        head.emplace_back("method");
        head.emplace_back("inlet");
    }
    std::string s = CsvLine(head);
    CsvRow c(s);
    for (const CrossingPoint& p : t.Curve().Point) {
        for (const PointRow& q : t.AllPointRows()) {
            if (p.Ok || q.key == "discharge")  // a failed point keeps its discharge
                c.Number(t.Value(q, p));
            else
                c.Empty(1);
        }
        c.QuotedText(p.Ok ? p.FlowDescription : std::string());
        c.QuotedText(p.Message);
        c.QuotedText(JoinedWarnings(t.Warnings(p)));
        for (int g = 1; g <= groups; ++g)
            for (const GroupRow& q : t.GroupRows()) {
                if (!p.Ok || g > p.GroupCount)
                    c.Empty(1);
                else if (q.value)
                    c.Number(t.Value(q, p.Group[g]));
                else
                    c.QuotedText(std::string(q.text(p.Group[g])));
            }
        if (named) {
            c.QuotedText(MethodWord(prj.Method));
            c.QuotedText(prj.InletCode);
        }
        c.End();
    }
    return s;
}

}  // namespace pm
