#include "clipboard.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

#include "numbers.h"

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

// The inlet station of discharge i, kept inside the stored stations.
int InletStation(const RunResults& res, int i)
{
    const int n = static_cast<int>(res.ResStationCount[i]);
    return std::clamp(n, 1, MaxStations);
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

    auto row = [&](const char* title, auto value) {
        t += QLatin1String(title) + tab;
        for (int i = 1; i <= n; ++i) t += Fixed(value(i), 3) + tab;
        t += cr;
    };
    row("U/S Head Elevation (m)", [&](int i) { return res.ResHeadwaterElev[i]; });
    row("TW Head Elevation (m)", [&](int i) { return prj.TailwaterElev[i]; });
    row("Freeboard (m)", [&](int i) { return res.ResFreeboard[i]; });
    row("Head Loss (m)", [&](int i) { return res.ResHeadLoss[i]; });
    row("Velocity @ U/S End (m/s)",
        [&](int i) { return res.ResStationVelocity(i, InletStation(res, i)); });
    row("Velocity @ D/S End (m/s)", [&](int i) { return res.ResStationVelocity(i, 1); });
    row("Normal Depth (m)", [&](int i) { return res.ResNormalDepth[i]; });
    row("Critical Depth (m)", [&](int i) { return res.ResCriticalDepth[i]; });
    t += cr;

    t += QStringLiteral("Q (cms)") + tab;
    for (int i = 1; i <= n; ++i) t += Fixed(prj.Discharge[i], 1) + tab;
    t += cr;

    t += QStringLiteral("X (m)") + tab;
    for (int i = 1; i <= n; ++i) t += QStringLiteral("Y (m)") + tab + QStringLiteral("V (m/s)") + tab;
    t += cr;

    // Every stored station of the run; the stations are the same for every discharge.
    const int m = std::clamp(res.StationCount, 0, MaxStations);
    for (int j = 1; j <= m; ++j) {
        t += Fixed(res.StationX[j], 3) + tab;
        for (int i = 1; i <= n; ++i)
            t += Fixed(res.ResStationDepth(i, j), 3) + tab + Fixed(res.ResStationVelocity(i, j), 3) + tab;
        t += cr;
    }
    return t;
}

void CopyActiveView(int activeView, const Project& prj, const RunResults& res, Clipboard& cb,
                    const QImage& profileImage, const QImage& ratingImage)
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
    default:
        break;
    }
}

}  // namespace pm
