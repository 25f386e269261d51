// The print command: pages and jobs by active view and options, the PDF file, the
// failures of a printer, the hourglass and the options dialog.
#include <deque>
#include <functional>

#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "calculation.h"
#include "inifile.h"
#include "project_file.h"
#include "print_command.h"
#include "fixture.h"
#include "print_options.h"
#include "print_target.h"
#include "recording_prompts.h"
#include "recording_target.h"
#include "report_pages.h"
#include "twips.h"

using namespace pm;
using namespace pm::test;

namespace {

const QDate Day(2026, 12, 22);
const QString Heading = QStringLiteral("Pontemark v1.0 Output for Project :");


// The text of every page of a PDF file, by pdftotext.
QStringList PdfPages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

struct Printer {
    RecordingTarget* last = nullptr;
    int failBeginAt = 0, failEndAt = 0;
    bool none = false;
    Printing::PrinterFactory factory()
    {
        return [this]() -> std::unique_ptr<PrintTarget> {
            if (none) return nullptr;
            auto t = std::make_unique<RecordingTarget>();
            t->failBeginAt = failBeginAt;
            t->failEndAt = failEndAt;
            last = t.get();
            kept.push_back(t.get());
            return t;
        };
    }
    QVector<RecordingTarget*> kept;
};

}  // namespace

class PrintCommandTest : public QObject {
    Q_OBJECT
private slots:
    // Page heights and the first line of each page, by view, discharges and options.
    void pagesAndJobs_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("inputFlag");
        QTest::addColumn<int>("profileFlag");
        QTest::addColumn<QStringList>("pages");  // "height: marker text" per job

        const QString in = QStringLiteral("1000: INPUT VALUES :"), res = QStringLiteral("1000: RESULTS :");
        auto prof = [](double q) {
            return QStringLiteral("2000: Q = %1 m3/s    Flow Type : M2 - Normal").arg(q);
        };
        QTest::newRow("table: input page and results page") << 1 << 1 << 0 << 0 << QStringList{in, res};
        QTest::newRow("table of five discharges") << 1 << 5 << 0 << 0 << QStringList{in, res};
        QTest::newRow("table, input option changes nothing") << 1 << 2 << 1 << 0 << QStringList{in, res};
        QTest::newRow("table with the profile option") << 1 << 3 << 0 << 1
                                                       << QStringList{in, res, prof(1.5), prof(4.5)};
        QTest::newRow("one profile") << 2 << 1 << 0 << 0 << QStringList{prof(1.5)};
        QTest::newRow("two profiles share a page") << 2 << 2 << 0 << 0 << QStringList{prof(1.5)};
        QTest::newRow("five profiles on three pages") << 2 << 5 << 0 << 0
                                                      << QStringList{prof(1.5), prof(4.5), prof(7.5)};
        QTest::newRow("profiles after the input page") << 2 << 2 << 1 << 1 << QStringList{in, prof(1.5)};
        QTest::newRow("rating curve") << 3 << 3 << 0 << 1 << QStringList{"2000: "};
        QTest::newRow("rating curve after the input page") << 3 << 3 << 1 << 0 << QStringList{in, "2000: "};
        QTest::newRow("no view") << 0 << 3 << 1 << 1 << QStringList{};
        QTest::newRow("performance curve without crossing data") << 4 << 3 << 1 << 0 << QStringList{};
        QTest::newRow("unknown view") << 5 << 3 << 0 << 0 << QStringList{};
    }
    // A crossing's page follows the results page of the results-table view.
    void crossingPageAfterTheResults()
    {
        Project prj;
        LoadProjectFile(prj, PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv");
        RunResults res;
        QVERIFY(Calculate(prj, res).ok);
        RecordingTarget t;
        const PrintOutcome out = PrintView(t, 1, prj, res, {}, {1, 0}, Day);
        // every page of the crossing report, each a job of its own
        RecordingSurface counting;
        const int crossingPages = PrintCrossingReport(counting, prj, res, Day);
        QVERIFY(crossingPages >= 2);
        RecordingSurface countingResults;
        const int resultPages = PrintResultsReport(countingResults, prj, res, Day);  // the notes may run on
        QCOMPARE(out.jobs, 1 + resultPages + crossingPages);
        QVERIFY(t.jobs[1].page->FindText(QStringLiteral("RESULTS :")));
        QVERIFY(t.jobs[1 + resultPages].page->FindText(QStringLiteral("CROSSING :")));
        for (int k = 2 + resultPages; k < out.jobs; ++k) QVERIFY(t.jobs[k].page->FindText(QStringLiteral("CROSSING (continued) :")));
        QVERIFY(t.jobs.back().ended);
        RecordingTarget profiles;
        QCOMPARE(PrintView(profiles, 2, prj, res, {}, {1, 0}, Day).jobs, 4);  // input page, 5 profiles two to a page
        // the performance curve on the top half of a page, after the input page when asked
        for (int input : {0, 1}) {
            RecordingTarget curve;
            QCOMPARE(PrintView(curve, 4, prj, res, {}, {input, 0}, Day).jobs, 1 + input);
            QCOMPARE(curve.jobs.back().logicalHeight, 2000);
            QVERIFY(curve.jobs.back().page->FindText(QStringLiteral("Road Crest 103.160")));
        }
    }

    void pagesAndJobs()
    {
        QFETCH(int, view);
        QFETCH(int, n);
        QFETCH(int, inputFlag);
        QFETCH(int, profileFlag);
        QFETCH(QStringList, pages);
        const Project prj = fixture::ValidProject(n);
        const RunResults res = fixture::StationResults(prj, 16);
        RecordingTarget t;
        const PrintOutcome out = PrintView(t, view, prj, res, {}, {inputFlag, profileFlag}, Day);
        QCOMPARE(out.status, pages.isEmpty() ? PrintStatus::Nothing : PrintStatus::Done);
        QCOMPARE(out.jobs, pages.size());
        QStringList got;
        for (const RecordingTarget::Job& job : t.jobs) {
            QVERIFY(job.ended);
            QVERIFY(job.page->FindText(QStringLiteral("Date : 26-12-22")));
            QString marker;
            for (const QString& text : job.page->Texts())
                if (text == "INPUT VALUES :" || text == "RESULTS :" || text.contains("Flow Type : ")) {
                    marker = text;
                    break;
                }
            got << QStringLiteral("%1: %2").arg(job.logicalHeight).arg(marker);
        }
        QCOMPARE(got, pages);
    }

    // Odd discharges on the top half with the header, even ones below the rule.
    void profilePageHalves()
    {
        const Project prj = fixture::ValidProject(3);
        const RunResults res = fixture::StationResults(prj, 16);
        RecordingTarget t;
        PrintView(t, 2, prj, res, {}, {}, Day);
        QCOMPARE(t.jobs.size(), 2);
        const RecordingSurface& first = *t.jobs[0].page;
        QVERIFY(TextAt(first, QStringLiteral("Q = 1.5 m3/s    Flow Type : M2 - Normal"), 100, 125));
        QVERIFY(TextAt(first, QStringLiteral("Q = 3 m3/s    Flow Type : M2 - Normal"), 100, 1125));
        QVERIFY(TextAt(first, Heading, 50, 75));
        QVERIFY(first.FindText(QStringLiteral("Date : 26-12-22")));
        QVERIFY(LineAt(first, 50, 1000, 950, 1000, 4));
        const RecordingSurface& last = *t.jobs[1].page;
        QVERIFY(TextAt(last, Heading, 50, 75));
        QVERIFY(!LineAt(last, 50, 1000, 950, 1000, 4));
    }

    void failingPrinter_data()
    {
        QTest::addColumn<int>("failBeginAt");
        QTest::addColumn<int>("failEndAt");
        QTest::addColumn<PrintStatus>("status");
        QTest::addColumn<int>("jobs");
        QTest::newRow("first job cannot start") << 1 << 0 << PrintStatus::NotStarted << 0;
        QTest::newRow("second job cannot start") << 2 << 0 << PrintStatus::Failed << 1;
        QTest::newRow("first job cannot finish") << 0 << 1 << PrintStatus::Failed << 0;
    }
    void failingPrinter()
    {
        QFETCH(int, failBeginAt);
        QFETCH(int, failEndAt);
        QFETCH(PrintStatus, status);
        QFETCH(int, jobs);
        const Project prj = fixture::ValidProject(2);
        const RunResults res = fixture::StationResults(prj, 11);
        RecordingTarget t;
        t.failBeginAt = failBeginAt;
        t.failEndAt = failEndAt;
        const PrintOutcome out = PrintView(t, 1, prj, res, {}, {}, Day);
        QCOMPARE(out.status, status);
        QCOMPARE(out.jobs, jobs);
        QVERIFY(!out.error.isEmpty());
        // Nothing is started after the failure.
        QCOMPARE(t.jobs.size(), failBeginAt ? failBeginAt - 1 : failEndAt);
    }

    // The command on a printer: jobs sent, hourglass shown and restored, no message.
    void printCommand()
    {
        RecordingPrompts prompts;
        Printing printing(prompts, nullptr);
        Printer printer;
        printing.SetPrinterFactory(printer.factory());
        printing.SetClock([] { return Day; });
        const Project prj = fixture::ValidProject(5);
        const RunResults res = fixture::StationResults(prj, 11);
        printing.PrintCurrentView(2, prj, res, {}, {});
        QVERIFY(prompts.shown().isEmpty());
        QVERIFY(prompts.questions.isEmpty());
        QVERIFY(!prompts.busy.isEmpty());
        QCOMPARE(prompts.busy.count(true), prompts.busy.count(false));
        QCOMPARE(prompts.busy.last(), false);

        // No view: only the hourglass, briefly.
        prompts.busy.clear();
        printer.kept.clear();
        printing.PrintCurrentView(0, prj, res, {}, {});
        QCOMPARE(prompts.busy, (QList<bool>{true, false}));
        QVERIFY(printer.kept.isEmpty());
        QVERIFY(prompts.shown().isEmpty() && prompts.questions.isEmpty());
    }

    void printerFailures_data()
    {
        QTest::addColumn<bool>("noPrinter");
        QTest::addColumn<int>("failBeginAt");
        QTest::addColumn<int>("failEndAt");
        QTest::addColumn<bool>("offersPdf");
        QTest::addColumn<bool>("reportsStop");
        QTest::newRow("no printer") << true << 0 << 0 << true << false;
        QTest::newRow("job cannot start") << false << 1 << 0 << true << false;
        QTest::newRow("job cannot finish") << false << 0 << 2 << false << true;
    }
    // A failure is reported and, when nothing was printed, the PDF file offered;
    // answering No writes nothing.
    void printerFailures()
    {
        QFETCH(bool, noPrinter);
        QFETCH(int, failBeginAt);
        QFETCH(int, failEndAt);
        QFETCH(bool, offersPdf);
        QFETCH(bool, reportsStop);
        RecordingPrompts prompts;
        Printing printing(prompts, nullptr);
        Printer printer;
        printer.none = noPrinter;
        printer.failBeginAt = failBeginAt;
        printer.failEndAt = failEndAt;
        printing.SetPrinterFactory(printer.factory());
        const Project prj = fixture::ValidProject(2);
        const RunResults res = fixture::StationResults(prj, 11);
        printing.PrintCurrentView(1, prj, res, {}, {});
        QCOMPARE(prompts.questions.size(), offersPdf ? 1 : 0);
        if (offersPdf) QVERIFY(prompts.questions[0].contains("PDF"));
        QCOMPARE(prompts.shown().size(), reportsStop ? 1 : 0);
        if (reportsStop) QVERIFY(prompts.shown()[0].startsWith("Print Error: "));
        QVERIFY(prompts.saveInitials.isEmpty());
        QCOMPARE(prompts.busy.count(true), prompts.busy.count(false));
    }

    void pdfFile_data()
    {
        QTest::addColumn<bool>("viaPrinter");  // through the no-printer offer
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("pageTexts");  // a text that each page holds
        QTest::newRow("table print without a printer")
            << true << 1 << 2 << QStringList{"INPUT VALUES :", "PROFILES :"};
        QTest::newRow("profiles saved as PDF")
            << false << 2 << 3
            << QStringList{"Q = 3 m3/s Flow Type : M2 - Normal", "Q = 4.5 m3/s Flow Type : M2 - Normal"};
    }
    void pdfFile()
    {
        QFETCH(bool, viaPrinter);
        QFETCH(int, view);
        QFETCH(int, n);
        QFETCH(QStringList, pageTexts);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        RecordingPrompts prompts;
        Printing printing(prompts, nullptr);
        Printer printer;
        printer.none = true;
        printing.SetPrinterFactory(printer.factory());
        printing.SetClock([] { return Day; });
        prompts.yesNo = {true};
        prompts.saveAnswers = {dir.filePath("out")};
        const Project prj = fixture::ValidProject(n);
        const RunResults res = fixture::StationResults(prj, 16);
        if (viaPrinter)
            printing.PrintCurrentView(view, prj, res, {}, {});
        else
            printing.SaveCurrentViewAsPdf(view, prj, res, {}, {});
        QVERIFY2(prompts.shown().isEmpty(), qPrintable(prompts.shown().join("\n")));
        // A name without an extension gets ".pdf".
        const QString path = dir.filePath("out.pdf");
        QVERIFY(QFile::exists(path));
        const QStringList pages = PdfPages(path);
        QCOMPARE(pages.size(), pageTexts.size());
        for (int k = 0; k < pages.size(); ++k) {
            const QString page = pages[k].simplified();
            QVERIFY2(page.contains(pageTexts[k]), qPrintable(page));
            QVERIFY2(page.contains("Pontemark v1.0 Output for Project : Test Creek"), qPrintable(page));
            QVERIFY2(page.contains("Date : 26-12-22"), qPrintable(page));
        }
        QCOMPARE(prompts.busy.count(true), prompts.busy.count(false));
    }

    // The PDF file cannot be created: a message, no crash, no file.
    void pdfUnwritable()
    {
        RecordingPrompts prompts;
        Printing printing(prompts, nullptr);
        prompts.saveAnswers = {QStringLiteral("/nonexistent-folder/sub/out.pdf")};
        const Project prj = fixture::ValidProject(1);
        const RunResults res = fixture::StationResults(prj, 11);
        printing.SaveCurrentViewAsPdf(1, prj, res, {}, {});
        QCOMPARE(prompts.shown().size(), 1);
        QVERIFY(prompts.shown()[0].startsWith("Print Error: The PDF file was not written."));
        QVERIFY(!QFile::exists("/nonexistent-folder/sub/out.pdf"));

        // Cancel in the save dialog does nothing.
        prompts.messages.clear();
        printing.SaveCurrentViewAsPdf(1, prj, res, {}, {});
        QVERIFY(prompts.shown().isEmpty());
    }

    void optionsDialog_data()
    {
        QTest::addColumn<int>("inputBefore");
        QTest::addColumn<int>("profileBefore");
        QTest::addColumn<bool>("check1");
        QTest::addColumn<bool>("check2");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("lines");  // of the settings file afterwards
        QTest::newRow("both cleared write 0") << 1 << 1 << false << false << true
                                              << QStringList{"[Print]", "Print Input=0", "Print Profile=0"};
        QTest::newRow("profile checked") << 0 << 0 << false << true << true
                                         << QStringList{"[Print]", "Print Input=0", "Print Profile=1"};
        QTest::newRow("both checked") << 0 << 1 << true << true << true
                                      << QStringList{"[Print]", "Print Input=1", "Print Profile=1"};
        QTest::newRow("cancel changes nothing") << 1 << 0 << false << true << false << QStringList{};
    }
    void optionsDialog()
    {
        QFETCH(int, inputBefore);
        QFETCH(int, profileBefore);
        QFETCH(bool, check1);
        QFETCH(bool, check2);
        QFETCH(bool, ok);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        // The settings folder of a fresh install does not exist yet.
        const QString ini = dir.filePath("config/pontemark/pontemrk.ini");
        RecordingPrompts prompts;
        bool shownBefore[2] = {};
        prompts.dialogs.push_back([&](QDialog& d) {
            auto* c1 = d.findChild<QCheckBox*>("Check1");
            auto* c2 = d.findChild<QCheckBox*>("Check2");
            shownBefore[0] = c1->isChecked();
            shownBefore[1] = c2->isChecked();
            c1->setChecked(check1);
            c2->setChecked(check2);
            d.findChild<QPushButton*>(ok ? "Command1" : "Command2")->click();
            return d.result();
        });
        Printing printing(prompts, nullptr);
        PrintOptions opt{inputBefore, profileBefore};
        printing.ShowPrintOptions(opt, ini);
        QCOMPARE(shownBefore[0], inputBefore == 1);
        QCOMPARE(shownBefore[1], profileBefore == 1);
        QCOMPARE(opt.PrintInputFlag, ok ? int(check1) : inputBefore);
        QCOMPARE(opt.PrintProfileFlag, ok ? int(check2) : profileBefore);
        QFile f(ini);
        QStringList got;
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& l : f.readAll().split('\n'))
                if (!l.trimmed().isEmpty()) got << QString::fromLatin1(l.trimmed());
        QCOMPARE(got, lines);
    }

    void optionsLayout()
    {
        PrintOptDialog d({}, QSize(19200, 14400));
        QCOMPARE(d.windowTitle(), QStringLiteral("Options"));
        QCOMPARE(d.Check1->text(), QStringLiteral("Print Input with Results"));
        QCOMPARE(d.Check2->text(), QStringLiteral("Print Profile with Results"));
        QCOMPARE(d.Command1->text(), QStringLiteral("OK"));
        QCOMPARE(d.Command2->text(), QStringLiteral("Cancel"));
        QCOMPARE(d.pos(), QPoint(Tw((19200 - 3675) / 2.0), Tw((14400 - 2535) / 2.0)));
        QCOMPARE(d.Command2->nextInFocusChain(), d.Check1);
    }
};

QTEST_MAIN(PrintCommandTest)
#include "test_print_command.moc"
