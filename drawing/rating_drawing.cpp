#include "rating_drawing.h"

#include <algorithm>

#include "numbers.h"
#include "pageheader.h"

namespace pm {

namespace {

using LabelFn = QString (*)(double v, int decimals);

QString FixedLabel(double v, int decimals) { return QtText(FixedText(v, decimals)); }
QString GeneralLabel(double v, int) { return QtText(GeneralText(v)); }

int ValidQuantity(int q) { return std::clamp(q, 1, QuantityCount); }

void DrawAxes(Surface& s, const RatingData& d)
{
    s.SetDrawWidth(4);
    s.SetDrawStyle(DashStyle::Solid);
    s.Line(d.RatingX(0), d.RatingY(d.RatYBot), d.RatingX(d.RatQMax), d.RatingY(d.RatYBot));
    s.Line(d.RatingX(0), d.RatingY(d.RatYBot), d.RatingX(0), d.RatingY(d.RatYTop));
}

// Thin grey lines at every labelled value and discharge inside the frame, under the axes.
void DrawGrid(Surface& s, const RatingData& d)
{
    s.SetDrawWidth(1);
    s.SetDrawStyle(DashStyle::Solid);
    for (int k = 2; k <= 6; ++k) {
        const int y = d.RatingY(d.RatYBot + (k - 1) * d.yTick);
        s.Line(d.RatingX(0), y, d.RatingX(d.RatQMax), y, GridGrey);
        const int x = d.RatingX((k - 1) * d.qTick);
        s.Line(x, d.RatingY(d.RatYBot), x, d.RatingY(d.RatYTop), GridGrey);
    }
}

void DrawLabels(Surface& s, const RatingData& d, LabelFn label)
{
    for (int k = 1; k <= 6; ++k) {
        const double v = d.RatYBot + (k - 1) * d.yTick;
        const QString t = label(v, 3);
        s.TextAt(190 - s.TextWidth(t), d.RatingY(v) - s.TextHeight(t) / 2, t);
    }
    for (int k = 1; k <= 6; ++k) {
        const double v = (k - 1) * d.qTick;
        const QString t = label(v, 2);
        s.TextAt(d.RatingX(v) - s.TextWidth(t) / 2, 810 + s.TextHeight(t) / 2, t);
    }
}

void DrawCurve(Surface& s, const RatingData& d)
{
    s.SetDrawWidth(2);
    for (int k = 2; k <= d.n; ++k)
        s.Line(d.RatingX(d.Qs[k - 1]), d.RatingY(d.Y[k - 1]), d.RatingX(d.Qs[k]), d.RatingY(d.Y[k]));
}

void DrawCaptions(Surface& s, int q, const UnitSystem& units)
{
    const ResultRow& row = StandardResults().Summary[static_cast<std::size_t>(q - 1)];
    const QString name = QString::fromStdString(std::string(row.ratingName));
    s.TextAt(100 - s.TextWidth(name) / 2, 450 - s.TextHeight(name) / 2, name);
    const QString unit = RatingUnitText(q, units);
    s.TextAt(100 - s.TextWidth(unit) / 2, 450 + s.TextHeight(unit), unit);
    const QString axis = QString::fromStdString(WithUnit("Discharge", Dim::Discharge, units));
    s.TextAt(500 - s.TextWidth(axis) / 2, 940 - s.TextHeight(axis) / 2, axis);
}

}  // namespace

QString RatingUnitText(int q, const UnitSystem& units)
{
    const int k = std::clamp(q, 1, QuantityCount);
    const Dim d = StandardResults().Summary[static_cast<std::size_t>(k - 1)].dim;
    return QStringLiteral("(") + QString::fromStdString(std::string(units[d].Caption)) + QStringLiteral(")");
}

void PlotRatingCurve(Surface& s, const Project& prj, const RunResults& res, int q)
{
    q = ValidQuantity(q);
    const RatingData d = PrepareRatingData(prj, res, q);
    s.Clear();
    s.SetForeColor(Black);
    DrawGrid(s, d);
    DrawAxes(s, d);
    DrawLabels(s, d, FixedLabel);
    // dark green: the palette's light green is too pale to read against white
    s.SetForeColor(DarkGreen);
    DrawCurve(s, d);
    for (int k = 1; k <= d.n; ++k) {
        const int top = d.RatingY(d.Y[k]) - 10, left = d.RatingX(d.Qs[k]) - 10;
        s.FilledEllipse(left, top, left + 20, top + 20, LabelBlue);
    }
    s.SetForeColor(Black);
    DrawCaptions(s, q, UnitsOf(prj.DisplayUnits));
}

void PrintRatingCurve(Surface& page, const Project& prj, const RunResults& res, int q, const QDate& today)
{
    q = ValidQuantity(q);
    const RatingData d = PrepareRatingData(prj, res, q);
    // the plot moves down by the lines a long description takes in the header
    const double dy = PrintPageHeader(page, prj, 50, today, 3);
    ShiftedSurface s(page, dy);
    s.SetForeColor(Black);
    DrawAxes(s, d);
    s.SetFontName(QStringLiteral("Arial"));
    s.SetFontSize(8);
    s.SetFontBold(true);
    DrawLabels(s, d, GeneralLabel);
    DrawCurve(s, d);
    DrawCaptions(s, q, UnitsOf(prj.DisplayUnits));
}

}  // namespace pm
