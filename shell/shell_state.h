#pragma once

#include <QString>

#include "print_command.h"
#include "units.h"

namespace pm {

// Command state of the main window and the file names it keeps.
struct ShellState {
    int ResultsShown = 0;       // toolbar button 5: 0 next click runs, 1 next click goes back
    int ResultsTableOpen = 0;
    int ProfilePlotOpen = 0;
    int RatingPlotOpen = 0;
    int ActiveResultsView = 0;  // 0 none, 1 results table, 2 profile plots, 3 rating curve

    QString CurrentFileName;    // full path of the current project file; empty after New
    QString RecentFile1, RecentFile2, RecentFile3, RecentFile4;  // 1 is the most recent

    PrintOptions Print;         // print preferences of this run
    UnitSystemId Units = UnitSystemId::SI;  // the Units setting: the units of a new project
};

}  // namespace pm
