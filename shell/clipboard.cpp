#include "clipboard.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

#include "numbers.h"
#include "restab_cells.h"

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

// A number's text with the decimal separator of the user's number settings; other text as it is.
QString Localised(const std::string& cell)
{
    QString s = QString::fromStdString(cell);
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String(".") && ConvertNumber(cell)) s.replace(QLatin1Char('.'), point);
    return s;
}

}  // namespace

QString ResultsClipboardText(const ResultTable& r)
{
    const QString tab = QStringLiteral("\t");
    const QString cr = QStringLiteral("\r");
    const int n = r.Discharges();
    QString t;

    // Row 1 has no title cell, so its cells stand one column left of the values.
    for (int i = 1; i <= n; ++i) t += QStringLiteral("Q = ") + Localised(FixedText(r.Discharge(i), 2)) + tab;
    t += cr;

    for (const ResultRow& row : r.Summary()) {
        t += QString::fromStdString(r.ReportCaption(row)) + tab;
        for (int i = 1; i <= n; ++i) t += Localised(r.Text(row, i)) + tab;
        t += cr;
    }
    // With a crossing, the grid's rows under the summary: the flow type, the barrels, the
    // split and the criteria marks.
    if (r.HasCrossing()) {
        const GridTexts grid = ResultsGridTexts(r);
        t += GridClipboardText(GridTexts(grid.begin() + static_cast<std::ptrdiff_t>(CulvertGridRows(r) - 1), grid.end()));
    }
    t += cr;

    t += QString::fromStdString(r.DischargeCaption()) + tab;
    for (int i = 1; i <= n; ++i) t += Localised(FixedText(r.Discharge(i), 1)) + tab;
    t += cr;

    const auto columns = r.Stations();
    const StationColumn& x = columns[0];
    t += QString::fromStdString(r.Caption(x, x.clipboardCaption)) + tab;
    for (int i = 1; i <= n; ++i)
        for (std::size_t c = 1; c < columns.size(); ++c)
            t += QString::fromStdString(r.Caption(columns[c], columns[c].clipboardCaption)) + tab;
    t += cr;

    // Every stored station of the run; the stations are the same for every discharge.
    const int m = r.SharedStations();
    for (int j = 1; j <= m; ++j) {
        t += Localised(r.Text(x, 1, j, x.clipboardDecimals)) + tab;
        for (int i = 1; i <= n; ++i)
            for (std::size_t c = 1; c < columns.size(); ++c)
                t += Localised(r.Text(columns[c], i, j, columns[c].clipboardDecimals)) + tab;
        t += cr;
    }
    // The design floods as their grid shows them, after a blank row.
    if (const GridTexts floods = FloodGridTexts(r); !floods.empty()) {
        t += cr + QStringLiteral("Design Floods") + cr;
        t += GridClipboardText(floods);
    }
    // Method, inlet type and warnings after a blank row, when there are any.
    const std::vector<std::string> notes = r.NoteLines();
    if (!notes.empty()) t += cr;
    for (const std::string& line : notes) t += QString::fromStdString(line) + cr;
    return t;
}

QString ResultsClipboardText(const Project& prj, const RunResults& res) { return ResultsClipboardText(DisplayTable(prj, res)); }

QString GridClipboardText(const GridTexts& cells)
{
    const QString point = QLocale().decimalPoint();
    QString t;
    for (const auto& row : cells) {
        for (const std::string& cell : row) {
            QString c = QString::fromStdString(cell);
            const bool mark = cell.rfind("PASS ", 0) == 0 || cell.rfind("FAIL ", 0) == 0;
            if (point != QLatin1String(".") && (ConvertNumber(cell) || mark)) c.replace(QLatin1Char('.'), point);
            t += c + QLatin1Char('\t');
        }
        t += QLatin1Char('\r');
    }
    return t;
}

QString ComparisonClipboardText(const ComparisonData& compare)
{
    QString t = GridClipboardText(ComparisonGridTexts(compare.Table)) + QLatin1Char('\r');
    for (const std::string& d : compare.Table.Designs) t += QString::fromStdString(d) + QLatin1Char('\r');
    for (const std::string& note : compare.Table.Notes) t += QString::fromStdString(note) + QLatin1Char('\r');
    return t;
}

void CopyActiveView(int activeView, const Project& prj, const RunResults& res, Clipboard& cb,
                    const QImage& profileImage, const QImage& ratingImage, const QImage& curveImage,
                    const ComparisonData* compare)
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
    case 5:
        cb.clear();
        if (compare) cb.setText(ComparisonClipboardText(*compare));
        break;
    default:
        break;
    }
}

}  // namespace pm
