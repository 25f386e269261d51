#pragma once

// The tailwater of any discharge, from whichever source the project names: the prismatic
// downstream channel, typed-in pairs, a rating table or an irregular channel section.

#include "engine_api.h"
#include "project.h"

namespace pm {

// Tailwater head elevation (m) of a total discharge Q (m3/s) by TailwaterKind(prj):
// - the downstream channel: its normal flow by the project's method;
// - typed-in pairs: linear in Q between the entered discharges, held at the end values
//   beyond them (notes TailwaterHeldBelow / TailwaterHeldAbove);
// - a rating table: linear between its pairs, a pair's own elevation at its discharge,
//   held at the first elevation below it (TailwaterHeldBelow); above it, extrapolated from
//   the last two pairs (TailwaterExtrapolated) or the failure "discharge above the tailwater
//   rating table", as the table chooses;
// - an irregular channel: SectionWaterSurface plus the velocity head of the mean velocity.
// notes gains the TailwaterNote bits of what was taken beyond the data.
EngineStatus TailwaterAt(const Project& prj, double Q, double& tw, int& notes);

// Area (m2) and conveyance (m3/s, the sum over the three subsections of A R^(2/3) / n) of
// an irregular channel at water surface elevation ws: each piece between two points is
// cut at the bank stations and its wetted part goes to its subsection; the lines parting
// the subsections are not wetted; vertical walls rise at the first and last points.
struct SectionFlow {
    double Area = 0, Conveyance = 0;
};
SectionFlow SectionFlowAt(const IrregularChannel& c, double ws);

// Water surface elevation (m) of normal flow Q (m3/s) in an irregular channel: the lowest
// elevation at which the conveyance times the root of the slope carries Q, found by a scan
// from the lowest point and bisection; the lowest point itself for no flow. Throws
// CalcFailure when it cannot be bracketed.
double SectionWaterSurface(const IrregularChannel& c, double Q);

}  // namespace pm
