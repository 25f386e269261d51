#pragma once

#include <QDate>
#include <QString>

#include "project.h"
#include "surface.h"

namespace pm {

// Today's date as printed on the pages ("yy-mm-dd").
QString PageDateText(const QDate& date);

// Page header at height y, font Arial 10 bold: the program heading at x = 50, the
// project description 10 units after it, and the date right-aligned 10 units from
// the right edge of a page 1000 units wide. A description too long for its place wraps
// onto the lines below, at the same left edge, up to maxLines lines (the last one cut with
// "..." when even they do not hold it). Returns the height of the lines beyond the first,
// by which the page moves down what follows the header.
double PrintPageHeader(Surface& s, const Project& prj, double y, const QDate& date, int maxLines = 4);

// QString of text held in the project (UTF-8).
inline QString QtText(const std::string& s) { return QString::fromStdString(s); }

}  // namespace pm
