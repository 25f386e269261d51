#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QtTest>

#include "qtprompts.h"
#include "test_files_doubles.h"

using namespace pm;
using namespace pm::test;

namespace {

const Shown ReadError{Icon::Stop, "File Error", "Error reading from the selected file"};
const Shown WriteError{Icon::Stop, "File Error", "Error writing to the selected file"};

std::string Native(const QString& p) { return QFile::encodeName(p).toStdString(); }

QByteArray TextOf(const Project& prj) { return QByteArray::fromStdString(ProjectFileText(prj)); }

// A user-defined barrel discharging into a user-defined channel.
Project UserShapes()
{
    Project p;
    p.ProjectDescription = "Culvert, Creek Road, km 3";
    p.UsInvertElev = 101.5;
    p.DsInvertElev = 100.2;
    p.CulvertLength = 30;
    p.ManningN = 0.013;
    p.EntranceLossCoeff = 0.5;
    p.ExitLossCoeff = 1;
    p.ShapeCode = 5;
    p.ShapeName = "User Defined";
    p.UserPairCount = 4;
    const double d[] = {0, 0.6, 1.2, 1.8}, w[] = {1.5, 2.1, 2.2, 0.4};
    for (int i = 1; i <= 4; ++i) {
        p.UserDepth[i] = d[i - 1];
        p.UserTopWidth[i] = w[i - 1];
    }
    p.CulvertRise = 1.8;
    p.TailwaterMethod = 1;
    p.DischargeCount = 3;
    p.Discharge[1] = 1.5;
    p.Discharge[2] = 3;
    p.Discharge[3] = 4.25;
    p.ChannelShape = 3;
    p.ChannelBedElev = 99.8;
    p.ChannelSlope = 0.004;
    p.ChannelManningN = 0.035;
    p.ChannelUserPairCount = 3;
    const double cd[] = {0, 1, 2}, cw[] = {2, 5, 9.5};
    for (int i = 1; i <= 3; ++i) {
        p.ChannelUserDepth[i] = cd[i - 1];
        p.ChannelUserTopWidth[i] = cw[i - 1];
    }
    return p;
}

// An elliptical barrel with the tailwater given for each discharge.
Project EllipseSpecified()
{
    Project p;
    p.ProjectDescription = "Ellipse under the farm track";
    p.UsInvertElev = 12.25;
    p.DsInvertElev = -0.75;
    p.CulvertLength = 48.5;
    p.ManningN = 0.024;
    p.EntranceLossCoeff = 0.9;
    p.ShapeCode = 2;
    p.ShapeName = "Ellipse";
    p.CulvertRise = 1.5;
    p.CulvertSpan = 2.3;
    p.TopRadius = 0.9;
    p.TailwaterMethod = 2;
    p.DischargeCount = 2;
    p.Discharge[1] = 2.5;
    p.TailwaterElev[1] = 1.1;
    p.Discharge[2] = 5;
    p.TailwaterElev[2] = 1.7;
    return p;
}

// A box into a trapezoidal channel.
Project BoxTrapezoid()
{
    Project p;
    p.UsInvertElev = 55;
    p.DsInvertElev = 54.1;
    p.CulvertLength = 12;
    p.ManningN = 0.015;
    p.ShapeCode = 4;
    p.ShapeName = "Box";
    p.CulvertRise = 1.2;
    p.CulvertSpan = 2.4;
    p.DischargeCount = 1;
    p.Discharge[1] = 6.75;
    p.ChannelShape = 2;
    p.ChannelBedElev = 53.9;
    p.ChannelSlope = 0.01;
    p.ChannelManningN = 0.03;
    p.ChannelBedWidth = 3;
    p.ChannelSideSlope = 1.5;
    return p;
}

// What the user has on the culvert form: the whole project as typed.
std::function<void(Project&)> Typed(const Project& p)
{
    return [p](Project& prj) {
        const std::string msg = prj.InputErrorMessage;
        prj = p;
        prj.InputErrorCount = 0;
        prj.InputErrorMessage = msg;
    };
}

QStringList Listing(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
}

}  // namespace

class TestFilesCommands : public QObject {
    Q_OBJECT

private slots:
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void failedOpen_data();
    void failedOpen();
    void malformedBlockKeepsThePlainProject_data();
    void malformedBlockKeepsThePlainProject();
    void saveAfterNewAsks();
    void saveAfterOpenWritesWithoutDialog();
    void inputErrorBlocksSaving_data();
    void inputErrorBlocksSaving();
    void failedWrite_data();
    void failedWrite();
    void roundTrip_data();
    void roundTrip();
    void dialogFilterListsEveryFile();
};

void TestFilesCommands::cancelChangesNothing_data()
{
    QTest::addColumn<bool>("opened");   // a project file was opened first (else New)
    QTest::addColumn<bool>("deleted");  // and deleted since
    QTest::addColumn<QString>("command");

    QTest::newRow("open") << true << false << "open";
    QTest::newRow("save as") << true << false << "saveas";
    QTest::newRow("save after new") << false << false << "save";
    QTest::newRow("save of a deleted file") << true << true << "save";
}

void TestFilesCommands::cancelChangesNothing()
{
    QFETCH(bool, opened);
    QFETCH(bool, deleted);
    QFETCH(QString, command);

    QTemporaryDir dir;
    const QString ini = dir.filePath("pontemrk.ini");
    const QString f = dir.filePath("creek.dat");
    QVERIFY(SaveProjectFile(BoxTrapezoid(), Native(f)));
    Session s(ini);
    s.files.LoadRecentFiles();
    if (opened) {
        s.prompts.openAnswers.push_back(f);
        s.files.OpenProject();
    } else {
        s.files.NewProject();
    }
    if (deleted) QVERIFY(QFile::remove(f));
    s.host.typed = Typed(UserShapes());
    s.host.parseCulvertForm();

    const QByteArray project = TextOf(s.prj), iniBytes = FileBytes(ini), fBytes = FileBytes(f);
    const QString current = s.shell.CurrentFileName, caption = s.host.caption();
    const QStringList recent = s.recent(), files = Listing(dir);
    const qsizetype dialogs = s.prompts.openInitials.size() + s.prompts.saveInitials.size();
    const int reloads = s.host.reloads;

    s.prompts.yesNoCancel.push_back(false);  // Open first asks about the typed changes: No
    if (command == "open") s.files.OpenProject();
    if (command == "saveas") s.files.SaveProjectAs();
    if (command == "save") s.files.SaveProject();

    QCOMPARE(s.prompts.openInitials.size() + s.prompts.saveInitials.size(), dialogs + 1);
    QVERIFY(s.prompts.messages.empty());
    QCOMPARE(TextOf(s.prj), project);
    QCOMPARE(s.shell.CurrentFileName, current);
    QCOMPARE(s.host.caption(), caption);
    QCOMPARE(s.host.reloads, reloads);
    QCOMPARE(s.recent(), recent);
    QCOMPARE(FileBytes(ini), iniBytes);
    QCOMPARE(FileBytes(f), fBytes);
    QCOMPARE(Listing(dir), files);
}

void TestFilesCommands::failedOpen_data()
{
    QTest::addColumn<bool>("fromRecent");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("not a project file") << false << true << QByteArray("hello, world\r\n");
    QTest::newRow("a project file that ends early")
        << false << true << QByteArray("\"Part of a file\",1\r\n101.5,100.2,30,0.013,0.5,1\r\n");
    QTest::newRow("a typed name of no file") << false << false << QByteArray();
    QTest::newRow("recent file spoilt since") << true << true << QByteArray("hello, world\r\n");
    QTest::newRow("recent file deleted since") << true << false << QByteArray();
}

// A failed read: one message, and the project on screen stays as it was with its name,
// its caption and the list; a plain Save then writes it to its own file.
void TestFilesCommands::failedOpen()
{
    QFETCH(bool, fromRecent);
    QFETCH(bool, exists);
    QFETCH(QByteArray, bytes);

    QTemporaryDir dir;
    const QString ini = dir.filePath("pontemrk.ini");
    const QString a = dir.filePath("a.dat"), x = dir.filePath("x.dat");
    QVERIFY(SaveProjectFile(EllipseSpecified(), Native(a)));
    Session s(ini);
    s.files.LoadRecentFiles();
    s.prompts.openAnswers.push_back(a);
    s.files.OpenProject();
    const Project onScreen = fromRecent ? BoxTrapezoid() : EllipseSpecified();
    if (fromRecent) {
        QVERIFY(SaveProjectFile(BoxTrapezoid(), Native(x)));
        s.prompts.openAnswers.push_back(x);
        s.files.OpenProject();
    }
    QFile::remove(x);
    if (exists) WriteBytes(x, bytes);
    const QStringList recent = s.recent();
    const QByteArray iniBytes = FileBytes(ini);
    const int reloads = s.host.reloads;
    const std::size_t states = s.host.states.size();
    const QString caption = s.host.caption();
    const QString name = s.shell.CurrentFileName;
    s.prompts.messages.clear();

    if (fromRecent) {
        s.files.OpenRecentFile(0);
    } else {
        s.prompts.openAnswers.push_back(x);
        s.files.OpenProject();
        QCOMPARE(s.prompts.openInitials.back(), QString());
    }

    QCOMPARE(s.prompts.messages, QList<Shown>{ReadError});
    QCOMPARE(StoredInputsDiffer(s.prj, onScreen), QString());
    QCOMPARE(s.shell.CurrentFileName, name);
    QCOMPARE(s.host.caption(), caption);
    QCOMPARE(s.host.reloads, reloads);
    QCOMPARE(s.host.states.size(), states);
    QCOMPARE(s.recent(), recent);
    QCOMPARE(FileBytes(ini), iniBytes);
    QVERIFY(!s.files.ProjectChanged());

    if (!fromRecent) {
        s.files.SaveProject();  // the project's own file, no dialog
        QVERIFY(s.prompts.saveInitials.isEmpty());
        QCOMPARE(FileBytes(a), TextOf(EllipseSpecified()));
    }
    QCOMPARE(FileBytes(x), bytes);
}

// A file whose plain lines read but whose project-data block does not, or that has other text
// after them: the message names the line, the plain project stays open with the block's data
// at their defaults, and Save asks for a name instead of writing the file back without its block.
void TestFilesCommands::malformedBlockKeepsThePlainProject_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<int>("line");
    QTest::newRow("bad value") << QByteArray("\"Pontemark project data\",1\r\n\"method\",\"exact\"\r\n\"end\"\r\n") << 8;
    QTest::newRow("header in lower case")
        << QByteArray("\"pontemark project data\",1\r\n\"barrels\",3\r\n\"end\"\r\n") << 7;
    QTest::newRow("text after the project") << QByteArray("\r\n0.5,101\r\n") << 8;
}

void TestFilesCommands::malformedBlockKeepsThePlainProject()
{
    QFETCH(QByteArray, tail);
    QFETCH(int, line);
    QTemporaryDir dir;
    const QString x = dir.filePath("x.dat");
    const QByteArray bytes = TextOf(EllipseSpecified()) + tail;
    WriteBytes(x, bytes);
    Session s(dir.filePath("pontemrk.ini"));
    s.files.LoadRecentFiles();
    const QStringList recent = s.recent();
    s.prompts.openAnswers.push_back(x);
    s.files.OpenProject();

    Project read;
    ParseProjectFileText(read, bytes.toStdString());
    const Shown expected{Icon::Stop, "File Error", QString::fromStdString(read.InputErrorMessage)};
    QCOMPARE(s.prompts.messages, QList<Shown>{expected});
    QVERIFY2(expected.text.contains(QStringLiteral("line %1 ").arg(line)), qPrintable(expected.text));
    QCOMPARE(StoredInputsDiffer(s.prj, EllipseSpecified()), QString());
    QCOMPARE(s.prj.InputErrorCount, 0);
    QCOMPARE(s.shell.CurrentFileName, x);
    QCOMPARE(s.host.caption(), "Pontemark - " + x);
    QCOMPARE(s.recent(), recent);

    s.host.typed = Typed(s.prj);
    s.files.SaveProject();
    QCOMPARE(s.prompts.saveInitials, QStringList{x});
    QCOMPARE(FileBytes(x), bytes);
}

void TestFilesCommands::saveAfterNewAsks()
{
    QTemporaryDir dir;
    const QString f1 = dir.filePath("first.dat"), f2 = dir.filePath("second.dat");
    Session s(dir.filePath("pontemrk.ini"));
    s.files.LoadRecentFiles();
    s.host.typed = Typed(BoxTrapezoid());
    s.prompts.saveAnswers.push_back(f1);
    s.files.SaveProjectAs();
    QCOMPARE(s.prompts.saveInitials, QStringList{QString()});  // Save As starts from the empty name
    QCOMPARE(FileBytes(f1), TextOf(BoxTrapezoid()));

    s.host.typed = nullptr;  // the fresh form reads back the reset project
    s.files.NewProject();
    QCOMPARE(s.shell.CurrentFileName, QString());
    QCOMPARE(s.host.caption(), QStringLiteral("Pontemark - "));
    QCOMPARE(s.host.states.back(), 0);
    QCOMPARE(StoredInputsDiffer(s.prj, Project{}), QString());

    s.host.typed = Typed(EllipseSpecified());
    s.prompts.saveAnswers.push_back(f2);
    s.files.SaveProject();
    QCOMPARE(s.prompts.saveInitials.size(), qsizetype(2));
    QCOMPARE(s.prompts.saveInitials.back(), f1);  // the dialog remembers its last name
    QCOMPARE(FileBytes(f2), TextOf(EllipseSpecified()));
    QCOMPARE(FileBytes(f1), TextOf(BoxTrapezoid()));
    QCOMPARE(s.shell.CurrentFileName, f2);
    QCOMPARE(s.host.caption(), QStringLiteral("Pontemark - "));
    QCOMPARE(s.recent(), (QStringList{f1, "", "", ""}));

    s.host.typed = Typed(UserShapes());
    s.files.SaveProject();
    QCOMPARE(s.prompts.saveInitials.size(), qsizetype(2));
    QCOMPARE(FileBytes(f2), TextOf(UserShapes()));
    QVERIFY(s.prompts.messages.empty());
}

void TestFilesCommands::saveAfterOpenWritesWithoutDialog()
{
    QTemporaryDir dir;
    const QString f = dir.filePath("creek.dat"), g = dir.filePath("creek2.dat");
    QVERIFY(SaveProjectFile(BoxTrapezoid(), Native(f)));
    Session s(dir.filePath("pontemrk.ini"));
    s.files.LoadRecentFiles();
    s.prompts.openAnswers.push_back(f);
    s.files.OpenProject();
    QCOMPARE(s.host.caption(), "Pontemark - " + f);

    s.host.typed = Typed(UserShapes());
    s.files.SaveProject();
    QVERIFY(s.prompts.saveInitials.isEmpty());
    QCOMPARE(FileBytes(f), TextOf(UserShapes()));
    QCOMPARE(s.host.parses, 1);

    QVERIFY(QFile::remove(f));  // gone: Save asks, starting from the name last chosen
    s.prompts.saveAnswers.push_back(g);
    s.files.SaveProject();
    QCOMPARE(s.prompts.saveInitials, QStringList{f});
    QCOMPARE(FileBytes(g), TextOf(UserShapes()));
    QVERIFY(!QFile::exists(f));
    QCOMPARE(s.shell.CurrentFileName, g);
    QCOMPARE(s.host.caption(), "Pontemark - " + f);
    QCOMPARE(s.recent(), (QStringList{f, "", "", ""}));
    QVERIFY(s.prompts.messages.empty());
}

void TestFilesCommands::inputErrorBlocksSaving_data()
{
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("command");
    QTest::newRow("save") << true << "save";
    QTest::newRow("save as") << true << "saveas";
    QTest::newRow("save after new") << false << "save";
}

void TestFilesCommands::inputErrorBlocksSaving()
{
    QFETCH(bool, opened);
    QFETCH(QString, command);

    QTemporaryDir dir;
    const QString f = dir.filePath("creek.dat");
    QVERIFY(SaveProjectFile(BoxTrapezoid(), Native(f)));
    Session s(dir.filePath("pontemrk.ini"));
    s.files.LoadRecentFiles();
    if (opened) {
        s.prompts.openAnswers.push_back(f);
        s.files.OpenProject();
    }
    const QStringList files = Listing(dir);
    const QString current = s.shell.CurrentFileName;
    // A U/S invert field whose text is not a number, which no file can hold.
    s.host.typed = [](Project& prj) {
        prj.InputErrorCount = 1;
        prj.InputErrorMessage = "Entry for U/S Invert El is not a number";
    };
    s.prompts.saveAnswers.push_back(dir.filePath("other.dat"));

    if (command == "save") s.files.SaveProject();
    if (command == "saveas") s.files.SaveProjectAs();

    QCOMPARE(s.prompts.messages,
             (QList<Shown>{{Icon::Stop, "Input Error", "Entry for U/S Invert El is not a number"}}));
    QVERIFY(s.prompts.saveInitials.isEmpty());
    QCOMPARE(FileBytes(f), TextOf(BoxTrapezoid()));
    QCOMPARE(Listing(dir), files);
    QCOMPARE(s.shell.CurrentFileName, current);
}

void TestFilesCommands::failedWrite_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("target");  // "missing folder" or "unwritable"

    QTest::newRow("save as into a missing folder") << "saveas" << "missing folder";
    QTest::newRow("save as onto a file that cannot be replaced") << "saveas" << "unwritable";
    QTest::newRow("save onto its file that cannot be replaced") << "save" << "unwritable";
    QTest::newRow("save after new into a missing folder") << "new, save" << "missing folder";
}

// The message, and nothing else moves: the old file, the name, the caption, the list.
void TestFilesCommands::failedWrite()
{
    QFETCH(QString, command);
    QFETCH(QString, target);

    const QString locked = QStringLiteral("/proc/version");  // a file nobody may replace
    if (target == "unwritable" && !QFileInfo(locked).isFile()) QSKIP("no read-only file at hand");

    QTemporaryDir dir;
    const QString ini = dir.filePath("pontemrk.ini");
    const QString f = dir.filePath("creek.dat"), link = dir.filePath("link.dat");
    QVERIFY(SaveProjectFile(BoxTrapezoid(), Native(f)));
    Session s(ini);
    s.files.LoadRecentFiles();
    s.prompts.openAnswers.push_back(f);
    s.files.OpenProject();

    QString dest = dir.filePath("nowhere/p.dat");
    if (target == "unwritable") {
        if (command == "save") {  // saved through the link, then the link moved to the locked file
            s.prompts.saveAnswers.push_back(link);
            QVERIFY(QFile::link(f, link));
            s.files.SaveProjectAs();
            QCOMPARE(s.shell.CurrentFileName, link);
            QVERIFY(QFile::remove(link));
        }
        QVERIFY(QFile::link(locked, link));
        dest = link;
    }
    if (command.startsWith("new")) s.files.NewProject();
    s.host.typed = Typed(UserShapes());

    const QByteArray lockedBytes = FileBytes(locked), fBytes = FileBytes(f), iniBytes = FileBytes(ini);
    const QString current = s.shell.CurrentFileName, caption = s.host.caption();
    const QStringList recent = s.recent();
    const QStringList files = Listing(dir);

    if (command == "saveas") {
        s.prompts.saveAnswers.push_back(dest);
        s.files.SaveProjectAs();
    } else {
        if (command != "save") s.prompts.saveAnswers.push_back(dest);
        s.files.SaveProject();
    }

    QCOMPARE(s.prompts.messages, QList<Shown>{WriteError});
    QCOMPARE(s.shell.CurrentFileName, current);
    QCOMPARE(s.host.caption(), caption);
    QCOMPARE(s.recent(), recent);
    QCOMPARE(FileBytes(ini), iniBytes);
    QCOMPARE(FileBytes(f), fBytes);
    QCOMPARE(Listing(dir), files);
    if (target == "unwritable") QCOMPARE(FileBytes(locked), lockedBytes);

    if (command.startsWith("new")) {  // still no name: the next Save asks again
        s.files.SaveProject();
        QCOMPARE(s.prompts.saveInitials.back(), dest);
    }
}

void TestFilesCommands::roundTrip_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("user-defined barrel and channel") << 1;
    QTest::newRow("ellipse, tailwater given") << 2;
    QTest::newRow("box into a trapezoid") << 3;
    QTest::newRow("box with a method and an inlet type") << 4;
}

// Typed in, saved, the program closed, and the project opened again both ways.
void TestFilesCommands::roundTrip()
{
    QFETCH(int, which);
    Project typed = which == 1 ? UserShapes() : which == 2 ? EllipseSpecified() : BoxTrapezoid();
    if (which == 4) {
        typed.Method = CalcMethod::Refined;
        typed.InletCode = "BOX-TEST";
    }

    QTemporaryDir dir;
    const QString ini = dir.filePath("pontemrk.ini");
    const QString f = dir.filePath("My Projects/culvert 1.dat");
    QVERIFY(QDir(dir.path()).mkdir("My Projects"));
    QVERIFY(SaveProjectFile(Project{}, Native(f)));  // Save As replaces it without a question
    {
        Session s(ini);
        s.files.LoadRecentFiles();
        s.host.typed = Typed(typed);
        s.prompts.saveAnswers.push_back(f);
        s.files.SaveProjectAs();
        QCOMPARE(s.host.caption(), "Pontemark - " + f);
        s.host.typed = nullptr;
        s.files.NewProject();
        s.prompts.openAnswers.push_back(f);
        s.files.OpenProject();
        QCOMPARE(StoredInputsDiffer(s.prj, typed), QString());
        QVERIFY(s.prompts.messages.empty());
    }
    const QByteArray saved = FileBytes(f);

    Session s(ini);  // the next run
    s.files.LoadRecentFiles();
    QCOMPARE(s.recent(), (QStringList{f, "", "", ""}));
    s.files.OpenRecentFile(0);
    QCOMPARE(StoredInputsDiffer(s.prj, typed), QString());
    QCOMPARE(s.shell.CurrentFileName, f);
    QCOMPARE(s.host.caption(), "Pontemark - " + f);
    QCOMPARE(s.host.reloads, 1);

    s.prompts.openAnswers.push_back(f);
    s.files.OpenProject();
    QCOMPARE(StoredInputsDiffer(s.prj, typed), QString());

    // The form shows what was read; saving it again writes the same bytes.
    const Project shown = s.prj;
    s.host.typed = Typed(shown);
    s.files.SaveProject();
    QCOMPARE(FileBytes(f), saved);
    QVERIFY(s.prompts.messages.empty());
    QVERIFY(s.prompts.saveInitials.isEmpty());
}

// A project file needs no extension, so the dialogs list names without a dot as well.
void TestFilesCommands::dialogFilterListsEveryFile()
{
    QFileDialog dlg;
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    SetAllFilesFilter(dlg);
    auto* shown = dlg.findChild<QComboBox*>("fileTypeCombo");
    QVERIFY(shown);
    QCOMPARE(shown->count(), 1);
    QCOMPARE(shown->currentText(), QString("All Files (*.*)"));
    auto* model = dlg.findChild<QFileSystemModel*>();
    QVERIFY(model);
    for (const char* name : {"creek", "CREEK1.DAT", "culvert.old.txt"})
        QVERIFY2(QDir::match(model->nameFilters(), name), name);
}

QTEST_MAIN(TestFilesCommands)
#include "test_files_commands.moc"
