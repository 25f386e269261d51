#include "plotscale.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "numbers.h"

namespace pm {

double NiceTick(double raw, TickVariant variant)
{
    if (!(raw > 0) || !std::isfinite(raw)) return 1;  // callers pass a positive spacing
    int e = static_cast<int>(std::floor(Log10(raw)));
    double unit = std::pow(10.0, e - 1);
    double M = std::floor(raw / unit);
    // A logarithm rounded up onto a whole number (raw just below a power of ten)
    // would give a mantissa below 10; step one decade down instead.
    if (M < 10) {
        --e;
        unit = std::pow(10.0, e - 1);
        M = std::floor(raw / unit);
    }
    double s = 100;
    if (variant == TickVariant::Elevation) {
        if (M < 20) s = 20;
        else if (M <= 25) s = 25;
        else if (M <= 30) s = 30;
        else if (M <= 40) s = 40;
        else if (M <= 50) s = 50;
        else if (M <= 60) s = 60;
        else if (M <= 75) s = 75;
    } else {
        if (M <= 10) s = 10;
        else if (M <= 20) s = 20;
        else if (M <= 25) s = 25;
        else if (M <= 30) s = 30;
        else if (M <= 40) s = 40;
        else if (M <= 50) s = 50;
        else if (M <= 60) s = 60;
        else if (M <= 75) s = 75;
    }
    return s * unit;
}

int ProfileAxes::AxisX(double x) const
{
    return static_cast<int>(std::floor(200 + ((ProfXMax - x) / ProfXMax) * 600));
}

int ProfileAxes::AxisY(double z) const
{
    return static_cast<int>(std::floor(200 + ((ProfZTop - z) / (ProfZTop - ProfZBot)) * 600));
}

ProfileAxes ScaleProfileAxes(const Project& prj, const RunResults& res, int i)
{
    ProfileAxes a;
    a.Units = prj.DisplayUnits;
    a.Metres = UnitsOf(a.Units)[Dim::Length].Factor;
    double zmax = prj.UsInvertElev + prj.CulvertRise;
    if (res.ResHeadwaterElev[i] > zmax) zmax = res.ResHeadwaterElev[i];
    // a crossing's road crest stays on the plot
    if (res.Xing.Present && prj.Xing.RoadKind != 0 && LowestCrest(prj.Xing) > zmax) zmax = LowestCrest(prj.Xing);
    double zmin = prj.DsInvertElev;
    if (prj.TailwaterElev[i] < prj.DsInvertElev) zmin = prj.TailwaterElev[i];
    zmax /= a.Metres;
    zmin /= a.Metres;
    const double length = prj.CulvertLength / a.Metres;
    a.ProfZTick = NiceTick((zmax - zmin) / 5, TickVariant::Elevation);
    a.ProfZBot = std::floor(zmin / a.ProfZTick) * a.ProfZTick;
    a.ProfZTop = a.ProfZBot + 6 * a.ProfZTick;
    a.ProfXTick = NiceTick(length / 5, TickVariant::Distance);
    // the axis ends at the inlet or the next tick, not a tick or more beyond it; a length
    // on a tick (to rounding) ends there
    const double ticks = std::ceil(length / a.ProfXTick * (1 - 1e-9));
    a.ProfXIntervals = std::isfinite(ticks) ? static_cast<int>(std::clamp(ticks, 1.0, 6.0)) : 5;
    a.ProfXMax = a.ProfXIntervals * a.ProfXTick;
    return a;
}

double RatingValue(const Project& prj, const RunResults& res, int q, int i)
{
    const auto rows = StandardResults().Summary;
    if (q < 1 || q > static_cast<int>(rows.size())) return 0;
    return rows[static_cast<std::size_t>(q - 1)].value(prj, res, i);
}

void SortPairs(int n, Array1<double, MaxDischarges>& Qs, Array1<double, MaxDischarges>& Y)
{
    for (int i = 1; i <= n - 1; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (Qs[j] < Qs[i]) {
                std::swap(Qs[i], Qs[j]);
                std::swap(Y[i], Y[j]);
            }
}

double ArrayMax(int n, const Array1<double, MaxDischarges>& A)
{
    double m = A[1];
    for (int k = 2; k <= n; ++k)
        if (A[k] > m) m = A[k];
    return m;
}

double ArrayMin(int n, const Array1<double, MaxDischarges>& A)
{
    double m = A[1];
    for (int k = 2; k <= n; ++k)
        if (A[k] < m) m = A[k];
    return m;
}

int RatingData::RatingX(double q) const
{
    return static_cast<int>(std::floor(900 - ((RatQMax - q) / RatQMax) * 700));
}

int RatingData::RatingY(double v) const
{
    return static_cast<int>(std::floor(100 + ((RatYTop - v) / (RatYTop - RatYBot)) * 700));
}

double ScaleRatingY(RatingData& d)
{
    double raw = (6.0 / 25.0) * (d.RatYTop - d.RatYBot);
    if (raw == 0) raw = (6.0 / 25.0) * d.RatYTop;
    double tick;
    if (raw > 0) tick = NiceTick(raw, TickVariant::Elevation);
    // Equal values of 0 or below: a tick from the size of the value, 1 for a value of 0.
    else if (d.RatYTop != 0) tick = NiceTick((6.0 / 25.0) * std::abs(d.RatYTop), TickVariant::Elevation);
    else tick = 1;
    if (d.RatYBot == d.RatYTop) d.RatYBot = d.RatYTop > 0 ? 0 : -5 * tick;
    else d.RatYBot = std::floor(d.RatYBot / tick) * tick;
    d.RatYTop = d.RatYBot + 5 * tick;
    d.yTick = tick;
    return tick;
}

double ScaleRatingQ(RatingData& d)
{
    // Validated discharges are positive; an empty run still gets a usable axis.
    const double tick = d.RatQMax > 0 ? NiceTick(d.RatQMax / 5, TickVariant::Elevation) : 1;
    d.RatQMax = 5 * tick;
    d.qTick = tick;
    return tick;
}

RatingData PrepareRatingData(const Project& prj, const RunResults& res, int q)
{
    RatingData d;
    d.n = std::clamp(prj.DischargeCount, 0, MaxDischarges);
    // in the project's display units
    const ResultTable t = DisplayTable(prj, res);
    const bool known = q >= 1 && q <= static_cast<int>(t.Summary().size());
    for (int i = 1; i <= d.n; ++i) {
        // Each point is the value as the tables show it, read back as a number.
        d.Y[i] = known ? ConvertNumber(t.Text(t.Summary()[static_cast<std::size_t>(q - 1)], i)).value_or(0) : 0;
        d.Qs[i] = t.Discharge(i);
    }
    if (d.n >= 1) {
        SortPairs(d.n, d.Qs, d.Y);
        d.RatQMax = d.Qs[d.n];
        d.RatYTop = ArrayMax(d.n, d.Y);
        d.RatYBot = ArrayMin(d.n, d.Y);
    } else {
        d.RatQMax = 0;
        d.RatYTop = d.RatYBot = 0;
    }
    ScaleRatingY(d);
    ScaleRatingQ(d);
    return d;
}

}  // namespace pm
