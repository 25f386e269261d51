#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

#include "curve_drawing.h"
#include "project.h"
#include "results.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace pm {

class PlotArea;

// The performance curve of a run's project over range, asked of the calculation, and what its
// plot shows of it.
CurvePlotData CurvePlotOf(const Project& prj, const RunResults& res, const CurveRange& range);

// The performance-curve window of a crossing: headwater against total discharge over the
// project's range (CurveRangeOf), computed when the window is made and again when the range
// changes, with the table of its points beside the plot. The buttons ask the main window,
// which holds the dialogs, the clipboard and the prompts, to choose the range, to copy the
// points and to export them. The main window calls LayoutCurveWindow with its client area
// after placing it.
class CurvePlot : public QWidget {
    Q_OBJECT
public:
    CurvePlot(const Project& prj, const RunResults& res, QWidget* parent = nullptr);

    // Fills the client area (this widget and its MDI subwindow) and places Picture1 and
    // the points' grid in the lower 88 %.
    void LayoutCurveWindow(const QSize& clientArea);
    // Computes and shows the curve over range.
    void SetRange(const CurveRange& range);
    // The drawing of Picture1 at its size, for the clipboard.
    QImage plotImage() const;
    // What the window draws.
    const CurvePlotData& data() const { return data_; }

    QLabel* Label1 = nullptr;
    PlotArea* Picture1 = nullptr;
    QTableWidget* PointsGrid = nullptr;
    QPushButton* RangeButton = nullptr;
    QPushButton* CopyPointsButton = nullptr;
    QPushButton* ExportPointsButton = nullptr;

signals:
    void rangeRequested();
    void copyPointsRequested();
    void exportPointsRequested();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void PlacePicture();
    void FillPoints();

    const Project& prj_;
    const RunResults& res_;
    CurvePlotData data_;
};

}  // namespace pm
