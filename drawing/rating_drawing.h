#pragma once

#include <QDate>
#include <QString>

#include "plotscale.h"
#include "project.h"
#include "results.h"
#include "surface.h"

namespace pm {

// Unit text of rating quantity q: "(m/s)" for the two velocities, "(m)" otherwise (in SI).
QString RatingUnitText(int q, const UnitSystem& units = SiUnits);

// Rating curve of quantity q (1..8), in the project's display units, on a cleared 1000 x 1000 page: axes, fixed-decimal
// labels, the curve in light green joining the points by increasing discharge and a
// blue disc of 20 x 20 units on every point. Clears the surface first.
void PlotRatingCurve(Surface& s, const Project& prj, const RunResults& res, int q);

// The printed curve of quantity q on the top half of a 1000 x 2000 page, with the page
// header (a description of up to three lines moves the plot down by them) and labels in the
// general number text. Nothing is cleared.
void PrintRatingCurve(Surface& s, const Project& prj, const RunResults& res, int q,
                      const QDate& today = QDate::currentDate());

}  // namespace pm
