// The Copy to Clipboard command: results as tab-separated text, plots as bitmaps.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QtTest>

#include "calculation.h"
#include "clipboard.h"
#include "project_file.h"
#include "restab_cells.h"
#include "surface.h"

using namespace pm;

namespace {

class RecordingClipboard : public Clipboard {
public:
    QStringList calls;
    QString text;
    QImage image;
    void clear() override { calls << "clear"; text.clear(); image = QImage(); }
    void setText(const QString& t) override { calls << "text"; text = t; }
    void setImage(const QImage& i) override { calls << "image"; image = i; }
};

// A run over a 20 m culvert: stations every 2 m from the outlet, values that tell
// discharge, station and quantity apart.
void MakeRun(const QList<double>& q, Project& prj, RunResults& res)
{
    prj.DischargeCount = static_cast<int>(q.size());
    prj.CulvertLength = 20;
    res.StationCount = 11;
    for (int j = 1; j <= 11; ++j) res.StationX[j] = 2.0 * (j - 1);
    for (int i = 1; i <= prj.DischargeCount; ++i) {
        prj.Discharge[i] = q[i - 1];
        prj.TailwaterElev[i] = 100.25 + i;
        res.ResHeadwaterElev[i] = 101.5 + i;
        res.ResFreeboard[i] = -0.12345 * i;
        res.ResHeadLoss[i] = 0.2 * i;
        res.ResNormalDepth[i] = 0.4 + 0.01 * i;
        res.ResCriticalDepth[i] = 0.5 + 0.01 * i;
        res.ResStationCount[i] = 11;
        for (int j = 1; j <= 11; ++j) {
            res.ResStationDepth(i, j) = i + 0.001 * j;
            res.ResStationVelocity(i, j) = 10 * i + 0.01 * j;
        }
    }
}

}  // namespace

class ClipboardTest : public QObject {
    Q_OBJECT
private slots:
    void resultsText_data()
    {
        QTest::addColumn<QList<double>>("q");
        QTest::addColumn<int>("row");  // 1-based row of the text
        QTest::addColumn<QString>("expected");
        const QList<double> two{1.5, 3};
        const QList<double> three{1.5, 3, 4.25};
        QTest::newRow("row 1 without a title cell") << two << 1 << "Q = 1.50\tQ = 3.00\t";
        QTest::newRow("headwater") << two << 2 << "U/S Head Elevation (m)\t102.500\t103.500\t";
        QTest::newRow("tailwater") << two << 3 << "TW Head Elevation (m)\t101.250\t102.250\t";
        QTest::newRow("negative freeboard") << two << 4 << "Freeboard (m)\t-0.123\t-0.247\t";
        QTest::newRow("head loss") << two << 5 << "Head Loss (m)\t0.200\t0.400\t";
        QTest::newRow("velocity at the inlet station")
            << two << 6 << "Velocity @ U/S End (m/s)\t10.110\t20.110\t";
        QTest::newRow("velocity at the outlet station")
            << two << 7 << "Velocity @ D/S End (m/s)\t10.010\t20.010\t";
        QTest::newRow("normal depth") << two << 8 << "Normal Depth (m)\t0.410\t0.420\t";
        QTest::newRow("critical depth") << two << 9 << "Critical Depth (m)\t0.510\t0.520\t";
        QTest::newRow("empty row") << two << 10 << "";
        QTest::newRow("discharges with one decimal") << two << 11 << "Q (cms)\t1.5\t3.0\t";
        QTest::newRow("three pairs of heads")
            << three << 12 << "X (m)\tY (m)\tV (m/s)\tY (m)\tV (m/s)\tY (m)\tV (m/s)\t";
        QTest::newRow("outlet station")
            << three << 13 << "0.000\t1.001\t10.010\t2.001\t20.010\t3.001\t30.010\t";
        QTest::newRow("inlet station of a 20 m culvert")
            << two << 23 << "20.000\t1.011\t10.110\t2.011\t20.110\t";
    }
    void resultsText()
    {
        QFETCH(QList<double>, q);
        QFETCH(int, row);
        QFETCH(QString, expected);
        Project prj;
        RunResults res;
        MakeRun(q, prj, res);
        const QString text = ResultsClipboardText(prj, res);
        QVERIFY(!text.contains(QLatin1Char('\n')));
        QVERIFY(text.endsWith(QLatin1Char('\r')));
        const QStringList rows = text.split(QLatin1Char('\r'));
        // 12 heading rows and 11 station rows, each ended by a carriage return.
        QCOMPARE(rows.size(), 12 + 11 + 1);
        QCOMPARE(rows.at(row - 1), expected);
    }

    // The inlet velocity comes from the last station even when 21 are stored.
    // Method, inlet type and warnings close the text after a blank row, only when there are any.
    void resultsNotes()
    {
        Project prj;
        RunResults res;
        MakeRun({1.5, 3}, prj, res);
        const QString plain = ResultsClipboardText(prj, res);
        QVERIFY(plain.endsWith(QStringLiteral("\t\r")));
        prj.InletCode = "CM-PR";
        res.ResWarnings[2] = WarnFullInletWithoutPressure;
        const QString t = ResultsClipboardText(prj, res);
        QCOMPARE(t, plain + QStringLiteral("\r") +
                        QStringLiteral("Method : Specified    Inlet Control : CM-PR - Corrugated metal pipe, projecting\r") +
                        QStringLiteral("Q = 3.00 cms : ") +
                        QString::fromStdString(HeadwaterWarningTexts(WarnFullInletWithoutPressure)[0]) + QStringLiteral("\r"));
    }

    // A crossing: the clipboard carries every row the grid shows under the summary, the flow
    // type, barrels, split and criteria marks among them, and the design floods' grid, numbers
    // and margins with the separator of the user's number settings, in the project's units.
    void crossingRowsAndFloods_data()
    {
        QTest::addColumn<bool>("us");
        QTest::addColumn<QString>("locale");
        QTest::newRow("SI") << false << "C";
        QTest::newRow("US customary, decimal comma") << true << "de_DE";
    }
    void crossingRowsAndFloods()
    {
        QFETCH(bool, us);
        QFETCH(QString, locale);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        Project prj;
        LoadProjectFile(prj, PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv");
        if (us) prj.DisplayUnits = UnitSystemId::US;
        RunResults res;
        QVERIFY(Calculate(prj, res).ok);
        const QString text = ResultsClipboardText(prj, res);
        const ResultTable t = DisplayTable(prj, res);
        const GridTexts grid = ResultsGridTexts(t);
        const QString point = QLocale().decimalPoint();
        auto localised = [&](QString row) { return point == "." ? row : row.replace(QLatin1Char('.'), point); };
        QVERIFY(grid.size() > CulvertGridRows(t) + 5);
        for (std::size_t r = CulvertGridRows(t) - 1; r < grid.size(); ++r) {
            QString row;
            for (const std::string& cell : grid[r]) row += QString::fromStdString(cell) + QLatin1Char('\t');
            // the titles keep their points ("Max. HW/Rise 2.000"); the cells after them take the separator
            const int tab = row.indexOf(QLatin1Char('\t'));
            const QString expected = row.left(tab + 1) + (r == CulvertGridRows(t) - 1 ? row.mid(tab + 1) : localised(row.mid(tab + 1)));
            QVERIFY2(text.contains(QLatin1Char('\r') + expected + QLatin1Char('\r')), qPrintable(expected));
        }
        QVERIFY(text.contains(us ? "Barrel Flow, Total (cfs)\t" : "Barrel Flow, Total (cms)\t"));
        QVERIFY(text.contains(QStringLiteral("\rDesign Floods\r")));
        for (const auto& row : FloodGridTexts(t))
            QVERIFY2(text.contains(QString::fromStdString(row[0]) + QLatin1Char('\t')), row[0].c_str());
        QVERIFY(text.contains(localised(QString::fromStdString(FloodGridTexts(t)[7][1]))));
        QLocale::setDefault(before);
    }

    void twentyFirstStation()
    {
        Project prj;
        RunResults res;
        MakeRun({2}, prj, res);
        res.StationCount = 21;
        res.ResStationCount[1] = 21;
        res.StationX[21] = 48;
        res.ResStationDepth(1, 21) = 0.777;
        res.ResStationVelocity(1, 21) = 9.876;
        const QStringList rows = ResultsClipboardText(prj, res).split(QLatin1Char('\r'));
        QCOMPARE(rows.at(5), QStringLiteral("Velocity @ U/S End (m/s)\t9.876\t"));
        QCOMPARE(rows.at(12 + 20), QStringLiteral("48.000\t0.777\t9.876\t"));
    }

    void copyByActiveView_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QColor>("pixel");  // of the image put on the clipboard
        QTest::newRow("table") << 1 << QStringList{"clear", "text"} << QColor();
        QTest::newRow("profile plot") << 2 << QStringList{"clear", "image"} << QColor(Qt::red);
        QTest::newRow("rating curve") << 3 << QStringList{"clear", "image"} << QColor(Qt::blue);
        QTest::newRow("no view") << 0 << QStringList{} << QColor();
    }
    void copyByActiveView()
    {
        QFETCH(int, view);
        QFETCH(QStringList, calls);
        QFETCH(QColor, pixel);
        Project prj;
        RunResults res;
        MakeRun({1.5, 3}, prj, res);
        QImage profile(200, 100, QImage::Format_RGB32);
        profile.fill(Qt::red);
        QImage rating(200, 100, QImage::Format_RGB32);
        rating.fill(Qt::blue);
        RecordingClipboard cb;
        CopyActiveView(view, prj, res, cb, profile, rating);
        QCOMPARE(cb.calls, calls);
        if (pixel.isValid()) QCOMPARE(cb.image.pixelColor(10, 10), pixel);
    }

    // Through the system clipboard: a plot drawn on the surface replaces earlier text.
    void plotReplacesText()
    {
        Project prj;
        RunResults res;
        MakeRun({1.5, 3}, prj, res);
        QtClipboard cb;
        CopyActiveView(1, prj, res, cb, QImage(), QImage());
        QClipboard* sys = QGuiApplication::clipboard();
        QCOMPARE(sys->text(), ResultsClipboardText(prj, res));

        QImage plot(300, 200, QImage::Format_RGB32);
        {
            QPainter painter(&plot);
            PainterSurface s(painter, plot.rect());
            s.Clear();
            s.SetDrawWidth(4);
            s.Line(0, 500, 1000, 500, DarkBlue);
        }
        CopyActiveView(2, prj, res, cb, plot, QImage());
        const QMimeData* data = sys->mimeData();
        QVERIFY(data);
        QVERIFY(data->hasImage());
        QVERIFY(!data->hasText());
        const QImage got = qvariant_cast<QImage>(data->imageData());
        QCOMPARE(got.size(), plot.size());
        QCOMPARE(got.pixelColor(150, 100), DarkBlue);
        QCOMPARE(got.pixelColor(150, 20), QColor(Qt::white));
    }
};

QTEST_MAIN(ClipboardTest)
#include "test_clipboard.moc"
