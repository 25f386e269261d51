// The printed report: every text and rule of the input page and the results page
// at its position, through a recording surface.
#include <functional>

#include <QtTest>

#include "calc_choice.h"
#include "calculation.h"
#include "fixture.h"
#include "numbers.h"
#include "project_file.h"
#include "recording_surface.h"
#include "report_pages.h"

using namespace pm;
using namespace pm::test;

namespace {

using Edit = std::function<void(Project&)>;

const QDate Day(2026, 12, 22);

// "x y text" entries of a data table.
void ExpectTexts(const RecordingSurface& s, const QStringList& items)
{
    for (const QString& item : items) {
        const QStringList parts = item.split(QLatin1Char(' '));
        const QString text = parts.mid(2).join(QLatin1Char(' '));
        QVERIFY2(TextAt(s, text, parts[0].toDouble(), parts[1].toDouble()),
                 qPrintable(item + QStringLiteral(" missing in\n") + Dump(s)));
    }
}

// A length in feet at a count of decimals.
QString Feet(double metres, int decimals) { return QString::fromStdString(FixedText(metres / 0.3048, decimals)); }

void ExpectAbsent(const RecordingSurface& s, const QStringList& texts)
{
    for (const QString& t : texts) QVERIFY2(!s.FindText(t), qPrintable(t));
}

void UserCulvert(Project& p)
{
    p.ShapeCode = 5;
    p.ShapeName = "User Defined";
    p.UserPairCount = 3;
    const double d[] = {0, 0.5, 1.2}, w[] = {1, 1.5, 0.25};
    for (int r = 1; r <= 3; ++r) {
        p.UserDepth[r] = d[r - 1];
        p.UserTopWidth[r] = w[r - 1];
    }
}

void Channel(Project& p, int shape)
{
    p.TailwaterMethod = 1;
    p.ChannelShape = shape;
    p.ChannelBedElev = 99.5;
    p.ChannelSlope = 0.0012;
    p.ChannelManningN = 0.03;
    p.ChannelBedWidth = 3;
    p.ChannelSideSlope = 1.5;
    p.ChannelUserPairCount = 3;
    const double d[] = {0, 1, 2}, w[] = {2, 4, 8};
    for (int r = 1; r <= 3; ++r) {
        p.ChannelUserDepth[r] = d[r - 1];
        p.ChannelUserTopWidth[r] = w[r - 1];
    }
}

}  // namespace

Q_DECLARE_METATYPE(Edit)

class ReportTest : public QObject {
    Q_OBJECT
private slots:
    // The crossing report: its data and criteria, the split and marks of every discharge and
    // flood, the capacity answers, with the numbers of the calculation, over as many pages as
    // it takes; nothing without crossing results.
    void crossingPage()
    {
        Project prj;
        LoadProjectFile(prj, PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv");
        RunResults res;
        QVERIFY(Calculate(prj, res).ok);
        RecordingSurface first;
        const int pages = PrintCrossingReport(first, prj, res, Day);
        QVERIFY(pages >= 1);
        QStringList texts = first.Texts();
        for (int page = 2; page <= pages; ++page) {
            RecordingSurface s;
            QCOMPARE(PrintCrossingReport(s, prj, res, Day, page), pages);
            QVERIFY2(s.FindText(QStringLiteral("CROSSING (continued) :")), qPrintable(Dump(s)));
            texts << s.Texts();
        }
        auto has = [&](const std::string& t) { QVERIFY2(texts.contains(QString::fromStdString(t)), t.c_str()); };
        has("CROSSING :");
        has("Identical barrels : 3 (the culvert results are those of one barrel)");
        has("Road crest : constant, elevation 103.160 m, length 40.000 m");
        has("Crest width : 9.000 m, paved");
        has("DISCHARGES :");
        has("DESIGN FLOODS :");
        has("500-yr");
        has("Road Overflow (cms)");
        has(FixedText(res.Xing.Point[5].RoadFlow, 3));
        has(FixedText(res.Xing.Flood[7].HeadwaterElev, 3));
        has("FAIL " + FixedText(res.Xing.Point[5].Check[1].Margin, 3));
        has("PASS " + FixedText(res.Xing.Point[1].Check[4].Margin, 3));
        has("Road overtops at Q = " + FixedText(res.Xing.Capacity.Overtopping.Discharge, 3) + " cms");
        has("Allowable HW Elev. (m) 102.900 first exceeded at Q = " +
            FixedText(res.Xing.Capacity.Criterion[1].Discharge, 3) + " cms");
        // the criteria as entered, wrapped at the margin
        const QString criteria = texts.filter(QStringLiteral("Design criteria : ")).value(0);
        QVERIFY2(criteria.startsWith(QStringLiteral("Design criteria : Allowable HW Elev. (m) 102.900, Max. HW/Rise 2.000")),
                 qPrintable(criteria));

        RecordingSurface plain;
        QCOMPARE(PrintCrossingReport(plain, prj, RunResults{}, Day), 0);
        QVERIFY(plain.Primitives().isEmpty());
    }

    // The design floods of a crossing, 1 to 12: every column fits the page beside the labels,
    // in 10 point type while they fit, then in 8 point, then in a second block of columns.
    void designFloodColumns_data()
    {
        QTest::addColumn<int>("floods");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("blocks");
        QTest::newRow("one flood") << 1 << 10.0 << 1;
        QTest::newRow("five floods") << 5 << 8.0 << 1;
        QTest::newRow("twelve floods") << 12 << 8.0 << 3;
    }
    void designFloodColumns()
    {
        QFETCH(int, floods);
        QFETCH(double, size);
        QFETCH(int, blocks);
        Project prj;
        LoadProjectFile(prj, PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv");
        prj.Xing.FloodCount = floods;
        for (int k = 1; k <= floods; ++k) {
            prj.Xing.FloodName[k] = "F" + std::to_string(k);
            prj.Xing.FloodDischarge[k] = k;
        }
        RunResults res;
        QVERIFY(Calculate(prj, res).ok);
        // the texts from the floods' title on, over every page
        QVector<Prim> floodTexts;
        bool inFloods = false;
        RecordingSurface counting;
        const int pages = PrintCrossingReport(counting, prj, res, Day);
        for (int page = 1; page <= pages; ++page) {
            RecordingSurface s;
            PrintCrossingReport(s, prj, res, Day, page);
            QVERIFY2(TextClashes(s).isEmpty(), qPrintable(TextClashes(s).join('\n')));
            for (const Prim& p : s.OfKind(Kind::Text)) {
                inFloods = inFloods || p.text == QStringLiteral("DESIGN FLOODS :");
                if (!inFloods || p.y1 < 100) continue;  // the header of a page
                QVERIFY2(p.x2 <= 950 && p.y2 <= 970, qPrintable(p.text));
                floodTexts << p;
            }
        }
        int blocksSeen = 0, marks = 0;
        for (const Prim& p : floodTexts) {
            if (p.text == QStringLiteral("Total Discharge (cms)")) ++blocksSeen;
            if (p.text.startsWith(QStringLiteral("PASS ")) || p.text.startsWith(QStringLiteral("FAIL "))) {
                ++marks;
                QCOMPARE(p.fontSize, size);
            }
        }
        QCOMPARE(blocksSeen, blocks);
        QCOMPARE(marks, floods * 4);  // every criterion of every flood
        for (int k = 1; k <= floods; ++k)
            QVERIFY(std::any_of(floodTexts.begin(), floodTexts.end(),
                                [&](const Prim& p) { return p.text == QStringLiteral("F%1").arg(k); }));
    }

    void header()
    {
        RecordingSurface s;
        PrintInputReport(s, fixture::ValidProject(1), Day);
        // Recorded text is 10 units a character at 10 points.
        ExpectTexts(s, {"50 50 Pontemark v1.0 Output for Project :", "410 50 Test Creek",
                        "840 50 Date : 26-12-22", "50 80 INPUT VALUES :"});
        const Prim* h = s.FindText(QStringLiteral("Date : 26-12-22"));
        QCOMPARE(h->fontName, QStringLiteral("Arial"));
        QCOMPARE(h->fontSize, 10.0);
        QVERIFY(h->bold);

        // A description too long for its line wraps, at its left edge, and the page moves down
        // by the lines it takes.
        Project prj = fixture::ValidProject(1);
        prj.ProjectDescription = "Ridge Road - 1.5 m concrete pipe, grooved end, steep slope";
        RecordingSurface longer;
        PrintResultsReport(longer, prj, fixture::StationResults(prj, 11), Day);
        ExpectTexts(longer, {"410 50 Ridge Road - 1.5 m concrete pipe, grooved", "410 70 end, steep slope",
                             "840 50 Date : 26-12-22", "50 100 RESULTS :", "50 150 U/S Head Elevation (m)"});
        // Beyond four lines the fourth is cut short.
        prj.ProjectDescription = std::string(200, 'x');
        RecordingSurface longest;
        PrintInputReport(longest, prj, Day);
        ExpectTexts(longest, {"410 50 " + QString(42, 'x'), "410 110 " + QString(39, 'x') + "...", "50 140 INPUT VALUES :"});
    }

    void inputPage_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<double>("dividerEnd");

        const QStringList common{
            "50 80 INPUT VALUES :", "75 120 CULVERT GEOMETRY :", "525 120 BOUNDARY CONDITIONS :",
            "75 145 U/S Invert Elevation (m) :", "375 145 101.500",
            "75 170 D/S Invert Elevation (m) :", "375 170 100.200",
            "75 195 Culvert Length (m) :", "375 195 30.0",
            "75 220 Entrance Loss Coeff. :", "375 220 0.5",
            "75 245 Exit Loss Coeff. :", "375 245 1.0",
            "75 270 Manning Roughness Coeff. :", "375 270 0.013",
            "75 295 Culvert Shape :", "75 320 Culvert Height (m) :", "375 320 1.200",
            "550 145 Boundary Condition Type :", "550 170 No.", "625 170 Q (cms)",
            "775 170 TW Head El. (m)", "550 195  1", "625 195 1.50", "800 195 100.750"};
        const QStringList channelTexts{"550 425 Bed Elevation (m) :", "800 425 99.500",
                                       "575 450 Channel Slope :", "800 450 0.0012",
                                       "550 475 Channel Manning Coeff. :", "800 475 0.030"};
        const QStringList widths{"Culvert Width (m) :", "Culvert Width :", "Top Radius (m) :",
                                 "User Defined Shape:"};

        QTest::newRow("round, specified: no width line")
            << Edit([](Project&) {}) << common + QStringList{"375 295 Round", "800 145 Specified"}
            << widths + QStringList{"D/S Channel Data - Rectangular", "Bed Elevation (m) :"} << 345.0;
        QTest::newRow("ellipse: width and top radius")
            << Edit([](Project& p) {
                   p.ShapeCode = 2;
                   p.ShapeName = "Ellipse";
                   p.CulvertSpan = 2;
                   p.TopRadius = 1.1;
               })
            << common + QStringList{"375 295 Ellipse", "75 345 Culvert Width (m) :", "375 345 2.000",
                                    "75 375 Top Radius (m) :", "375 375 1.100"}
            << QStringList{"Culvert Width :"} << 400.0;
        QTest::newRow("arch: width without unit")
            << Edit([](Project& p) {
                   p.ShapeCode = 3;
                   p.ShapeName = "Arch";
                   p.CulvertSpan = 1.8;
               })
            << common + QStringList{"375 295 Arch", "75 345 Culvert Width :", "375 345 1.800"}
            << QStringList{"Culvert Width (m) :", "Top Radius (m) :"} << 370.0;
        QTest::newRow("box: width without unit")
            << Edit([](Project& p) {
                   p.ShapeCode = 4;
                   p.ShapeName = "Box";
                   p.CulvertSpan = 2.4;
               })
            << common + QStringList{"375 295 Box", "75 345 Culvert Width :", "375 345 2.400"}
            << QStringList{"Culvert Width (m) :"} << 370.0;
        QTest::newRow("user-defined culvert table")
            << Edit(UserCulvert)
            << common + QStringList{"375 295 User Defined", "75 400 User Defined Shape:", "75 425 Depth (m):",
                                    "275 425 Top Width (m)", "90 450 0.000", "290 450 1.000",
                                    "90 475 0.500", "290 475 1.500", "90 500 1.200", "290 500 0.250"}
            << QStringList{"Culvert Width :"} << 525.0;
        QTest::newRow("shape name follows the shape code")
            << Edit([](Project& p) {
                   UserCulvert(p);
                   p.ShapeName = "Round";
               })
            << QStringList{"375 295 User Defined"} << QStringList{"Round"} << 525.0;
        QTest::newRow("five specified tailwaters: the culvert column is longer")
            << Edit([](Project& p) { p = fixture::ValidProject(5); })
            << QStringList{"550 295  5", "625 295 7.50", "800 295 101.750", "800 145 Specified"}
            << QStringList{"D/S Channel Data - Trapezoidal"} << 345.0;
        QTest::newRow("rectangular channel")
            << Edit([](Project& p) { Channel(p, 1); })
            << channelTexts + QStringList{"800 145 Calculated", "550 400 D/S Channel Data - Rectangular",
                                          "550 500 Bed Width (m) :", "800 500 3.0"}
            << QStringList{"Side Slope (Hor:Ver) :", "Depth (m):"} << 525.0;
        QTest::newRow("trapezoidal channel")
            << Edit([](Project& p) { Channel(p, 2); })
            << channelTexts + QStringList{"550 400 D/S Channel Data - Trapezoidal", "550 500 Bed Width (m) :",
                                          "800 500 3.0", "550 525 Side Slope (Hor:Ver) :", "800 525 1.5"}
            << QStringList{"Depth (m):"} << 550.0;
        QTest::newRow("user-defined channel")
            << Edit([](Project& p) { Channel(p, 3); })
            << channelTexts + QStringList{"550 400 D/S Channel Data - User Defined", "550 500 Depth (m):",
                                          "750 500 Top Width (m)", "550 520 0.000", "775 520 2.000",
                                          "550 560 2.000", "775 560 8.000"}
            << QStringList{"Bed Width (m) :", "Side Slope (Hor:Ver) :"} << 600.0;
        QTest::newRow("user culvert below a user channel")
            << Edit([](Project& p) {
                   UserCulvert(p);
                   Channel(p, 3);
               })
            << QStringList{"90 500 1.200", "775 560 8.000"} << QStringList{} << 600.0;
        QTest::newRow("rounding: one decimal for the losses, four for the channel slope")
            << Edit([](Project& p) {
                   Channel(p, 1);
                   p.EntranceLossCoeff = 0.25;
                   p.ExitLossCoeff = 0.04;
                   p.ChannelSlope = 0.00046;
               })
            << QStringList{"375 220 0.3", "375 245 0.0", "800 450 0.0005"} << QStringList{} << 525.0;
    }
    void inputPage()
    {
        QFETCH(Edit, edit);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, absent);
        QFETCH(double, dividerEnd);
        Project prj = fixture::ValidProject(1);
        edit(prj);
        RecordingSurface s;
        PrintInputReport(s, prj, Day);
        ExpectTexts(s, texts);
        ExpectAbsent(s, absent);
        QVERIFY2(LineAt(s, 500, 120, 500, dividerEnd, 4), qPrintable(Dump(s)));
        QCOMPARE(s.OfKind(Kind::Line).size(), 1);
    }

    // Under the two columns: the method and inlet type, then the crossing as entered; on a page
    // of its own when a long table leaves no room.
    void inputPageCalculationAndCrossing()
    {
        RecordingSurface s;
        QCOMPARE(PrintInputReport(s, fixture::ValidProject(1), Day), 1);
        ExpectTexts(s, {"50 375 CALCULATION AND CROSSING :", "75 405 Method : Specified",
                        "75 430 Inlet Control : Rating of the method", "75 455 Identical barrels : 1",
                        "75 480 Road crest : none", "75 505 Design criteria : none", "75 530 Design floods : none"});

        Project prj;
        LoadProjectFile(prj, PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv");
        prj.InletCode = "RC-GR-HW";
        prj.Method = CalcMethod::Refined;
        RecordingSurface x;
        PrintInputReport(x, prj, Day);
        // the columns end at 345; the description takes a second header line, 20 units
        ExpectTexts(x, {"50 395 CALCULATION AND CROSSING :", "75 425 Method : Refined", "75 475 Identical barrels : 3",
                        "75 500 Road crest : constant, elevation 103.160 m, length 40.000 m",
                        "75 525 Crest width : 9.000 m, paved"});
        QVERIFY(x.FindText(QString::fromStdString("Inlet Control : " + InletTypeText("RC-GR-HW"))));
        QVERIFY(x.Texts().filter(QStringLiteral("Design floods (cms) : 2-yr 2.500, 5-yr 4.000")).size() == 1);
        QVERIFY2(TextClashes(x).isEmpty(), qPrintable(TextClashes(x).join('\n')));

        Project user = fixture::ValidProject(1);
        UserCulvert(user);
        user.UserPairCount = MaxTableRows;
        RecordingSurface first, second;
        QCOMPARE(PrintInputReport(first, user, Day), 2);
        ExpectAbsent(first, {"CALCULATION AND CROSSING :", "Method : Specified"});
        QCOMPARE(PrintInputReport(second, user, Day, 2), 2);
        ExpectTexts(second, {"50 80 INPUT VALUES (continued) :", "50 110 CALCULATION AND CROSSING :",
                             "75 140 Method : Specified"});
        ExpectAbsent(second, {"CULVERT GEOMETRY :", "U/S Invert Elevation (m) :"});
    }

    // The culvert table prints at 10 points 25 apart, the channel table at 8 points 20 apart.
    void tableFonts()
    {
        Project prj = fixture::ValidProject(1);
        UserCulvert(prj);
        Channel(prj, 3);
        RecordingSurface s;
        PrintInputReport(s, prj, Day);
        QCOMPARE(TextAt(s, "0.500", 90, 475)->fontSize, 10.0);
        QCOMPARE(TextAt(s, "1.000", 550, 540)->fontSize, 8.0);
        QCOMPARE(TextAt(s, "Top Width (m)", 750, 500)->fontSize, 8.0);
        QVERIFY(!TextAt(s, "Top Width (m)", 750, 500)->bold);
        QVERIFY(TextAt(s, "BOUNDARY CONDITIONS :", 525, 120)->bold);
        QVERIFY(!TextAt(s, "U/S Invert Elevation (m) :", 75, 145)->bold);
    }

    void resultsPage_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("stations");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QVariantList>("lines");  // x1, y1, x2, y2, width per line

        auto L = [](double x1, double y1, double x2, double y2, int w) {
            return QVariant(QVariantList{x1, y1, x2, y2, w});
        };
        QTest::newRow("one discharge: tables end at 405 and 365")
            << 1 << 11
            << QStringList{"50 80 RESULTS :", "275 105 Q = 1.50 cms", "50 130 U/S Head Elevation (m)",
                           "300 130 102.100", "50 155 TW Head Elevation (m)", "300 155 100.750",
                           "50 180 Freeboard (m)", "300 180 0.600", "50 205 Head Loss (m)", "300 205 0.300",
                           "50 230 Velocity @ U/S End (m/s)", "300 230 3.110",
                           "50 255 Velocity @ D/S End (m/s)", "300 255 3.010", "50 280 Normal Depth (m)",
                           "300 280 0.450", "50 305 Critical Depth (m)", "300 305 0.350",
                           "50 337 Flow Type", "275 337 M2 - Normal",
                           "50 375 PROFILES :", "225 400 Q = 1.50 cms", "50 420 Distance U/S (m)",
                           "225 420 Y (m)", "300 420 V (m/s)", "70 460 0.0", "225 460 0.401",
                           "300 460 3.010", "70 660 20.0", "225 660 0.411", "300 660 3.110"}
            << QVariantList{L(40, 100, 405, 100, 4), L(40, 125, 405, 125, 4), L(40, 150, 405, 150, 2),
                            L(40, 300, 405, 300, 2), L(40, 325, 405, 325, 4), L(40, 100, 40, 325, 4),
                            L(265, 100, 265, 325, 4), L(405, 100, 405, 325, 4), L(40, 395, 365, 395, 4),
                            L(40, 445, 365, 445, 4), L(40, 477, 365, 477, 2), L(40, 657, 365, 657, 2),
                            L(40, 682, 365, 682, 4), L(40, 395, 40, 682, 4), L(215, 395, 215, 682, 4),
                            L(365, 395, 365, 682, 4)};
        QTest::newRow("five discharges: tables end at 965")
            << 5 << 11
            << QStringList{"835 105 Q = 7.50 cms", "860 130 102.500", "860 305 0.550", "825 400 Q = 7.50 cms",
                           "825 420 Y (m)", "900 420 V (m/s)", "825 460 0.801", "900 460 7.010"}
            << QVariantList{L(40, 100, 965, 100, 4), L(40, 325, 965, 325, 4), L(405, 100, 405, 325, 2),
                            L(825, 100, 825, 325, 2), L(965, 100, 965, 325, 4), L(40, 395, 965, 395, 4),
                            L(365, 395, 365, 682, 2), L(815, 395, 815, 682, 2), L(965, 395, 965, 682, 4)};
        QTest::newRow("21 stations: the lowest row ends at 882")
            << 2 << 21
            << QStringList{"70 860 40.0", "225 860 0.421", "375 860 0.521", "450 860 4.210"}
            << QVariantList{L(40, 857, 515, 857, 2), L(40, 882, 515, 882, 4), L(40, 395, 40, 882, 4),
                            L(365, 395, 365, 882, 2), L(515, 395, 515, 882, 4)};
    }
    // A negative freeboard reads without colour on paper too; a positive one is unmarked.
    void negativeFreeboardIsMarked()
    {
        const Project prj = fixture::ValidProject(2);
        RunResults res = fixture::StationResults(prj, 11);
        res.ResFreeboard[2] = -0.12345;
        RecordingSurface s;
        PrintResultsReport(s, prj, res, Day);
        ExpectTexts(s, {"300 180 0.600", "440 180 -0.123 !", "415 337 M2 - Normal"});
    }

    void resultsPage()
    {
        QFETCH(int, n);
        QFETCH(int, stations);
        QFETCH(QStringList, texts);
        QFETCH(QVariantList, lines);
        const Project prj = fixture::ValidProject(n);
        const RunResults res = fixture::StationResults(prj, stations);
        RecordingSurface s;
        PrintResultsReport(s, prj, res, Day);
        ExpectTexts(s, texts);
        for (const QVariant& v : lines) {
            const QVariantList l = v.toList();
            QVERIFY2(LineAt(s, l[0].toDouble(), l[1].toDouble(), l[2].toDouble(), l[3].toDouble(), l[4].toInt()),
                     qPrintable(QStringLiteral("line %1,%2-%3,%4 w%5 missing")
                                    .arg(l[0].toDouble()).arg(l[1].toDouble()).arg(l[2].toDouble())
                                    .arg(l[3].toDouble()).arg(l[4].toInt())));
        }
        // Nothing below the last profile rule.
        for (const Prim& p : s.Primitives()) QVERIFY(p.y1 <= 462 + 20 * stations && p.y2 <= 462 + 20 * stations);
        QVERIFY(TextAt(s, "Q = 1.50 cms", 225, 400)->bold);
        QVERIFY(!TextAt(s, "Distance U/S (m)", 50, 420)->bold);
    }

    // Method, inlet type and warnings follow the profile table in small type, only when
    // there are any.
    void resultsNotes()
    {
        Project prj = fixture::ValidProject(2);
        RunResults res = fixture::StationResults(prj, 11);
        RecordingSurface plain;
        PrintResultsReport(plain, prj, res, Day);
        ExpectAbsent(plain, {"Method : Specified", "Headwater may be too low"});

        prj.Method = CalcMethod::Refined;
        res.ResWarnings[1] = WarnOutletDepthDropped;
        RecordingSurface s;
        PrintResultsReport(s, prj, res, Day);
        const double bottom = 462 + 20 * 11;
        const Prim* choice = TextAt(s, "Method : Refined    Inlet Control : Rating of the method", 50, bottom + 15);
        QVERIFY2(choice, qPrintable(Dump(s)));
        QCOMPARE(choice->fontSize, 8.0);
        // a note wider than the page wraps, its later lines indented
        const QString warning = QString::fromStdString("Q = 1.50 cms : " + HeadwaterWarningTexts(WarnOutletDepthDropped)[0]);
        const QString first = warning.left(108).section(QLatin1Char(' '), 0, -2);
        QVERIFY2(TextAt(s, first, 50, bottom + 33), qPrintable(first));
        QVERIFY(TextAt(s, warning.mid(first.size() + 1), 75, bottom + 51));
    }

    // A project shown in US customary units prints its results and its input in feet, cubic
    // feet per second and feet per second, at 0.01, in the places of the SI pages.
    void usUnitsPages()
    {
        Project prj = fixture::ValidProject(1);
        prj.DisplayUnits = UnitSystemId::US;
        const RunResults res = fixture::StationResults(prj, 11);
        RecordingSurface s;
        PrintResultsReport(s, prj, res, Day);
        ExpectTexts(s, {"50 130 U/S Head Elevation (ft)", "300 130 " + Feet(102.1, 2), "270 105 Q = 52.97 cfs",
                        "50 230 Velocity @ U/S End (ft/s)", "300 230 " + Feet(3.11, 2), "50 420 Distance U/S (ft)",
                        "225 420 Y (ft)", "300 420 V (ft/s)", "70 660 65.6", "225 460 " + Feet(0.401, 2)});
        for (const QString& t : s.Texts()) QVERIFY2(!t.contains("(m") && !t.contains("cms"), qPrintable(t));

        RecordingSurface input;
        PrintInputReport(input, prj, Day);
        ExpectTexts(input, {"75 145 U/S Invert Elevation (ft) :", "375 145 " + Feet(prj.UsInvertElev, 3),
                            "75 195 Culvert Length (ft) :", "375 195 " + Feet(prj.CulvertLength, 1),
                            "625 170 Q (cfs)", "625 195 52.97", "775 170 TW Head El. (ft)"});
    }

    // A station count beyond the storage prints only the stored stations.
    void stationCountBeyondStorage()
    {
        const Project prj = fixture::ValidProject(1);
        RunResults res = fixture::StationResults(prj, 21);
        res.ResStationCount[1] = 40;
        RecordingSurface s;
        PrintResultsReport(s, prj, res, Day);
        QVERIFY(LineAt(s, 40, 882, 365, 882, 4));
        for (const Prim& p : s.Primitives()) QVERIFY(p.y1 <= 882);
    }
};

QTEST_MAIN(ReportTest)
#include "report_pages_test.moc"
