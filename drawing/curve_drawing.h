#pragma once

#include <string>
#include <vector>

#include <QDate>
#include <QString>

#include "calculation.h"
#include "comparison.h"
#include "plotscale.h"
#include "project.h"
#include "results.h"
#include "surface.h"

namespace pm {

// A design discharge marked on the curve: its total discharge, its headwater and its
// name ("Q3" for the run's third discharge, the flood's name for a design flood).
struct CurveMark {
    double Discharge = 0;
    double Headwater = 0;
    QString Name;
    bool Flood = false;   // a design flood of the crossing, not a discharge of the run
};

// Everything the performance-curve plot shows, computed once. Values are SI; the plot shows
// them in Units.
struct CurvePlotData {
    bool Ok = false;                 // false: Message says why there is no curve
    std::string Message;
    PerformanceCurve Curve;
    std::vector<CurveMark> Design;   // the run's discharges, then the design floods
    bool HasCrest = false;
    double Crest = 0;                // m, lowest road crest
    bool HasAllowable = false;
    double Allowable = 0;            // m, allowable headwater elevation (criterion 1)
    bool HasOvertopping = false;
    double Overtopping = 0;          // m3/s, discharge at which the road just overtops
    RatingData Axes;                 // axis scaling and mapping (no points of its own)
    std::string Choice;              // the method and inlet type when not the defaults, else ""
    UnitSystemId Units = UnitSystemId::SI;  // the project's display units
};

// Gathers what the plot shows of a curve computed for prj (CalculateCurve, with its status st)
// and of the run's results res: the marks, the lines, the axes in the project's display units.
CurvePlotData PrepareCurvePlot(const Project& prj, const RunResults& res, const PerformanceCurve& curve,
                               const CalcStatus& st);

// The performance curve on a cleared 1000 x 1000 page: headwater elevation against total
// discharge, the curve through the points that were computed (failed points crossed out
// on the discharge axis and listed under it), the road crest and the allowable headwater
// as dashed lines with their elevations, a blue disc and a tick at every discharge of the
// run, a black disc with its name at every design flood (the name where it meets no other
// text), the overtopping point labelled with its discharge, and a legend of the marks
// under the discharge axis, and under it all the method and inlet type when they are not
// the defaults.
void PlotPerformanceCurve(Surface& s, const CurvePlotData& d);

// The same plot printed on the top half of a 1000 x 2000 page with the page header, whose
// description may take up to three lines and moves the plot down by them. Nothing is cleared.
void PrintPerformanceCurve(Surface& s, const Project& prj, const CurvePlotData& d,
                           const QDate& today = QDate::currentDate());

// The colour of variant k (1..MaxVariants) on the comparison plot: the first dark green as
// a lone curve is drawn, the others each its own.
QColor VariantColour(int k);

// One variant's performance curve on the comparison plot, with the design floods on it.
struct VariantCurve {
    QString Name;
    QColor Colour;
    bool Ok = false;                 // false: Message says why the variant has no curve
    std::string Message;
    PerformanceCurve Curve;
    std::vector<CurveMark> Floods;
};

// The performance curves of every variant on one plot, over one range: the range chosen
// for the project, else one reaching the largest of the variants' default ranges.
struct CompareCurvesData {
    CurveRange Range;
    std::vector<VariantCurve> Variants;
    bool Ok = false;                 // some variant has a curve
    RatingData Axes;                 // in the units the plot shows
    UnitSystemId Units = UnitSystemId::SI;  // the project's display units
};

// Computes the curve of every variant that was calculated (runs as CalculateVariants gives
// them for prj); a variant that failed has no curve and says why.
CompareCurvesData PrepareCompareCurves(const Project& prj, const std::vector<VariantRun>& runs);

// Everything the comparison of variants shows, computed once: every variant calculated, the
// comparison of their results and their curves, in the project's display units.
struct ComparisonData {
    std::vector<VariantRun> Runs;
    Comparison Table;
    CompareCurvesData Curves;
};
ComparisonData PrepareComparison(const Project& prj, const CalcOptions& opt = {});

// The curves on a cleared 1000 x 1000 page: headwater elevation against total discharge,
// each variant's curve in its colour with a disc at each design flood, and under the
// discharge axis a legend of the variants (their names cut short where long) and the variants
// that have no curve.
void PlotCompareCurves(Surface& s, const CompareCurvesData& d);

// The same plot printed on the top half of a 1000 x 2000 page with the page header, whose
// description may take up to three lines and moves the plot down by them. Nothing is cleared.
void PrintCompareCurves(Surface& s, const Project& prj, const CompareCurvesData& d,
                        const QDate& today = QDate::currentDate());

}  // namespace pm
