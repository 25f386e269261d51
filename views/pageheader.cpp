#include "pageheader.h"

namespace pm {

QString PageDateText(const QDate& date) { return date.toString(QStringLiteral("yy-MM-dd")); }

void PrintPageHeader(Surface& s, const Project& prj, double y, const QDate& date)
{
    s.SetFontName(QStringLiteral("Arial"));
    s.SetFontSize(10);
    s.SetFontBold(true);
    const QString heading = QStringLiteral("Pontemark v1.0 Output for Project :");
    s.TextAt(50, y, heading);
    s.TextAt(s.TextWidth(heading) + 60, y, QtText(prj.ProjectDescription));
    const QString d = QStringLiteral("Date : ") + PageDateText(date);
    s.TextAt(1000 - s.TextWidth(d) - 10, y, d);
}

}  // namespace pm
