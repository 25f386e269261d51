// File > Export Results as CSV... and as JSON...: the files hold what pontemark-cli run
// --csv and run --json print for the project, under a name of their own beside it.
#include <deque>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "clipboard.h"
#include "help.h"
#include "main_window.h"
#include "print_command.h"
#include "prompts.h"
#include "report.h"
#include "results_csv.h"

using namespace pm;

namespace {

class ExportPrompts : public Prompts {
public:
    std::deque<std::optional<QString>> names;   // answers of the save dialog, in order
    QStringList offered;                        // names the dialog was opened with
    QStringList messages;
    std::deque<bool> replace;                   // answers to "replace it?"; No when none is left
    QStringList questions;

    void message(Icon, const QString& title, const QString& text) override { messages << title + "|" + text; }
    bool askYesNo(const QString& title, const QString& text) override
    {
        questions << title + "|" + text;
        if (replace.empty()) return false;
        const bool a = replace.front();
        replace.pop_front();
        return a;
    }
    std::optional<QString> openFileName(const QString&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const QString& initial) override
    {
        offered << initial;
        if (names.empty()) return std::nullopt;
        auto n = names.front();
        names.pop_front();
        return n;
    }
    void setBusy(bool) override {}
    QSize screenSizeTwips() const override { return {19200, 14400}; }
    int runModal(QDialog&) override { return QDialog::Rejected; }
};

class NoHelp : public Help {
public:
    void ShowHelpContents() override {}
    void SearchHelp() override {}
    void ShowTopic(int) override {}
    void QuitHelp() override {}
};

class NoClipboard : public Clipboard {
public:
    void clear() override {}
    void setText(const QString&) override {}
    void setImage(const QImage&) override {}
};

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestResultExport : public QObject {
    Q_OBJECT
private slots:
    void exportsWhatTheCommandLinePrints()
    {
        struct Case {
            const char* project;
            const char* action;
            bool csv;
        };
        const Case cases[] = {
            {"round-mild-given-tw.csv", "ExportCsv", true},
            {"arch-calculated-tw-trapezoidal.csv", "ExportJson", false},
            {"user-section-given-tw.csv", "ExportCsv", true},
        };
        for (const Case& c : cases) {
            QTemporaryDir dir;
            ExportPrompts prompts;
            NoHelp help;
            NoClipboard clipboard;
            Printing printing(prompts, nullptr);
            MainServices s;
            s.prompts = &prompts;
            s.help = &help;
            s.clipboard = &clipboard;
            s.printing = &printing;
            s.iniPath = dir.filePath("pontemrk.ini");
            s.endProgram = [] {};
            Main main(s);
            main.Startup();
            const QString project = dir.filePath(c.project);
            QVERIFY(QFile::copy(QStringLiteral(PM_EXAMPLES_DIR "/") + c.project, project));
            main.OpenProjectFile(project);
            main.RunCalculation();
            QCOMPARE(main.shell().ActiveResultsView, 1);
            QVERIFY(prompts.messages.isEmpty());

            // The name offered is the project's with "-results", beside it; a name without a
            // suffix takes the format's; Cancel writes nothing.
            const QString suffix = c.csv ? "csv" : "json";
            const QString offered = QFileInfo(project).dir().filePath(QFileInfo(project).completeBaseName() + "-results." + suffix);
            prompts.names = {dir.filePath("out"), std::nullopt};
            QAction* a = main.findChild<QAction*>(c.action);
            QVERIFY(a);
            a->trigger();
            QCOMPARE(prompts.offered, QStringList{offered});
            const std::string file = project.toStdString();
            const std::string expected = c.csv ? RunCsvCommand(file).out : RunCommand(file, true).out;
            QCOMPARE(Read(dir.filePath("out." + suffix)).toStdString(), expected);
            a->trigger();
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);   // the settings file, the project, out.*
            QVERIFY(prompts.messages.isEmpty());
            QVERIFY(prompts.questions.isEmpty());

            // An existing file, the project's own among them, is replaced only when the user
            // says so: No opens the dialog again.
            const QByteArray projectBytes = Read(project);
            prompts.names = {project, std::nullopt};
            prompts.replace = {false};
            a->trigger();
            QCOMPARE(prompts.questions.size(), 1);
            QVERIFY(prompts.questions[0].startsWith("Replace File|" + QDir::toNativeSeparators(project) + " already exists."));
            QCOMPARE(prompts.offered.mid(2), (QStringList{offered, project}));
            QCOMPARE(Read(project), projectBytes);
            prompts.names = {dir.filePath("out." + suffix)};
            prompts.replace = {true};
            QFile::resize(dir.filePath("out." + suffix), 0);
            a->trigger();
            QCOMPARE(prompts.questions.size(), 2);
            QCOMPARE(Read(dir.filePath("out." + suffix)).toStdString(), expected);

            // A folder that does not exist: the failure is reported.
            prompts.names = {dir.filePath("missing/out." + suffix)};
            a->trigger();
            QCOMPARE(prompts.messages.size(), 1);
            QVERIFY(prompts.messages[0].startsWith("File Error|The results file was not written"));
        }
    }
};

QTEST_MAIN(TestResultExport)
#include "test_result_export.moc"
