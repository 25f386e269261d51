#pragma once

#include "project.h"
#include "prompts.h"
#include "calculation.h"
#include "results.h"

namespace pm {

// File > Export Results as CSV... and as JSON...: asks for a file name (the project file's
// name with "-results.csv" or "-results.json" offered, AskExportFile) and writes the results
// of the last run as `pontemark-cli run --csv` and `run --json` print them, in the project's
// display units (`--units us` for a project shown in US units). Nothing is written on
// Cancel; a file that cannot be written is reported and left as it was.
void ExportResults(Prompts& prompts, const Project& prj, const RunResults& res, bool csv,
                   const QString& projectFile = QString());

// The performance curve's points as `pontemark-cli curve --csv` prints them (in the project's
// display units), to a file asked for as the results are ("-curve.csv").
void ExportCurvePoints(Prompts& prompts, const Project& prj, const PerformanceCurve& curve,
                       const QString& projectFile = QString());

}  // namespace pm
