#pragma once

namespace pm {

// What the plot windows show, chosen by the user; set back to the first discharge and
// quantity by every run. Not part of the project or its file.
struct PlotViewState {
    int ProfileDischarge = 1;   // 1..DischargeCount, the discharge of the profile window
    int ProfileGroup = 1;       // 1..the barrel groups, the group whose barrel the profile shows
    int RatingQuantity = 1;     // 1..8, the row of SummaryRows the rating curve plots
};

}  // namespace pm
