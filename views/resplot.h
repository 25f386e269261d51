#pragma once

#include <QDate>
#include <QImage>
#include <QSize>
#include <QVector>
#include <QWidget>

#include "plotscale.h"
#include "project.h"
#include "results.h"
#include "surface.h"

class QButtonGroup;
class QLabel;
class QToolButton;

namespace pm {

class PlotArea;

// Grid and axis labels of the window plot: seven elevation lines labelled "0.00" at the
// left, six distance lines labelled below the frame.
void DrawProfileGrid(Surface& s, const ProfileAxes& a);
// The same on a printer page shifted down by yoff, Arial 8.
void PrintProfileGrid(Surface& s, const ProfileAxes& a, int yoff);

// Longitudinal section of discharge i (1..DischargeCount) on a 1000 x 1000 page: grid,
// barrel, normal and critical depth lines with their legend, headwater and tailwater
// markers, water surface through the stored stations and the flow description.
// Does not clear the surface. Any other i draws nothing.
void PlotProfile(Surface& s, const Project& prj, const RunResults& res, int i);

// The printed profile of discharge i on a page 1000 x 2000: yoff 0 for the top half
// (with the page header), 1000 for the bottom half (with the separating rule).
void PrintProfile(Surface& s, const Project& prj, const RunResults& res, int i, int yoff,
                  const QDate& today = QDate::currentDate());

// The profile window "Profile Plot": a row of discharge buttons above the plot.
// The main window calls LayoutProfileWindow with its client area after placing it.
class ResPlot : public QWidget {
    Q_OBJECT
public:
    ResPlot(Project& prj, const RunResults& res, QWidget* parent = nullptr);

    // Fills the client area (this widget and its MDI subwindow), places Picture1 in
    // the lower 88 %, clears it and plots ProfileDischarge.
    void LayoutProfileWindow(const QSize& clientArea);
    // The View command: plots ProfileDischarge without clearing.
    void ShowProfilePlot();
    // Adds discharge i to the drawing; does not clear it.
    void PlotProfile(int i);
    // Clears the drawing area.
    void ClearPlot();
    // The drawing of Picture1 at its size, for the clipboard.
    QImage plotImage() const;

    // Discharges drawn since the last clear, in drawing order.
    const QVector<int>& DrawnDischarges() const { return drawn_; }

    QLabel* Label1 = nullptr;
    QToolButton* Push[5] = {};
    QLabel* QLabelCtl = nullptr;   // the "QLabel" control: "Q = ... cms"
    PlotArea* Picture1 = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void PushClick(int k);
    void PlacePicture();

    Project& prj_;
    const RunResults& res_;
    QButtonGroup* group_ = nullptr;
    QVector<int> drawn_;
};

}  // namespace pm
