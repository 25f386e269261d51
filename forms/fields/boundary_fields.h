#pragma once

#include <array>
#include <string>

#include "field_text.h"
#include "project.h"

namespace pm {

// The texts and selections as shown on the boundary-conditions form.
struct BoundaryFields {
    bool Typenorm = true;       // "&Calculated - Normal Flow"
    bool Typehead = false;      // "&Specified Head Elevation"
    bool Shaprect = true;
    bool Shaptrap = false;
    bool Shapuser = false;
    std::array<std::string, MaxDischarges> Textq;    // control index 0..4 = rows 1..5
    std::array<std::string, MaxDischarges> Texttw;
    std::string Textbedel, Textslop, Textrough, Textbed, Textside;
};

// What the tailwater method and the channel shape leave shown or enabled.
struct TailwaterView {
    bool Channel = false;     // Frame2 with its options, bed elevation, slope, roughness rows, CalcTW
    bool BedWidth = false;    // Labelbedwidth, Textbed
    bool SideSlope = false;   // Labelsslope, Textside
    bool EditUser = false;
    bool TexttwEnabled = false;
};

// The fields of a freshly loaded form for the project, shown in units.
BoundaryFields FillBoundaryForm(const Project& prj, const UnitSystem& units = SiUnits);

// Visibility for tailwater method 1 (calculated) or 2 (specified) and the selected
// channel shape; any method other than 2 is treated as calculated.
TailwaterView ShowTailwaterFields(int method, const BoundaryFields& f);

// The readings below take discharges, elevations and lengths in units and store them SI.

// Method 1: stores the discharges and the channel, calculates the tailwater of every
// discharge and writes it, three decimals in units, into the Texttw fields. Stops at the first
// failure; what was stored before it stays. The caller shows the message box. A failed
// tailwater calculation names its likely cause below the message. Returns the entry
// that is not a number, if one is not.
FailedEntry ParseBoundaryCalculated(BoundaryFields& f, Project& prj, const UnitSystem& units = SiUnits);

// Method 2: stores the discharges and their tailwater head elevations.
FailedEntry ParseBoundarySpecified(const BoundaryFields& f, Project& prj, const UnitSystem& units = SiUnits);

// The OK button: sets TailwaterMethod from the selected option and runs its reading.
FailedEntry AcceptBoundaryForm(BoundaryFields& f, Project& prj, const UnitSystem& units = SiUnits);

}  // namespace pm
