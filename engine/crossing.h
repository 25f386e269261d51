#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine_api.h"
#include "project.h"
#include "results.h"

namespace pm {

// Road overtopping as a broad-crested weir (FHWA, Hydraulic Design of Highway Culverts,
// HDS-5, "Roadway overtopping": Q = Cd L HWr^1.5 with Cd = kt Cr). Heads in m, flows in
// m3/s. RoadCoefficient is Cr (SI) for a head HWr above the crest and a crest width Lr
// in the direction of flow, from the short-crest curve up to HWr/Lr = 0.15 and the
// long-crest curve from 0.20, joined linearly between so that it never jumps;
// SubmergenceFactor is kt for the ratio of the tailwater and headwater heights above the
// crest, ht/HWr, falling linearly to 0 at ht/HWr = 1 beyond the foot of the published
// curve (kt = 0.5). Surface 1 paved, 2 gravel.
double RoadCoefficient(int surface, double head, double width);
double SubmergenceFactor(int surface, double submergence);

// Flow over the road of x at headwater hw with tailwater tw (head elevations, m); 0 when
// the headwater is at or below the crest. A crest profile is summed over its segments.
double RoadOverflow(const Crossing& x, double hw, double tw);

// Tailwater of a total discharge Q by the project's source, as TailwaterAt (tailwater.h)
// gives it.
EngineStatus CrossingTailwater(const Project& prj, double Q, double& tw);

// The crossing of a validated project at total discharge Q and tailwater tw: the split
// between the barrels and the road at one common headwater, each barrel computed by the
// project's method, and the criteria checks.
CrossingPoint SplitDischarge(const Project& prj, double Q, double tw);

// The largest design discharge of a project: of its discharges and its design floods.
double LargestDesignDischarge(const Project& prj);

// The performance curve shown when no range is chosen reaches the larger of these shares
// of the largest design discharge and of the discharge at which the road just overtops.
constexpr double CurveReachOfDesign = 1.5;
constexpr double CurveReachOfOvertopping = 1.25;

// Capacity answers of a validated project: the discharge at which the road just
// overtops and at which each criterion given is first exceeded. A quantity need not rise
// steadily with the discharge, so the search first scans equal steps of a hundredth of the
// largest design discharge up to 2.5 times it (as fine as a curve of the most points up to
// twice it, and over the whole default curve whenever the road overtops below that), then
// each doubled range up to 40 times the largest in a hundred equal steps, then doubling
// discharges up to 2^11 times the reach, a doubled range scanned in a hundred steps when its
// end exceeds a criterion not yet found; the first step that exceeds one and the step before
// are narrowed by bisection. A change of state narrower than a step can be missed, and beyond
// 40 times the largest one that is over before the next doubling.
CrossingCapacity CrossingCapacityOf(const Project& prj);

// The discharge at which the headwater-to-rise ratio of a validated project first exceeds
// each of ratios, searched as CrossingCapacityOf searches.
std::vector<CapacityAnswer> HwRiseCapacityOf(const Project& prj, std::span<const double> ratios);

// Runs a validated project whose tailwater entries are set as a crossing, by its method:
// splits every discharge, runs one barrel at its share into res (rows as today, for one
// barrel) and fills res.Xing, design floods and capacity included. On failure res is left
// as it was.
EngineStatus RunCrossing(const Project& prj, RunResults& res);



// A performance curve: points equally spaced from `from` to `to`, each a CrossingPoint;
// a point that fails is kept with its message.
struct PerformanceCurve {
    double From = 0, To = 0;
    std::vector<CrossingPoint> Point;
    int TailwaterNotes = 0;  // TailwaterNote bits of the points' tailwater
};

// Checks the curve range: "" when it can be computed, else the message to show (a limit named
// in units).
std::string CurveRangeError(double from, double to, int points, const UnitSystem& units = SiUnits);

// Computes the curve of a validated project whose tailwater method is set; the range
// must pass CurveRangeError.
PerformanceCurve ComputeCurve(const Project& prj, double from, double to, int points);

}  // namespace pm
