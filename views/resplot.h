#pragma once

#include <QDate>
#include <QImage>
#include <QSize>
#include <QVector>
#include <QWidget>

#include "plot_view_state.h"
#include "project.h"
#include "profile_drawing.h"
#include "results.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QToolButton;

namespace pm {

class PlotArea;

// The profile window "Profile Plot": a row of discharge buttons above the plot, and for a
// crossing of several barrel groups a choice of the group whose barrel is drawn.
// The main window calls LayoutProfileWindow with its client area after placing it.
class ResPlot : public QWidget {
    Q_OBJECT
public:
    ResPlot(const Project& prj, const RunResults& res, PlotViewState& view, QWidget* parent = nullptr);

    // Fills the client area (this widget and its MDI subwindow), places Picture1 in
    // the lower 88 %, clears it and plots view.ProfileDischarge.
    void LayoutProfileWindow(const QSize& clientArea);
    // The View command: plots view.ProfileDischarge without clearing.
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
    QComboBox* GroupChoice = nullptr;  // "Group 1" ..; shown with several barrel groups

    // Shows the barrel of group g (1..) from now on.
    void ChooseGroup(int g);

protected:
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void PushClick(int k);
    void PlacePicture();

    const Project& prj_;
    const RunResults& res_;
    PlotViewState& view_;
    QButtonGroup* group_ = nullptr;
    QVector<int> drawn_;
    // The project and rows of the group shown: its culvert, the rows of one of its barrels.
    Project groupPrj_;
    RunResults groupRes_;
};

}  // namespace pm
