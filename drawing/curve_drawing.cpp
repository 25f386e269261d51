#include "curve_drawing.h"

#include <algorithm>

#include "calc_choice.h"
#include "numbers.h"
#include "pageheader.h"
#include "result_table.h"
#include "variants.h"

namespace pm {

namespace {

// A printed plot page: the page header, then the plot below it in 8 pt bold Arial.
template <class Draw>
void OnPrintedPlotPage(Surface& s, const Project& prj, const QDate& today, Draw draw)
{
    const double dy = PrintPageHeader(s, prj, 50, today, 3);
    ShiftedSurface page(s, dy);
    page.SetFontName(QStringLiteral("Arial"));
    page.SetFontSize(8);
    page.SetFontBold(true);
    draw(page);
}

QString Fixed(double v, int decimals) { return QtText(FixedText(v, decimals)); }

// The plot's values in the units it shows: discharges and elevations.
struct Shown {
    ResultUnits u;
    explicit Shown(const CurvePlotData& d) : u(UnitsOf(d.Units)) {}
    explicit Shown(UnitSystemId units) : u(UnitsOf(units)) {}
    double Q(double si) const { return u.Shown(si, Dim::Discharge); }
    double Z(double si) const { return u.Shown(si, Dim::Elevation); }
};

// A dashed level line across the frame with its caption and elevation (shown) above its right end.
void LevelLine(Surface& s, const Shown& v, const RatingData& a, double z, const QString& caption, const QColor& c,
               TextPlaces& places)
{
    const int y = a.RatingY(z);
    s.SetDrawWidth(2);
    s.SetDrawStyle(DashStyle::Dash);
    s.Line(a.RatingX(0), y, a.RatingX(a.RatQMax), y, c);
    s.SetDrawStyle(DashStyle::Solid);
    const QString text = caption + QStringLiteral(" ") + QtText(v.u.Fixed(z, Dim::Elevation));
    s.SetForeColor(c);
    const double w = s.TextWidth(text), h = s.TextHeight(text), right = a.RatingX(a.RatQMax) - w;
    // above its right end, else below it, else further left
    places.Place(s, text, {QPointF(right, y - h), QPointF(right, y + 2), QPointF(right - w - 20, y - h)},
                 QRectF(0, 0, 1000, 1000));
    s.SetForeColor(Black);
}

void DrawFrame(Surface& s, const Shown& v, const RatingData& a, bool grid, TextPlaces& places)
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
        const double z = a.RatYBot + (k - 1) * a.yTick;
        const QString t = QtText(v.u.Fixed(z, Dim::Elevation));
        places.Text(s, 190 - s.TextWidth(t), a.RatingY(z) - s.TextHeight(t) / 2, t);
        const double q = (k - 1) * a.qTick;
        const QString u = Fixed(q, 2);
        places.Text(s, a.RatingX(q) - s.TextWidth(u) / 2, 810 + s.TextHeight(u) / 2, u);
    }
    const QString name = QStringLiteral("HW Elev");
    places.Text(s, 100 - s.TextWidth(name) / 2, 450 - s.TextHeight(name) / 2, name);
    const QString unit = QStringLiteral("(") + QtText(std::string(v.u.Unit(Dim::Elevation))) + QStringLiteral(")");
    places.Text(s, 100 - s.TextWidth(unit) / 2, 450 + s.TextHeight(unit), unit);
    const QString axis = QtText(v.u.Caption("Total Discharge", Dim::Discharge));
    places.Text(s, 500 - s.TextWidth(axis) / 2, 900 - s.TextHeight(axis) / 2, axis);
}

// The marks explained, in a row centred on `mid` under the axis title: the run's discharges,
// the design floods and the overtopping point, those the plot has. Returns the y below it.
double MarkLegend(Surface& s, const CurvePlotData& d, TextPlaces& places, double mid)
{
    struct Entry {
        QString caption;
        QColor colour;
    };
    QVector<Entry> entries;
    const bool runs = std::any_of(d.Design.begin(), d.Design.end(), [](const CurveMark& m) { return !m.Flood; });
    const bool floods = std::any_of(d.Design.begin(), d.Design.end(), [](const CurveMark& m) { return m.Flood; });
    if (runs) entries.push_back({QStringLiteral("Discharges of the run"), LabelBlue});
    if (floods) entries.push_back({QStringLiteral("Design floods"), Black});
    if (d.HasOvertopping) entries.push_back({QStringLiteral("Road overtops"), DarkRed});
    const double h = s.TextHeight(QStringLiteral("Hg"));
    if (entries.isEmpty()) return mid - h / 2;
    constexpr double Disc = 16, Space = 8, Between = 30;
    double width = 0;
    for (const Entry& e : entries) width += Disc + Space + s.TextWidth(e.caption);
    width += Between * (entries.size() - 1);
    double x = 500 - width / 2;
    for (const Entry& e : entries) {
        s.FilledEllipse(x, mid - Disc / 2, x + Disc, mid + Disc / 2, e.colour);
        x += Disc + Space;
        places.Text(s, x, mid - h / 2, e.caption);
        x += s.TextWidth(e.caption) + Between;
    }
    return mid + h / 2 + 2;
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
    const Shown v(d);
    TextPlaces places;
    DrawFrame(s, v, a, grid, places);
    // under the axis title, one below the other: the legend, the method and inlet type when
    // they are not the defaults, the discharges that could not be computed
    const double line = s.TextHeight(QStringLiteral("Hg"));
    double y = MarkLegend(s, d, places, 932);
    if (!d.Choice.empty()) {
        const QString t = QtText(d.Choice);
        places.Text(s, 500 - s.TextWidth(t) / 2, y, t);
        y += line;
    }
    if (std::any_of(d.Curve.Point.begin(), d.Curve.Point.end(), [](const CrossingPoint& p) { return !p.Ok; })) {
        QStringList failed;
        for (const CrossingPoint& p : d.Curve.Point)
            if (!p.Ok) failed << Fixed(v.Q(p.Discharge), 2);
        const QString t = QStringLiteral("Not computed at Q = ") + failed.join(QStringLiteral(", ")) + QStringLiteral(" ") +
                          QtText(std::string(v.u.Unit(Dim::Discharge)));
        s.SetForeColor(DarkRed);
        places.Text(s, 500 - s.TextWidth(t) / 2, y, t);
        s.SetForeColor(Black);
    }
    if (d.HasCrest) LevelLine(s, v, a, v.Z(d.Crest), QStringLiteral("Road Crest"), DarkRed, places);
    if (d.HasAllowable) LevelLine(s, v, a, v.Z(d.Allowable), QStringLiteral("Allowable HW"), DarkBlue, places);

    // the curve joins the computed points in discharge order, over any failed one
    s.SetForeColor(DarkGreen);
    s.SetDrawWidth(2);
    const CrossingPoint* last = nullptr;
    for (const CrossingPoint& p : d.Curve.Point) {
        if (!p.Ok) {
            const int x = a.RatingX(v.Q(p.Discharge)), y = a.RatingY(a.RatYBot);
            s.Line(x - 10, y - 10, x + 10, y + 10, DarkRed);
            s.Line(x - 10, y + 10, x + 10, y - 10, DarkRed);
            continue;
        }
        if (last)
            s.Line(a.RatingX(v.Q(last->Discharge)), a.RatingY(v.Z(last->HeadwaterElev)), a.RatingX(v.Q(p.Discharge)),
                   a.RatingY(v.Z(p.HeadwaterElev)));
        last = &p;
    }
    // With several barrel groups, the flow of each group at the headwater, thin, named at
    // its end: the groups' lines and the road's flow add up to the curve.
    const int groups = d.Curve.Point.empty() ? 0 : std::max_element(d.Curve.Point.begin(), d.Curve.Point.end(),
                                                                     [](const CrossingPoint& l, const CrossingPoint& r) {
                                                                         return l.GroupCount < r.GroupCount;
                                                                     })->GroupCount;
    const QColor groupColour[] = {LabelBlue, DarkRed, DarkBlue, Black, DarkGreen, GridGrey};
    for (int g = 1; groups > 1 && g <= groups; ++g) {
        const QColor c = groupColour[(g - 1) % 6];
        s.SetForeColor(c);
        s.SetDrawWidth(1);
        const CrossingPoint* prev = nullptr;
        for (const CrossingPoint& p : d.Curve.Point) {
            if (!p.Ok || g > p.GroupCount) continue;
            if (prev)
                s.Line(a.RatingX(prev->Group[g].Flow), a.RatingY(prev->HeadwaterElev), a.RatingX(p.Group[g].Flow),
                       a.RatingY(p.HeadwaterElev));
            prev = &p;
        }
        if (prev) {
            const QString t = QStringLiteral("Group %1").arg(g);
            const double x = a.RatingX(prev->Group[g].Flow), y = a.RatingY(prev->HeadwaterElev);
            const double w = s.TextWidth(t), h = s.TextHeight(t);
            places.Place(s, t, {QPointF(x + 6, y - h / 2), QPointF(x - 6 - w, y - h), QPointF(x + 6, y + 2)},
                         QRectF(a.RatingX(0), a.RatingY(a.RatYTop), a.RatingX(a.RatQMax) - a.RatingX(0),
                                a.RatingY(a.RatYBot) - a.RatingY(a.RatYTop)));
        }
    }
    s.SetDrawWidth(2);
    s.SetForeColor(Black);

    // design discharges: a tick on the discharge axis and a disc at their headwater
    for (const CurveMark& m : d.Design) {
        const int x = a.RatingX(v.Q(m.Discharge)), y = a.RatingY(v.Z(m.Headwater));
        const QColor c = m.Flood ? Black : LabelBlue;
        s.SetDrawWidth(2);
        s.Line(x, a.RatingY(a.RatYBot) - 15, x, a.RatingY(a.RatYBot), c);
        s.FilledEllipse(x - 8, y - 8, x + 8, y + 8, c);
        places.Keep(QRectF(x - 8, y - 8, 16, 16));
    }

    if (d.HasOvertopping) {
        const int x = a.RatingX(v.Q(d.Overtopping)), y = a.RatingY(v.Z(d.Crest));
        s.FilledEllipse(x - 10, y - 10, x + 10, y + 10, DarkRed);
        places.Keep(QRectF(x - 10, y - 10, 20, 20));
        const QString t = QStringLiteral("Overtopping ") + QtText(v.u.Measure(v.Q(d.Overtopping), Dim::Discharge));
        s.SetForeColor(DarkRed);
        // up and left of the point, clear of the curve that rises to its right; else below it
        const double w = s.TextWidth(t), h = s.TextHeight(t);
        places.Place(s, t, {QPointF(x - 15 - w, y - 5 - h), QPointF(x - 15 - w, y + 5), QPointF(x + 15, y + 5)},
                     QRectF(a.RatingX(0), a.RatingY(a.RatYTop), a.RatingX(a.RatQMax) - a.RatingX(0),
                            a.RatingY(a.RatYBot) - a.RatingY(a.RatYTop)));
        s.SetForeColor(Black);
    }

    // the floods' names beside their discs: below and right of the disc, where the curve
    // that rises to the right leaves room, else at another corner, else further out
    const QRectF frame(a.RatingX(0) + 4, a.RatingY(a.RatYTop), a.RatingX(a.RatQMax) - a.RatingX(0) - 4,
                       a.RatingY(a.RatYBot) - a.RatingY(a.RatYTop) - 4);
    for (const CurveMark& m : d.Design) {
        if (!m.Flood || m.Name.isEmpty()) continue;
        const double x = a.RatingX(v.Q(m.Discharge)), y = a.RatingY(v.Z(m.Headwater));
        const double w = s.TextWidth(m.Name), h = s.TextHeight(m.Name);
        places.Place(s, m.Name,
                     {QPointF(x + 10, y + 4), QPointF(x - 10 - w, y - 4 - h), QPointF(x + 10, y - 4 - h),
                      QPointF(x - 10 - w, y + 4), QPointF(x + 10, y + 4 + h), QPointF(x - 10 - w, y - 4 - 2 * h),
                      QPointF(x + 10, y + 4 + 2 * h), QPointF(x - 10 - w, y - 4 - 3 * h)},
                     frame);
    }
}

}  // namespace

CurvePlotData PrepareCurvePlot(const Project& prj, const RunResults& res, const PerformanceCurve& curve,
                              const CalcStatus& st)
{
    CurvePlotData d;
    d.Curve = curve;
    d.Ok = st.ok;
    d.Message = st.message;
    d.Choice = CalcChoiceText(prj);
    d.Units = prj.DisplayUnits;
    const Shown v(d);

    double zMin = 0, zMax = 0;
    bool any = false;
    auto take = [&](double z) {
        zMin = any ? std::min(zMin, z) : z;
        zMax = any ? std::max(zMax, z) : z;
        any = true;
    };
    double qMax = v.Q(curve.To);
    for (const CrossingPoint& p : d.Curve.Point)
        if (p.Ok) take(v.Z(p.HeadwaterElev));

    if (res.Xing.Present) {
        for (int i = 1; i <= std::clamp(prj.DischargeCount, 0, MaxDischarges); ++i)
            if (res.Xing.Point[i].Ok)
                d.Design.push_back({res.Xing.Point[i].Discharge, res.Xing.Point[i].HeadwaterElev,
                                    QStringLiteral("Q%1").arg(i)});
        for (int k = 1; k <= std::clamp(prj.Xing.FloodCount, 0, MaxDesignFloods); ++k)
            if (res.Xing.Flood[k].Ok)
                d.Design.push_back({res.Xing.Flood[k].Discharge, res.Xing.Flood[k].HeadwaterElev,
                                    QString::fromStdString(prj.Xing.FloodName[k]), true});
        const CapacityAnswer& over = res.Xing.Capacity.Overtopping;
        if (prj.Xing.RoadKind != 0 && over.Status == 1) {
            d.HasOvertopping = true;
            d.Overtopping = over.Discharge;
        }
    }
    for (const CurveMark& m : d.Design) {
        take(v.Z(m.Headwater));
        qMax = std::max(qMax, v.Q(m.Discharge));
    }
    if (prj.Xing.RoadKind != 0) {
        d.HasCrest = true;
        d.Crest = LowestCrest(prj.Xing);
        take(v.Z(d.Crest));
    }
    if (prj.Xing.CriterionGiven[CriterionHeadwater] != 0) {
        d.HasAllowable = true;
        d.Allowable = prj.Xing.CriterionValue[CriterionHeadwater];
        take(v.Z(d.Allowable));
    }
    if (d.HasOvertopping) qMax = std::max(qMax, v.Q(d.Overtopping));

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
    OnPrintedPlotPage(s, prj, today, [&](Surface& page) { DrawContent(page, d, false); });
}

QColor VariantColour(int k)
{
    static const QColor colours[MaxVariants] = {DarkGreen,          DarkBlue,           DarkRed,
                                                QColor(128, 0, 128), QColor(0, 128, 128), QColor(160, 110, 0),
                                                QColor(255, 0, 0),   QColor(0, 0, 255),   QColor(255, 128, 0),
                                                QColor(64, 64, 64)};
    return colours[(std::max(k, 1) - 1) % MaxVariants];
}

CompareCurvesData PrepareCompareCurves(const Project& prj, const std::vector<VariantRun>& runs)
{
    CompareCurvesData d;
    d.Units = prj.DisplayUnits;
    if (prj.Curve.Chosen()) {
        d.Range = prj.Curve;
    } else {
        // the default range of the variant that reaches furthest
        bool first = true;
        for (const VariantRun& r : runs) {
            if (!r.Status.ok) continue;
            const CurveRange c = DefaultCurveRange(r.Prj, r.Res);
            if (first || c.To > d.Range.To) d.Range = c;
            first = false;
        }
        if (first) d.Range = DefaultCurveRange(prj, RunResults{});
    }

    const Shown v(d.Units);
    double zMin = 0, zMax = 0, qMax = v.Q(d.Range.To);
    bool any = false;
    auto take = [&](double z) {
        zMin = any ? std::min(zMin, z) : z;
        zMax = any ? std::max(zMax, z) : z;
        any = true;
    };
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const VariantRun& r = runs[k];
        VariantCurve c;
        c.Name = QtText(r.Name);
        c.Colour = VariantColour(static_cast<int>(k) + 1);
        if (!r.Status.ok) {
            c.Message = r.Status.message;
        } else {
            const CalcStatus st = CalculateCurve(r.Prj, d.Range, c.Curve);
            c.Ok = st.ok;
            c.Message = st.message;
        }
        if (c.Ok) {
            for (const CrossingPoint& p : c.Curve.Point)
                if (p.Ok) take(v.Z(p.HeadwaterElev));
            if (r.Res.Xing.Present)
                for (int i = 1; i <= std::clamp(r.Prj.Xing.FloodCount, 0, MaxDesignFloods); ++i)
                    if (r.Res.Xing.Flood[i].Ok) {
                        c.Floods.push_back({r.Res.Xing.Flood[i].Discharge, r.Res.Xing.Flood[i].HeadwaterElev,
                                            QtText(r.Prj.Xing.FloodName[i]), true});
                        take(v.Z(r.Res.Xing.Flood[i].HeadwaterElev));
                        qMax = std::max(qMax, v.Q(r.Res.Xing.Flood[i].Discharge));
                    }
        }
        d.Ok = d.Ok || c.Ok;
        d.Variants.push_back(std::move(c));
    }
    d.Axes.n = 0;
    d.Axes.RatQMax = qMax;
    d.Axes.RatYBot = zMin;
    d.Axes.RatYTop = zMax;
    ScaleRatingY(d.Axes);
    ScaleRatingQ(d.Axes);
    return d;
}

ComparisonData PrepareComparison(const Project& prj, const CalcOptions& opt)
{
    ComparisonData d;
    d.Runs = CalculateVariants(prj, opt);
    d.Table = CompareVariants(d.Runs, UnitsOf(prj.DisplayUnits));
    d.Curves = PrepareCompareCurves(prj, d.Runs);
    return d;
}

namespace {

// The legend of the comparison under the discharge axis: three entries a row, each a line
// in the variant's colour and its name cut short to its room, then the discs' meaning; then
// the variants without a curve, one a line. The type gets smaller where the rows would
// reach the page's foot.
void CompareLegend(Surface& s, const CompareCurvesData& d, TextPlaces& places)
{
    struct Entry {
        QString caption;
        QColor colour;
        bool disc;
    };
    QVector<Entry> entries;
    for (const VariantCurve& v : d.Variants)
        if (v.Ok) entries.push_back({v.Name, v.Colour, false});
    const bool floods = std::any_of(d.Variants.begin(), d.Variants.end(), [](const VariantCurve& v) { return !v.Floods.empty(); });
    if (floods) entries.push_back({QStringLiteral("Design floods"), Black, true});
    QStringList missing;
    for (const VariantCurve& v : d.Variants)
        if (!v.Ok) missing << QStringLiteral("No curve of ") + v.Name + QStringLiteral(" : ") + QtText(v.Message);

    constexpr int PerRow = 3;
    constexpr double Left = 50, Width = 900, Swatch = 30, Space = 8, Top = 918, Foot = 998;
    const int rows = (static_cast<int>(entries.size()) + PerRow - 1) / PerRow + static_cast<int>(missing.size());
    const double size = s.FontSize();
    for (double points = size; points >= 5; points -= 1) {
        s.SetFontSize(points);
        if (Top + rows * s.TextHeight(QStringLiteral("Hg")) <= Foot) break;
    }
    const double h = s.TextHeight(QStringLiteral("Hg")), slot = Width / PerRow;
    double y = Top;
    for (int k = 0; k < entries.size(); ++k) {
        const Entry& e = entries[k];
        const double x = Left + slot * (k % PerRow);
        if (k > 0 && k % PerRow == 0) y += h;
        const double mid = y + h / 2;
        if (e.disc) {
            s.FilledEllipse(x + Swatch / 2 - 8, mid - 8, x + Swatch / 2 + 8, mid + 8, e.colour);
        } else {
            s.SetDrawWidth(3);
            s.Line(x, mid, x + Swatch, mid, e.colour);
        }
        places.Text(s, x + Swatch + Space, y, ElideText(s, e.caption, slot - Swatch - 2 * Space));
    }
    if (!entries.isEmpty()) y += h;
    s.SetForeColor(DarkRed);
    for (const QString& m : missing) {
        places.Text(s, Left, y, ElideText(s, m, Width));
        y += h;
    }
    s.SetForeColor(Black);
    s.SetFontSize(size);
}

void DrawCompareContent(Surface& s, const CompareCurvesData& d, bool grid)
{
    const RatingData& a = d.Axes;
    const Shown v(d.Units);
    s.SetForeColor(Black);
    TextPlaces places;
    if (!d.Ok) {
        CompareLegend(s, d, places);
        const QString t = QStringLiteral("No variant has a performance curve");
        s.TextAt(500 - s.TextWidth(t) / 2, 450, t);
        return;
    }
    DrawFrame(s, v, a, grid, places);
    CompareLegend(s, d, places);
    s.SetDrawWidth(2);
    for (const VariantCurve& c : d.Variants) {
        const CrossingPoint* last = nullptr;
        for (const CrossingPoint& p : c.Curve.Point) {
            if (!p.Ok) continue;
            if (last)
                s.Line(a.RatingX(v.Q(last->Discharge)), a.RatingY(v.Z(last->HeadwaterElev)), a.RatingX(v.Q(p.Discharge)),
                       a.RatingY(v.Z(p.HeadwaterElev)), c.Colour);
            last = &p;
        }
        for (const CurveMark& m : c.Floods) {
            const int x = a.RatingX(v.Q(m.Discharge)), y = a.RatingY(v.Z(m.Headwater));
            s.FilledEllipse(x - 6, y - 6, x + 6, y + 6, c.Colour);
        }
    }
}

}  // namespace

void PlotCompareCurves(Surface& s, const CompareCurvesData& d)
{
    s.Clear();
    DrawCompareContent(s, d, true);
}

void PrintCompareCurves(Surface& s, const Project& prj, const CompareCurvesData& d, const QDate& today)
{
    OnPrintedPlotPage(s, prj, today, [&](Surface& page) { DrawCompareContent(page, d, false); });
}

}  // namespace pm
