#pragma once

// The variants of a project calculated and set side by side, in a unit system: what the
// Compare window, its clipboard and its printed pages lay out.

#include <string>
#include <vector>

#include "calculation.h"
#include "result_table.h"

namespace pm {

// One variant of a project as calculated: the variant as a project of its own
// (VariantProject, after Calculate has run on it), the outcome, and its results when the
// outcome is ok.
struct VariantRun {
    std::string Name;
    Project Prj;
    CalcStatus Status;
    RunResults Res;
};

// Every variant of prj (one for a project without variants), each by Calculate.
std::vector<VariantRun> CalculateVariants(const Project& prj, const CalcOptions& opt = {});

// "Inlet" when the flow type says that the inlet controls (the engine ends its
// description with " Inlet Control" then), else "Outlet".
std::string ControlOf(const std::string& flowDescription);

// One line on a variant's design in a unit system: "Box 1.200 x 1.800 m, 2 barrels; inverts
// 100.500 / 100.200 m, length 24.0 m, n 0.013, Ke 0.50; Specified method; road crest
// 103.000 m; criteria Allowable HW Elev. (m) 102.500".
std::string DesignSummary(const Project& prj, const UnitSystem& units);

// A discharge all variants are compared at: discharge Index of the run, or design flood
// Index of the crossing.
struct ComparedCase {
    bool Flood = false;
    int Index = 0;
    double Discharge = 0;   // m3/s, total
    std::string Label;      // "Q = 1.00 cms", "100-yr : Q = 6.00 cms"
};

// One line of the comparison: a quantity at one case, its text for every variant, and for
// every variant after the first its difference to the first ("+0.125", "-0.440"; empty for
// the first, for a quantity that is a text, and where either value is missing).
struct ComparedLine {
    int Case = 0;                        // index into Comparison::Cases
    std::string Caption;                 // "U/S Head Elevation (m)"
    std::vector<std::string> Values;     // one per variant; "-" where the variant has none
    std::vector<std::string> Differences;
};

// The variants side by side: at every discharge of the run and every design flood, the
// headwater, the control and flow type, the outlet velocity, the flow over the road (when a
// variant has a road) and the margin of each design criterion that a variant checks; values,
// captions and differences in the unit system, from each variant's table of results.
struct Comparison {
    std::vector<std::string> Names;      // the variants, the first being the one compared to
    std::vector<std::string> Designs;    // a line per variant: "<name> : <DesignSummary>", then
                                         // "; Group 2 : ..." for each further barrel group
    std::vector<std::string> Notes;      // a line per variant that could not be calculated
    std::vector<ComparedCase> Cases;
    std::vector<ComparedLine> Lines;     // by case, then quantity
};
Comparison CompareVariants(const std::vector<VariantRun>& runs, const UnitSystem& units = SiUnits);

// The comparison as a grid of texts: a heading row ("", "", each variant's name and after
// each variant but the first "<name> - <first>"), then a row per line (the case's label on
// its first line, the caption, then the value and difference columns). One routine for the
// window's grid and the clipboard.
std::vector<std::vector<std::string>> ComparisonGridTexts(const Comparison& c);

}  // namespace pm
