#include <QImage>
#include <QMdiArea>
#include <QPainter>
#include <QMdiSubWindow>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <QComboBox>
#include "barrel_groups.h"
#include "calculation.h"
#include "fixture.h"
#include "project_file.h"
#include "plotarea.h"
#include "ratplot.h"
#include "recording_surface.h"
#include "resplot.h"

using namespace pm;
using Kind = RecordingSurface::Kind;

namespace {

struct Seg {
    double x1, y1, x2, y2;
    QColor color;
    int width;
    DashStyle dash;
};

bool HasLine(const RecordingSurface& s, const Seg& w, Kind kind = Kind::Line)
{
    for (const auto& p : s.OfKind(kind))
        if (p.x1 == w.x1 && p.y1 == w.y1 && p.x2 == w.x2 && p.y2 == w.y2 && p.color == w.color &&
            p.width == w.width && p.dash == w.dash)
            return true;
    return false;
}

QString Describe(const Seg& w)
{
    return QStringLiteral("(%1,%2)-(%3,%4) %5 w%6").arg(w.x1).arg(w.y1).arg(w.x2).arg(w.y2).arg(w.color.name()).arg(w.width);
}

void ExpectText(const RecordingSurface& s, const QString& t, double x, double y)
{
    const auto* p = s.FindText(t);
    QVERIFY2(p, qPrintable("missing text " + t));
    QCOMPARE(p->x1, x);
    QCOMPARE(p->y1, y);
}

// Segments of one colour and width, in drawing order.
QVector<Seg> LinesOf(const RecordingSurface& s, const QColor& c, int width)
{
    QVector<Seg> out;
    for (const auto& p : s.OfKind(Kind::Line))
        if (p.color == c && p.width == width) out.push_back({p.x1, p.y1, p.x2, p.y2, p.color, p.width, p.dash});
    return out;
}

// True when a pixel of colour c lies within r pixels of (x, y).
bool ColourNear(const QImage& img, int x, int y, const QColor& c, int r = 2)
{
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < img.width() && py < img.height() && QColor(img.pixel(px, py)) == c)
                return true;
        }
    return false;
}

}  // namespace

class PlotsTest : public QObject {
    Q_OBJECT
private slots:
    void profileWindowDrawing();
    void profileDrawsTheRoadCrest();
    void legendSitsOppositeTheTailwater_data();
    void legendSitsOppositeTheTailwater();
    void waterSurfaceReadsOnlyStoredStations();
    void printedProfileHalves();
    void headwaterValueClearOfFrameAndGrid();
    void profileImageShowsTheWaterSurface();
    void profileButtons();
    void profileLayoutAndRetainedDrawing();
    void profileShowsTheGroupChosen();
    void ratingWindowDrawing();
    void ratingUnits_data();
    void ratingUnits();
    void ratingSingleDischarge();
    void printedRatingCurve();
    void ratingWindowList();
};

// A crossing's road crest is drawn over the barrel, on screen and on paper, and kept on
// the plot when the headwater stays below it; a plain culvert has none.
void PlotsTest::profileDrawsTheRoadCrest()
{
    Project prj;
    LoadProjectFile(prj, PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv");
    RunResults res;
    QVERIFY(Calculate(prj, res).ok);
    for (int i : {1, 5}) {
        const ProfileAxes a = ScaleProfileAxes(prj, res, i);
        QVERIFY(a.ProfZTop >= 103.16);
        for (int printed = 0; printed < 2; ++printed) {
            RecordingSurface s;
            if (printed)
                PrintProfile(s, prj, res, i, 1000, QDate(2026, 1, 1));
            else
                PlotProfile(s, prj, res, i);
            const int yoff = printed ? 1000 : 0;
            QVERIFY2(s.FindText("Road Crest 103.160"), qPrintable(s.Texts().join('|')));
            bool line = false;
            for (const auto& p : s.OfKind(RecordingSurface::Kind::Line))
                line = line || (p.y1 == a.ProfileY(103.16) + yoff && p.y2 == p.y1 && p.dash == DashStyle::Dash &&
                                p.x1 == a.ProfileX(0) && p.x2 == a.ProfileX(prj.CulvertLength));
            QVERIFY2(line, qPrintable(QString("discharge %1 printed %2").arg(i).arg(printed)));
        }
    }
    prj.Xing = Crossing{};
    prj.InputErrorCount = 0;
    QVERIFY(Calculate(prj, res).ok);
    RecordingSurface plain;
    PlotProfile(plain, prj, res, 1);
    for (const QString& t : plain.Texts()) QVERIFY(!t.startsWith("Road Crest"));
}

void PlotsTest::profileWindowDrawing()
{
    Project prj;
    RunResults res;
    fixture::SmallCulvert(prj, res);
    RecordingSurface s;
    PlotProfile(s, prj, res, 1);
    const ProfileAxes a = ScaleProfileAxes(prj, res, 1);  // 100 .. 103 by 0.5, 0 .. 50 by 10
    auto Y = [&](double z) { return double(a.ProfileY(z)); };
    QCOMPARE(Y(103), 200.0);
    QCOMPARE(Y(100), 800.0);

    const Seg want[] = {
        // grid
        {200, 800, 800, 800, Black, 1, DashStyle::Solid},
        {200, 200, 800, 200, Black, 1, DashStyle::Solid},
        {800, 800, 800, 200, Black, 1, DashStyle::Solid},
        {200, 800, 200, 200, Black, 1, DashStyle::Solid},
        // barrel: invert, inlet face, crown, outlet face
        {800, 800, 200, Y(101), Black, 4, DashStyle::Solid},
        {200, Y(101), 200, Y(102.5), Black, 4, DashStyle::Solid},
        {200, Y(102.5), 800, Y(101.5), Black, 4, DashStyle::Solid},
        {800, Y(101.5), 800, 800, Black, 4, DashStyle::Solid},
        // normal and critical depth with legend samples (legend at 820, 200, entries 22 apart
        // from 217), the water surface's sample above them
        {800, Y(100.6), 200, Y(101.6), DarkGreen, 1, DashStyle::Dash},
        {825, 239, 855, 239, DarkGreen, 1, DashStyle::Dash},
        {800, Y(100.5), 200, Y(101.5), DarkRed, 1, DashStyle::Dot},
        {825, 261, 855, 261, DarkRed, 1, DashStyle::Dot},
        {825, 217, 855, 217, DarkBlue, 3, DashStyle::Solid},
        // headwater and tailwater markers
        {130, Y(101.8), 190, Y(101.8), DarkBlue, 3, DashStyle::Solid},
        {810, Y(100.6), 870, Y(100.6), DarkBlue, 3, DashStyle::Solid},
    };
    for (const Seg& w : want) QVERIFY2(HasLine(s, w), qPrintable(Describe(w)));
    QVERIFY(HasLine(s, {820, 200, 985, 322, Black, 1, DashStyle::Solid}, Kind::Rect));

    // the legend: every line and mark, its caption centred on its sample (8 points: 16 high)
    ExpectText(s, "Water Surface", 865, 209);
    ExpectText(s, "Normal Depth", 865, 231);
    ExpectText(s, "Critical Depth", 865, 253);
    ExpectText(s, "HW", 825, 275);
    ExpectText(s, "Headwater", 865, 275);
    ExpectText(s, "TW", 825, 297);
    ExpectText(s, "Tailwater", 865, 297);
    QVERIFY(!s.FindText("Road Crest"));  // no road, no entry
    ExpectText(s, "HW 101.800", 110, Y(101.8) - 45);
    ExpectText(s, "TW 100.600", 810, Y(100.6) - 45);
    // the title names the discharge and the flow type, so that a copied plot says what it shows
    ExpectText(s, "Q = 1 m3/s    Flow Type : M2 - Normal", 50, 30);
    ExpectText(s, "Elevation (m)", 30, 170);  // over the elevations, clear of the top one
    ExpectText(s, "Distance upstream of the outlet (m)", 360, 940);
    ExpectText(s, "100.00", 50, 790);   // bottom elevation label further right
    ExpectText(s, "103.00", 30, 190);
    ExpectText(s, "0.00", 790, 900);    // outlet on the right
    ExpectText(s, "50.00", 190, 900);
    for (const auto& t : s.OfKind(Kind::Text)) QCOMPARE(t.color, Black);

    // Water surface: ten segments from the outlet to the inlet, after the legend's sample and
    // the two markers.
    const QVector<Seg> ws = LinesOf(s, DarkBlue, 3).mid(3);
    QCOMPARE(ws.size(), 10);
    for (int j = 2; j <= 11; ++j) {
        const Seg& g = ws[j - 2];
        const double x0 = 5.0 * (j - 2), x1 = 5.0 * (j - 1);
        QCOMPARE(g.x1, double(a.ProfileX(x0)));
        QCOMPARE(g.y1, Y(100 + x0 * 0.02 + 0.5 + 0.01 * (j - 2)));
        QCOMPARE(g.x2, double(a.ProfileX(x1)));
        QCOMPARE(g.y2, Y(100 + x1 * 0.02 + 0.5 + 0.01 * (j - 1)));
    }
    QCOMPARE(ws.first().x1, 800.0);
    QCOMPARE(ws.last().x2, 200.0);
}

void PlotsTest::legendSitsOppositeTheTailwater_data()
{
    QTest::addColumn<double>("tw");
    QTest::addColumn<double>("top");
    // Discharge 1's axis runs 100 .. 103: middle 101.5.
    QTest::addRow("low tailwater: legend at the top") << 100.6 << 200.0;
    QTest::addRow("tailwater at the middle counts as low") << 101.5 << 200.0;
    QTest::addRow("high tailwater: legend at the bottom") << 101.6 << 678.0;
}

void PlotsTest::legendSitsOppositeTheTailwater()
{
    QFETCH(double, tw);
    QFETCH(double, top);
    Project prj;
    RunResults res;
    fixture::SmallCulvert(prj, res);
    prj.TailwaterElev[1] = tw;
    RecordingSurface s;
    PlotProfile(s, prj, res, 1);
    const auto r = s.OfKind(Kind::Rect);
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0].x1, 820.0);
    QCOMPARE(r[0].y1, top);
    QCOMPARE(r[0].y2, top + 122);  // five entries 22 apart; a sixth for a road
}

void PlotsTest::waterSurfaceReadsOnlyStoredStations()
{
    Project prj;
    RunResults res;
    fixture::SmallCulvert(prj, res);
    prj.CulvertLength = 48;
    res.StationCount = 21;
    for (int j = 1; j <= 21; ++j) {
        res.StationX[j] = 2.4 * (j - 1);
        res.ResStationDepth(1, j) = 0.5;
    }
    res.ResStationCount[1] = 21;
    RecordingSurface s;
    PlotProfile(s, prj, res, 1);
    const QVector<Seg> ws = LinesOf(s, DarkBlue, 3).mid(3);
    QCOMPARE(ws.size(), 20);  // through all 21 stations, inlet included
    const ProfileAxes a = ScaleProfileAxes(prj, res, 1);
    QCOMPARE(ws.last().x2, double(a.ProfileX(48)));

    // A discharge and a view state out of range draw nothing.
    RecordingSurface none;
    PlotProfile(none, prj, res, 3);
    PlotProfile(none, prj, res, 0);
    QVERIFY(none.Primitives().isEmpty());
}

// No line of the frame or the grid crosses the headwater value, on screen and on paper,
// wherever the inlet falls (on the frame, inside it, left of it) and whatever the height.
void PlotsTest::headwaterValueClearOfFrameAndGrid()
{
    for (double length : {50.0, 31.0, 10.4, 44.0}) {
        for (double hw = 101.0; hw <= 102.5; hw += 0.025) {
            Project prj;
            RunResults res;
            fixture::SmallCulvert(prj, res);
            prj.CulvertLength = length;
            res.ResHeadwaterElev[1] = hw;
            const QString label = QString::fromStdString("HW " + FixedText(hw, 3));
            for (bool paper : {false, true}) {
                RecordingSurface s;
                if (paper)
                    PrintProfile(s, prj, res, 1, 0, QDate(2026, 12, 22));
                else
                    PlotProfile(s, prj, res, 1);
                const auto* t = s.FindText(label);
                QVERIFY2(t, qPrintable(label));
                const QRectF box(t->x1, t->y1, label.size() * t->fontSize, 2 * t->fontSize);
                for (const auto& p : s.OfKind(Kind::Line)) {
                    if (p.width != 1 || p.color != Black) continue;  // the frame and the grid
                    const QRectF line = QRectF(QPointF(p.x1, p.y1), QPointF(p.x2, p.y2)).normalized();
                    const bool crosses = line.left() <= box.right() && line.right() >= box.left() &&
                                         line.top() <= box.bottom() && line.bottom() >= box.top();
                    QVERIFY2(!crosses, qPrintable(QStringLiteral("length %1 hw %2 %3: line (%4,%5)-(%6,%7)")
                                                      .arg(length).arg(hw).arg(paper ? "paper" : "screen")
                                                      .arg(p.x1).arg(p.y1).arg(p.x2).arg(p.y2)));
                }
            }
        }
    }
}

void PlotsTest::printedProfileHalves()
{
    Project prj;
    RunResults res;
    fixture::SmallCulvert(prj, res);
    const QDate day(2026, 12, 22);

    RecordingSurface top;
    PrintProfile(top, prj, res, 1, 0, day);
    const ProfileAxes a1 = ScaleProfileAxes(prj, res, 1);
    // Headwater value on a rule of its own width ending 10 left of the inlet:
    // "HW 101.800" is 10 x 8 = 80 units wide and 16 high at 8 points.
    const double yhw = a1.ProfileY(101.8);
    QVERIFY(HasLine(top, {110, yhw, 190, yhw, Black, 3, DashStyle::Solid}));
    ExpectText(top, "HW 101.800", 110, yhw - 26);
    QVERIFY(HasLine(top, {820, 200, 985, 322, Black, 2, DashStyle::Solid}, Kind::Rect));
    ExpectText(top, "Normal Depth", 865, 231);    // middle on 239
    ExpectText(top, "Critical Depth", 865, 253);  // middle on 261
    ExpectText(top, "100.00", 50, 790);  // the elevations at 50, clear of the headwater value
    ExpectText(top, "0.00", 790, 860);
    ExpectText(top, "Distance upstream of the outlet (m)", 360, 900);
    ExpectText(top, "Q = 1 m3/s    Flow Type : M2 - Normal", 100, 125);
    // Page header: Arial 10 bold; the heading is 35 x 10 units wide.
    ExpectText(top, "Pontemark v1.0 Output for Project :", 50, 75);
    ExpectText(top, "Mill Creek", 410, 75);
    ExpectText(top, "Date : 26-12-22", 840, 75);
    QCOMPARE(top.FindText("Date : 26-12-22")->fontName, QString("Arial"));
    QVERIFY(top.FindText("Date : 26-12-22")->bold);
    QCOMPARE(top.FindText("100.00")->fontSize, 8.0);
    QVERIFY(!top.FindText("100.00")->bold);
    QCOMPARE(LinesOf(top, DarkBlue, 3).size(), 0);  // black on paper
    QCOMPARE(LinesOf(top, Black, 3).size(), 13);    // the legend's sample, two markers and ten segments
    QVERIFY(!HasLine(top, {50, 1000, 950, 1000, Black, 4, DashStyle::Solid}));

    RecordingSurface bottom;
    PrintProfile(bottom, prj, res, 2, 1000, day);
    // High tailwater: legend at 670 + 1000.
    QVERIFY(HasLine(bottom, {820, 1678, 985, 1800, Black, 2, DashStyle::Solid}, Kind::Rect));
    QVERIFY(HasLine(bottom, {50, 1000, 950, 1000, Black, 4, DashStyle::Solid}));
    ExpectText(bottom, "Q = 2.5 m3/s    Flow Type : Full - M1", 100, 1125);
    QVERIFY(!bottom.FindText("Pontemark v1.0 Output for Project :"));
    for (const auto& p : bottom.OfKind(Kind::Line)) {
        if (p.y1 == 1000 && p.y2 == 1000) continue;  // the separating rule
        QVERIFY2(p.y1 > 1000 && p.y2 > 1000, "every line of the bottom plot lies in the bottom half");
    }
}

void PlotsTest::profileImageShowsTheWaterSurface()
{
    Project prj;
    RunResults res;
    fixture::SmallCulvert(prj, res);
    QImage img(600, 352, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        PainterSurface s(p, img.rect());
        PlotProfile(s, prj, res, 1);
    }
    const ProfileAxes a = ScaleProfileAxes(prj, res, 1);
    // Midpoint of every water-surface segment, mapped to pixels.
    for (int j = 2; j <= 11; ++j) {
        const double xa = 5.0 * (j - 2), xb = 5.0 * (j - 1);
        const double lx = (a.ProfileX(xa) + a.ProfileX(xb)) / 2.0;
        const double ly = (a.ProfileY(100 + 0.02 * xa + res.ResStationDepth(1, j - 1)) +
                           a.ProfileY(100 + 0.02 * xb + res.ResStationDepth(1, j))) / 2.0;
        const int px = int(lx * 600 / 1000), py = int(ly * 352 / 1000);
        QVERIFY2(ColourNear(img, px, py, DarkBlue), qPrintable(QString("segment %1 at %2,%3").arg(j).arg(px).arg(py)));
    }
    // Above the water inside the barrel there is no water colour.
    const int px = int(a.ProfileX(25) * 0.6), py = int(a.ProfileY(101.4) * 0.352);
    QVERIFY(!ColourNear(img, px, py, DarkBlue));
}

void PlotsTest::profileButtons()
{
    Project prj;
    RunResults res;
    fixture::ThreeDischarges(prj, res);
    PlotViewState view;
    view.ProfileDischarge = 3;
    ResPlot w(prj, res, view);
    QCOMPARE(w.windowTitle(), QString("Profile Plot"));
    for (int k = 0; k < 5; ++k) QCOMPARE(w.Push[k]->isVisibleTo(&w), k < 3);
    QVERIFY(w.Push[0]->isChecked());
    QCOMPARE(view.ProfileDischarge, 1);
    QCOMPARE(w.DrawnDischarges(), QVector<int>{1});
    QCOMPARE(w.QLabelCtl->text(), QString("Q =  3 cms"));

    w.show();
    QTest::mouseClick(w.Push[2], Qt::LeftButton);
    QVERIFY(w.Push[2]->isChecked());
    QVERIFY(!w.Push[0]->isChecked());
    QCOMPARE(view.ProfileDischarge, 3);
    QCOMPARE(w.DrawnDischarges(), QVector<int>{3});
    QCOMPARE(w.QLabelCtl->text(), QString("Q =  2 cms"));

    w.ShowProfilePlot();  // the View command draws over without clearing
    QCOMPARE(w.DrawnDischarges(), QVector<int>{3});

    // Keys choose a discharge as the buttons do; none beyond the discharges entered.
    const struct {
        Qt::Key key;
        int discharge;
    } keys[] = {{Qt::Key_1, 1}, {Qt::Key_4, 1}, {Qt::Key_Right, 2}, {Qt::Key_Right, 3},
                {Qt::Key_Right, 3}, {Qt::Key_Left, 2}, {Qt::Key_3, 3}};
    for (const auto& k : keys) {
        QTest::keyClick(&w, k.key);
        QCOMPARE(view.ProfileDischarge, k.discharge);
        QVERIFY(w.Push[k.discharge - 1]->isChecked());
        QCOMPARE(w.DrawnDischarges(), QVector<int>{k.discharge});
    }
    QCOMPARE(w.focusPolicy(), Qt::StrongFocus);

    Project one;
    RunResults r1;
    fixture::SmallCulvert(one, r1);
    one.DischargeCount = 1;
    PlotViewState v1;
    ResPlot w1(one, r1, v1);
    for (int k = 0; k < 5; ++k) QCOMPARE(w1.Push[k]->isVisibleTo(&w1), k == 0);
}

// With several barrel groups a choice above the plot draws the barrel of the group chosen;
// a lone culvert shows no choice.
void PlotsTest::profileShowsTheGroupChosen()
{
    Project prj;
    RunResults res;
    fixture::SmallCulvert(prj, res);
    PlotViewState lone;
    ResPlot single(prj, res, lone);
    QVERIFY(!single.GroupChoice->isVisibleTo(&single));

    BarrelGroup big = GroupOf(prj, 1);
    big.CulvertRise *= 2;
    SetGroup(prj, 2, big);
    res.Xing.Present = true;
    res.GroupRows = {res};
    PlotViewState view;
    ResPlot w(prj, res, view);
    w.resize(600, 400);
    QVERIFY(w.GroupChoice->isVisibleTo(&w));
    QCOMPARE(w.GroupChoice->count(), 2);
    const QImage first = w.plotImage();
    w.GroupChoice->setCurrentIndex(1);
    QCOMPARE(view.ProfileGroup, 2);
    QVERIFY(w.plotImage() != first);  // the taller barrel
    w.ChooseGroup(1);
    QCOMPARE(w.GroupChoice->currentIndex(), 0);
    QCOMPARE(w.plotImage(), first);
}

void PlotsTest::profileLayoutAndRetainedDrawing()
{
    Project prj;
    RunResults res;
    fixture::SmallCulvert(prj, res);
    QMdiArea area;
    area.resize(700, 500);
    PlotViewState view;
    auto* plot = new ResPlot(prj, res, view);
    QMdiSubWindow* sub = area.addSubWindow(plot, Qt::FramelessWindowHint);
    area.show();
    plot->LayoutProfileWindow(QSize(600, 400));
    QCOMPARE(sub->size(), QSize(600, 400));
    QCOMPARE(sub->pos(), QPoint(0, 0));
    QCOMPARE(plot->Picture1->geometry(), QRect(0, 48, 600, 352));

    // Every paint shows the stored drawing again, at the current size.
    const ProfileAxes a = ScaleProfileAxes(prj, res, 1);
    for (const QSize size : {QSize(600, 400), QSize(900, 700)}) {
        plot->LayoutProfileWindow(size);
        const QImage img = plot->Picture1->grab().toImage();
        const double sx = img.width() / 1000.0, sy = img.height() / 1000.0;
        const int y = int((a.ProfileY(100 + 0.5) + a.ProfileY(100 + 0.1 + 0.51)) / 2 * sy);
        const int x = int((a.ProfileX(0) + a.ProfileX(5)) / 2 * sx);
        QVERIFY(ColourNear(img, x, y, DarkBlue, 3));
        QCOMPARE(plot->plotImage().size(), plot->Picture1->size());
    }
}

void PlotsTest::ratingWindowDrawing()
{
    Project prj;
    RunResults res;
    fixture::ThreeDischarges(prj, res);  // Q 3, 1, 2 with headwaters 103, 101, 102
    RecordingSurface s;
    PlotRatingCurve(s, prj, res, 1);
    QCOMPARE(s.Primitives().first().kind, Kind::Clear);
    const RatingData d = PrepareRatingData(prj, res, 1);  // 101 .. 103.5, 0 .. 3
    QVERIFY(HasLine(s, {200, 800, 900, 800, Black, 4, DashStyle::Solid}));
    QVERIFY(HasLine(s, {200, 800, 200, 100, Black, 4, DashStyle::Solid}));
    // grey grid lines at every labelled value and discharge, drawn under the axes
    for (int k = 1; k <= 5; ++k) {
        const double y = d.RatingY(d.RatYBot + k * d.yTick), x = d.RatingX(k * d.qTick);
        QVERIFY(HasLine(s, {200, y, 900, y, GridGrey, 1, DashStyle::Solid}));
        QVERIFY(HasLine(s, {x, 800, x, 100, GridGrey, 1, DashStyle::Solid}));
    }
    QCOMPARE(LinesOf(s, GridGrey, 1).size(), 10);
    // a green dark enough to read on white
    const QVector<Seg> curve = LinesOf(s, DarkGreen, 2);
    QCOMPARE(curve.size(), 2);
    QCOMPARE(curve[0].x1, double(d.RatingX(1)));
    QCOMPARE(curve[0].y1, 800.0);  // Q 1 at the bottom
    QCOMPARE(curve[0].x2, double(d.RatingX(2)));
    QCOMPARE(curve[0].y2, double(d.RatingY(102)));
    QCOMPARE(curve[1].x2, 900.0);  // Q 3 at the right end
    QCOMPARE(curve[1].y2, double(d.RatingY(103)));
    const auto marks = s.OfKind(Kind::Ellipse);
    QCOMPARE(marks.size(), 3);
    for (const auto& m : marks) {
        QCOMPARE(m.color, LabelBlue);
        QCOMPARE(m.x2 - m.x1, 20.0);
        QCOMPARE(m.y2 - m.y1, 20.0);
    }
    QCOMPARE(marks[0].x1, double(d.RatingX(1) - 10));
    QCOMPARE(marks[0].y1, 790.0);
    // Labels at 8 points: 8 units a character, 16 high.
    ExpectText(s, "101.000", 134, 792);
    ExpectText(s, "103.500", 134, 92);
    ExpectText(s, "0.00", 184, 818);
    ExpectText(s, "3.00", 884, 818);
    ExpectText(s, "U/S Head Elev.", 44, 442);
    ExpectText(s, "(m)", 88, 466);
    ExpectText(s, "Discharge (cms)", 440, 932);
    for (const auto& t : s.OfKind(Kind::Text)) QCOMPARE(t.color, Black);
}

void PlotsTest::ratingUnits_data()
{
    QTest::addColumn<int>("q");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addRow("tailwater") << 2 << "TW Head Elev." << "(m)";
    QTest::addRow("upstream velocity") << 5 << "U/S Velocity" << "(m/s)";
    QTest::addRow("downstream velocity") << 6 << "D/S Velocity" << "(m/s)";
    QTest::addRow("critical depth") << 8 << "Critical Depth" << "(m)";
}

void PlotsTest::ratingUnits()
{
    QFETCH(int, q);
    QFETCH(QString, name);
    QFETCH(QString, unit);
    Project prj;
    RunResults res;
    fixture::ThreeDischarges(prj, res);
    RecordingSurface s;
    PlotRatingCurve(s, prj, res, q);
    QVERIFY(s.FindText(name));
    QVERIFY(s.FindText(unit));
    QCOMPARE(s.FindText(unit)->x1, 100 - unit.size() * 4.0);
}

void PlotsTest::ratingSingleDischarge()
{
    Project prj;
    RunResults res;
    fixture::SmallCulvert(prj, res);
    prj.DischargeCount = 1;
    RecordingSurface s;
    PlotRatingCurve(s, prj, res, 3);  // freeboard 0.7: axis 0 .. 5 x NiceTick(0.168) = 1.0
    QVERIFY(LinesOf(s, DarkGreen, 2).isEmpty());
    QCOMPARE(s.OfKind(Kind::Ellipse).size(), 1);
    QVERIFY(s.FindText("0.000"));
    QVERIFY(s.FindText("1.000"));
    // Negative freeboard alone: axis -5 ticks .. 0, nothing fails.
    res.ResFreeboard[1] = -0.12345;
    RecordingSurface neg;
    PlotRatingCurve(neg, prj, res, 3);
    QVERIFY(neg.FindText("-0.150"));  // NiceTick(0.24 x 0.123) = 0.03
    QVERIFY(neg.FindText("0.000"));
    const auto m = neg.OfKind(Kind::Ellipse);
    QCOMPARE(m.size(), 1);
    QVERIFY(m[0].y1 + 10 >= 100 && m[0].y1 + 10 <= 800);
}

void PlotsTest::printedRatingCurve()
{
    Project prj;
    RunResults res;
    fixture::ThreeDischarges(prj, res);
    prj.ProjectDescription = "Rating";
    res.ResHeadwaterElev[2] = 100.5;  // 100.5 .. 103: raw 0.6, tick 0.6 from 167 x 0.6
    RecordingSurface s;
    PrintRatingCurve(s, prj, res, 1, QDate(2026, 1, 5));
    QVERIFY(s.OfKind(Kind::Clear).isEmpty());
    QVERIFY(s.OfKind(Kind::Ellipse).isEmpty());
    QCOMPARE(LinesOf(s, Black, 2).size(), 2);
    QVERIFY(s.FindText(" 100.2"));   // general number text with its blank, 15 digits
    QVERIFY(s.FindText(" .6"));
    QVERIFY(s.FindText(" 0"));
    QVERIFY(!s.FindText("0.60"));
    QCOMPARE(s.FindText(" .6")->fontName, QString("Arial"));
    QVERIFY(s.FindText(" .6")->bold);
    ExpectText(s, "Pontemark v1.0 Output for Project :", 50, 50);
    ExpectText(s, "Date : 26-01-05", 840, 50);
    for (const auto& p : s.Primitives()) QVERIFY(p.y1 < 1000 && p.y2 < 1000);
}

void PlotsTest::ratingWindowList()
{
    Project prj;
    RunResults res;
    fixture::ThreeDischarges(prj, res);
    PlotViewState view;
    view.RatingQuantity = 4;
    RatPlot w(prj, res, view);
    QCOMPARE(w.windowTitle(), QString("Rating Curve"));
    QCOMPARE(w.YType->count(), 8);
    const QStringList names = {"U/S Head Elev.", "TW Head Elev.", "Freeboard",   "Headloss",
                               "U/S Velocity",   "D/S Velocity",  "Normal Depth", "Critical Depth"};
    for (int q = 1; q <= 8; ++q) QCOMPARE(w.YType->itemText(q - 1), names[q - 1]);
    QCOMPARE(w.YType->currentIndex(), 0);
    QCOMPARE(view.RatingQuantity, 1);
    QCOMPARE(w.ShownQuantity(), 1);
    w.YType->setCurrentIndex(5);
    QCOMPARE(view.RatingQuantity, 6);
    QCOMPARE(w.ShownQuantity(), 6);
    w.LayoutRatingWindow(QSize(600, 400));
    QCOMPARE(w.Picture1->geometry(), QRect(0, 48, 600, 352));
    QCOMPARE(w.ShownQuantity(), 6);
    // The curve survives a repaint: dark green along the first segment.
    const QImage img = w.Picture1->grab().toImage();
    const RatingData d = PrepareRatingData(prj, res, 6);
    const int x = int((d.RatingX(d.Qs[1]) + d.RatingX(d.Qs[2])) / 2.0 * 0.6);
    const int y = int((d.RatingY(d.Y[1]) + d.RatingY(d.Y[2])) / 2.0 * 0.352);
    QVERIFY(ColourNear(img, x, y, DarkGreen));
}

QTEST_MAIN(PlotsTest)
#include "plots_test.moc"
