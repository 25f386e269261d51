#include "pageheader.h"

#include <algorithm>

namespace pm {

QString PageDateText(const QDate& date) { return date.toString(QStringLiteral("yy-MM-dd")); }

double PrintPageHeader(Surface& s, const Project& prj, double y, const QDate& date, int maxLines)
{
    s.SetFontName(QStringLiteral("Arial"));
    s.SetFontSize(10);
    s.SetFontBold(true);
    const QString heading = QStringLiteral("Pontemark v1.0 Output for Project :");
    s.TextAt(50, y, heading);
    const double x = s.TextWidth(heading) + 60;
    const QString d = QStringLiteral("Date : ") + PageDateText(date);
    const double dateX = 1000 - s.TextWidth(d) - 10;
    s.TextAt(dateX, y, d);
    QStringList lines = WrapText(s, QtText(prj.ProjectDescription), dateX - 10 - x);
    if (lines.size() > maxLines) {
        const QStringList kept = lines.mid(0, std::max(1, maxLines));
        lines = kept;
        lines.back() = ElideText(s, lines.back() + QStringLiteral(" ..."), dateX - 10 - x);
    }
    const double h = s.TextHeight(heading);
    for (int k = 0; k < lines.size(); ++k) s.TextAt(x, y + k * h, lines[k]);
    return (lines.size() - 1) * h;
}

}  // namespace pm
