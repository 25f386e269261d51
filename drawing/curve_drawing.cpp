#include "curve_drawing.h"

#include <algorithm>

#include "calc_choice.h"
#include "calculation.h"
#include "numbers.h"
#include "pageheader.h"

namespace pm {

namespace {

constexpr int DefaultCurvePoints = 50;

QString Fixed(double v, int decimals) { return QtText(FixedText(v, decimals)); }

// A dashed level line across the frame with its caption and elevation above its right end.
void LevelLine(Surface& s, const RatingData& a, double z, const QString& caption, const QColor& c)
{
    const int y = a.RatingY(z);
    s.SetDrawWidth(2);
    s.SetDrawStyle(DashStyle::Dash);
    s.Line(a.RatingX(0), y, a.RatingX(a.RatQMax), y, c);
    s.SetDrawStyle(DashStyle::Solid);
    const QString text = caption + QStringLiteral(" ") + Fixed(z, 3);
    s.SetForeColor(c);
    s.TextAt(a.RatingX(a.RatQMax) - s.TextWidth(text), y - s.TextHeight(text), text);
    s.SetForeColor(Black);
}

void DrawFrame(Surface& s, const RatingData& a, bool grid)
{
    if (grid) {
        s.SetDrawWidth(1);
        for (int k = 2; k <= 6; ++k) {
            const int y = a.RatingY(a.RatYBot + (k - 1) * a.yTick);
            s.Line(a.RatingX(0), y, a.RatingX(a.RatQMax), y, GridGrey);
            const int x = a.RatingX((k - 1) * a.qTick);
            s.Line(x, a.RatingY(a.RatYBot), x, a.RatingY(a.RatYTop), GridGrey);
        }
    }
    s.SetDrawWidth(4);
    s.SetDrawStyle(DashStyle::Solid);
    s.Line(a.RatingX(0), a.RatingY(a.RatYBot), a.RatingX(a.RatQMax), a.RatingY(a.RatYBot));
    s.Line(a.RatingX(0), a.RatingY(a.RatYBot), a.RatingX(0), a.RatingY(a.RatYTop));
    for (int k = 1; k <= 6; ++k) {
        const double v = a.RatYBot + (k - 1) * a.yTick;
        const QString t = Fixed(v, 3);
        s.TextAt(190 - s.TextWidth(t), a.RatingY(v) - s.TextHeight(t) / 2, t);
        const double q = (k - 1) * a.qTick;
        const QString u = Fixed(q, 2);
        s.TextAt(a.RatingX(q) - s.TextWidth(u) / 2, 810 + s.TextHeight(u) / 2, u);
    }
    const QString name = QStringLiteral("HW Elev");
    s.TextAt(100 - s.TextWidth(name) / 2, 450 - s.TextHeight(name) / 2, name);
    const QString unit = QStringLiteral("(m)");
    s.TextAt(100 - s.TextWidth(unit) / 2, 450 + s.TextHeight(unit), unit);
    const QString axis = QStringLiteral("Total Discharge (cms)");
    s.TextAt(500 - s.TextWidth(axis) / 2, 900 - s.TextHeight(axis) / 2, axis);
}

void DrawContent(Surface& s, const CurvePlotData& d, bool grid)
{
    const RatingData& a = d.Axes;
    s.SetForeColor(Black);
    if (!d.Ok) {
        const QString t = QString::fromStdString(d.Message);
        s.TextAt(500 - s.TextWidth(t) / 2, 450, t);
        return;
    }
    DrawFrame(s, a, grid);
    if (d.HasCrest) LevelLine(s, a, d.Crest, QStringLiteral("Road Crest"), DarkRed);
    if (d.HasAllowable) LevelLine(s, a, d.Allowable, QStringLiteral("Allowable HW"), DarkBlue);

    // the curve joins the computed points in discharge order, over any failed one
    s.SetForeColor(DarkGreen);
    s.SetDrawWidth(2);
    const CrossingPoint* last = nullptr;
    QStringList failed;
    for (const CrossingPoint& p : d.Curve.Point) {
        if (!p.Ok) {
            failed << Fixed(p.Discharge, 2);
            const int x = a.RatingX(p.Discharge), y = a.RatingY(a.RatYBot);
            s.Line(x - 10, y - 10, x + 10, y + 10, DarkRed);
            s.Line(x - 10, y + 10, x + 10, y - 10, DarkRed);
            continue;
        }
        if (last)
            s.Line(a.RatingX(last->Discharge), a.RatingY(last->HeadwaterElev), a.RatingX(p.Discharge),
                   a.RatingY(p.HeadwaterElev));
        last = &p;
    }
    s.SetForeColor(Black);

    // design discharges: a tick on the discharge axis and a disc at their headwater
    for (const CurveMark& m : d.Design) {
        const int x = a.RatingX(m.Discharge), y = a.RatingY(m.Headwater);
        s.SetDrawWidth(2);
        s.Line(x, a.RatingY(a.RatYBot) - 15, x, a.RatingY(a.RatYBot), LabelBlue);
        s.FilledEllipse(x - 8, y - 8, x + 8, y + 8, LabelBlue);
    }

    if (d.HasOvertopping) {
        const int x = a.RatingX(d.Overtopping), y = a.RatingY(d.Crest);
        s.FilledEllipse(x - 10, y - 10, x + 10, y + 10, DarkRed);
        const QString t = QStringLiteral("Overtopping ") + Fixed(d.Overtopping, 3) + QStringLiteral(" cms");
        s.SetForeColor(DarkRed);
        // up and left of the point, clear of the curve that rises to its right
        s.TextAt(x - 15 - s.TextWidth(t), y - 5 - s.TextHeight(t), t);
        s.SetForeColor(Black);
    }
    if (!failed.isEmpty()) {
        const QString t = QStringLiteral("Not computed at Q = ") + failed.join(QStringLiteral(", ")) + QStringLiteral(" cms");
        s.SetForeColor(DarkRed);
        s.TextAt(500 - s.TextWidth(t) / 2, 950 - s.TextHeight(t) / 2, t);
        s.SetForeColor(Black);
    }
    if (!d.Choice.empty()) {
        const QString t = QtText(d.Choice);
        s.TextAt(500 - s.TextWidth(t) / 2, 980 - s.TextHeight(t) / 2, t);
    }
}

}  // namespace

CurveRange DefaultCurveRange(const Project& prj, const RunResults& res)
{
    double top = CurveReachOfDesign * LargestDesignDischarge(prj);
    const CapacityAnswer& over = res.Xing.Capacity.Overtopping;
    if (res.Xing.Present && over.Status == 1) top = std::max(top, CurveReachOfOvertopping * over.Discharge);
    if (!(top > 0)) top = 1;
    return {top / DefaultCurvePoints, top, DefaultCurvePoints};
}

CurvePlotData PrepareCurvePlot(const Project& prj, const RunResults& res, const CurveRange& range)
{
    CurvePlotData d;
    Project copy = prj;
    const CalcStatus st = CalculateCurve(copy, range.From, range.To, range.Points, d.Curve);
    d.Ok = st.ok;
    d.Message = st.message;
    d.Choice = CalcChoiceText(prj);

    double zMin = 0, zMax = 0;
    bool any = false;
    auto take = [&](double z) {
        zMin = any ? std::min(zMin, z) : z;
        zMax = any ? std::max(zMax, z) : z;
        any = true;
    };
    double qMax = range.To;
    for (const CrossingPoint& p : d.Curve.Point)
        if (p.Ok) take(p.HeadwaterElev);

    if (res.Xing.Present) {
        for (int i = 1; i <= std::clamp(prj.DischargeCount, 0, MaxDischarges); ++i)
            if (res.Xing.Point[i].Ok)
                d.Design.push_back({res.Xing.Point[i].Discharge, res.Xing.Point[i].HeadwaterElev,
                                    QStringLiteral("Q%1").arg(i)});
        for (int k = 1; k <= std::clamp(prj.Xing.FloodCount, 0, MaxDesignFloods); ++k)
            if (res.Xing.Flood[k].Ok)
                d.Design.push_back({res.Xing.Flood[k].Discharge, res.Xing.Flood[k].HeadwaterElev,
                                    QString::fromStdString(prj.Xing.FloodName[k])});
        const CapacityAnswer& over = res.Xing.Capacity.Overtopping;
        if (prj.Xing.RoadKind != 0 && over.Status == 1) {
            d.HasOvertopping = true;
            d.Overtopping = over.Discharge;
        }
    }
    for (const CurveMark& m : d.Design) {
        take(m.Headwater);
        qMax = std::max(qMax, m.Discharge);
    }
    if (prj.Xing.RoadKind != 0) {
        d.HasCrest = true;
        d.Crest = LowestCrest(prj.Xing);
        take(d.Crest);
    }
    if (prj.Xing.CriterionGiven[CriterionHeadwater] != 0) {
        d.HasAllowable = true;
        d.Allowable = prj.Xing.CriterionValue[CriterionHeadwater];
        take(d.Allowable);
    }
    if (d.HasOvertopping) qMax = std::max(qMax, d.Overtopping);

    d.Axes.n = 0;
    d.Axes.RatQMax = qMax;
    d.Axes.RatYBot = zMin;
    d.Axes.RatYTop = zMax;
    ScaleRatingY(d.Axes);
    ScaleRatingQ(d.Axes);
    return d;
}

void PlotPerformanceCurve(Surface& s, const CurvePlotData& d)
{
    s.Clear();
    DrawContent(s, d, true);
}

void PrintPerformanceCurve(Surface& s, const Project& prj, const CurvePlotData& d, const QDate& today)
{
    s.SetFontName(QStringLiteral("Arial"));
    s.SetFontSize(8);
    s.SetFontBold(true);
    DrawContent(s, d, false);
    PrintPageHeader(s, prj, 50, today);
}

}  // namespace pm
