#include "profile_drawing.h"

#include <algorithm>
#include <cmath>

#include "numbers.h"
#include "pageheader.h"
#include "result_rows.h"

namespace pm {

namespace {

QString Fixed(double v, int decimals) { return QtText(FixedText(v, decimals)); }

bool ValidDischarge(const Project& prj, int i)
{
    return i >= 1 && i <= std::min(prj.DischargeCount, MaxDischarges);
}

constexpr int LegendLeft = 820;
constexpr int LegendWidth = 165;

bool HasRoad(const Project& prj, const RunResults& res) { return res.Xing.Present && prj.Xing.RoadKind != 0; }

// Distance between the legend's entries: 22 units, or the height of its text and a little.
double LegendPitch(const Surface& s) { return std::max(22.0, std::ceil(s.TextHeight(QStringLiteral("Hg")) + 2)); }

int LegendHeight(const Surface& s, const Project& prj, const RunResults& res)
{
    return static_cast<int>(12 + LegendPitch(s) * (HasRoad(prj, res) ? 6 : 5));
}

// Legend corner: in the right margin, at the opposite height from the tailwater.
int LegendTop(const ProfileAxes& a, double tw, int height)
{
    if (tw / a.Metres > a.ProfZBot + (a.ProfZTop - a.ProfZBot) / 2) return a.AxisY(a.ProfZBot) - height;
    return a.AxisY(a.ProfZTop);
}

// "Q = 1.6 m3/s": the discharge as entered in the plain decimal form, with a 0 before the point.
QString DischargeCaption(double q, const UnitSystem& u)
{
    return QStringLiteral("Q = ") + QtText(EchoText(q, Dim::Discharge, u)) + QStringLiteral(" ") +
           QtText(std::string(u[Dim::Discharge].Symbol));
}

// An elevation (m) as the plot's marks write it, in the units of its axes.
QString Elevation(const ProfileAxes& a, double z)
{
    const ResultUnits u(UnitsOf(a.Units));
    return QtText(u.Fixed(u.Shown(z, Dim::Elevation), Dim::Elevation));
}

}  // namespace

QString ProfileTitle(const Project& prj, const RunResults& res, int i)
{
    if (!ValidDischarge(prj, i)) return {};
    return DischargeCaption(prj.Discharge[i], UnitsOf(prj.DisplayUnits)) + QStringLiteral("    ") + QLatin1String(FlowTypeTitle) +
           QStringLiteral(" : ") + QtText(res.ResFlowDescription[i]);
}

namespace {

struct Section {
    int X0, XL;
    double Ds, Us, D, HW, TW, yn, yc;
};

Section SectionOf(const Project& prj, const RunResults& res, const ProfileAxes& a, int i)
{
    return {a.ProfileX(0),
            a.ProfileX(prj.CulvertLength),
            prj.DsInvertElev,
            prj.UsInvertElev,
            prj.CulvertRise,
            res.ResHeadwaterElev[i],
            prj.TailwaterElev[i],
            res.ResNormalDepth[i],
            res.ResCriticalDepth[i]};
}

// What differs between the plot of the window and the printed one.
struct Look {
    bool printed = false;
    int yoff = 0;            // 0, or 1000 for the bottom half of a printed page
    QColor water = DarkBlue;  // water surface and the headwater and tailwater markers
    double room = 1000;      // height of the plot's page below yoff
};

// Grid lines and their labels; the labels' boxes are kept.
void Grid(Surface& s, const ProfileAxes& a, const Look& look, TextPlaces* places)
{
    s.SetDrawWidth(1);
    s.SetDrawStyle(DashStyle::Solid);
    auto text = [&](double x, double y, const QString& t) {
        if (places) places->Text(s, x, y, t);
        else s.TextAt(x, y, t);
    };
    for (int k = 0; k <= 6; ++k) {
        const double z = a.ProfZBot + k * a.ProfZTick;
        const int y = a.AxisY(z) + look.yoff;
        s.Line(a.AxisX(a.ProfXMax), y, a.AxisX(0), y);
        text(look.printed ? 50 : (k == 0 ? 50 : 30), y - 10, Fixed(z, 2));
    }
    for (int k = 0; k <= a.ProfXIntervals; ++k) {
        const double x = k * a.ProfXTick;
        const int px = a.AxisX(x);
        s.Line(px, a.AxisY(a.ProfZBot) + look.yoff, px, a.AxisY(a.ProfZTop) + look.yoff);
        text(px - 10, (look.printed ? 860 : 900) + look.yoff, Fixed(x, 2));
    }
}

// Titles of the axes: the elevation above its labels, the distance under its labels.
void AxisTitles(Surface& s, const ProfileAxes& a, const Look& look, TextPlaces& places)
{
    const UnitSystem& u = UnitsOf(a.Units);
    const QString z = QtText(WithUnit("Elevation", Dim::Elevation, u));
    places.Text(s, 30, a.AxisY(a.ProfZTop) + look.yoff - 14 - s.TextHeight(z), z);
    const QString x = QtText(WithUnit("Distance upstream of the outlet", Dim::Length, u));
    places.Text(s, 500 - s.TextWidth(x) / 2, (look.printed ? 900 : 940) + look.yoff, x);
}

// The legend in the right margin, at the opposite height from the tailwater: a sample and a
// caption for every line and mark of the plot.
void Legend(Surface& s, const Project& prj, const RunResults& res, const ProfileAxes& a, const Section& c,
            const Look& look, TextPlaces& places)
{
    const int height = LegendHeight(s, prj, res);
    const double pitch = LegendPitch(s);
    const int left = LegendLeft, top = LegendTop(a, c.TW, height) + look.yoff;
    s.SetDrawWidth(look.printed ? 2 : 1);
    s.SetDrawStyle(DashStyle::Solid);
    s.Rect(left, top, left + LegendWidth, top + height, Black);
    places.Keep(QRectF(left, top, LegendWidth, height));

    struct Entry {
        const char* caption;
        const char* mark;  // a text in place of a line sample
        int width;
        DashStyle dash;
        QColor colour;
    };
    QVector<Entry> entries{{"Water Surface", nullptr, 3, DashStyle::Solid, look.water},
                           {"Normal Depth", nullptr, 1, DashStyle::Dash, DarkGreen},
                           {"Critical Depth", nullptr, 1, DashStyle::Dot, DarkRed}};
    if (HasRoad(prj, res)) entries.push_back({"Road Crest", nullptr, 2, DashStyle::Dash, Black});
    entries.push_back({"Headwater", "HW", 0, DashStyle::Solid, Black});
    entries.push_back({"Tailwater", "TW", 0, DashStyle::Solid, Black});
    for (int k = 0; k < entries.size(); ++k) {
        const Entry& e = entries[k];
        const double mid = top + 6 + pitch * k + pitch / 2;
        if (e.mark) {
            const QString mark = QLatin1String(e.mark);
            s.TextAt(left + 5, mid - s.TextHeight(mark) / 2, mark);
        } else {
            s.SetDrawWidth(e.width);
            s.SetDrawStyle(e.dash);
            s.Line(left + 5, mid, left + 35, mid, e.colour);
            s.SetDrawStyle(DashStyle::Solid);
        }
        const QString caption = QLatin1String(e.caption);
        s.TextAt(left + 45, mid - s.TextHeight(caption) / 2, caption);
    }
}

// Left edge of the headwater value of width w wanted at x: moved left, into the margin,
// where it would reach the frame, so that no frame or grid line strikes it.
double HeadwaterTextLeft(const ProfileAxes& a, double x, double w)
{
    const double frameLeft = a.AxisX(a.ProfXMax);
    constexpr double Gap = 4;
    return x + w > frameLeft - Gap ? frameLeft - Gap - w : x;
}

// Water surface through the stored stations, outlet first.
void WaterSurface(Surface& s, const RunResults& res, const ProfileAxes& a, const Section& c, int i, const Look& look)
{
    const int n = std::min(SharedStationCount(res), StoredStationCount(res, i));
    auto point = [&](int j) {
        const double x = res.StationX[j];
        return QPointF(a.ProfileX(x), a.ProfileY(c.Ds + x * res.CulvertSlope + res.ResStationDepth(i, j)) + look.yoff);
    };
    for (int j = 2; j <= n; ++j) {
        const QPointF p = point(j - 1), q = point(j);
        s.Line(p.x(), p.y(), q.x(), q.y(), look.water);
    }
}

// The longitudinal section of discharge i, on the window or on paper.
void DrawProfile(Surface& s, const Project& prj, const RunResults& res, int i, const Look& look)
{
    const ProfileAxes a = ScaleProfileAxes(prj, res, i);
    const Section c = SectionOf(prj, res, a, i);
    auto Y = [&](double z) { return a.ProfileY(z) + look.yoff; };
    const QRectF page(0, look.yoff, 1000, look.room);
    TextPlaces places;

    s.SetForeColor(Black);
    if (look.printed) {
        s.SetFontName(QStringLiteral("Arial"));
        s.SetFontSize(8);
        s.SetFontBold(false);
    }
    Grid(s, a, look, &places);
    if (look.printed) s.SetFontBold(true);
    AxisTitles(s, a, look, places);
    places.Text(s, look.printed ? 100 : 50, (look.printed ? 125 : 30) + look.yoff, ProfileTitle(prj, res, i));

    s.SetDrawWidth(4);
    s.Line(c.X0, Y(c.Ds), c.XL, Y(c.Us));
    s.Line(c.XL, Y(c.Us), c.XL, Y(c.Us + c.D));
    s.Line(c.XL, Y(c.Us + c.D), c.X0, Y(c.Ds + c.D));
    s.Line(c.X0, Y(c.Ds + c.D), c.X0, Y(c.Ds));
    s.SetDrawWidth(1);
    s.SetDrawStyle(DashStyle::Dash);
    s.Line(c.X0, Y(c.Ds + c.yn), c.XL, Y(c.Us + c.yn), DarkGreen);
    s.SetDrawStyle(DashStyle::Dot);
    s.Line(c.X0, Y(c.Ds + c.yc), c.XL, Y(c.Us + c.yc), DarkRed);
    s.SetDrawStyle(DashStyle::Solid);

    Legend(s, prj, res, a, c, look, places);

    // the headwater and tailwater marks: a short thick rule and the value above it, or below
    // it, or for the headwater inside the frame, where the text there is in the way
    s.SetDrawWidth(3);
    s.SetDrawStyle(DashStyle::Solid);
    const QString hw = QStringLiteral("HW ") + Elevation(a, c.HW);
    const double hwW = s.TextWidth(hw), hwH = s.TextHeight(hw);
    const double hwLeft = HeadwaterTextLeft(a, look.printed ? c.XL - 10 - hwW : c.XL - 90, hwW);
    if (look.printed) s.Line(c.XL - 10 - hwW, Y(c.HW), c.XL - 10, Y(c.HW), look.water);
    else s.Line(c.XL - 70, Y(c.HW), c.XL - 10, Y(c.HW), look.water);
    places.Place(s, hw,
                 {QPointF(hwLeft, Y(c.HW) - (look.printed ? 10 + hwH : 45)), QPointF(hwLeft, Y(c.HW) + 10),
                  QPointF(c.XL + 10, Y(c.HW) - 10 - hwH), QPointF(c.XL + 10, Y(c.HW) + 10)},
                 page);
    const QString tw = QStringLiteral("TW ") + Elevation(a, c.TW);
    const double twW = s.TextWidth(tw), twH = s.TextHeight(tw);
    s.Line(810, Y(c.TW), look.printed ? 810 + twW : 870, Y(c.TW), look.water);
    places.Place(s, tw, {QPointF(810, Y(c.TW) - (look.printed ? 10 + twH : 45)), QPointF(810, Y(c.TW) + 10)}, page);

    WaterSurface(s, res, a, c, i, look);

    // a crossing's road: its lowest crest over the barrel, dashed, with its elevation
    if (HasRoad(prj, res)) {
        const double crest = LowestCrest(prj.Xing);
        const int y = Y(crest);
        s.SetDrawWidth(2);
        s.SetDrawStyle(DashStyle::Dash);
        s.Line(c.X0, y, c.XL, y, Black);
        s.SetDrawStyle(DashStyle::Solid);
        const QString text = QStringLiteral("Road Crest ") + Elevation(a, crest);
        const double w = s.TextWidth(text), h = s.TextHeight(text), mid = (c.X0 + c.XL) / 2.0 - w / 2;
        places.Place(s, text, {QPointF(mid, y - 10 - h), QPointF(mid, y + 10), QPointF(mid - w, y - 10 - h)}, page);
    }
}

}  // namespace

void DrawProfileGrid(Surface& s, const ProfileAxes& a) { Grid(s, a, Look{}, nullptr); }

void PrintProfileGrid(Surface& s, const ProfileAxes& a, int yoff)
{
    s.SetFontName(QStringLiteral("Arial"));
    s.SetFontSize(8);
    s.SetFontBold(false);
    Look look;
    look.printed = true;
    look.yoff = yoff;
    Grid(s, a, look, nullptr);
}

void PlotProfile(Surface& s, const Project& prj, const RunResults& res, int i)
{
    if (!ValidDischarge(prj, i)) return;
    DrawProfile(s, prj, res, i, Look{});
}

void PrintProfile(Surface& s, const Project& prj, const RunResults& res, int i, int yoff, const QDate& today)
{
    if (!ValidDischarge(prj, i)) return;
    Look look;
    look.printed = true;
    look.yoff = yoff;
    look.water = Black;
    if (yoff == 0) {
        // the plot moves down by the lines a long description takes in the header
        const double dy = PrintPageHeader(s, prj, 75, today, 3);
        ShiftedSurface shifted(s, dy);
        look.room = 1000 - dy;
        DrawProfile(shifted, prj, res, i, look);
        return;
    }
    DrawProfile(s, prj, res, i, look);
    if (yoff == 1000) {
        s.SetDrawWidth(4);
        s.Line(50, 1000, 950, 1000, Black);
    }
}

}  // namespace pm
