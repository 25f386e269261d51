#pragma once

#include <QDate>
#include <QString>

#include "curve_drawing.h"
#include "plot_view_state.h"
#include "project.h"
#include "prompts.h"
#include "results.h"
#include "surface.h"

class QPaintDevice;

namespace pm {

// The plot of a results view as it is printed, on the top half of a printed page (with its
// page header) of 1000 x 2000 logical units: view 2 the profile of view.ProfileDischarge,
// view 3 the rating curve of view.RatingQuantity, view 4 the performance curve of a
// crossing over its range, view 5 the curves of the variants in compare. False, with
// nothing drawn, for any other view (and for view 5 without compare).
bool DrawPrintedPlot(Surface& s, int activeView, const Project& prj, const RunResults& res,
                     const PlotViewState& view, const QDate& day, const ComparisonData* compare = nullptr);

// Pixel size of an exported plot: the top half of the printed page at the print resolution.
QSize PlotImageSize();

// View > Save Plot as SVG... and as PNG...: asks for a file name (the project file's name
// with "-profile.svg", "-rating.png", ..., AskExportFile) and writes the printed plot of
// the active view. A view that is no plot gets a message; a file that cannot be written
// is reported and an earlier file of that name stays.
void SavePlotFile(Prompts& prompts, int activeView, const Project& prj, const RunResults& res,
                  const PlotViewState& view, bool svg, const QDate& day = QDate::currentDate(),
                  const QString& projectFile = QString(), const ComparisonData* compare = nullptr);

}  // namespace pm
