#include "clipboard.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

#include "calc_choice.h"
#include "numbers.h"
#include "result_rows.h"

namespace pm {

void QtClipboard::clear()
{
    if (QClipboard* cb = QGuiApplication::clipboard()) cb->clear();
}

void QtClipboard::setText(const QString& text)
{
    if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(text);
}

void QtClipboard::setImage(const QImage& image)
{
    if (QClipboard* cb = QGuiApplication::clipboard()) cb->setImage(image);
}

namespace {

// A fixed-decimal number with the decimal separator of the user's number settings.
QString Fixed(double v, int decimals)
{
    QString s = QString::fromStdString(FixedText(v, decimals));
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String(".")) s.replace(QLatin1Char('.'), point);
    return s;
}

}  // namespace

QString ResultsClipboardText(const Project& prj, const RunResults& res)
{
    const QString tab = QStringLiteral("\t");
    const QString cr = QStringLiteral("\r");
    const int n = std::clamp(prj.DischargeCount, 0, MaxDischarges);
    QString t;

    // Row 1 has no title cell, so its cells stand one column left of the values.
    for (int i = 1; i <= n; ++i) t += QStringLiteral("Q = ") + Fixed(prj.Discharge[i], 2) + tab;
    t += cr;

    for (const ResultRow& row : SummaryRows) {
        t += QLatin1String(row.reportLabel) + tab;
        for (int i = 1; i <= n; ++i) t += Fixed(row.value(prj, res, i), row.decimals) + tab;
        t += cr;
    }
    t += cr;

    t += QStringLiteral("Q (cms)") + tab;
    for (int i = 1; i <= n; ++i) t += Fixed(prj.Discharge[i], 1) + tab;
    t += cr;

    const StationColumn& x = DistanceColumn();
    const StationColumn& y = DepthColumn();
    const StationColumn& v = VelocityColumn();
    t += QLatin1String(x.clipboardLabel) + tab;
    for (int i = 1; i <= n; ++i) t += QLatin1String(y.clipboardLabel) + tab + QLatin1String(v.clipboardLabel) + tab;
    t += cr;

    // Every stored station of the run; the stations are the same for every discharge.
    const int m = SharedStationCount(res);
    for (int j = 1; j <= m; ++j) {
        t += Fixed(x.value(res, 1, j), x.clipboardDecimals) + tab;
        for (int i = 1; i <= n; ++i)
            t += Fixed(y.value(res, i, j), y.clipboardDecimals) + tab + Fixed(v.value(res, i, j), v.clipboardDecimals) + tab;
        t += cr;
    }
    // Method, inlet type and warnings after a blank row, when there are any.
    const std::vector<std::string> notes = ResultsNoteLines(prj, res);
    if (!notes.empty()) t += cr;
    for (const std::string& line : notes) t += QString::fromStdString(line) + cr;
    return t;
}

QString GridClipboardText(const GridTexts& cells)
{
    const QString point = QLocale().decimalPoint();
    QString t;
    for (const auto& row : cells) {
        for (const std::string& cell : row) {
            QString c = QString::fromStdString(cell);
            if (point != QLatin1String(".") && ConvertNumber(cell)) c.replace(QLatin1Char('.'), point);
            t += c + QLatin1Char('\t');
        }
        t += QLatin1Char('\r');
    }
    return t;
}

void CopyActiveView(int activeView, const Project& prj, const RunResults& res, Clipboard& cb,
                    const QImage& profileImage, const QImage& ratingImage, const QImage& curveImage)
{
    switch (activeView) {
    case 1:
        cb.clear();
        cb.setText(ResultsClipboardText(prj, res));
        break;
    case 2:
        cb.clear();
        if (!profileImage.isNull()) cb.setImage(profileImage);
        break;
    case 3:
        cb.clear();
        if (!ratingImage.isNull()) cb.setImage(ratingImage);
        break;
    case 4:
        cb.clear();
        if (!curveImage.isNull()) cb.setImage(curveImage);
        break;
    default:
        break;
    }
}

}  // namespace pm
