#pragma once

#include <QDate>
#include <QString>

#include "comparison.h"
#include "project.h"
#include "result_table.h"
#include "results.h"
#include "surface.h"

namespace pm {

// The printed reports, each on logical pages of 1000 x 1000. Each routine draws page `page`
// (from 1) of its report and returns the number of pages the report takes, so that the
// caller prints page 1, then the pages after it up to that number, ending each page itself.
// Every page starts with the page header, whose description wraps onto as many lines as it
// needs (up to four) and moves what follows down by them; a page after the first repeats the
// report's title as continued. No text is drawn over another, and none below y = 970.

// The input page: culvert geometry on the left, boundary conditions on the right; under them
// the calculation method and inlet type and the crossing (barrels, road crest, crest width
// and surface, criteria, design floods), on a second page where they do not fit. Values
// and captions in the project's display units.
int PrintInputReport(Surface& s, const Project& prj, const QDate& day, int page = 1);

// The results page: the summary table of every discharge and the profile table at
// the stations, then the notes of the run (method, warnings, crossing), on a second page
// where they do not fit.
// The values and captions are those of the table; a run alone is shown in the project's display units.
int PrintResultsReport(Surface& s, const ResultTable& t, const QDate& day, int page = 1);
int PrintResultsReport(Surface& s, const Project& prj, const RunResults& res, const QDate& day, int page = 1);

// The crossing report, printed after the results page when the run holds crossing results
// (0 pages and nothing drawn without them): barrels, road, criteria and design floods; the
// split and the criteria marks of every discharge (PASS or FAIL with the margin) and of every
// design flood, in narrower type or in more than one block of columns where the floods are
// many; the capacity answers.
int PrintCrossingReport(Surface& s, const ResultTable& t, const QDate& day, int page = 1);
int PrintCrossingReport(Surface& s, const Project& prj, const RunResults& res, const QDate& day, int page = 1);

// The comparison of variants c (CompareVariants): a line on each variant's design and one on
// each that could not be calculated, then a table for each compared quantity with a row per
// discharge and design flood, a column per variant and after each but the first its
// difference to the first, in narrower type or in more than one block of columns where the
// variants are many.
int PrintComparisonReport(Surface& s, const Project& prj, const Comparison& c, const QDate& day, int page = 1);

}  // namespace pm
