#pragma once

#include <QDate>
#include <QImage>
#include <QSize>
#include <QWidget>

#include "plotscale.h"
#include "project.h"
#include "results.h"
#include "surface.h"

class QComboBox;
class QLabel;

namespace pm {

class PlotArea;

// Unit text of rating quantity q: "(m/s)" for the two velocities, "(m)" otherwise.
QString RatingUnitText(int q);

// Rating curve of quantity q (1..8) on a cleared 1000 x 1000 page: axes, fixed-decimal
// labels, the curve in light green joining the points by increasing discharge and a
// blue disc of 20 x 20 units on every point. Clears the surface first.
void PlotRatingCurve(Surface& s, const Project& prj, const RunResults& res, int q);

// The printed curve of quantity q on the top half of a 1000 x 2000 page, with the page
// header and labels in the general number text. Nothing is cleared.
void PrintRatingCurve(Surface& s, const Project& prj, const RunResults& res, int q,
                      const QDate& today = QDate::currentDate());

// The rating-curve window: the quantity list above the plot.
// The main window calls LayoutRatingWindow with its client area after placing it.
class RatPlot : public QWidget {
    Q_OBJECT
public:
    RatPlot(Project& prj, const RunResults& res, QWidget* parent = nullptr);

    // Fills the client area (this widget and its MDI subwindow), places Picture1 in
    // the lower 88 % and plots RatingQuantity.
    void LayoutRatingWindow(const QSize& clientArea);
    // The View command: plots RatingQuantity.
    void ShowRatingCurve();
    // Draws quantity q, replacing the drawing.
    void PlotRatingCurve(int quantity);
    // The drawing of Picture1 at its size, for the clipboard.
    QImage plotImage() const;

    // Quantity shown (1..8), 0 before anything is drawn.
    int ShownQuantity() const { return shown_; }

    QLabel* Label1 = nullptr;
    QComboBox* YType = nullptr;
    PlotArea* Picture1 = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void YTypeClick(int k);
    void PlacePicture();

    Project& prj_;
    const RunResults& res_;
    int shown_ = 0;
};

}  // namespace pm
