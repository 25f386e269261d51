/*
 * Computes a performance curve for a project and presents it as a plot and a table that share one
 * result, data_. The constructor fills data_ before it builds any child widget; SetRange later
 * replaces it, refills the table and requests a repaint. Button clicks are only passed on as
 * signals, so a newly chosen range has to come back in through SetRange. Layout is independent of
 * the data and ends in PlacePicture.
 */
#include "curveplot.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "plotarea.h"
#include "restab_cells.h"
#include "twips.h"
#include "window_look.h"

namespace pm {

// The calculation's status is not acted on here but handed on with the curve, so a failed
// calculation still yields plot data for the window to hold.
CurvePlotData CurvePlotOf(const Project& prj, const RunResults& res, const CurveRange& range)
{
    PerformanceCurve curve;
    const CalcStatus st = CalculateCurve(prj, range, curve);
    return PrepareCurvePlot(prj, res, curve, st);
}

// The project and results are kept as references, so both must outlive the window. Later changes
// to them do not reach data_ until SetRange computes it again.
CurvePlot::CurvePlot(const Project& prj, const RunResults& res, QWidget* parent)
    : QWidget(parent), prj_(prj), res_(res), data_(CurvePlotOf(prj, res, CurveRangeOf(prj, res)))
{
    setObjectName(QStringLiteral("CurvePlot"));
    setWindowTitle(QStringLiteral("Performance Curve"));

    Label1 = MakeHeading(this, "Label1", QStringLiteral("Performance Curve"));
    Label1->setGeometry(TwRect(240, 120, 3855, 375));
    auto button = [this](const char* name, const QString& text, double left, double width) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(TwRect(left, 120, width, 375));
        b->setAutoDefault(false);
        return b;
    };
    RangeButton = button("RangeButton", QStringLiteral("&Range..."), 4320, 1200);
    CopyPointsButton = button("CopyPoints", QStringLiteral("Copy &Points"), 5640, 1440);
    ExportPointsButton = button("ExportPoints", QStringLiteral("&Export Points..."), 7200, 1680);
    connect(RangeButton, &QPushButton::clicked, this, &CurvePlot::rangeRequested);
    connect(CopyPointsButton, &QPushButton::clicked, this, &CurvePlot::copyPointsRequested);
    connect(ExportPointsButton, &QPushButton::clicked, this, &CurvePlot::exportPointsRequested);

    Picture1 = new PlotArea(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Reads data_ each time it draws, so replacing data_ and calling update is enough to show a
    // new curve.
    Picture1->SetDraw([this](Surface& s) { PlotPerformanceCurve(s, data_); });
    Picture1->SetLogicalSize(1000, 1000);

    PointsGrid = new QTableWidget(this);
    PointsGrid->setObjectName(QStringLiteral("PointsGrid"));
    PointsGrid->verticalHeader()->hide();
    PointsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PointsGrid->setWordWrap(false);
    const int rowHeight = QFontMetrics(PointsGrid->font()).height() + 6;
    PointsGrid->verticalHeader()->setMinimumSectionSize(rowHeight);
    PointsGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Has to follow the creation of the grid and both point buttons, since it fills the one and
    // enables or disables the others.
    FillPoints();
    LayoutCurveWindow(parent ? parent->size() : QSize(800, 600));
}

void CurvePlot::SetRange(const CurveRange& range)
{
    data_ = CurvePlotOf(prj_, res_, range);
    FillPoints();
    Picture1->update();
}

// The points' table: the headings as the grid's header, a row per point.
void CurvePlot::FillPoints()
{
    // Row 0 of the texts is the heading and must exist; the remaining rows are points, hence the
    // row count of size minus one and the r - 1 below. Units are looked up on each call, so a
    // refill uses the project's current display units.
    const GridTexts t = CurvePointsGridTexts(CurveTable(prj_, data_.Curve, UnitsOf(prj_.DisplayUnits)));
    const int cols = static_cast<int>(t[0].size());
    PointsGrid->clear();
    PointsGrid->setColumnCount(cols);
    PointsGrid->setRowCount(static_cast<int>(t.size()) - 1);
    QStringList heads;
    for (const std::string& h : t[0]) heads << QString::fromStdString(h);
    PointsGrid->setHorizontalHeaderLabels(heads);
    for (int r = 1; r < static_cast<int>(t.size()); ++r)
        for (int c = 0; c < cols; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(t[std::size_t(r)][std::size_t(c)]));
            // Every column but the last aligns right. With five columns, 0 to 3 align right and
            // column 4 aligns left.
            item->setTextAlignment(c + 1 < cols ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            PointsGrid->setItem(r - 1, c, item);
        }
    PointsGrid->resizeColumnsToContents();
    // Set on every refill, so a range that gives no usable curve disables copying and exporting,
    // and a later good one enables them again.
    CopyPointsButton->setEnabled(data_.Ok);
    ExportPointsButton->setEnabled(data_.Ok);
}

void CurvePlot::LayoutCurveWindow(const QSize& clientArea)
{
    FitToClientArea(this, clientArea);
    // Places the children even when no resize event follows, as when the widget is still hidden or
    // already has this size.
    PlacePicture();
    Picture1->update();
}

// The plot on the left 62 % of the lower 88 %, the points' grid beside it.
void CurvePlot::PlacePicture()
{
    const int w = width(), h = height();
    // At 800 by 600 the plot takes x 0 to 496 and y 72 to 600. The grid starts at 500, is 296 wide
    // and 524 high, which leaves a 4 pixel margin at the right and bottom.
    const int top = static_cast<int>(0.12 * h), plot = static_cast<int>(0.62 * w);
    Picture1->setGeometry(0, top, plot, static_cast<int>(0.88 * h));
    PointsGrid->setGeometry(plot + 4, top, std::max(0, w - plot - 8), std::max(0, h - top - 4));
}

void CurvePlot::resizeEvent(QResizeEvent*) { PlacePicture(); }

QImage CurvePlot::plotImage() const { return Picture1->Render(); }

}  // namespace pm
