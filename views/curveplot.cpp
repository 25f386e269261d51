#include "curveplot.h"

#include <QLabel>

#include "plotarea.h"
#include "twips.h"
#include "window_look.h"

namespace pm {

CurvePlot::CurvePlot(const Project& prj, const RunResults& res, QWidget* parent)
    : QWidget(parent), data_(PrepareCurvePlot(prj, res, CurveRangeOf(prj, res)))
{
    setObjectName(QStringLiteral("CurvePlot"));
    setWindowTitle(QStringLiteral("Performance Curve"));

    Label1 = MakeHeading(this, "Label1", QStringLiteral("Performance Curve"));
    Label1->setGeometry(TwRect(240, 120, 3855, 375));

    Picture1 = new PlotArea(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->SetDraw([this](Surface& s) { PlotPerformanceCurve(s, data_); });
    Picture1->SetLogicalSize(1000, 1000);
    LayoutCurveWindow(parent ? parent->size() : QSize(800, 600));
}

void CurvePlot::LayoutCurveWindow(const QSize& clientArea)
{
    FitToClientArea(this, clientArea);
    PlacePicture();
    Picture1->update();
}

void CurvePlot::PlacePicture()
{
    const int w = width(), h = height();
    Picture1->setGeometry(0, static_cast<int>(0.12 * h), w, static_cast<int>(0.88 * h));
}

void CurvePlot::resizeEvent(QResizeEvent*) { PlacePicture(); }

QImage CurvePlot::plotImage() const { return Picture1->Render(); }

}  // namespace pm
