#include "restab_cells.h"

#include <algorithm>

#include "numbers.h"
#include "plotscale.h"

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
std::string F3(double v) { return FixedText(v, 3); }
}  // namespace

GridTexts ResultsGridTexts(const Project& prj, const RunResults& res)
{
    const int n = Discharges(prj);
    GridTexts g(9, std::vector<std::string>(static_cast<std::size_t>(1 + n)));
    static const char* const titles[9] = {"Q (cms)",           "U/S Head El. (m)",     "TW Head El. (m)",
                                          "Freeboard (m)",     "Head Loss (m)",        "Vel. @ U/S End (m/s)",
                                          "Vel. @ D/S End (m/s)", "Normal Depth (m)", "Critical Depth (m)"};
    for (int r = 0; r < 9; ++r) g[r][0] = titles[r];
    for (int i = 1; i <= n; ++i) {
        g[0][i] = PlainNumberText(prj.Discharge[i]);
        g[1][i] = F3(res.ResHeadwaterElev[i]);
        g[2][i] = F3(prj.TailwaterElev[i]);
        g[3][i] = F3(res.ResFreeboard[i]);
        g[4][i] = F3(res.ResHeadLoss[i]);
        g[5][i] = F3(res.ResStationVelocity(i, InletStation(res, i)));
        g[6][i] = F3(res.ResStationVelocity(i, 1));
        g[7][i] = F3(res.ResNormalDepth[i]);
        g[8][i] = F3(res.ResCriticalDepth[i]);
    }
    return g;
}

GridTexts ProfileGridTexts(const Project& prj, const RunResults& res)
{
    const int n = Discharges(prj);
    const int stations = SharedStationCount(res);
    const int rows = std::max(22, stations + 2);
    GridTexts g(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(1 + 2 * n)));
    g[0][0] = "Q(cms)";
    g[1][0] = "X(m)";
    for (int j = 1; j <= stations; ++j) g[j + 1][0] = PlainNumberText(res.StationX[j]);
    for (int i = 1; i <= n; ++i) {
        const int c = 2 * i - 1;
        g[0][c] = PlainNumberText(prj.Discharge[i]);
        g[1][c] = "Y(m)";
        g[1][c + 1] = "V(m/s)";
        const int m = std::min(stations, StoredStationCount(res, i));
        for (int j = 1; j <= m; ++j) {
            g[j + 1][c] = F3(res.ResStationDepth(i, j));
            g[j + 1][c + 1] = F3(res.ResStationVelocity(i, j));
        }
    }
    return g;
}

}  // namespace pm
