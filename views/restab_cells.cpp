#include "restab_cells.h"

#include <algorithm>


namespace pm {

namespace {

// The crossing rows under the summary: the barrels, the split of each discharge and a mark
// per criterion that reads without colour ("PASS 0.284", "FAIL -0.411": the margin).
void AppendCrossingRows(const ResultTable& t, GridTexts& g)
{
    const int n = t.Discharges();
    auto row = [&](const std::string& label) {
        g.emplace_back(static_cast<std::size_t>(1 + n));
        g.back()[0] = label;
        return &g.back();
    };
    auto* barrels = row("Barrels");
    std::string counts;  // of each group: "2 + 1"
    for (int g = 1; g <= t.Groups(); ++g) counts += (g > 1 ? " + " : "") + std::to_string(t.GroupBarrels(g));
    for (int i = 1; i <= n; ++i) (*barrels)[i] = t.Groups() > 1 ? counts : std::to_string(t.Barrels());
    for (const PointRow* q : t.PointRows()) {
        if (!q->gridRow) continue;  // the rows above show it
        auto* r = row(t.Caption(*q));
        for (int i = 1; i <= n; ++i) (*r)[i] = t.Text(*q, t.Point(i));
    }
    // With several barrel groups, each group's share at the headwater; the largest velocity
    // and HW/rise (those the criteria check) marked.
    for (int g = 1; t.Groups() > 1 && g <= t.Groups(); ++g)
        for (const GroupRow& q : t.GroupRows()) {
            auto* r = row(t.Caption(q, g));
            for (int i = 1; i <= n; ++i) (*r)[i] = t.Text(q, t.Point(i), g);
        }
    for (int k : t.Criteria()) {
        auto* r = row(t.CriterionTitle(k));
        for (int i = 1; i <= n; ++i) (*r)[i] = t.Mark(k, t.Point(i));
    }
}

}  // namespace

std::size_t CulvertGridRows(const ResultTable& t) { return 1 + t.Summary().size() + 1; }

GridTexts ResultsGridTexts(const ResultTable& t)
{
    const int n = t.Discharges();
    const std::size_t rows = CulvertGridRows(t);
    GridTexts g(rows, std::vector<std::string>(static_cast<std::size_t>(1 + n)));
    g[0][0] = t.DischargeCaption();
    for (int i = 1; i <= n; ++i) g[0][i] = t.EnteredText(t.DischargeSi(i), Dim::Discharge);
    for (std::size_t r = 1; r <= t.Summary().size(); ++r) {
        const ResultRow& row = t.Summary()[r - 1];
        g[r][0] = t.GridCaption(row);
        for (int i = 1; i <= n; ++i) {
            g[r][i] = t.Text(row, i);
            if (row.key == FreeboardKey && t.Value(row, i) < 0) g[r][i] += NegativeFreeboardMark;
        }
    }
    g[rows - 1][0] = FlowTypeTitle;
    for (int i = 1; i <= n; ++i) g[rows - 1][i] = t.FlowType(i);
    if (t.HasCrossing()) AppendCrossingRows(t, g);
    return g;
}

GridTexts ProfileGridTexts(const ResultTable& t)
{
    const int n = t.Discharges();
    const int stations = t.SharedStations();
    const auto columns = t.Stations();
    const int per = static_cast<int>(columns.size()) - 1;  // columns of each discharge
    const int rows = std::max(22, stations + 2);
    GridTexts g(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(1 + per * n)));
    const StationColumn& x = columns[0];
    g[0][0] = t.TightCaption("Q", Dim::Discharge);
    g[1][0] = t.TightCaption(x.gridCaption, x.dim);
    for (int j = 1; j <= stations; ++j) g[j + 1][0] = t.Text(x, 1, j, x.gridDecimals);
    for (int i = 1; i <= n; ++i) {
        const int first = per * (i - 1) + 1;
        g[0][first] = t.EnteredText(t.DischargeSi(i), Dim::Discharge);
        const int m = std::min(stations, t.StoredStations(i));
        for (int c = 1; c <= per; ++c) {
            const StationColumn& col = columns[static_cast<std::size_t>(c)];
            g[1][first + c - 1] = t.TightCaption(col.gridCaption, col.dim);
            for (int j = 1; j <= m; ++j) g[j + 1][first + c - 1] = t.Text(col, i, j, col.gridDecimals);
        }
    }
    return g;
}

GridTexts FloodGridTexts(const ResultTable& t)
{
    GridTexts g;
    if (!t.HasCrossing() || t.Floods() == 0) return g;
    g.emplace_back();
    g.back().push_back("Design Flood");
    for (const PointRow* q : t.PointRows()) g.back().push_back(t.Caption(*q));
    g.back().push_back(FlowTypeTitle);
    for (int k : t.Criteria()) g.back().push_back(t.CriterionTitle(k));
    for (int f = 1; f <= t.Floods(); ++f) {
        const CrossingPoint& p = t.Flood(f);
        g.emplace_back();
        auto& r = g.back();
        r.push_back(t.FloodHeading(f));
        for (const PointRow* q : t.PointRows())
            r.push_back(p.Ok || q->key == "discharge" ? t.Text(*q, p) : std::string());
        r.push_back(p.Ok ? p.FlowDescription : "failed: " + p.Message);
        for (int k : t.Criteria()) r.push_back(p.Ok ? t.Mark(k, p) : std::string());
    }
    return g;
}

GridTexts CurvePointsGridTexts(const CurveTable& t)
{
    GridTexts g;
    g.emplace_back();
    for (const PointRow* q : t.PointRows()) g.back().push_back(t.Caption(*q));
    const int groups = t.Groups() > 1 ? t.Groups() : 0;
    const GroupRow& flow = t.GroupRows()[0];
    for (int k = 1; k <= groups; ++k) g.back().push_back(t.Caption(flow, k));
    g.back().push_back(FlowTypeTitle);
    for (const CrossingPoint& p : t.Curve().Point) {
        g.emplace_back();
        for (const PointRow* q : t.PointRows())  // a failed point keeps its discharge
            g.back().push_back(p.Ok || q->key == "discharge" ? t.Text(*q, p) : std::string());
        for (int k = 1; k <= groups; ++k) g.back().push_back(p.Ok ? t.Text(flow, p, k) : std::string());
        g.back().push_back(p.Ok ? p.FlowDescription : "failed: " + p.Message);
    }
    return g;
}

}  // namespace pm
