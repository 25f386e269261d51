// The main window: command states, the run/back button, results that stay open and are marked
// out of date, hints, the quit question, failing runs, size changes and context help.
#include <deque>
#include <functional>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include "clipboard.h"
#include "crossing.h"
#include "culvert_fields.h"
#include "culvgeometry.h"
#include "curve_drawing.h"
#include "curveplot.h"
#include "plotarea.h"
#include "help.h"
#include "help_viewer.h"
#include "inlet_catalogue.h"
#include "main_window.h"
#include "numbers.h"
#include "pictures.h"
#include "print_command.h"
#include "print_target.h"
#include "prompts.h"
#include "qtprompts.h"
#include "recording_prompts.h"
#include "recording_target.h"
#include "ratplot.h"
#include "report.h"
#include "results_csv.h"
#include "resplot.h"
#include "restab.h"
#include "restab_cells.h"
#include "twips.h"
#include "validation.h"
#include "window_look.h"

using namespace pm;

namespace {

using test::RecordingPrompts;
using test::Shown;

class TestHelp : public Help {
public:
    QStringList calls;
    void ShowHelpContents() override { calls << "contents"; }
    void SearchHelp() override { calls << "search"; }
    void ShowTopic(int context) override { calls << QString("topic %1").arg(context); }
    void QuitHelp() override { calls << "quit"; }
};

// A printer that reports the page heights of its jobs when it is let go.
class ReportingTarget : public RecordingTarget {
public:
    explicit ReportingTarget(QStringList& out) : out_(out) {}
    ~ReportingTarget() override
    {
        for (const Job& j : jobs) out_ << QString::number(j.logicalHeight);
    }

private:
    QStringList& out_;
};

class TestClipboard : public Clipboard {
public:
    QString text;
    QImage image;
    void clear() override { text.clear(); image = QImage(); }
    void setText(const QString& t) override { text = t; }
    void setImage(const QImage& i) override { image = i; }
};

const QString Example = QStringLiteral(PM_EXAMPLES_DIR "/round-mild-given-tw.csv");

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One main window after start-up on the example project (four discharges, specified tailwater).
struct Frame {
    RecordingPrompts prompts;
    TestHelp help;
    TestClipboard clipboard;
    int ended = 0;
    int runs = 0;
    bool failRun = false;
    bool failTailwater = false;
    QTemporaryDir settings;
    QStringList printedPages;   // page height of every printed job
    std::unique_ptr<Printing> printing;
    std::unique_ptr<Main> main;

    explicit Frame(int discharges = 4)
    {
        MainServices s;
        s.iniPath = settings.filePath("pontemrk.ini");
        printing = std::make_unique<Printing>(prompts, nullptr);
        printing->SetPrinterFactory([this] { return std::make_unique<ReportingTarget>(printedPages); });
        s.printing = printing.get();
        s.prompts = &prompts;
        s.help = &help;
        s.clipboard = &clipboard;
        s.endProgram = [this] { ++ended; };
        // The engine fails where a step asks it to, after the input check has passed.
        s.calculate = [this](Project& prj, RunResults& res, const CalcOptions& opt) {
            ++runs;
            if (prj.InputErrorCount == 0) ValidateProject(prj);
            const bool tailwater = failTailwater && prj.TailwaterMethod == 1;
            if (prj.InputErrorCount > 0 || (!failRun && !tailwater)) return Calculate(prj, res, opt);
            CalcStatus st;
            st.ok = false;
            st.title = "Calculation Error";
            st.message = tailwater ? "Error during the calculation" : "No depth found for discharge 2";
            st.discharge = 2;
            st.cause = CalculationFailureCause(prj);  // as the calculation names it
            return st;
        };
        main = std::make_unique<Main>(s);
        main->Startup();
        // a copy, so that no command can write to the shipped example
        const QString copy = settings.filePath("example.csv");
        QFile::copy(Example, copy);
        main->OpenProjectFile(copy);
        if (discharges != main->project().DischargeCount) {
            main->project().DischargeCount = discharges;
            main->reloadInputForm();
        }
    }

    QAction* action(const char* name) const { return main->findChild<QAction*>(name); }
    QLineEdit* field(const char* name) const
    {
        return main->culvGeometry() ? main->culvGeometry()->findChild<QLineEdit*>(name) : nullptr;
    }

    void hover(QWidget* w) const
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }

    // Steps: "tb:N" toolbar click, "menu:Name" menu item, "bad"/"good"/"edit" culvert length
    // typed ("x", the example's 30, 31), "fail" makes the engine fail from here on, "failtw"
    // opens a project with a calculated tailwater and makes its calculation fail.
    void perform(const QStringList& steps)
    {
        for (const QString& s : steps) {
            if (s.startsWith("tb:")) {
                QTest::mouseClick(main->button(s.mid(3).toInt()), Qt::LeftButton);
            } else if (s.startsWith("menu:")) {
                QAction* a = action(s.mid(5).toLatin1().constData());
                QVERIFY2(a, qPrintable(s));
                a->trigger();
            } else if (s == "bad" || s == "good" || s == "edit") {
                QLineEdit* f = field("Textlength");
                QVERIFY2(f, "no input form");
                f->setText(s == "bad" ? "x" : s == "good" ? "30" : "31");
            } else if (s == "fail") {
                failRun = true;
            } else if (s == "failtw") {
                main->OpenProjectFile(PM_EXAMPLES_DIR "/round-steep-calculated-tw-trapezoidal.csv");
                failTailwater = true;
            } else {
                QFAIL(qPrintable("unknown step " + s));
            }
        }
    }

    // The windows open (input form, table, profile, rating curve, comparison), the one in
    // front, the active view and whether the results are marked out of date: "11100 profile
    // view 2 current".
    QString windows() const
    {
        Main& m = *main;
        QString s = QString("%1%2%3%4%5").arg(m.culvGeometry() ? 1 : 0).arg(m.resTab() ? 1 : 0)
                        .arg(m.resPlot() ? 1 : 0).arg(m.ratPlot() ? 1 : 0).arg(m.compareWindow() ? 1 : 0);
        const QMdiSubWindow* a = m.clientArea()->activeSubWindow();
        const QWidget* w = a ? a->widget() : nullptr;
        s += w == m.culvGeometry() ? " input" : w == m.resTab() ? " table" : w == m.resPlot() ? " profile"
             : w == m.ratPlot() ? " rating" : " other";
        s += QString(" view %1").arg(m.shell().ActiveResultsView);
        s += m.ResultsOutOfDate() ? " outofdate" : " current";
        return s;
    }

    // Visible buttons, the face of button 5 and the enabled menus, in one line.
    QString commandState() const
    {
        QString s;
        for (int i : {0, 1, 2, 5, 7, 8, 9, 10, 11}) s += main->button(i)->isVisibleTo(main.get()) ? "1" : "0";
        s += main->button(5)->picture() == Picture::Run ? " run" : " back";
        for (const char* m : {"SaveAs", "ExportCsv", "CalcRes", "BackInpt", "Crossing", "View"}) {
            QAction* a = action(m);
            s += QString(" ") + m + "=" + (a && a->isEnabled() ? "on" : "off");
        }
        return s;
    }
};

// No results held; results held with the input in front (or out of date); results in front.
const QString InputState = "111100000 run SaveAs=on ExportCsv=off CalcRes=on BackInpt=off Crossing=on View=off";
const QString HeldState = "111111111 run SaveAs=on ExportCsv=on CalcRes=on BackInpt=on Crossing=on View=on";
const QString ResultsState = "111111111 back SaveAs=on ExportCsv=on CalcRes=on BackInpt=on Crossing=on View=on";

}  // namespace

class MainTest : public QObject {
    Q_OBJECT
private slots:
    void windowSizeFromScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("least");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("below 8900 fills the screen") << QSize(12000, 8899) << QSize() << QRect(0, 0, 12000, 8899);
        QTest::newRow("exactly 8900 takes 80 percent") << QSize(12000, 8900) << QSize() << QRect(1200, 890, 9600, 7120);
        QTest::newRow("80 percent when the results fit it")
            << QSize(19200, 14400) << QSize(14400, 10725) << QRect(1920, 1440, 15360, 11520);
        QTest::newRow("larger where the results need more, centred")
            << QSize(15000, 12000) << QSize(14400, 10725) << QRect(300, 637, 14400, 10725);
        QTest::newRow("800 x 600: the whole screen for the results")
            << QSize(12000, 9000) << QSize(14400, 10725) << QRect(0, 0, 12000, 9000);
        QTest::newRow("only what is short grows") << QSize(15000, 12000) << QSize(9000, 10725) << QRect(1500, 637, 12000, 10725);
    }
    void windowSizeFromScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, least);
        QFETCH(QRect, expected);
        QCOMPARE(MainWindowRect(screen, least), expected);
    }

    // The frame opens large enough for the longest summary of results the screen allows: an
    // 800 x 600 screen gets the whole of it.
    void frameOnTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("a screen below 8900 twips") << QSize(12000, 8880) << true;
        QTest::newRow("800 x 600") << QSize(12000, 9000) << true;
        QTest::newRow("1600 x 1200") << QSize(24000, 18000) << false;
    }
    void frameOnTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, maximised);
        RecordingPrompts prompts;
        TestHelp help;
        prompts.screen = screen;
        MainServices s;
        s.prompts = &prompts;
        s.help = &help;
        Main main(s);
        main.Startup();
        QCOMPARE(main.isMaximized(), maximised);
        if (!maximised) QCOMPARE(main.frameGeometry(), TwRect(2400, 1800, 19200, 14400));
        const QSize least = ResTab::LargestLeastSize();
        if (!maximised) QVERIFY(main.clientArea()->viewport()->width() >= least.width());
        if (!maximised) QVERIFY(main.clientArea()->viewport()->height() >= least.height());
    }

    // A frame too small for the results gives the results window its least size and scrolls
    // the client area: every summary row and column stays in the grid, and notes longer than
    // their room scroll.
    void resultsScrollInASmallFrame()
    {
        Frame f;
        const QString copy = f.settings.filePath("crossing.csv");
        QVERIFY(QFile::copy(PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv", copy));
        f.main->OpenProjectFile(copy);
        f.main->showNormal();
        f.main->resize(640, 420);
        QCoreApplication::processEvents();
        f.perform({"tb:5"});
        QCoreApplication::processEvents();
        ResTab* t = f.main->resTab();
        QVERIFY(t);
        const QSize least = t->LeastSize();
        QCOMPARE(t->size(), least.expandedTo(f.main->clientArea()->viewport()->size()));
        QVERIFY(least.height() > f.main->clientArea()->viewport()->height());
        QVERIFY(f.main->clientArea()->verticalScrollBar()->isVisible());
        QVERIFY(!t->ResGrid->verticalScrollBar()->isVisible());
        QVERIFY(!t->ResGrid->horizontalScrollBar()->isVisible());
        QVERIFY(t->NoteArea->isVisible());
        QVERIFY(t->NoteArea->height() < t->ResNote->heightForWidth(t->NoteArea->width()));
        QVERIFY(t->NoteArea->verticalScrollBar()->isVisible());
    }

    void startUp()
    {
        RecordingPrompts prompts;
        TestHelp help;
        prompts.screen = QSize(24000, 18000);
        MainServices s;
        s.prompts = &prompts;
        s.help = &help;
        Main main(s);
        auto* splash = new QWidget;
        splash->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QWidget> splashAlive = splash;
        splash->show();
        main.project().DischargeCount = 3;   // reset at start-up
        main.Startup(splash);

        QCOMPARE(main.windowTitle(), QString("Pontemark"));
        QCOMPARE(main.frameGeometry(), TwRect(2400, 1800, 19200, 14400));
        QVERIFY(!splashAlive || !splashAlive->isVisible());
        QCOMPARE(main.project().DischargeCount, 0);
        QVERIFY(main.culvGeometry() && main.culvGeometry()->isVisible());
        QCOMPARE(main.statusText(), QString());
        QVERIFY(prompts.messages.empty());
        // the input form stands in the middle of the client area
        QMdiSubWindow* sub = main.clientArea()->subWindowList().value(0);
        QVERIFY(sub);
        QCOMPARE(sub->windowTitle(), QString("Culvert Geometry"));
        const QSize area = main.clientArea()->viewport()->size();
        QVERIFY(qAbs(sub->geometry().center().x() - area.width() / 2) <= 1);
        QVERIFY(qAbs(sub->geometry().center().y() - area.height() / 2) <= 1);
        // no key closes the input form behind the commands' back
        QVERIFY(!sub->close());
        QVERIFY(sub->isVisible());
    }

    // Every command stays available with results; the results windows stay open at the input,
    // marked out of date once the input differs, and Calculate refreshes them.
    void commandsAndWindows_data()
    {
        QTest::addColumn<int>("discharges");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("windows");
        QTest::addColumn<int>("inputErrors");

        QTest::newRow("after start-up") << 4 << QStringList{} << InputState << "10000 input view 0 current" << 0;
        QTest::newRow("menu calculate") << 4 << QStringList{"menu:CalcRes"} << ResultsState << "11000 table view 1 current" << 0;
        QTest::newRow("back to input keeps the results")
            << 4 << QStringList{"menu:CalcRes", "menu:BackInpt"} << HeldState << "11000 input view 1 current" << 0;
        QTest::newRow("toolbar run") << 4 << QStringList{"tb:5"} << ResultsState << "11000 table view 1 current" << 0;
        QTest::newRow("the back picture goes back, the plots stay open")
            << 4 << QStringList{"tb:5", "tb:8", "tb:5"} << HeldState << "11100 input view 2 current" << 0;
        QTest::newRow("a run from the input puts the table in front")
            << 4 << QStringList{"tb:5", "tb:8", "tb:5", "tb:5"} << ResultsState << "11100 table view 1 current" << 0;
        QTest::newRow("a refused run leaves no results")
            << 4 << QStringList{"bad", "tb:5"} << InputState << "10000 input view 0 current" << 1;
        QTest::newRow("after a refused run the next click runs")
            << 4 << QStringList{"bad", "tb:5", "good", "tb:5"} << ResultsState << "11000 table view 1 current" << 1;
        QTest::newRow("view items leave the active view")
            << 4 << QStringList{"tb:5", "menu:ProfPlot", "menu:RatPlot"} << ResultsState << "11110 rating view 1 current" << 0;
        QTest::newRow("toolbar views set the active view")
            << 4 << QStringList{"tb:5", "tb:8", "tb:9"} << ResultsState << "11110 rating view 3 current" << 0;
        QTest::newRow("toolbar table after a plot")
            << 4 << QStringList{"tb:5", "tb:8", "tb:7"} << ResultsState << "11100 table view 1 current" << 0;
        QTest::newRow("button 9 with one discharge does nothing")
            << 1 << QStringList{"tb:5", "tb:9"} << ResultsState << "11000 table view 1 current" << 0;
        QTest::newRow("the View item opens the rating curve with one discharge")
            << 1 << QStringList{"tb:5", "menu:RatPlot"} << ResultsState << "11010 rating view 1 current" << 0;
        QTest::newRow("an entry typed marks the results out of date")
            << 4 << QStringList{"tb:5", "tb:5", "edit"} << HeldState << "11000 input view 1 outofdate" << 0;
        QTest::newRow("out-of-date results in front show the run picture")
            << 4 << QStringList{"tb:5", "tb:8", "edit"} << HeldState << "11100 profile view 2 outofdate" << 0;
        QTest::newRow("Calculate refreshes the window in front")
            << 4 << QStringList{"tb:5", "tb:8", "edit", "tb:5"} << ResultsState << "11100 profile view 2 current" << 0;
        QTest::newRow("the entry typed back as it was")
            << 4 << QStringList{"tb:5", "edit", "good"} << ResultsState << "11000 table view 1 current" << 0;
        QTest::newRow("a refused run keeps the results, out of date")
            << 4 << QStringList{"tb:5", "bad", "tb:5"} << HeldState << "11000 input view 1 outofdate" << 1;
        QTest::newRow("New after a run") << 4 << QStringList{"tb:5", "tb:0"} << InputState << "10000 input view 0 current" << 0;
    }
    void commandsAndWindows()
    {
        QFETCH(int, discharges);
        QFETCH(QStringList, steps);
        QFETCH(QString, state);
        QFETCH(QString, windows);
        QFETCH(int, inputErrors);
        Frame f(discharges);
        f.prompts.yesNoCancel.push_back(false);   // New after a change: not saved
        f.perform(steps);
        QCOMPARE(f.commandState(), state);
        QCOMPARE(f.windows(), windows);
        int shown = 0;
        for (const Shown& msg : f.prompts.messages) {
            QCOMPARE(msg.title, QString("Input Error"));
            QCOMPARE(msg.icon, Icon::Stop);
            ++shown;
        }
        QCOMPARE(shown, inputErrors);
        // the hourglass never outlives a command
        QVERIFY(f.prompts.busy.empty() || !f.prompts.busy.back());
        // the mark shows on every results window, and only while the results are out of date
        for (QWidget* w : {static_cast<QWidget*>(f.main->resTab()), static_cast<QWidget*>(f.main->resPlot()),
                           static_cast<QWidget*>(f.main->ratPlot())}) {
            if (!w) continue;
            QCOMPARE(IsMarkedOutOfDate(w), f.main->ResultsOutOfDate());
            auto* mark = w->findChild<QLabel*>("OutOfDate");
            if (f.main->ResultsOutOfDate()) {
                QVERIFY(mark);
                QCOMPARE(mark->text(), QString(OutOfDateText));
                QVERIFY(w->rect().contains(mark->geometry()));
            }
        }
    }

    // The run button's picture follows the window brought to the front.
    void runPictureFollowsTheWindowInFront()
    {
        Frame f;
        f.perform({"tb:5", "tb:8", "menu:BackInpt"});
        QCOMPARE(f.main->button(5)->picture(), f.main->button(12)->picture());
        f.main->clientArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(f.main->resPlot()->parentWidget()));
        QCOMPARE(f.main->button(5)->picture(), f.main->button(13)->picture());
        f.perform({"tb:5"});
        QCOMPARE(f.main->clientArea()->activeSubWindow()->widget(), static_cast<QWidget*>(f.main->culvGeometry()));
    }

    // What the results windows show is the input as it was calculated, whatever the forms hold
    // since: a discharge dropped from the project leaves the table and its printed pages whole.
    void resultsShowTheInputTheyWereCalculatedFrom()
    {
        Frame f;
        f.perform({"tb:5", "tb:5"});
        f.main->project().DischargeCount = 2;
        f.main->project().ProjectDescription = "changed after the run";
        f.main->UpdateOutOfDate();
        QVERIFY(f.main->ResultsOutOfDate());
        QCOMPARE(f.main->calculated().DischargeCount, 4);
        QCOMPARE(f.main->resTab()->ResGrid->columnCount(), 5);
        f.perform({"menu:ResTab", "menu:PrintView"});
        QCOMPARE(f.printedPages.join(","), QString("1000,1000"));
        f.perform({"tb:5"});   // out of date in front: the run picture calculates
        QVERIFY(!f.main->ResultsOutOfDate());
        QCOMPARE(f.main->calculated().DischargeCount, 2);
        QCOMPARE(f.main->resTab()->ResGrid->columnCount(), 3);
    }

    void projectFileArgument_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("discharges");
        QTest::addColumn<QString>("message");
        QTest::newRow("a project file") << Example << 4 << "";
        QTest::newRow("a missing file") << "/nonexistent/creek.csv" << 0 << "File Error|Error reading from the selected file";
        QTest::newRow("a relative name is made full")
            << QDir::current().relativeFilePath(Example) << 4 << "";
    }
    void projectFileArgument()
    {
        QFETCH(QString, path);
        QFETCH(int, discharges);
        QFETCH(QString, message);
        RecordingPrompts prompts;
        TestHelp help;
        MainServices s;
        s.prompts = &prompts;
        s.help = &help;
        Main main(s);
        main.Startup();
        main.OpenProjectFile(path);
        // a file that cannot be read leaves the caption of the project on screen
        QCOMPARE(main.windowTitle(), message.isEmpty() ? "Pontemark - " + QFileInfo(path).absoluteFilePath()
                                                       : QString("Pontemark"));
        QCOMPARE(main.project().DischargeCount, discharges);
        QStringList shown;
        for (const Shown& m : prompts.messages) shown << m.title + "|" + m.text;
        QCOMPARE(shown.join(";"), message);
    }

    void newClearsTheCaption()
    {
        Frame f;
        f.perform({"menu:New"});
        QCOMPARE(f.main->windowTitle(), QString("Pontemark - "));
        QCOMPARE(f.main->project().DischargeCount, 0);
        QVERIFY(f.field("Textlength") && f.field("Textlength")->text().isEmpty());
    }

    void printHint_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("hint");
        QTest::newRow("after calculate") << QStringList{"menu:CalcRes"} << "Print Table of Results";
        QTest::newRow("after button 8") << QStringList{"tb:5", "tb:8"} << "Print All Profile Plots";
        QTest::newRow("after button 9") << QStringList{"tb:5", "tb:9"} << "Print Rating Curve Plot";
        // the hint names what the button prints: the results window on screen
        QTest::newRow("a plot from the View menu") << QStringList{"tb:5", "menu:ProfPlot"} << "Print All Profile Plots";
    }
    void printHint()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, hint);
        Frame f;
        f.perform(steps);
        f.hover(f.main->button(11));
        QCOMPARE(f.main->statusText(), hint);
    }

    // The print button and its View menu item print the results window on screen.
    void printButton_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("pages");
        QTest::newRow("results table: input and results pages") << QStringList{"tb:5"} << "1000,1000";
        QTest::newRow("profiles, two to a page") << QStringList{"tb:5", "tb:8"} << "2000,2000";
        QTest::newRow("rating curve") << QStringList{"tb:5", "tb:9"} << "2000";
        QTest::newRow("a plot from the View menu") << QStringList{"tb:5", "menu:RatPlot"} << "2000";
        QTest::newRow("the table brought back over a plot") << QStringList{"tb:5", "tb:8", "menu:ResTab"} << "1000,1000";
    }
    void printButton()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, pages);
        for (const char* print : {"tb:11", "menu:PrintView"}) {
            Frame f;
            f.perform(steps);
            f.perform({print});
            QCOMPARE(f.printedPages.join(","), pages);
        }
    }

    // Copy from the View menu (Ctrl+C) takes the results window on screen.
    void copyTakesTheWindowOnScreen()
    {
        Frame f;
        f.perform({"tb:5", "tb:8", "menu:ResTab"});
        QCOMPARE(f.main->shell().ActiveResultsView, 2);
        f.perform({"menu:CopyView"});
        QVERIFY(!f.clipboard.text.isEmpty());
        QVERIFY(f.clipboard.image.isNull());
        f.perform({"menu:ProfPlot", "menu:CopyView"});
        QVERIFY(!f.clipboard.image.isNull());
        QCOMPARE(f.action("CopyView")->shortcut(), QKeySequence(QKeySequence::Copy));
        QCOMPARE(f.action("CalcRes")->shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(f.action("SaveAs")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        QCOMPARE(f.main->button(8)->toolTip(), QString("View Plot of Computed Profile"));
        QCOMPARE(f.main->button(8)->accessibleName(), QString("View Plot of Computed Profile"));
    }

    void hintsOnTheStrip()
    {
        Frame f;
        f.hover(f.main->button(5));
        QCOMPARE(f.main->statusText(), QString("Run - calculate and display output"));
        f.main->shell().ActiveResultsView = 0;
        f.main->ToolbarHover(11);   // no view yet: the line keeps its text
        QCOMPARE(f.main->statusText(), QString("Run - calculate and display output"));
        f.hover(f.main->findChild<QWidget*>("Picture1"));
        QCOMPARE(f.main->statusText(), QString());
        // leaving a button straight for another window clears the line too
        f.hover(f.main->button(1));
        QCOMPARE(f.main->statusText(), QString("Open - load variables from saved file"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(f.main->button(1), &leave);
        QCOMPARE(f.main->statusText(), QString());
        // a border while the mouse button is held on a button
        PictureButton* b = f.main->button(0);
        QTest::mousePress(b, Qt::LeftButton);
        QVERIFY(b->pressedBorder());
        QTest::mouseRelease(b, Qt::LeftButton);
        QVERIFY(!b->pressedBorder());
    }

    // The input form's hints go with the form: after Calculate the line shows the hint of
    // the toolbar button the pointer rests on, and nothing when it rests on no such button.
    void formHintGoesWithTheForm_data()
    {
        QTest::addColumn<QString>("run");
        QTest::addColumn<bool>("pointerOnRun");
        QTest::addColumn<QString>("line");
        QTest::newRow("Calculate from the menu, pointer on the form's field") << "menu:CalcRes" << false << "";
        QTest::newRow("Calculate by its key, pointer on the form's field") << "F5" << false << "";
        QTest::newRow("run button, pointer left on it") << "tb:5" << true << "Run - calculate and display output";
    }
    void formHintGoesWithTheForm()
    {
        QFETCH(QString, run);
        QFETCH(bool, pointerOnRun);
        QFETCH(QString, line);
        Frame f;
        f.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
        QLineEdit* length = f.field("Textlength");
        QVERIFY(length);
        f.hover(length);
        const QString fieldHint = f.main->statusText();
        QVERIFY(!fieldHint.isEmpty());
        if (pointerOnRun) {
            QWidget* b = f.main->button(5);
            QCursor::setPos(b->mapToGlobal(b->rect().center()));
        } else {
            QCursor::setPos(length->mapToGlobal(length->rect().center()));
            f.hover(length);
            QCOMPARE(f.main->statusText(), fieldHint);
        }
        if (run == "F5") QTest::keyClick(length, Qt::Key_F5);
        else f.perform({run});
        QVERIFY(f.main->resTab() && f.main->clientArea()->activeSubWindow()->widget() == f.main->resTab());
        QCOMPARE(f.main->statusText(), line);
    }

    void quitQuestion_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("viaClose");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("inputInFront");
        QTest::newRow("exit, yes") << QStringList{} << false << true << InputState << true;
        QTest::newRow("exit, no") << QStringList{} << false << false << InputState << true;
        QTest::newRow("close, yes") << QStringList{"tb:5"} << true << true << ResultsState << false;
        QTest::newRow("close, no, at the input") << QStringList{} << true << false << InputState << true;
        QTest::newRow("close, no, with results returns to the input")
            << QStringList{"tb:5", "tb:8"} << true << false << HeldState << true;
    }
    void quitQuestion()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, viaClose);
        QFETCH(bool, yes);
        QFETCH(QString, state);
        QFETCH(bool, inputInFront);
        Frame f;
        f.perform(steps);
        f.prompts.yesNo.push_back(yes);
        bool accepted = false;
        if (viaClose) {
            QCloseEvent e;
            QApplication::sendEvent(f.main.get(), &e);
            accepted = e.isAccepted();
        } else {
            f.main->ConfirmQuit();
        }
        QCOMPARE(f.prompts.questions, QStringList{"Quit Pontemark|Do You Want to Quit Pontemark ?"});
        QCOMPARE(f.ended, yes ? 1 : 0);
        QCOMPARE(f.help.calls.contains("quit"), yes);
        if (viaClose) QCOMPARE(accepted, yes);
        QCOMPARE(f.commandState(), state);
        QCOMPARE(f.main->clientArea()->activeSubWindow()->widget() == f.main->culvGeometry(), inputInFront);
        // the results stay open behind the input
        if (!yes && viaClose && !steps.isEmpty()) QVERIFY(f.main->resTab() && f.main->resPlot());
    }

    // New and Quit ask to save a project changed since it was opened or saved, whether the
    // change is typed on the form or stored by a dialog; Cancel stops, No drops, Yes saves.
    void unsavedChangesAskToSave_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("answer");  // 1 Yes, 0 No, -1 Cancel
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("new, unchanged") << "new" << "" << -1 << true;
        QTest::newRow("new, typed, Cancel") << "new" << "typed" << -1 << false;
        QTest::newRow("new, typed, No") << "new" << "typed" << 0 << true;
        QTest::newRow("new, typed and typed back") << "new" << "typed back" << -1 << true;
        QTest::newRow("quit, discharge stored, Cancel") << "quit" << "stored" << -1 << false;
        QTest::newRow("quit, discharge stored, Yes") << "quit" << "stored" << 1 << true;
        QTest::newRow("close, typed, No") << "close" << "typed" << 0 << true;
        QTest::newRow("quit after a save") << "quit" << "saved" << -1 << true;
    }
    void unsavedChangesAskToSave()
    {
        QFETCH(QString, command);
        QFETCH(QString, change);
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        Frame f;
        const QString file = f.main->shell().CurrentFileName;
        const QByteArray bytes = ReadAll(file);
        auto* desc = f.main->culvGeometry()->findChild<QLineEdit*>("TextDesc");
        const QString before = desc->text();
        if (change == "typed" || change == "typed back" || change == "saved") desc->setText(before + " (new culvert)");
        if (change == "typed back") desc->setText(before);
        if (change == "stored") f.main->project().Discharge[1] += 0.5;
        if (change == "saved") f.main->files().SaveProject();
        if (answer >= 0) f.prompts.yesNoCancel.push_back(answer == 1);
        const bool asks = !change.isEmpty() && change != "typed back" && change != "saved";
        if (command == "new") {
            f.main->files().NewProject();
            QCOMPARE(f.main->shell().CurrentFileName.isEmpty(), goesOn);
        } else {
            // a changed project asks the one save question, an unchanged one the quit question
            f.prompts.yesNo.push_back(true);
            if (command == "close") {
                QCloseEvent e;
                QApplication::sendEvent(f.main.get(), &e);
                QCOMPARE(e.isAccepted(), goesOn);
            } else {
                f.main->ConfirmQuit();
            }
            QCOMPARE(f.ended, goesOn ? 1 : 0);
        }
        QCOMPARE(f.prompts.questions.filter("Save the changes to " + file + "?").size(), asks ? 1 : 0);
        if (command != "new") QCOMPARE(f.prompts.questions.size(), 1);
        if (command != "new") QCOMPARE(f.prompts.questions.filter("Quit Pontemark|").size(), asks ? 0 : 1);
        if (answer == 1) QVERIFY(ReadAll(file) != bytes);  // saved before quitting
        if (answer != 1 && change != "saved") QCOMPARE(ReadAll(file), bytes);
    }

    // An unfinished project, a description and a shape only, is saved as it stands and
    // reopens as it was; the status line says it is incomplete. Only a text no file can hold
    // stops the save.
    void unfinishedProjectIsSaved()
    {
        Frame f;
        f.perform({"menu:New"});
        CulvGeometry* form = f.main->culvGeometry();
        QVERIFY(form);
        form->findChild<QLineEdit*>("TextDesc")->setText("Access road culvert, to be sized");
        QTest::mouseClick(form->findChild<QRadioButton*>("Shape3"), Qt::LeftButton);
        const CulvertFields typed = form->fields();
        const QString path = f.settings.filePath("unfinished.csv");
        f.prompts.saveAnswers = {path};
        f.perform({"tb:2"});
        QVERIFY2(f.prompts.messages.isEmpty(), qPrintable(f.prompts.shown().join('\n')));
        QVERIFY(QFile::exists(path));
        QVERIFY2(f.main->statusText().startsWith("Saved. The project is incomplete: "), qPrintable(f.main->statusText()));
        QVERIFY(!f.main->files().ProjectChanged());

        f.perform({"menu:New"});
        f.main->OpenProjectFile(path);
        QCOMPARE(f.main->culvGeometry()->fields(), typed);

        f.main->culvGeometry()->findChild<QLineEdit*>("Textlength")->setText("30 m");
        f.perform({"tb:2"});
        QCOMPARE(f.prompts.shown(), QStringList{"Input Error: Entry for Culvert Length is not a number"});
    }

    void failingRun_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("title");
        QTest::newRow("engine fails, toolbar") << QStringList{"fail", "tb:5"} << "Calculation Error";
        QTest::newRow("engine fails, menu") << QStringList{"fail", "menu:CalcRes"} << "Calculation Error";
        QTest::newRow("engine fails on a second run")
            << QStringList{"tb:5", "tb:8", "tb:5", "edit", "fail", "tb:5"} << "Calculation Error";
        QTest::newRow("tailwater fails") << QStringList{"failtw", "tb:5"} << "Calculation Error";
        QTest::newRow("input check fails") << QStringList{"bad", "menu:CalcRes"} << "Input Error";
    }
    void failingRun()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, title);
        Frame f;
        f.perform(steps);
        QCOMPARE(int(f.prompts.messages.size()), 1);
        QCOMPARE(f.prompts.messages[0].title, title);
        QCOMPARE(f.prompts.messages[0].icon, Icon::Stop);
        if (title == "Calculation Error") QVERIFY(f.prompts.messages[0].text.contains("discharge 2"));
        // every hourglass is taken back
        int depth = 0;
        for (bool b : f.prompts.busy) depth += b ? 1 : -1;
        QCOMPARE(depth, 0);
        // the input in front; the results of an earlier run stay, out of date
        const bool earlier = steps.first() == "tb:5";
        QCOMPARE(f.commandState(), earlier ? HeldState : InputState);
        QCOMPARE(f.windows(), earlier ? QString("11100 input view 2 outofdate") : QString("10000 input view 0 current"));
        if (title == "Calculation Error") {
            // the button runs again on the next click
            f.failRun = false;
            f.failTailwater = false;
            f.perform({"tb:5"});
            QCOMPARE(f.commandState(), ResultsState);
        }
    }

    // A failed run names the entry that made it fail, below the engine's message.
    void failedRunNamesItsCause()
    {
        Frame f;
        f.perform({"failtw"});
        Project& p = f.main->project();
        p.ChannelShape = 3;
        p.ChannelUserPairCount = 3;
        const double depth[] = {0, 1, 2}, width[] = {2, -3, 4};  // no check refuses a negative width
        for (int k = 1; k <= 3; ++k) {
            p.ChannelUserDepth[k] = depth[k - 1];
            p.ChannelUserTopWidth[k] = width[k - 1];
        }
        f.perform({"tb:5"});
        QCOMPARE(int(f.prompts.messages.size()), 1);
        QVERIFY2(f.prompts.messages[0].text.endsWith(
                     "\nRow 2 of the channel table has a negative top width."),
                 qPrintable(f.prompts.messages[0].text));
    }

    // A toolbar button and its menu item are one command: one object, one enabled state.
    void toolbarButtonsAreTheMenuCommands()
    {
        Frame f;
        const struct {
            int button;
            const char* menuItem;
        } shared[] = {{0, "New"}, {1, "Open"}, {2, "Save"}, {10, "CopyView"}, {11, "PrintView"}};
        for (const auto& c : shared) {
            QAction* a = f.action(c.menuItem);
            QVERIFY2(a, c.menuItem);
            QCOMPARE(f.main->command(c.button), a);
            QVERIFY(!a->associatedObjects().isEmpty());   // it sits in a menu
        }
        // at the input, with results, and back at the input
        for (const QStringList& steps : {QStringList{}, QStringList{"tb:5"}, QStringList{"tb:5"}}) {
            f.perform(steps);
            for (int i : {0, 1, 2, 5, 7, 8, 9, 10, 11})
                QCOMPARE(f.main->button(i)->isVisibleTo(f.main.get()), f.main->command(i)->isEnabled());
        }
        // the menu's copy does what the button does
        f.perform({"tb:5"});
        f.clipboard.text.clear();
        f.action("CopyView")->trigger();
        const QString byMenu = f.clipboard.text;
        f.clipboard.text.clear();
        f.perform({"tb:10"});
        QVERIFY(!byMenu.isEmpty());
        QCOMPARE(f.clipboard.text, byMenu);
    }

    // Within one menu no two items share an access letter, so each letter reaches one item.
    void menuItemsHaveTheirOwnLetters()
    {
        Frame f;
        for (QAction* top : f.main->menuBar()->actions()) {
            QMenu* menu = top->menu();
            QVERIFY(menu);
            QMap<QChar, QString> taken;
            for (QAction* a : menu->actions()) {
                const QString text = a->text();
                for (int k = 0; k + 1 < text.size(); ++k) {
                    if (text[k] != '&') continue;
                    if (text[k + 1] == '&') { ++k; continue; }
                    const QChar letter = text[k + 1].toLower();
                    QVERIFY2(!taken.contains(letter), qPrintable(menu->title() + ": '" + taken.value(letter) +
                                                                 "' and '" + text + "'"));
                    taken.insert(letter, text);
                    break;
                }
            }
        }
    }

    void sizeChange_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("follows");
        QTest::newRow("after a toolbar run the windows follow") << QStringList{"tb:5", "tb:8"} << true;
        QTest::newRow("after a menu calculate they follow too") << QStringList{"menu:CalcRes", "menu:ProfPlot"} << true;
    }
    void sizeChange()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, follows);
        Frame f;
        f.perform(steps);
        QMdiArea* area = f.main->clientArea();
        QMdiSubWindow* table = nullptr;
        QMdiSubWindow* plot = nullptr;
        for (QMdiSubWindow* s : area->subWindowList()) {
            if (s->widget() == f.main->resTab()) table = s;
            if (s->widget() == f.main->resPlot()) plot = s;
        }
        QVERIFY(table && plot);
        const QSize before = area->viewport()->size();
        QCOMPARE(table->size(), before);
        f.main->resize(f.main->size() + QSize(120, 80));
        const QSize after = area->viewport()->size();
        QVERIFY(after != before);
        QCOMPARE(table->size(), follows ? after : before);
        QCOMPARE(plot->size() == after, follows);
        // windows that fill the client area need no scroll bars
        if (follows) QVERIFY(!area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible());
    }

    // The input form keeps its size: a frame made smaller than it scrolls to reach it all.
    void smallFrameScrollsTheInputForm()
    {
        Frame f;
        QMdiArea* area = f.main->clientArea();
        f.main->resize(300, 250);
        QCoreApplication::processEvents();
        QVERIFY(area->horizontalScrollBar()->isVisible() && area->horizontalScrollBar()->maximum() > 0);
        QVERIFY(area->verticalScrollBar()->isVisible() && area->verticalScrollBar()->maximum() > 0);
        f.main->resize(1000, 800);
        QCoreApplication::processEvents();
        QVERIFY(!area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible());
    }

    // The results windows behind the input form follow the frame's size as well; the form
    // keeps its own.
    void resultsBehindTheInputFollowASizeChange()
    {
        Frame f;
        f.perform({"menu:CalcRes", "tb:8", "menu:BackInpt"});
        const QSize form = f.main->culvGeometry()->parentWidget()->size();
        f.main->resize(f.main->size() + QSize(120, 80));
        const QSize area = f.main->clientArea()->viewport()->size();
        QCOMPARE(f.main->resTab()->parentWidget()->size(), area);
        QCOMPARE(f.main->resPlot()->parentWidget()->size(), area);
        QCOMPARE(f.main->culvGeometry()->parentWidget()->size(), form);
        QCOMPARE(f.main->clientArea()->activeSubWindow()->widget(), static_cast<QWidget*>(f.main->culvGeometry()));
    }

    void contextHelp_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("topic");
        QTest::newRow("input form field") << "input" << "topic 3";
        QTest::newRow("results table") << "table" << "topic 4";
        QTest::newRow("main window") << "main" << "topic 1";
        QTest::newRow("profile plot has no topic") << "plot" << "";
        QTest::newRow("crossing dialog") << "crossing" << "topic 6";
        QTest::newRow("Help > Contents") << "menu:HelpCon" << "contents";
        QTest::newRow("Help > Search") << "menu:HelpSer" << "search";
    }
    void contextHelp()
    {
        QFETCH(QString, where);
        QFETCH(QString, topic);
        Frame f;
        if (where.startsWith("menu:")) {
            f.perform({where});
            QCOMPARE(f.help.calls.join(","), topic);
            return;
        }
        QWidget* target = f.main->clientArea();
        if (where == "crossing") {
            f.prompts.dialogs.push_back([](QDialog& d) {
                QTest::keyClick(d.findChild<QLineEdit*>("Textbarrels"), Qt::Key_F1);
                return int(QDialog::Rejected);
            });
            f.perform({"menu:Crossing"});
            QCOMPARE(f.help.calls.join(","), topic);
            return;
        }
        if (where == "input") target = f.field("Textusel");
        if (where == "table" || where == "plot") f.perform({"tb:5", "tb:8", "tb:7"});
        if (where == "table") target = f.main->resTab();
        if (where == "plot") target = f.main->resPlot();
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key_F1);
        QCOMPARE(f.help.calls.join(","), topic);
    }

    // A dialog shown by the desktop prompts leaves the help window usable.
    void helpUsableOverADialog()
    {
        QtPrompts prompts;
        MainServices s;
        s.prompts = &prompts;
        s.endProgram = [] {};
        Main main(s);
        main.Startup();
        main.findChild<QAction*>("HelpCon")->trigger();
        HelpViewer* viewer = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<HelpViewer*>(w)) viewer = v;
        QVERIFY(viewer && viewer->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        int tabWhileModal = -1;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QTabBar* bar = viewer->Tabs->tabBar();
            QTest::mouseClick(viewer->windowHandle(), Qt::LeftButton, {}, bar->mapTo(viewer, bar->tabRect(1).center()));
            tabWhileModal = viewer->Tabs->currentIndex();
            if (dialog) dialog->close();
        });
        main.ShowAbout();
        QCOMPARE(tabWhileModal, 1);
        viewer->QuitHelp();
    }

    // Go, Method: in the input state only; the dialog lists the types of the form's shape,
    // and what it stores names itself in the results table.
    void methodItem()
    {
        Frame f;
        QAction* item = f.action("Method");
        QVERIFY(item);
        QCOMPARE(item->text(), QString("&Method..."));
        QVERIFY(item->isEnabled());
        int listed = 0;
        f.prompts.dialogs.push_back([&](QDialog& d) {
            auto* list = d.findChild<QComboBox*>("InletList");
            listed = list->count();
            list->setCurrentIndex(list->findText("RC-GR-HW", Qt::MatchStartsWith));
            d.findChild<QPushButton*>("OK")->click();
            return d.result();
        });
        item->trigger();
        QCOMPARE(f.prompts.modalTitles, QStringList{"Method"});
        int rounds = 0;
        for (const InletType& t : InletCatalogue()) rounds += t.ShapeCode == 1;
        QCOMPARE(listed, 1 + rounds);
        QCOMPARE(QString::fromStdString(f.main->project().InletCode), QString("RC-GR-HW"));
        f.perform({"tb:5"});
        QVERIFY(item->isEnabled());   // with results too
        auto* note = f.main->findChild<QLabel*>("ResNote");
        QVERIFY(note);
        QVERIFY(note->text().startsWith("Method : Specified    Inlet Control : RC-GR-HW - "));
    }

    void copyButtonPutsTheActiveView()
    {
        for (const char* copy : {"tb:10", "menu:CopyView"}) {
            Frame f;
            f.perform({"tb:5", copy});
            QVERIFY(f.clipboard.text.startsWith("Q = "));
            f.perform({"tb:8", copy});
            QVERIFY(!f.clipboard.image.isNull());
            QVERIFY(f.clipboard.text.isEmpty());
        }
    }

    // The performance curve is a View item of a crossing's results: disabled for a plain
    // project, and for a crossing a window that copy, print, PDF and the plot files take
    // while it is in front.
    void performanceCurveWindow()
    {
        Frame plain;
        plain.perform({"tb:5"});
        QAction* item = plain.action("CurvePlot");
        QVERIFY(item);
        QVERIFY(!item->isEnabled());
        item->trigger();
        QVERIFY(!plain.main->curvePlot());

        Frame f;
        const QString copy = f.settings.filePath("crossing.csv");
        QVERIFY(QFile::copy(PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv", copy));
        f.main->OpenProjectFile(copy);
        QVERIFY(!f.action("CurvePlot")->isEnabled());
        f.perform({"tb:5"});
        QVERIFY(f.action("CurvePlot")->isEnabled());
        f.perform({"menu:CurvePlot"});
        CurvePlot* w = f.main->curvePlot();
        QVERIFY(w);
        QCOMPARE(f.main->clientArea()->activeSubWindow()->widget(), static_cast<QWidget*>(w));
        QCOMPARE(int(w->data().Curve.Point.size()), 50);

        f.perform({"menu:CopyView"});
        QVERIFY(!f.clipboard.image.isNull());
        QCOMPARE(f.clipboard.image.size(), w->Picture1->size());
        QVERIFY(f.clipboard.text.isEmpty());

        f.perform({"menu:PrintView"});
        QCOMPARE(f.printedPages.join(","), QString("2000"));
        f.hover(f.main->button(11));
        QCOMPARE(f.main->statusText(), QString("Print Performance Curve Plot"));

        const QString pdf = f.settings.filePath("curve-out.pdf");
        const QString svg = f.settings.filePath("curve-out.svg");
        f.prompts.saveAnswers = {pdf, svg};
        f.perform({"menu:SavePdf", "menu:SavePlotSvg"});
        // the names offered are the project's, with the view's word and the format's suffix
        QCOMPARE(f.prompts.saveInitials, (QStringList{f.settings.filePath("crossing-curve.pdf"),
                                                       f.settings.filePath("crossing-curve.svg")}));
        QVERIFY(ReadAll(pdf).startsWith("%PDF"));
        const QByteArray drawing = ReadAll(svg);
        QVERIFY(drawing.contains("<svg"));
        QVERIFY(drawing.contains("Overtopping"));
        QVERIFY(f.prompts.messages.isEmpty());

        // the table in front again: the commands act on it; going back leaves the curve open
        f.perform({"menu:ResTab", "menu:CopyView"});
        QVERIFY(f.clipboard.text.startsWith("Q = "));
        f.perform({"tb:5"});
        QVERIFY(f.main->curvePlot());
        QVERIFY(f.action("CurvePlot")->isEnabled());
        // a new run computes the open curve anew, for the crossing as it is now
        f.main->project().Xing.BarrelCount = 4;
        f.perform({"tb:5"});
        QVERIFY(f.main->curvePlot());
        QCOMPARE(f.main->calculated().Xing.BarrelCount, 4);
        QCOMPARE(f.main->curvePlot()->data().Curve.Point.back().FlowPerBarrel * 4,
                 f.main->curvePlot()->data().Curve.Point.back().BarrelFlow);
    }

    // The curve window's points: a row each in its grid, copied as the results are and
    // exported as `pontemark-cli curve --csv` prints them; its range chosen in a dialog,
    // kept in the project, and the default again on Default.
    void performanceCurvePointsAndRange()
    {
        Frame f;
        const QString copy = f.settings.filePath("crossing.csv");
        QVERIFY(QFile::copy(PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv", copy));
        f.main->OpenProjectFile(copy);
        f.perform({"tb:5", "menu:CurvePlot"});
        CurvePlot* w = f.main->curvePlot();
        QVERIFY(w);
        const GridTexts cells = CurvePointsGridTexts(CurveTable(f.main->project(), w->data().Curve, SiUnits));
        QCOMPARE(w->PointsGrid->rowCount(), 50);
        QCOMPARE(w->PointsGrid->columnCount(), int(cells[0].size()));
        QCOMPARE(w->PointsGrid->horizontalHeaderItem(0)->text(), QString("Total Discharge (cms)"));
        QCOMPARE(w->PointsGrid->item(49, 2)->text().toStdString(), cells[50][2]);
        QCOMPARE(QString::fromStdString(cells[50][2]),
                 QString::fromStdString(FixedText(w->data().Curve.Point.back().HeadwaterElev, 3)));

        QTest::mouseClick(w->CopyPointsButton, Qt::LeftButton);
        QCOMPARE(f.clipboard.text, GridClipboardText(cells));
        QVERIFY(f.clipboard.text.startsWith("Total Discharge (cms)\tTW Head Elevation (m)\t"));
        QCOMPARE(f.clipboard.text.count('\r'), 51);

        f.prompts.saveAnswers = {f.settings.filePath("points")};
        QTest::mouseClick(w->ExportPointsButton, Qt::LeftButton);
        QCOMPARE(f.prompts.saveInitials.back(), f.settings.filePath("crossing-curve.csv"));
        QCOMPARE(ReadAll(f.settings.filePath("points.csv")).toStdString(), CurveCsvText(CurveTable(f.main->project(), w->data().Curve, SiUnits)));
        // other units chosen leave the results as calculated: the copy is the window's grid still
        f.main->findChild<QAction*>("UnitsUS")->trigger();
        QCOMPARE(f.main->project().DisplayUnits, UnitSystemId::US);
        f.clipboard.text.clear();
        QTest::mouseClick(w->CopyPointsButton, Qt::LeftButton);
        QCOMPARE(f.clipboard.text, GridClipboardText(cells));
        f.main->findChild<QAction*>("UnitsSI")->trigger();

        // Range: typed into the dialog, kept in the project, the curve and its grid anew
        f.prompts.dialogs.push_back([](QDialog& d) {
            auto set = [&](const char* name, const char* text) { d.findChild<QLineEdit*>(name)->setText(text); };
            set("TextFrom", "2");
            set("TextTo", "20");
            set("TextPoints", "10");
            QTest::mouseClick(d.findChild<QPushButton*>("OK"), Qt::LeftButton);
            return d.result();
        });
        QTest::mouseClick(w->RangeButton, Qt::LeftButton);
        QCOMPARE(f.prompts.modalTitles.back(), QString("Curve Range"));
        QCOMPARE(f.main->project().Curve, (CurveRange{2, 20, 10}));
        QCOMPARE(int(w->data().Curve.Point.size()), 10);
        QCOMPARE(w->data().Curve.Point.front().Discharge, 2.0);
        QCOMPARE(w->PointsGrid->rowCount(), 10);
        QVERIFY(f.main->files().ProjectChanged());   // the range is the project's, saved with it

        // a range the curve cannot take: the message, the entry in focus, nothing changed
        f.prompts.dialogs.push_back([](QDialog& d) {
            d.findChild<QLineEdit*>("TextTo")->setText("1");
            QTest::mouseClick(d.findChild<QPushButton*>("OK"), Qt::LeftButton);
            const bool focused = d.focusWidget() == d.findChild<QLineEdit*>("TextTo");
            d.reject();
            return focused ? d.result() : 99;
        });
        QTest::mouseClick(w->RangeButton, Qt::LeftButton);
        QCOMPARE(f.prompts.messageTexts().back(), QString::fromStdString(CurveRangeError(2, 1, 10)));
        QCOMPARE(f.main->project().Curve, (CurveRange{2, 20, 10}));
        QCOMPARE(f.main->project().InputErrorCount, 0);

        f.prompts.dialogs.push_back([](QDialog& d) {
            QTest::mouseClick(d.findChild<QPushButton*>("Default"), Qt::LeftButton);
            return d.result();
        });
        QTest::mouseClick(w->RangeButton, Qt::LeftButton);
        QVERIFY(!f.main->project().Curve.Chosen());
        QCOMPARE(int(w->data().Curve.Point.size()), 50);
    }

    void recentFileItems()
    {
        Frame f;
        ShellState& sh = f.main->shell();
        sh.RecentFile1 = "/data/a&b.csv";
        sh.RecentFile2 = "/data/c.csv";
        sh.RecentFile3.clear();
        sh.RecentFile4.clear();
        f.main->showRecentFiles();
        QVERIFY(f.action("sep6")->isVisible());
        QCOMPARE(f.action("SavedFiles0")->text(), QString("/data/a&&b.csv"));
        QCOMPARE(f.action("SavedFiles1")->text(), QString("/data/c.csv"));
        QVERIFY(f.action("SavedFiles1")->isVisible());
        QVERIFY(!f.action("SavedFiles2")->isVisible() && !f.action("SavedFiles3")->isVisible());
    }
};

QTEST_MAIN(MainTest)
#include "test_main.moc"
