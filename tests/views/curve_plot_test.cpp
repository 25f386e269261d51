#include <algorithm>

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "calculation.h"
#include "curve_drawing.h"
#include "curveplot.h"
#include "project_file.h"
#include "recording_surface.h"

using namespace pm;
using Kind = RecordingSurface::Kind;

namespace {

struct Run {
    Project prj;
    RunResults res;
};

Run CrossingRun()
{
    Run r;
    LoadProjectFile(r.prj, PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv");
    if (!Calculate(r.prj, r.res).ok) qFatal("the crossing example does not run");
    return r;
}

// Lines of one colour, in drawing order.
QVector<RecordingSurface::Primitive> LinesOf(const RecordingSurface& s, const QColor& c)
{
    QVector<RecordingSurface::Primitive> out;
    for (const auto& p : s.OfKind(Kind::Line))
        if (p.color == c) out.push_back(p);
    return out;
}

bool DashedLevel(const RecordingSurface& s, const RatingData& a, double z, const QColor& c)
{
    for (const auto& p : LinesOf(s, c))
        if (p.dash == DashStyle::Dash && p.y1 == a.RatingY(z) && p.y2 == p.y1 && p.x1 == a.RatingX(0) &&
            p.x2 == a.RatingX(a.RatQMax))
            return true;
    return false;
}

bool DiscAt(const RecordingSurface& s, double x, double y, const QColor& c)
{
    for (const auto& p : s.OfKind(Kind::Ellipse))
        if (p.color == c && (p.x1 + p.x2) / 2 == x && (p.y1 + p.y2) / 2 == y) return true;
    return false;
}

}  // namespace

class CurvePlotTest : public QObject {
    Q_OBJECT
private slots:
    void defaultRangeReachesBeyondDesignAndOvertopping();
    void curveLinesMarksAndLabel();
    void failedPointsAreBridgedAndListed();
    void printedCurveKeepsTheDrawing();
    void windowShowsTheCurve();
    void curveFollowsTheMethod();
    void curveInFeet();
};

// 50 points up to 1.5 x the largest design discharge or 1.25 x the overtopping discharge.
void CurvePlotTest::defaultRangeReachesBeyondDesignAndOvertopping()
{
    Run r = CrossingRun();
    double largest = 0;
    for (int i = 1; i <= r.prj.DischargeCount; ++i) largest = std::max(largest, r.prj.Discharge[i]);
    for (int k = 1; k <= r.prj.Xing.FloodCount; ++k) largest = std::max(largest, r.prj.Xing.FloodDischarge[k]);
    const double over = r.res.Xing.Capacity.Overtopping.Discharge;
    QCOMPARE(r.res.Xing.Capacity.Overtopping.Status, 1);
    const CurveRange range = DefaultCurveRange(r.prj, r.res);
    QCOMPARE(range.Points, 50);
    QCOMPARE(range.To, std::max(1.5 * largest, 1.25 * over));
    QCOMPARE(range.From, range.To / 50);
    // without a road the overtopping discharge plays no part
    r.prj.Xing.RoadKind = 0;
    r.res.Xing.Capacity.Overtopping = {};
    QCOMPARE(DefaultCurveRange(r.prj, r.res).To, 1.5 * largest);
}

// The curve is CalculateCurve's, rising with the discharge and crossing the road crest at
// the overtopping discharge; the crest and allowable headwater are dashed lines at their
// elevations; every design discharge has its disc; the overtopping point is labelled.
void CurvePlotTest::curveLinesMarksAndLabel()
{
    const Run r = CrossingRun();
    const CurveRange range = DefaultCurveRange(r.prj, r.res);
    const CurvePlotData d = CurvePlotOf(r.prj, r.res, range);
    QVERIFY(d.Ok);
    Project copy = r.prj;
    PerformanceCurve want;
    QVERIFY(CalculateCurve(copy, range.From, range.To, range.Points, want).ok);
    QCOMPARE(int(d.Curve.Point.size()), range.Points);
    for (std::size_t k = 0; k < want.Point.size(); ++k) {
        QVERIFY(d.Curve.Point[k].Ok);
        QCOMPARE(d.Curve.Point[k].HeadwaterElev, want.Point[k].HeadwaterElev);
        QCOMPARE(d.Curve.Point[k].Discharge, want.Point[k].Discharge);
        if (k > 0) QVERIFY(want.Point[k].HeadwaterElev > want.Point[k - 1].HeadwaterElev);
    }
    const double crest = LowestCrest(r.prj.Xing);
    const double over = r.res.Xing.Capacity.Overtopping.Discharge;
    for (const CrossingPoint& p : want.Point)
        QVERIFY2((p.Discharge < over) == (p.HeadwaterElev < crest), qPrintable(QString::number(p.Discharge)));

    const RatingData& a = d.Axes;
    RecordingSurface s;
    PlotPerformanceCurve(s, d);
    QCOMPARE(s.Primitives().front().kind, Kind::Clear);

    // the curve: one segment between neighbouring points, at their mapped places
    const auto curve = LinesOf(s, DarkGreen);
    QCOMPARE(int(curve.size()), range.Points - 1);
    for (int k = 1; k < range.Points; ++k) {
        const CrossingPoint &p = want.Point[std::size_t(k - 1)], &q = want.Point[std::size_t(k)];
        const auto& l = curve[k - 1];
        QCOMPARE(l.x1, double(a.RatingX(p.Discharge)));
        QCOMPARE(l.y1, double(a.RatingY(p.HeadwaterElev)));
        QCOMPARE(l.x2, double(a.RatingX(q.Discharge)));
        QCOMPARE(l.y2, double(a.RatingY(q.HeadwaterElev)));
    }
    // every value lies inside the scaled axes
    for (const CrossingPoint& p : want.Point) {
        QVERIFY(p.HeadwaterElev >= a.RatYBot && p.HeadwaterElev <= a.RatYTop);
        QVERIFY(p.Discharge <= a.RatQMax);
    }

    QVERIFY(DashedLevel(s, a, crest, DarkRed));
    QVERIFY(s.FindText("Road Crest " + QString::fromStdString(FixedText(crest, 3))));
    QCOMPARE(r.prj.Xing.CriterionGiven[CriterionHeadwater], 1);
    const double allowable = r.prj.Xing.CriterionValue[CriterionHeadwater];
    QVERIFY(DashedLevel(s, a, allowable, DarkBlue));
    QVERIFY(s.FindText("Allowable HW " + QString::fromStdString(FixedText(allowable, 3))));

    int marks = 0;
    for (int i = 1; i <= r.prj.DischargeCount; ++i, ++marks)
        QVERIFY(DiscAt(s, a.RatingX(r.prj.Discharge[i]), a.RatingY(r.res.Xing.Point[i].HeadwaterElev), LabelBlue));
    // the design floods in black, each with its name, unlike the discharges of the run
    for (int k = 1; k <= r.prj.Xing.FloodCount; ++k, ++marks) {
        QVERIFY(DiscAt(s, a.RatingX(r.prj.Xing.FloodDischarge[k]), a.RatingY(r.res.Xing.Flood[k].HeadwaterElev),
                       Black));
        QVERIFY(s.FindText(QString::fromStdString(r.prj.Xing.FloodName[k])));
    }
    QCOMPARE(marks, 12);
    QVERIFY(s.FindText("Discharges of the run") && s.FindText("Design floods") && s.FindText("Road overtops"));
    QVERIFY2(test::TextClashes(s).isEmpty(), qPrintable(test::TextClashes(s).join('\n')));

    const QString label = "Overtopping " + QString::fromStdString(FixedText(over, 3)) + " cms";
    const auto* t = s.FindText(label);
    QVERIFY2(t, qPrintable(s.Texts().join('|')));
    QCOMPARE(t->x1 + s.TextWidth(label), double(a.RatingX(over) - 15));
    QVERIFY(DiscAt(s, a.RatingX(over), a.RatingY(crest), DarkRed));
}

// A point that failed is crossed out on the discharge axis and listed; the curve goes on
// from the point before it to the point after it.
void CurvePlotTest::failedPointsAreBridgedAndListed()
{
    const Run r = CrossingRun();
    CurvePlotData d = CurvePlotOf(r.prj, r.res, {1, 5, 5});
    QVERIFY(d.Ok);
    d.Curve.Point[2].Ok = false;
    d.Curve.Point[2].Message = "no depth";
    RecordingSurface s;
    PlotPerformanceCurve(s, d);
    const RatingData& a = d.Axes;
    const auto curve = LinesOf(s, DarkGreen);
    QCOMPARE(int(curve.size()), 3);
    QCOMPARE(curve[1].x1, double(a.RatingX(2)));
    QCOMPARE(curve[1].x2, double(a.RatingX(4)));
    QVERIFY(s.FindText("Not computed at Q = 3.00 cms"));
    int crossed = 0;
    for (const auto& l : LinesOf(s, DarkRed))
        crossed += (l.x1 + l.x2) / 2 == a.RatingX(3) && (l.y1 + l.y2) / 2 == a.RatingY(a.RatYBot);
    QCOMPARE(crossed, 2);
}

void CurvePlotTest::printedCurveKeepsTheDrawing()
{
    const Run r = CrossingRun();
    const CurvePlotData d = CurvePlotOf(r.prj, r.res, DefaultCurveRange(r.prj, r.res));
    RecordingSurface screen, paper;
    PlotPerformanceCurve(screen, d);
    PrintPerformanceCurve(paper, r.prj, d, QDate(2026, 3, 1));
    for (const auto& p : paper.Primitives()) QVERIFY(p.kind != Kind::Clear);
    QCOMPARE(LinesOf(paper, DarkGreen).size(), LinesOf(screen, DarkGreen).size());
    // the example's description takes a second line of the header: the plot moves down by it
    const auto* axis = paper.FindText("Total Discharge (cms)");
    const auto* onScreen = screen.FindText("Total Discharge (cms)");
    QVERIFY(axis && onScreen);
    QCOMPARE(axis->y1 - onScreen->y1, 20.0);
    bool dashed = false;
    for (const auto& p : LinesOf(paper, DarkRed))
        dashed = dashed || (p.dash == DashStyle::Dash && p.y1 == d.Axes.RatingY(LowestCrest(r.prj.Xing)) + 20);
    QVERIFY(dashed);
    QVERIFY(paper.FindText("Date : 26-03-01"));
    // the plot stays on the top half of the page
    for (const auto& p : paper.Primitives()) QVERIFY(p.y1 < 1000 && p.y2 < 1000);
}

void CurvePlotTest::windowShowsTheCurve()
{
    const Run r = CrossingRun();
    CurvePlot w(r.prj, r.res);
    QCOMPARE(w.windowTitle(), QString("Performance Curve"));
    QCOMPARE(w.Label1->text(), QString("Performance Curve"));
    w.LayoutCurveWindow(QSize(900, 700));
    QCOMPARE(w.size(), QSize(900, 700));
    QCOMPARE(int(w.data().Curve.Point.size()), 50);
    QCOMPARE(w.data().Curve.To, DefaultCurveRange(r.prj, r.res).To);
    const QImage img = w.plotImage();
    QVERIFY(!img.isNull());
    int green = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) green += QColor(img.pixel(x, y)) == DarkGreen;
    QVERIFY(green > 100);
}

// A project set to the refined method has the refined curve, and says so under the plot;
// one in the defaults names no method.
void CurvePlotTest::curveFollowsTheMethod()
{
    Run r = CrossingRun();
    const CurveRange range{1, 20, 20};
    RecordingSurface plain;
    PlotPerformanceCurve(plain, CurvePlotOf(r.prj, r.res, range));
    for (const QString& t : plain.Texts()) QVERIFY2(!t.startsWith("Method :"), qPrintable(t));

    r.prj.Method = CalcMethod::Refined;
    r.prj.InputErrorCount = 0;
    QVERIFY(Calculate(r.prj, r.res).ok);
    const CurvePlotData d = CurvePlotOf(r.prj, r.res, range);
    Project refined = r.prj, specified = r.prj;
    specified.Method = CalcMethod::Specified;
    PerformanceCurve want, other;
    QVERIFY(CalculateCurve(refined, range.From, range.To, range.Points, want).ok);
    QVERIFY(CalculateCurve(specified, range.From, range.To, range.Points, other).ok);
    int differ = 0;
    for (std::size_t k = 0; k < want.Point.size(); ++k) {
        QCOMPARE(d.Curve.Point[k].HeadwaterElev, want.Point[k].HeadwaterElev);
        differ += want.Point[k].HeadwaterElev != other.Point[k].HeadwaterElev;
    }
    QVERIFY(differ > 0);
    RecordingSurface s;
    PlotPerformanceCurve(s, d);
    QVERIFY2(s.FindText("Method : Refined    Inlet Control : Rating of the method"), qPrintable(s.Texts().join('|')));
}

// A project shown in US units plots its curve in feet and ft3/s: the axes scaled on the
// converted values, the marks and lines at them, every caption naming the units.
void CurvePlotTest::curveInFeet()
{
    Run r = CrossingRun();
    r.prj.DisplayUnits = UnitSystemId::US;
    const CurvePlotData d = CurvePlotOf(r.prj, r.res, DefaultCurveRange(r.prj, r.res));
    QVERIFY(d.Ok);
    const RatingData& a = d.Axes;
    constexpr double ft = 0.3048, cfs = 0.028316846592;
    const double crest = LowestCrest(r.prj.Xing) / ft, over = r.res.Xing.Capacity.Overtopping.Discharge / cfs;
    QVERIFY(a.RatYTop >= r.res.Xing.Flood[7].HeadwaterElev / ft && a.RatYBot <= r.res.Xing.Point[1].HeadwaterElev / ft);
    QVERIFY(a.RatQMax >= r.prj.Xing.FloodDischarge[7] / cfs);
    RecordingSurface s;
    PlotPerformanceCurve(s, d);
    QVERIFY(DashedLevel(s, a, crest, DarkRed));
    QVERIFY(s.FindText("Road Crest " + QString::fromStdString(FixedText(crest, 2))));
    QVERIFY(s.FindText("Total Discharge (cfs)") && s.FindText("(ft)"));
    QVERIFY(s.FindText("Overtopping " + QString::fromStdString(FixedText(over, 2)) + " cfs"));
    QVERIFY(DiscAt(s, a.RatingX(over), a.RatingY(crest), DarkRed));
    QVERIFY(DiscAt(s, a.RatingX(r.prj.Discharge[2] / cfs), a.RatingY(r.res.Xing.Point[2].HeadwaterElev / ft), LabelBlue));
    QVERIFY2(test::TextClashes(s).isEmpty(), qPrintable(test::TextClashes(s).join('\n')));
}

QTEST_MAIN(CurvePlotTest)
#include "curve_plot_test.moc"
