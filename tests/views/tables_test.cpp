/*
 * Checks the results window ResTab and the section property dialog XSPropTb, plus the plain number
 * text they show, by building a widget from data and reading back its cells, sizes and messages.
 * The data are a Project with its RunResults, or a SectionTable. They come from a fixture that the
 * test then edits, from a table computed here, or from an example file that is loaded and
 * calculated. Discharges, stations, floods and table rows are counted from 1, grid rows and
 * columns from 0, so most index shifts below come from heading rows and the title column.
 */
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

#include "calculation.h"
#include "engine_api.h"
#include "project_file.h"
#include "fixture.h"
#include "numbers.h"
#include "recording_prompts.h"
#include "result_rows.h"
#include "restab.h"
#include "xsproptb.h"

using namespace pm;

namespace {

using test::RecordingPrompts;

// A cell that was never given an item reads as an empty string, so a test expecting QString()
// accepts both a missing item and one without text.
QString Cell(const QTableWidget* g, int r, int c)
{
    const auto* item = g->item(r, c);
    return item ? item->text() : QString();
}

// A finished box section table by hand: depth steps of 0.1 up to the rise, the first
// row zero.
void BoxTable(SectionTable& t, double rise, double span)
{
    // The 0.5 rounds to the nearest step, because the cast cuts off: 1.2 / 0.1 comes out just
    // below 12 in doubles and would lose the last row. With it, a rise of 1.2 gives 12 + 1 = 13
    // rows and a rise of 2.0 gives 21.
    const int rows = int(rise / 0.1 + 0.5) + 1;
    for (int k = 1; k <= rows; ++k) {
        const double y = 0.1 * (k - 1);
        t.XsTableDepth[k] = y;
        t.XsTableArea[k] = y * span;
        // The wetted perimeter is the floor plus two walls, and the full section adds the roof.
        // For a span of 3 it is 3 + 0.2 = 3.2 at depth 0.1, and 3 + 4 + 3 = 10 at the rise of 2.
        // The dry first row is 0, which makes its hydraulic radius 0 over 0.
        t.XsTablePerimeter[k] = k == 1 ? 0 : span + 2 * y + (k == rows ? span : 0);
        t.XsTableTopWidth[k] = k == 1 ? 0 : span;
    }
    t.XsTableCount = rows;
}

}  // namespace

// Qt Test runs the private slots in the order declared here and calls a slot with the suffix _data
// before its partner, which then runs once per row. A new test must be declared here to run. There
// is no init or cleanup slot, so each test builds its own objects.
class TablesTest : public QObject {
    Q_OBJECT
private slots:
    void plainNumbers_data();
    void plainNumbers();
    void resultsGridCells();
    void resultsNotes();
    void crossingRows();
    void designFloodGrid_data();
    void designFloodGrid();
    void stationGridSize_data();
    void stationGridSize();
    void resultsWindowLayout();
    void resultsFitTheWindow_data();
    void resultsFitTheWindow();
    void propertyTitles_data();
    void propertyTitles();
    void propertyRows();
    void propertyTitlesFitTheColumns_data();
    void propertyTitlesFitTheColumns();
    void propertyFailures_data();
    void propertyFailures();
};

void TablesTest::plainNumbers_data()
{
    // QFETCH finds a column by its name at run time, so the name and type given here must match
    // the fetch in the test; a mismatch is not caught by the compiler.
    QTest::addColumn<double>("v");
    QTest::addColumn<QString>("text");
    QTest::addRow("whole") << 12.0 << "12";
    QTest::addRow("below one") << 0.5 << "0.5";
    // The zero before the decimal point must stay behind the minus sign too. The fractions in
    // these rows are exact in binary, so the expected text does not hang on rounding.
    QTest::addRow("negative below one") << -0.25 << "-0.25";
    QTest::addRow("fraction") << 2.375 << "2.375";
}

void TablesTest::plainNumbers()
{
    QFETCH(double, v);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(PlainNumberText(v)), text);
}

void TablesTest::resultsGridCells()
{
    Project prj;
    RunResults res;
    fixture::ThreeDischarges(prj, res);
    // Five decimals show that the cell is rounded to three, giving "-0.123", before the mark is
    // added.
    res.ResFreeboard[2] = -0.12345;
    res.ResStationVelocity(3, 11) = 4.5678;  // inlet of discharge 3
    // Station 1 is the outlet end. Its velocity must appear in the D/S row of the summary, while
    // station 11 feeds the U/S row, so the two different values reveal a swap.
    res.ResStationVelocity(3, 1) = 1.0;
    ResTab w(prj, res);
    QCOMPARE(w.property("helpContext").toInt(), 4);
    QCOMPARE(w.windowTitle(), QString("Results Table"));
    QCOMPARE(w.ResLabel->text(), QString("Results"));
    QCOMPARE(w.ProfLabel->text(), QString("Profile"));
    const QTableWidget* g = w.ResGrid;
    QCOMPARE(g->rowCount(), 10);  // the summary rows and the flow type
    QCOMPARE(g->columnCount(), 4);
    const QStringList titles = {"Q (cms)",       "U/S Head El. (m)",     "TW Head El. (m)",
                                "Freeboard (m)", "Head Loss (m)",        "Vel. @ U/S End (m/s)",
                                "Vel. @ D/S End (m/s)", "Normal Depth (m)", "Critical Depth (m)"};
    for (int r = 0; r < 9; ++r) QCOMPARE(Cell(g, r, 0), titles[r]);
    // The discharge in row 0 is written as a plain number, "2", and the other rows with three
    // decimals. Row 5 is the 4.5678 set above, rounded.
    const QStringList col3 = {"2", "102.000", "101.250", "0.500", "0.000", "4.568", "1.000", "1.000", "0.900"};
    for (int r = 0; r < 9; ++r) QCOMPARE(Cell(g, r, 3), col3[r]);
    QCOMPARE(Cell(g, 0, 1), QString("3"));
    // a negative freeboard is marked in words and signs, not by colour alone
    QCOMPARE(Cell(g, 3, 2), QString("-0.123 !"));
    QVERIFY(g->item(3, 2)->toolTip().startsWith("Negative freeboard"));
    QCOMPARE(Cell(g, 3, 3), QString("0.500"));
    QVERIFY(g->item(3, 3)->toolTip().isEmpty());
    QCOMPARE(Cell(g, 9, 0), QString("Flow Type"));
    for (int i = 1; i <= 3; ++i) QCOMPARE(Cell(g, 9, i), QString::fromStdString(res.ResFlowDescription[i]));
    QCOMPARE(g->item(1, 2)->textAlignment(), int(Qt::AlignCenter));
    const QFontMetrics fm(g->font());
    // The title column is measured in the grid's own font and cut to a whole pixel, so the
    // expected value must be cut in the same way.
    QCOMPARE(g->columnWidth(0), int(1.2 * fm.horizontalAdvance("Vel. @ U/S End (m/s)")));
    // the discharge columns share the width of the grid, and never less than 1.3 x "000.000"
    QVERIFY(g->columnWidth(2) >= int(1.3 * fm.horizontalAdvance("000.000")));
    QCOMPARE(g->columnWidth(1), g->columnWidth(3));
    const int used = g->columnWidth(0) + g->columnWidth(1) + g->columnWidth(2) + g->columnWidth(3);
    // The discharge columns have equal whole-pixel widths and cannot take up the remainder of the
    // division, so up to 7 pixels may stay unused, but the columns may not run over.
    QVERIFY2(used <= g->viewport()->width() && used > g->viewport()->width() - 8,
             qPrintable(QString("%1 of %2").arg(used).arg(g->viewport()->width())));

    const QTableWidget* p = w.ProfGrid;
    // Two heading rows and room for 20 stations make 22 rows, though this run has only 11
    // stations. Station j stands in row j + 1. After the X column, discharge i has its depth in
    // column 2i - 1 and its velocity in column 2i, so discharge 3 uses columns 5 and 6.
    QCOMPARE(p->rowCount(), 22);
    QCOMPARE(p->columnCount(), 7);
    QCOMPARE(Cell(p, 0, 0), QString("Q(cms)"));
    QCOMPARE(Cell(p, 1, 0), QString("X(m)"));
    QCOMPARE(Cell(p, 2, 0), QString("0"));
    QCOMPARE(Cell(p, 12, 0), QString("50"));
    QCOMPARE(Cell(p, 0, 3), QString("1"));   // discharge 2 in column 3
    QCOMPARE(Cell(p, 0, 4), QString());      // row 0 of a velocity column stays empty
    QCOMPARE(Cell(p, 1, 3), QString("Y(m)"));
    QCOMPARE(Cell(p, 1, 4), QString("V(m/s)"));
    QCOMPARE(Cell(p, 2, 5), QString("3.501"));  // discharge 3, station 1 depth
    QCOMPARE(Cell(p, 12, 6), QString("4.568")); // discharge 3, station 11 velocity
    QCOMPARE(Cell(p, 13, 5), QString());        // beyond the eleventh station
    QCOMPARE(Cell(p, 21, 0), QString());
    QCOMPARE(p->item(5, 6)->textAlignment(), int(Qt::AlignCenter));
}

// The method, inlet type and warnings show under the summary grid only when there are any;
// the grid gives up their height.
void TablesTest::resultsNotes()
{
    Project prj;
    RunResults res;
    fixture::ThreeDischarges(prj, res);
    {
        // The inner block ends this window before the project and results are changed for the
        // second one.
        ResTab plain(prj, res);
        plain.LayoutResultsTable(QSize(1000, 800));
        // The window is never shown, so isVisible would be false for every child. isHidden tells
        // whether the area itself was hidden.
        QVERIFY(plain.NoteArea->isHidden());
        QCOMPARE(plain.ResNote->text(), QString());
        QCOMPARE(plain.ResGrid->height(), int(0.4 * plain.height()));
    }
    prj.InletCode = "RC-GR-HW";
    // Only discharge 2 carries a warning, so the notes must have the method line and a single
    // warning line that names its discharge.
    res.ResWarnings[2] = WarnInletControlSkipped;
    ResTab w(prj, res);
    w.LayoutResultsTable(QSize(1000, 800));
    const QStringList lines = w.ResNote->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QString("Method : Specified    Inlet Control : RC-GR-HW - Concrete pipe, groove end with headwall"));
    QCOMPARE(lines[1], QString::fromStdString("Q = " + FixedText(prj.Discharge[2], 2) + " cms : " +
                                              HeadwaterWarningTexts(WarnInletControlSkipped)[0]));
    QVERIFY(!w.NoteArea->isHidden());
    // QRect::bottom() is the last pixel row inside the rectangle, hence the + 1: the notes start
    // on the row directly below the grid.
    QCOMPARE(w.ResGrid->geometry().bottom() + 1, w.NoteArea->geometry().top());
    // Grid and notes together fill the place that the grid has alone when there are no notes. At a
    // height of 800 it starts at 64 and is 320 high, so the notes end at 384. The two shares are
    // cut to whole pixels separately.
    QCOMPARE(w.NoteArea->geometry().bottom() + 1, int(0.08 * w.height()) + int(0.4 * w.height()));
}

// A crossing adds its rows under the summary and its capacity answers to the notes; the
// marks read PASS or FAIL with the margin.
void TablesTest::crossingRows()
{
    Project prj;
    LoadProjectFile(prj, PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv");
    // Faults in the file are counted in the project, so this check makes a bad example stop here
    // and not in a later cell comparison.
    QCOMPARE(prj.InputErrorCount, 0);
    RunResults res;
    QVERIFY(Calculate(prj, res).ok);
    ResTab w(prj, res);
    const QTableWidget* g = w.ResGrid;
    QCOMPARE(g->columnCount(), 6);
    QStringList titles;
    const int first = 10;  // the rows of the culvert and its flow type come first
    for (int r = first; r < g->rowCount(); ++r) titles << Cell(g, r, 0);
    // The last four titles are the criteria with their limits, in the order of the Check and
    // Criterion arrays: criterion k stands in row first + 7 + k. The allowable headwater elevation
    // is therefore Check[1] and the HW/Rise limit is Criterion[2].
    QCOMPARE(titles, QStringList({"Barrels", "Barrel Flow, Total (cms)", "Flow per Barrel (cms)", "Road Overflow (cms)",
                                  "Overtopping Depth (m)", "Freeboard to Road (m)", "D/S Velocity per Barrel (m/s)",
                                  "HW/Rise", "Allowable HW Elev. (m) 102.900", "Max. HW/Rise 2.000",
                                  "Max. D/S Velocity (m/s) 3.000", "Min. Freeboard to Road (m) 0.300"}));
    QCOMPARE(Cell(g, first, 5), QString("3"));
    QCOMPARE(Cell(g, first + 3, 5), QString::fromStdString(FixedText(res.Xing.Point[5].RoadFlow, 3)));
    QCOMPARE(Cell(g, first + 3, 1), QString("0.000"));
    // The margin is taken from the results, but PASS and FAIL are fixed here. The example must
    // therefore keep its first discharge within the allowable headwater and its fifth above it.
    QCOMPARE(Cell(g, first + 8, 1), QString::fromStdString("PASS " + FixedText(res.Xing.Point[1].Check[1].Margin, 3)));
    QCOMPARE(Cell(g, first + 8, 5), QString::fromStdString("FAIL " + FixedText(res.Xing.Point[5].Check[1].Margin, 3)));
    // The culvert rows are those of one barrel.
    QCOMPARE(Cell(g, 1, 5), QString::fromStdString(FixedText(res.Xing.Point[5].HeadwaterElev, 3)));
    const QStringList notes = w.ResNote->text().split(QLatin1Char('\n'));
    // A whole line must match, but its place among the notes is left free.
    QVERIFY(notes.contains("Crossing : 3 identical barrel(s); the culvert rows are those of one barrel"));
    QVERIFY(notes.contains(QString::fromStdString("Road overtops at Q = " +
                                                  FixedText(res.Xing.Capacity.Overtopping.Discharge, 3) + " cms")));
    QVERIFY(notes.contains(QString::fromStdString("Max. HW/Rise 2.000 first exceeded at Q = " +
                                                  FixedText(res.Xing.Capacity.Criterion[2].Discharge, 3) + " cms")));
}

void TablesTest::designFloodGrid_data()
{
    QTest::addColumn<bool>("us");
    QTest::addRow("SI") << false;
    QTest::addRow("US customary") << true;
}

// The design floods under the summary: a row per flood with its name, total discharge,
// headwater, the split and the criteria marks, in the project's units; none without floods.
void TablesTest::designFloodGrid()
{
    QFETCH(bool, us);
    Project prj;
    LoadProjectFile(prj, PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv");
    // Only the display units change after loading. The project and its results stay in metres,
    // which is why the expected texts below divide by the size of a foot.
    if (us) prj.DisplayUnits = UnitSystemId::US;
    RunResults res;
    QVERIFY(Calculate(prj, res).ok);
    ResTab w(prj, res);
    const QTableWidget* g = w.FloodGrid;
    // The headings are row 0 of the grid itself, so flood k stands in row k.
    QCOMPARE(g->rowCount(), 1 + 7);
    QCOMPARE(Cell(g, 0, 0), QString("Design Flood"));
    QCOMPARE(Cell(g, 0, 1), us ? QString("Total Discharge (cfs)") : QString("Total Discharge (cms)"));
    QCOMPARE(Cell(g, 0, 3), us ? QString("U/S Head Elevation (ft)") : QString("U/S Head Elevation (m)"));
    QCOMPARE(Cell(g, 0, 6), us ? QString("Road Overflow (cfs)") : QString("Road Overflow (cms)"));
    QCOMPARE(Cell(g, 0, 11), QString("Flow Type"));
    // The limit in the heading is converted as well: 0.300 m / 0.3048 = 0.984, shown as 0.98
    // because US units have two decimals here and SI units three.
    QCOMPARE(Cell(g, 0, 15), us ? QString("Min. Freeboard to Road (ft) 0.98") : QString("Min. Freeboard to Road (m) 0.300"));
    // The cubic foot is 0.3048 cubed. In SI both divisors are 1, so the same loop serves both data
    // rows.
    const double ft = us ? 0.3048 : 1, cfs = us ? 0.028316846592 : 1;
    const int decimals = us ? 2 : 3;
    for (int k = 1; k <= 7; ++k) {
        const CrossingPoint& p = res.Xing.Flood[k];
        QCOMPARE(Cell(g, k, 0), QString::fromStdString(prj.Xing.FloodName[k]));
        QCOMPARE(Cell(g, k, 1), QString::fromStdString(FixedText(prj.Xing.FloodDischarge[k] / cfs, decimals)));
        QCOMPARE(Cell(g, k, 3), QString::fromStdString(FixedText(p.HeadwaterElev / ft, decimals)));
        QCOMPARE(Cell(g, k, 6), QString::fromStdString(FixedText(p.RoadFlow / cfs, decimals)));
        QCOMPARE(Cell(g, k, 11), QString::fromStdString(p.FlowDescription));
        // The word follows the Pass flag of the result, not the sign of the printed margin, which
        // could be rounded to zero.
        QCOMPARE(Cell(g, k, 15), QString::fromStdString((p.Check[4].Pass ? "PASS " : "FAIL ") +
                                                         FixedText(p.Check[4].Margin / ft, decimals)));
    }
    // isVisibleTo asks whether the label would show if the window did, which works here although
    // the window is never opened.
    QVERIFY(w.FloodLabel->isVisibleTo(&w));

    Project plain;
    LoadProjectFile(plain, PM_EXAMPLES_DIR "/round-mild-given-tw.csv");
    // The results object is used again after the crossing run, so the empty grid below also shows
    // that the seven floods of that run do not carry over.
    QVERIFY(Calculate(plain, res).ok);
    ResTab p(plain, res);
    QCOMPARE(p.FloodGrid->rowCount(), 0);
    QVERIFY(!p.FloodGrid->isVisibleTo(&p));
}

void TablesTest::stationGridSize_data()
{
    QTest::addColumn<int>("discharges");
    QTest::addColumn<int>("stations");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    // The row count is 2 + stations but at least 22: 11 and 20 stations both give 22, and 21 give
    // 23. The column count is 1 + 2 x discharges, so five discharges give 11.
    QTest::addRow("one discharge, 11 stations") << 1 << 11 << 22 << 3;
    QTest::addRow("five discharges, 20 stations") << 5 << 20 << 22 << 11;
    QTest::addRow("21 stations: one more row") << 2 << 21 << 23 << 5;
}

void TablesTest::stationGridSize()
{
    QFETCH(int, discharges);
    QFETCH(int, stations);
    QFETCH(int, rows);
    QFETCH(int, cols);
    Project prj;
    RunResults res;
    fixture::SmallCulvert(prj, res);
    prj.DischargeCount = discharges;
    // The counts replace those of the fixture. The loop then sets depth and velocity at the last
    // station only, since that is the inlet station the test reads.
    res.StationCount = stations;
    for (int i = 1; i <= discharges; ++i) {
        prj.Discharge[i] = i;
        res.ResStationCount[i] = stations;
        res.ResStationDepth(i, stations) = 0.25 * i;
        res.ResStationVelocity(i, stations) = 1.5 * i;
    }
    for (int j = 1; j <= stations; ++j) res.StationX[j] = 2.5 * (j - 1);
    ResTab w(prj, res);
    QCOMPARE(w.ProfGrid->rowCount(), rows);
    QCOMPARE(w.ProfGrid->columnCount(), cols);
    QCOMPARE(w.ResGrid->columnCount(), 1 + discharges);
    // The inlet station is shown in row stations + 1, and its velocity in the summary.
    QCOMPARE(Cell(w.ProfGrid, stations + 1, 0), QString::fromStdString(PlainNumberText(2.5 * (stations - 1))));
    // The last velocity column is 2 x discharges. With five discharges it is column 10 and shows
    // 1.5 x 5 = "7.500".
    QCOMPARE(Cell(w.ProfGrid, stations + 1, 2 * discharges), QString::fromStdString(FixedText(1.5 * discharges, 3)));
    // The summary must take the U/S velocity from the last station of the run, not from a fixed
    // eleventh one.
    QCOMPARE(Cell(w.ResGrid, 5, discharges), QString::fromStdString(FixedText(1.5 * discharges, 3)));
}

// Where the summary and every station fit the fixed places, the grids keep them.
void TablesTest::resultsWindowLayout()
{
    Project prj;
    RunResults res;
    fixture::SmallCulvert(prj, res);
    QMdiArea area;
    // The subwindow takes ownership of the widget and the area owns the subwindow, so the pointer
    // needs no delete.
    auto* w = new ResTab(prj, res);
    // Without a frame the subwindow is exactly as large as its content, so its size can be
    // compared with the size that was laid out.
    QMdiSubWindow* sub = area.addSubWindow(w, Qt::FramelessWindowHint);
    area.resize(1100, 1000);
    area.show();
    w->LayoutResultsTable(QSize(1000, 900));
    QCOMPARE(sub->size(), QSize(1000, 900));
    QCOMPARE(sub->pos(), QPoint(0, 0));
    // For a window of 1000 x 900 this is 5% in from the left, 8% down, 90% of the width and 40% of
    // the height. The station grid has the same size and starts at 56% of the height.
    QCOMPARE(w->ResGrid->geometry(), QRect(50, 72, 900, 360));
    QCOMPARE(w->ProfGrid->geometry(), QRect(50, 504, 900, 360));
    QCOMPARE(w->ResLabel->pos(), QPoint(450, 18));
    QCOMPARE(w->ProfLabel->pos(), QPoint(450, 450));

    // Without a mouse: Tab leads from one grid to the other, and the keys scroll the
    // station table down to its last station.
    area.activateWindow();
    // Keyboard focus exists only in the active window, so the key presses and the focus check
    // below have to wait for it.
    QVERIFY(QTest::qWaitForWindowActive(&area));
    w->ResGrid->setFocus();
    // By default Tab moves from cell to cell inside a QTableWidget. It reaches the next widget
    // only when the grid has that navigation turned off.
    QTest::keyClick(w->ResGrid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->ProfGrid);
    // End alone would move to the last column of the same row; with Ctrl it goes to the last row.
    QTest::keyClick(w->ProfGrid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(w->ProfGrid->currentRow(), w->ProfGrid->rowCount() - 1);
}

namespace {

// Whether the first `rows` rows of a grid lie whole inside its viewport.
bool RowsInView(const QTableWidget* g, int rows)
{
    // Column 0 stands for its row, as cells in a row share the height. A row cut by the viewport
    // edge counts as not in view, and so does a row beyond the grid, whose rectangle is empty.
    for (int r = 0; r < rows; ++r)
        if (!g->viewport()->rect().contains(g->visualRect(g->model()->index(r, 0)))) return false;
    return true;
}

int ColumnsWidth(const QTableWidget* g)
{
    int total = 0;
    for (int c = 0; c < g->columnCount(); ++c) total += g->columnWidth(c);
    return total;
}

}  // namespace

void TablesTest::resultsFitTheWindow_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("summaryWhole");   // every summary row shows
    QTest::addColumn<bool>("notesWhole");     // every note shows
    QTest::addColumn<bool>("floodsWhole");    // every design flood shows (the crossing has seven)
    QTest::addColumn<bool>("stationsWhole");  // every station shows
    const QString crossing = PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv";
    const QString plain = PM_EXAMPLES_DIR "/round-mild-given-tw.csv";
    QTest::addRow("crossing, tall window: everything") << crossing << QSize(1280, 1400) << true << true << true << true;
    QTest::addRow("crossing, window of a 1280 x 800 frame: the summary, the floods and notes scroll")
        << crossing << QSize(1280, 720) << true << false << false << false;
    QTest::addRow("crossing, low window: the summary first") << crossing << QSize(800, 500) << false << false << false
                                                             << false;
    // The plain example has no floods, so its floodsWhole flag is not read: the flood checks are
    // skipped while that grid is hidden.
    QTest::addRow("plain, 800 x 600: the summary") << plain << QSize(800, 600) << true << true << true << false;
    QTest::addRow("plain, 1024 x 700: everything") << plain << QSize(1024, 700) << true << true << true << true;
    QTest::addRow("plain, maximised on 1600 x 1000: everything") << plain << QSize(1600, 920) << true << true << true
                                                                 << true;
}

// The grids show every row where the window is tall enough, and their columns fill their
// width, also in the window as the main window shows it (inside an MDI area).
void TablesTest::resultsFitTheWindow()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(bool, summaryWhole);
    QFETCH(bool, notesWhole);
    QFETCH(bool, floodsWhole);
    QFETCH(bool, stationsWhole);
    Project prj;
    LoadProjectFile(prj, file.toStdString());
    QCOMPARE(prj.InputErrorCount, 0);
    RunResults res;
    QVERIFY(Calculate(prj, res).ok);
    // as the main window opens it: laid out, then shown in an area already on screen
    QMdiArea area;
    area.resize(size);
    area.show();
    // Visibility, viewport sizes and scroll bars are only real once the area is on screen, and the
    // checks below depend on them.
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    auto* w = new ResTab(prj, res);
    QMdiSubWindow* sub = area.addSubWindow(w, Qt::FramelessWindowHint);
    w->LayoutResultsTable(size);
    sub->show();
    const QTableWidget* g = w->ResGrid;
    const QTableWidget* p = w->ProfGrid;
    // Two heading rows and the stations in use. The grid may have more, empty rows to reach its
    // minimum, and those need not be in view.
    const int stationRows = 2 + SharedStationCount(res);

    // then laid out again after a change of size, from a smaller and from a larger one
    for (const QSize& before : {QSize(), QSize(640, 400), size + QSize(300, 300)}) {
        const QString pass = before.isValid() ? QString("again after %1 x %2").arg(before.width()).arg(before.height())
                                              : QString("first layout");
        if (before.isValid()) {
            w->LayoutResultsTable(before);
            // Events are processed between the two layouts so that the scroll bars and viewport
            // sizes of the other size really take effect before the window returns to its own.
            QCoreApplication::processEvents();
            w->LayoutResultsTable(size);
        }
        QCoreApplication::processEvents();
        // top to bottom, inside the window, none over another
        QList<QWidget*> order = {w->ResLabel, w->ResGrid};
        // The flood grid must show exactly when the project has floods, which also settles whether
        // it joins the order checked below.
        QCOMPARE(w->FloodGrid->isVisible(), prj.Xing.FloodCount > 0);
        if (w->FloodGrid->isVisible()) order << w->FloodLabel << w->FloodGrid;
        if (w->NoteArea->isVisible()) order << w->NoteArea;
        order << w->ProfLabel << w->ProfGrid;
        for (int k = 0; k < order.size(); ++k) {
            const QString what = pass + ": " + order[k]->objectName();
            QVERIFY2(w->rect().contains(order[k]->geometry()), qPrintable(what));
            // The bottom is the last pixel row inside the upper widget, so neighbours that touch,
            // such as 431 and 432, pass and an overlap of one pixel fails.
            if (k > 0) QVERIFY2(order[k - 1]->geometry().bottom() < order[k]->geometry().top(), qPrintable(what));
        }
        if (!summaryWhole) {
            // a summary too long for the window never has less room than its fixed place
            const QWidget* foot = w->NoteArea->isVisible() ? static_cast<QWidget*>(w->NoteArea) : g;
            // The room is measured from the top of the summary to the foot of the notes when they
            // show, with any flood grid between them counted in. In the 500 high window it must be
            // at least 200 pixels.
            QVERIFY2(foot->geometry().bottom() + 1 - g->y() >= int(0.4 * size.height()), qPrintable(pass));
        } else {
            QVERIFY2(RowsInView(g, g->rowCount()), qPrintable(pass));
            QVERIFY2(!g->verticalScrollBar()->isVisible(), qPrintable(pass));
        }
        if (notesWhole)
            QVERIFY2(w->NoteArea->height() >= w->ResNote->heightForWidth(w->NoteArea->width()), qPrintable(pass));
        else if (w->NoteArea->isVisible())  // three lines at the least, and they scroll
            QVERIFY2(w->NoteArea->height() >= 3 * w->ResNote->fontMetrics().lineSpacing(), qPrintable(pass));
        if (w->FloodGrid->isVisible()) {
            const QTableWidget* fl = w->FloodGrid;
            // the headings and two floods at the least, every flood when there is room
            QVERIFY2(RowsInView(fl, floodsWhole ? fl->rowCount() : 3), qPrintable(pass));
        }
        if (stationsWhole) QVERIFY2(RowsInView(p, stationRows), qPrintable(pass));
        // at least the headings and a few stations
        QVERIFY2(RowsInView(p, std::min(stationRows, 4)), qPrintable(pass));
        // the columns share the whole width, with no scroll bar across
        for (const QTableWidget* grid : {g, p}) {
            const QString what = pass + ": " + grid->objectName();
            QVERIFY2(!grid->horizontalScrollBar()->isVisible(), qPrintable(what));
            // The match is exact, unlike the few pixels allowed in resultsGridCells: the pixels
            // left over by the division must be spread over the columns too.
            QVERIFY2(ColumnsWidth(grid) == grid->viewport()->width(),
                     qPrintable(what + QString(": %1 of %2").arg(ColumnsWidth(grid)).arg(grid->viewport()->width())));
        }
    }
}

void TablesTest::propertyTitles_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<double>("rise");
    QTest::addColumn<double>("span");
    QTest::addColumn<QString>("title");
    QTest::addRow("round keeps the blank of the number") << 1 << 1.2 << 0.0
                                                         << " XS Properties for  1.2 Diameter Round Culvert";
    QTest::addRow("ellipse") << 2 << 1.0 << 1.5 << " XS Properties for 1.000 m high by 1.500 m wide Elliptical Culvert";
    QTest::addRow("arch") << 3 << 1.25 << 2.0 << " XS Properties for 1.250 m high by 2.000 m wide Arch Culvert";
    QTest::addRow("box") << 4 << 2.0 << 3.0 << " XS Properties for 2.000 m high by 3.000 m wide Box Culvert";
    // The rise of 2.4 must not appear: a user defined section is titled without dimensions.
    QTest::addRow("user defined") << 5 << 2.4 << 0.0 << " XS Properties for User Defined Culvert";
}

void TablesTest::propertyTitles()
{
    QFETCH(int, shape);
    QFETCH(double, rise);
    QFETCH(double, span);
    QFETCH(QString, title);
    Project prj;
    prj.ShapeCode = shape;
    prj.CulvertRise = rise;
    prj.CulvertSpan = span;
    SectionTable t;
    // The title depends on the shape and size in the project, not on these rows. They only give
    // the dialog a valid table, so that it has nothing to report.
    BoxTable(t, 1.0, 1.0);
    t.Title = SectionTableTitle(prj);
    RecordingPrompts prompts;
    XSPropTb dlg(t, prompts);
    QCOMPARE(dlg.XSLabel->text(), title);
    QVERIFY(prompts.messages.isEmpty());
}

void TablesTest::propertyRows()
{
    Project prj;
    prj.ShapeCode = 4;
    prj.CulvertRise = 2.0;
    prj.CulvertSpan = 3.0;
    SectionTable t;
    BoxTable(t, 2.0, 3.0);  // 21 rows, top width 3.0 at depth 0
    RecordingPrompts prompts;
    XSPropTb dlg(t, prompts);
    QCOMPARE(dlg.windowTitle(), QString("XS Properties Table"));
    const QTableWidget* g = dlg.XSGrid;
    // Table row k stands in grid row k under the headings, so the 21 rows end at grid row 21 and
    // the rest stay empty.
    QCOMPARE(g->rowCount(), 30);
    QCOMPARE(g->columnCount(), 5);
    const QStringList head = {"Y (m)", "A (sq.m)", "P (m)", "R (m)", "T (m)"};
    for (int c = 0; c < 5; ++c) QCOMPARE(Cell(g, 0, c), head[c]);
    // Area and perimeter are both 0 in the first row, and the radius must still read 0.000.
    for (int c = 0; c < 5; ++c) QCOMPARE(Cell(g, 1, c), QString("0.000"));
    const QStringList second = {"0.100", "0.300", "3.200", "0.094", "3.000"};  // R = 0.3 / 3.2
    for (int c = 0; c < 5; ++c) QCOMPARE(Cell(g, 2, c), second[c]);
    QCOMPARE(Cell(g, 21, 0), QString("2.000"));
    QCOMPARE(Cell(g, 21, 2), QString("10.000"));  // the roof is wetted at the rise
    QCOMPARE(Cell(g, 22, 0), QString());
    QCOMPARE(g->item(3, 1)->textAlignment(), int(Qt::AlignCenter));
    // 0.16 x 806 = 128.96, cut to 128 pixels.
    QCOMPARE(g->columnWidth(4), int(0.16 * g->width()));
    // 0.7 of a 1280 x 960 screen, centred.
    QCOMPARE(dlg.size(), QSize(896, 672));
    QCOMPARE(dlg.pos(), QPoint(192, 144));
    // The place follows from the dialog size of 896 x 672, cut to whole pixels: 5% of the width is
    // 44.8, 8% of the height 53.76, 90% of the width 806.4 and 82% of the height 551.04.
    QCOMPARE(g->geometry(), QRect(44, 53, 806, 551));

    // Rise 1.2 of a round barrel: rows at 0, 0.1, ..., 1.1 and 1.2.
    Project round;
    round.CulvertRise = 1.2;
    SectionTable rt;
    BoxTable(rt, 1.2, 1.0);
    XSPropTb r(rt, prompts);
    QCOMPARE(Cell(r.XSGrid, 12, 0), QString("1.100"));
    QCOMPARE(Cell(r.XSGrid, 13, 0), QString("1.200"));
    QCOMPARE(Cell(r.XSGrid, 14, 0), QString());

    // Zero perimeter gives a radius of 0.
    rt.XsTablePerimeter[3] = 0;
    XSPropTb z(rt, prompts);
    QCOMPARE(Cell(z.XSGrid, 3, 3), QString("0.000"));

    // The button must close the dialog as accepted even though it was never shown.
    QTest::mouseClick(dlg.OK, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The three dialogs above share this recorder, so one check covers the filling and sizing of
    // them all.
    QVERIFY(prompts.messages.isEmpty());
}

void TablesTest::propertyTitlesFitTheColumns_data()
{
    QTest::addColumn<QSize>("screen");
    // The screen size is given in units of 15 to the pixel: 640 x 15 = 9600 and 480 x 15 = 7200.
    QTest::addRow("640 x 480") << QSize(9600, 7200);
    QTest::addRow("800 x 600") << QSize(12000, 9000);
    QTest::addRow("1024 x 768") << QSize(15360, 11520);
    QTest::addRow("1280 x 960") << QSize(19200, 14400);
}

// The table title and every column title are read whole, on a small screen in a smaller
// size of the face.
void TablesTest::propertyTitlesFitTheColumns()
{
    QFETCH(QSize, screen);
    Project prj;
    prj.ShapeCode = 2;   // the longest title
    prj.CulvertRise = 12.5;
    prj.CulvertSpan = 18.25;
    SectionTable t;
    BoxTable(t, 1.0, 1.0);
    t.Title = SectionTableTitle(prj);
    RecordingPrompts prompts;
    // The screen must be set before the dialog is built, because the dialog sizes itself and its
    // fonts from it in the constructor.
    prompts.screen = screen;
    XSPropTb dlg(t, prompts);
    QVERIFY(QFontMetrics(dlg.XSLabel->font()).horizontalAdvance(dlg.XSLabel->text()) <= dlg.XSLabel->width());
    QVERIFY(dlg.XSLabel->font().bold() && dlg.XSLabel->font().pointSizeF() >= 6);
    const QTableWidget* g = dlg.XSGrid;
    // Qt's item drawing keeps the focus frame margin plus one pixel free on each side of the text,
    // so the text must fit in the column less this amount.
    const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    for (int c = 0; c < 5; ++c) {
        const QTableWidgetItem* item = g->item(0, c);
        // A heading has a font of its own only if one was set on the item. Without it item->font()
        // would return a default font and not the grid's, and the measured width would be wrong.
        const QFont f = item->data(Qt::FontRole).isValid() ? item->font() : g->font();
        QVERIFY2(QFontMetrics(f).horizontalAdvance(item->text()) + margin <= g->columnWidth(c),
                 qPrintable(item->text()));
        QCOMPARE(f.bold(), true);
        // Shrinking to fit has a floor of 6 points, so a title may not be made to fit by becoming
        // unreadable.
        QVERIFY(f.pointSizeF() >= 6);
    }
    // the numbers keep the full size
    QCOMPARE(g->item(2, 1)->data(Qt::FontRole).isValid(), false);
}

void TablesTest::propertyFailures_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("text");
    // The screen is valid in this row and the row count is small in the next, so each row brings
    // out one failure alone.
    QTest::addRow("more rows than the table holds") << 31 << QSize(19200, 14400) << "Error during filling";
    QTest::addRow("no screen size") << 3 << QSize(0, 0) << "Error during sizing";
}

void TablesTest::propertyFailures()
{
    QFETCH(int, count);
    QFETCH(QSize, screen);
    QFETCH(QString, text);
    Project prj;
    SectionTable t;
    // Only the count is set, since the test looks at the message and not at the cells.
    t.XsTableCount = count;
    RecordingPrompts prompts;
    prompts.screen = screen;
    XSPropTb dlg(t, prompts);
    // The failure is reported while the dialog is being built, and exactly once: an error in
    // filling must not bring a second message from sizing.
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].icon, Icon::Stop);
    QCOMPARE(prompts.messages[0].title, QString("Prop Error"));
    QCOMPARE(prompts.messages[0].text, text);
}

// Creates the QApplication that the widgets need before any of them is built, then runs the slots.
// The moc output is included below because a Q_OBJECT class defined in a source file needs its
// meta-object code in the same unit.
QTEST_MAIN(TablesTest)
#include "tables_test.moc"
