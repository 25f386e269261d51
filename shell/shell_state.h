#pragma once

#include <QString>

#include "print_command.h"
#include "units.h"

namespace pm {

// Command state of the main window and the file names it keeps.
struct ShellState {
    // The results view the copy and print commands act on while no results window is in
    // front, as the toolbar chose it last: 0 none, 1 results table, 2 profile plots, 3 rating
    // curve, 4 performance curve, 5 comparison of variants.
    int ActiveResultsView = 0;

    QString CurrentFileName;    // full path of the current project file; empty after New
    QString RecentFile1, RecentFile2, RecentFile3, RecentFile4;  // 1 is the most recent

    PrintOptions Print;         // print preferences of this run
    UnitSystemId Units = UnitSystemId::SI;  // the Units setting: the units of a new project
};

}  // namespace pm
