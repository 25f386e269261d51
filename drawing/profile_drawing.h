#pragma once

#include <QDate>

#include "plotscale.h"
#include "project.h"
#include "results.h"
#include "surface.h"

namespace pm {

// Grid and axis labels of the window plot: seven elevation lines labelled "0.00" at the
// left, the distance lines labelled below the frame.
void DrawProfileGrid(Surface& s, const ProfileAxes& a);
// The same on a printer page shifted down by yoff, Arial 8, the elevations at x = 50.
void PrintProfileGrid(Surface& s, const ProfileAxes& a, int yoff);

// The title of the profile of discharge i: "Q = 1.6 m3/s    Flow Type : M2 - Normal".
QString ProfileTitle(const Project& prj, const RunResults& res, int i);

// Longitudinal section of discharge i (1..DischargeCount) on a 1000 x 1000 page: grid with
// the axis titles ("Elevation (m)" above the elevations, "Distance upstream of the outlet
// (m)" under the distances), barrel, normal and critical depth lines, the headwater and
// tailwater marks ("HW 102.345" and "TW 101.200" over a short rule), the water surface
// through the stored stations, a crossing's road crest, the title (ProfileTitle) and a
// legend of every line and mark in the right margin. A value whose place is taken by
// another text goes below its rule (the headwater also inside the frame). Does not clear
// the surface. Any other i draws nothing.
void PlotProfile(Surface& s, const Project& prj, const RunResults& res, int i);

// The printed profile of discharge i on a page 1000 x 2000: yoff 0 for the top half
// (with the page header, whose description may take up to three lines and moves the plot
// down by them), 1000 for the bottom half (with the separating rule).
void PrintProfile(Surface& s, const Project& prj, const RunResults& res, int i, int yoff,
                  const QDate& today = QDate::currentDate());

}  // namespace pm
