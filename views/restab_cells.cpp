#include "restab_cells.h"

#include <algorithm>
#include <string_view>

#include "crossing.h"
#include "numbers.h"
#include "result_rows.h"

namespace pm {

std::string PlainNumberText(double value)
{
    std::string s = GeneralText(value);
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    if (!s.empty() && s[0] == '.') s.insert(0, "0");
    else if (s.size() > 1 && s[0] == '-' && s[1] == '.') s.insert(1, "0");
    return s;
}

namespace {
int Discharges(const Project& prj) { return std::clamp(prj.DischargeCount, 0, MaxDischarges); }

std::string CellText(const StationColumn& c, const RunResults& res, int i, int j)
{
    const double v = c.value(res, i, j);
    return c.gridDecimals < 0 ? PlainNumberText(v) : FixedText(v, c.gridDecimals);
}
// The crossing rows under the summary: the split of each discharge and a mark per
// criterion that reads without colour ("PASS 0.284", "FAIL -0.411": the margin).
void AppendCrossingRows(const Project& prj, const RunResults& res, GridTexts& g)
{
    const int n = Discharges(prj);
    const bool road = prj.Xing.RoadKind != 0;
    auto row = [&](const std::string& label) {
        g.emplace_back(static_cast<std::size_t>(1 + n));
        g.back()[0] = label;
        return &g.back();
    };
    auto* barrels = row("Barrels");
    for (int i = 1; i <= n; ++i) (*barrels)[i] = std::to_string(prj.Xing.BarrelCount);
    for (const CrossingQuantity& q : CrossingQuantities()) {
        if (q.RoadOnly && !road) continue;
        if (std::string(q.Key) == "discharge" || std::string(q.Key) == "tailwater_elev" ||
            std::string(q.Key) == "headwater_elev")
            continue;  // the rows above show them
        auto* r = row(q.Caption);
        for (int i = 1; i <= n; ++i) (*r)[i] = FixedText(q.Value(res.Xing.Point[i]), q.Decimals);
    }
    for (int k = 1; k <= CriterionCount; ++k) {
        if (!prj.Xing.CriterionGiven[k]) continue;
        auto* r = row(std::string(CriterionCaption(k)) + " " + FixedText(prj.Xing.CriterionValue[k], 3));
        for (int i = 1; i <= n; ++i) {
            const CriterionCheck& c = res.Xing.Point[i].Check[k];
            (*r)[i] = (c.Pass ? "PASS " : "FAIL ") + FixedText(c.Margin, 3);
        }
    }
}

}  // namespace

GridTexts ResultsGridTexts(const Project& prj, const RunResults& res)
{
    const int n = Discharges(prj);
    const std::size_t rows = 1 + SummaryRows.size() + 1;
    GridTexts g(rows, std::vector<std::string>(static_cast<std::size_t>(1 + n)));
    g[0][0] = "Q (cms)";
    for (int i = 1; i <= n; ++i) g[0][i] = PlainNumberText(prj.Discharge[i]);
    for (std::size_t r = 1; r <= SummaryRows.size(); ++r) {
        const ResultRow& row = SummaryRows[r - 1];
        g[r][0] = row.gridLabel;
        const bool freeboard = row.jsonKey && std::string_view(row.jsonKey) == "freeboard";
        for (int i = 1; i <= n; ++i) {
            const double v = row.value(prj, res, i);
            g[r][i] = FixedText(v, row.decimals);
            if (freeboard && v < 0) g[r][i] += NegativeFreeboardMark;
        }
    }
    g[rows - 1][0] = FlowTypeTitle;
    for (int i = 1; i <= n; ++i) g[rows - 1][i] = res.ResFlowDescription[i];
    if (res.Xing.Present) AppendCrossingRows(prj, res, g);
    return g;
}

GridTexts ProfileGridTexts(const Project& prj, const RunResults& res)
{
    const int n = Discharges(prj);
    const int stations = SharedStationCount(res);
    const int rows = std::max(22, stations + 2);
    GridTexts g(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(1 + 2 * n)));
    g[0][0] = "Q(cms)";
    g[1][0] = DistanceColumn().gridLabel;
    for (int j = 1; j <= stations; ++j) g[j + 1][0] = CellText(DistanceColumn(), res, 1, j);
    for (int i = 1; i <= n; ++i) {
        const int c = 2 * i - 1;
        g[0][c] = PlainNumberText(prj.Discharge[i]);
        g[1][c] = DepthColumn().gridLabel;
        g[1][c + 1] = VelocityColumn().gridLabel;
        const int m = std::min(stations, StoredStationCount(res, i));
        for (int j = 1; j <= m; ++j) {
            g[j + 1][c] = CellText(DepthColumn(), res, i, j);
            g[j + 1][c + 1] = CellText(VelocityColumn(), res, i, j);
        }
    }
    return g;
}

GridTexts CurvePointsGridTexts(const Project& prj, const PerformanceCurve& curve)
{
    const bool road = prj.Xing.RoadKind != 0;
    std::vector<const CrossingQuantity*> shown;
    for (const CrossingQuantity& q : CrossingQuantities())
        if (!q.RoadOnly || road) shown.push_back(&q);
    GridTexts g;
    g.emplace_back();
    for (const CrossingQuantity* q : shown) g.back().push_back(q->Caption);
    g.back().push_back(FlowTypeTitle);
    for (const CrossingPoint& p : curve.Point) {
        g.emplace_back();
        for (std::size_t k = 0; k < shown.size(); ++k)
            g.back().push_back(p.Ok || k == 0 ? FixedText(shown[k]->Value(p), shown[k]->Decimals) : std::string());
        g.back().push_back(p.Ok ? p.FlowDescription : "failed: " + p.Message);
    }
    return g;
}

}  // namespace pm
