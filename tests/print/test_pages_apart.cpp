// Every printed page and every plot of a crowded crossing keeps its texts apart and on the
// page: no value over an axis label, no cell over the next, no header over the page.
#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QtTest>

#include "calculation.h"
#include "curveplot.h"
#include "plot_export.h"
#include "print_command.h"
#include "profile_drawing.h"
#include "project_file.h"
#include "rating_drawing.h"
#include "recording_target.h"
#include "variants.h"

using namespace pm;
using namespace pm::test;

namespace {

const QDate Day(2026, 12, 22);

// Text sizes as the PDF pages have them: A4 less 5 mm margins at 300 dots per inch, with the
// fonts of this system.
class PdfMetrics {
public:
    PdfMetrics() : writer_(&buffer_)
    {
        buffer_.open(QIODevice::WriteOnly);
        writer_.setResolution(300);
        writer_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                          QPageLayout::Millimeter));
        painter_.begin(&writer_);
        surface_ = std::make_unique<PainterSurface>(painter_, QRect(0, 0, writer_.width(), writer_.height()));
    }
    ~PdfMetrics()
    {
        surface_.reset();
        painter_.end();
    }
    Surface* get() { return surface_.get(); }

private:
    QBuffer buffer_;
    QPdfWriter writer_;
    QPainter painter_;
    std::unique_ptr<PainterSurface> surface_;
};

// The shipped crossing grown to what a crossing can hold: a long description, a crest profile
// of 15 points, every criterion, twelve floods with long names, an inlet type of the catalogue.
Project CrowdedCrossing()
{
    Project p;
    LoadProjectFile(p, PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv");
    p.ProjectDescription =
        "Ridge Road over Mill Creek at chainage 12+450 - three 1.2 m reinforced concrete pipes, grooved ends with "
        "headwalls, existing structure checked for the 2025 catchment study (revision C, for comment)";
    p.InletCode = "RC-GR-HW";
    Crossing& x = p.Xing;
    x.RoadKind = 2;
    x.CrestPointCount = MaxCrestPoints;
    for (int k = 1; k <= MaxCrestPoints; ++k) {
        x.CrestStation[k] = 5.0 * (k - 1);
        x.CrestPointElev[k] = 103.16 + 0.004 * (k - 8) * (k - 8);
    }
    x.CrestWidth = 9;
    x.FloodCount = MaxDesignFloods;
    const char* names[MaxDesignFloods] = {"1-yr (Q1)",    "2-yr (Q2.33)", "5-yr design",   "10-yr design",
                                          "20-yr design", "25-yr design", "50-yr design",  "100-yr design",
                                          "200-yr check", "500-yr check", "1000-yr check", "Probable max. flood"};
    for (int k = 1; k <= MaxDesignFloods; ++k) {
        x.FloodName[k] = names[k - 1];
        x.FloodDischarge[k] = 1.5 * k;
    }
    return p;
}

// A single culvert with the longest tables: a user-defined section of 20 rows over a user
// channel of 20 rows, five discharges.
Project LongTables()
{
    Project p;
    p.ProjectDescription = std::string(150, 'W');  // one word longer than a line
    p.UsInvertElev = 1101.5;
    p.DsInvertElev = 1100.2;
    p.CulvertLength = 30;
    p.ManningN = 0.013;
    p.EntranceLossCoeff = 0.5;
    p.ExitLossCoeff = 1;
    p.ShapeCode = 5;
    p.ShapeName = "User Defined";
    p.UserPairCount = MaxTableRows;
    p.ChannelUserPairCount = MaxTableRows;
    for (int r = 1; r <= MaxTableRows; ++r) {
        p.UserDepth[r] = 0.1 * (r - 1);
        p.UserTopWidth[r] = r < MaxTableRows ? 1.5 + 0.02 * r : 0;
        p.ChannelUserDepth[r] = 0.25 * (r - 1);
        p.ChannelUserTopWidth[r] = 3 + 0.5 * r;
    }
    p.CulvertRise = p.UserDepth[MaxTableRows];
    p.TailwaterMethod = 1;
    p.ChannelShape = 3;
    p.ChannelBedElev = 1100.0;
    p.ChannelSlope = 0.002;
    p.ChannelManningN = 0.035;
    p.DischargeCount = 5;
    for (int i = 1; i <= 5; ++i) p.Discharge[i] = 0.4 * i;
    return p;
}

// The crowded crossing as MaxVariants variants with names of the longest length, each a copy of
// the one before: more barrels, no road, the refined method, a box, one that cannot be
// calculated.
Project CrowdedVariants()
{
    Project p = CrowdedCrossing();
    for (int k = 2; k <= MaxVariants; ++k) {
        AddVariant(p, "Variant " + std::to_string(k) + " - " + std::string(40 - 10 - (k >= 10 ? 1 : 0), 'x'));
        p.Xing.BarrelCount = k;
        const bool road = k % 3 != 0;   // the freeboard to the road goes with it
        p.Xing.RoadKind = road ? 2 : 0;
        p.Xing.CriterionGiven[CriterionFreeboard] = road ? 1 : 0;
        if (k % 4 == 0) p.Method = CalcMethod::Refined;
        if (k == 5) p.CulvertLength = -1;   // fails the input check
        if (k == 6) {
            p.CulvertLength = 30;
            p.ShapeCode = 4;
            p.CulvertSpan = 2.4;
            p.InletCode.clear();
        }
    }
    RenameVariant(p, 1, "Existing structure, three pipes (2025)");
    return p;
}

}  // namespace

class PagesApartTest : public QObject {
    Q_OBJECT
private slots:
    void everyPageKeepsItsTextsApart_data()
    {
        QTest::addColumn<bool>("crossing");
        QTest::addColumn<bool>("realFonts");
        QTest::newRow("crowded crossing, fixed text sizes") << true << false;
        QTest::newRow("crowded crossing, the fonts of the PDF pages") << true << true;
        QTest::newRow("longest tables, fixed text sizes") << false << false;
        QTest::newRow("longest tables, the fonts of the PDF pages") << false << true;
    }
    void everyPageKeepsItsTextsApart()
    {
        QFETCH(bool, crossing);
        QFETCH(bool, realFonts);
        Project prj = crossing ? CrowdedCrossing() : LongTables();
        RunResults res;
        const CalcStatus st = Calculate(prj, res);
        QVERIFY2(st.ok, st.message.c_str());
        PdfMetrics pdf;

        RecordingTarget target;
        target.metrics = realFonts ? pdf.get() : nullptr;
        PlotViewState view;
        PrintOptions options;
        options.PrintProfileFlag = 1;
        QCOMPARE(PrintView(target, 1, prj, res, view, options, Day).status, PrintStatus::Done);
        for (int q = 1; q <= QuantityCount; ++q) {
            view.RatingQuantity = q;
            QCOMPARE(PrintView(target, 3, prj, res, view, options, Day).status, PrintStatus::Done);
        }
        if (crossing) QCOMPARE(PrintView(target, 4, prj, res, view, options, Day).status, PrintStatus::Done);
        // the input, results, crossing and profile pages, the rating curves and the performance curve
        QVERIFY(target.jobs.size() >= 1 + 1 + (crossing ? 1 : 0) + 3 + QuantityCount + (crossing ? 1 : 0));
        for (int k = 0; k < target.jobs.size(); ++k) {
            const QStringList clashes = TextClashes(*target.jobs[k].page);
            QVERIFY2(clashes.isEmpty(), qPrintable(QStringLiteral("job %1:\n").arg(k + 1) + clashes.join('\n')));
        }

        // the plots of the windows on a page of 1000 x 1000 (window fonts: no metrics of their own)
        for (int i = 1; i <= prj.DischargeCount; ++i) {
            RecordingSurface s;
            PlotProfile(s, prj, res, i);
            QVERIFY2(TextClashes(s).isEmpty(), qPrintable(QStringLiteral("profile %1:\n").arg(i) + TextClashes(s).join('\n')));
        }
        if (crossing) {
            RecordingSurface s;
            PlotPerformanceCurve(s, CurvePlotOf(prj, res, CurveRangeOf(prj, res)));
            QVERIFY2(TextClashes(s).isEmpty(), qPrintable(TextClashes(s).join('\n')));
        }
    }

    // The comparison of ten variants at five discharges and twelve design floods: its pages and
    // its plot, on paper and in the window.
    void comparisonKeepsItsTextsApart_data()
    {
        QTest::addColumn<bool>("realFonts");
        QTest::newRow("fixed text sizes") << false;
        QTest::newRow("the fonts of the PDF pages") << true;
    }
    void comparisonKeepsItsTextsApart()
    {
        QFETCH(bool, realFonts);
        const Project prj = CrowdedVariants();
        const ComparisonData compare = PrepareComparison(prj);
        QCOMPARE(int(compare.Runs.size()), MaxVariants);
        QCOMPARE(int(compare.Table.Notes.size()), 1);
        PdfMetrics pdf;
        RecordingTarget target;
        target.metrics = realFonts ? pdf.get() : nullptr;
        // no run of results: the window prints the comparison whatever was calculated before
        QCOMPARE(PrintView(target, 5, Project{}, RunResults{}, PlotViewState{}, PrintOptions{}, Day, &compare).status,
                 PrintStatus::Done);
        QVERIFY(target.jobs.size() >= 3);   // pages of tables, then the plot
        QCOMPARE(target.jobs.back().logicalHeight, 2000.0);
        // the header of every page is the project's, though no run of results was given
        for (const auto& job : target.jobs)
            QVERIFY(job.page->Texts().join(' ').contains("Ridge Road over Mill Creek"));
        for (int k = 0; k < target.jobs.size(); ++k) {
            const QStringList clashes = TextClashes(*target.jobs[k].page);
            QVERIFY2(clashes.isEmpty(), qPrintable(QStringLiteral("job %1:\n").arg(k + 1) + clashes.join('\n')));
        }
        RecordingSurface s;
        PlotCompareCurves(s, compare.Curves);
        QVERIFY2(TextClashes(s).isEmpty(), qPrintable(TextClashes(s).join('\n')));
    }
};

QTEST_MAIN(PagesApartTest)
#include "test_pages_apart.moc"
