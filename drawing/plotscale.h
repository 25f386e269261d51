#pragma once

// Axis scaling and mappings of the profile and rating-curve plots. Plain C++: the
// drawing routines and the tests share these.

#include "array1.h"
#include "numbers.h"
#include "project.h"
#include "result_table.h"
#include "results.h"

namespace pm {

enum class TickVariant {
    Elevation,  // elevation axis of the profile and both rating-curve axes
    Distance,   // distance axis of the profile
};

// Rounds a raw tick spacing x > 0 up (or slightly down) to 1, 2, 2.5, 3, 4, 5, 6, 7.5
// or 10 times a power of ten; the variants differ for mantissas 10 to 20.
double NiceTick(double raw, TickVariant variant);

// Plot state of the profile of one discharge. The axes are in the length unit of the units
// the plot shows (m, or ft); the mappings take SI values.
struct ProfileAxes {
    double ProfZBot = 0;   // elevation at the bottom of the frame
    double ProfZTop = 0;   // elevation at the top of the frame
    double ProfZTick = 1;
    double ProfXMax = 1;   // distance at the left end (upstream)
    double ProfXTick = 1;
    int ProfXIntervals = 5;  // distance intervals: ProfXMax = ProfXIntervals x ProfXTick
    UnitSystemId Units = UnitSystemId::SI;  // the units the plot shows
    double Metres = 1;     // metres in one unit of the axes

    // Distance from the outlet to x (m): 0 at 800, ProfXMax at 200.
    int ProfileX(double x) const { return AxisX(x / Metres); }
    // Elevation (m) to y: ProfZTop at 200, ProfZBot at 800.
    int ProfileY(double z) const { return AxisY(z / Metres); }
    // The same of values in the unit of the axes.
    int AxisX(double x) const;
    int AxisY(double z) const;
};

// Axes of discharge i: six elevation intervals from below the invert or tailwater to
// above the crown or headwater, and distance intervals from the outlet up to the culvert
// length or the first tick beyond it (five at most, six where the rounded tick falls
// short of a fifth of the length).
// The axes are in the length unit of the project's display units.
ProfileAxes ScaleProfileAxes(const Project& prj, const RunResults& res, int i);

// SI value of rating quantity q (1..8, a row of the summary quantities) for discharge i; 0 for
// any other q.
double RatingValue(const Project& prj, const RunResults& res, int q, int i);

// Exchange sort of both arrays by ascending Qs(1..n); equal discharges keep their order.
void SortPairs(int n, Array1<double, MaxDischarges>& Qs, Array1<double, MaxDischarges>& Y);
double ArrayMax(int n, const Array1<double, MaxDischarges>& A);
double ArrayMin(int n, const Array1<double, MaxDischarges>& A);

// Data and plot state of one rating curve.
struct RatingData {
    int n = 0;                          // points, 1..DischargeCount
    Array1<double, MaxDischarges> Y;    // values rounded to three decimals
    Array1<double, MaxDischarges> Qs;   // discharges, ascending
    double RatYBot = 0, RatYTop = 1;    // value axis
    double RatQMax = 1;                 // right end of the discharge axis
    double yTick = 1, qTick = 1;

    // Discharge to x: 0 at 200, RatQMax at 900.
    int RatingX(double q) const;
    // Value to y: RatYTop at 100, RatYBot at 800.
    int RatingY(double v) const;
};

// Five value intervals. When all values are equal the axis starts at 0 for a positive
// value and ends at 0 otherwise. Returns the tick.
double ScaleRatingY(RatingData& d);
// Five discharge intervals from 0. Returns the tick.
double ScaleRatingQ(RatingData& d);

// Rounded, sorted and scaled data of quantity q.
RatingData PrepareRatingData(const Project& prj, const RunResults& res, int q);

}  // namespace pm
