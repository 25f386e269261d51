#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

#include "curve_drawing.h"

class QLabel;
class QScrollArea;
class QTableWidget;

namespace pm {

class PlotArea;

// The window "Compare Variants": the variants side by side in a grid (a row per quantity at
// every discharge and design flood, a column per variant and after each but the first its
// difference to the first), under it the variants' performance curves on one plot and a
// line on each variant's design. The main window computes what it shows (PrepareComparison)
// and calls LayoutCompareWindow with its client area after placing it.
class CompareWindow : public QWidget {
    Q_OBJECT
public:
    explicit CompareWindow(QWidget* parent = nullptr);

    // Shows d (grid, plot and notes) in place of what the window showed.
    void SetData(ComparisonData d);
    const ComparisonData& data() const { return data_; }

    // Fills the client area (this widget and its MDI subwindow): the grid across the upper
    // part, the plot and the notes beside each other below it.
    void LayoutCompareWindow(const QSize& clientArea);
    // The drawing of Picture1 at its size, for the clipboard.
    QImage plotImage() const;

    QLabel* Label1 = nullptr;
    QTableWidget* CompareGrid = nullptr;
    PlotArea* Picture1 = nullptr;
    QLabel* Notes = nullptr;
    QScrollArea* NoteArea = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void Place();

    ComparisonData data_;
};

}  // namespace pm
