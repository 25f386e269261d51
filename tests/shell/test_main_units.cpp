// Go, Units: the project shown and entered in SI or US customary units, the setting that new
// projects and the next start take, and what a project saved in US units keeps.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QtTest>

#include "culvgeometry.h"
#include "filecommands.h"
#include "main_window.h"
#include "numbers.h"
#include "recording_prompts.h"
#include "restab.h"

using namespace pm;

namespace {

using test::RecordingPrompts;

const QString Example = QStringLiteral(PM_EXAMPLES_DIR "/round-mild-given-tw.csv");

// A main window after start-up on a copy of the example (SI, length 30 m, rise 1.2 m).
struct Frame {
    QTemporaryDir settings;
    RecordingPrompts prompts;
    std::unique_ptr<Main> main;
    QString file;

    Frame() { Start(true); }

    void Start(bool open)
    {
        MainServices s;
        s.iniPath = ini();
        s.prompts = &prompts;
        s.endProgram = [] {};
        main = std::make_unique<Main>(s);
        main->Startup();
        if (!open) return;
        file = settings.filePath("example.csv");
        QFile::copy(Example, file);
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        main->OpenProjectFile(file);
    }
    QString ini() const { return settings.filePath("pontemrk.ini"); }
    void choose(const char* item) const { main->findChild<QAction*>(item)->trigger(); }
    QString text(const char* name) const { return main->culvGeometry()->findChild<QLineEdit*>(name)->text(); }
    void type(const char* name, const QString& t) const { main->culvGeometry()->findChild<QLineEdit*>(name)->setText(t); }
    QString caption(const char* name) const { return main->culvGeometry()->findChild<QLabel*>(name)->text(); }
    QString checked() const
    {
        QString s;
        for (const char* item : {"UnitsSI", "UnitsUS"})
            if (main->findChild<QAction*>(item)->isChecked()) s += item;
        return s;
    }
};

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class MainUnitsTest : public QObject {
    Q_OBJECT
private slots:
    void switchingShowsTheProjectInTheOtherUnits()
    {
        Frame f;
        QCOMPARE(f.checked(), "UnitsSI");
        QCOMPARE(f.caption("length"), "Culvert &Length (m)");
        f.choose("UnitsUS");
        QVERIFY(f.prompts.messages.isEmpty());
        QCOMPARE(f.main->project().DisplayUnits, UnitSystemId::US);
        QCOMPARE(f.checked(), "UnitsUS");
        QCOMPARE(f.caption("length"), "Culvert &Length (ft)");
        QCOMPARE(f.text("Textlength"), " 98.4251968504");
        QCOMPARE(f.text("Textroughness"), " .013");
        QCOMPARE(ReadUnitsSetting(f.ini()), UnitSystemId::US);

        // What the form shows is read in the units it shows before they change.
        f.type("Textlength", "100");
        f.choose("UnitsSI");
        QCOMPARE(f.main->project().CulvertLength, 30.48);
        QCOMPARE(f.text("Textlength"), " 30.48");
        QCOMPARE(f.caption("length"), "Culvert &Length (m)");
        QCOMPARE(ReadUnitsSetting(f.ini()), UnitSystemId::SI);
    }

    void anEntryThatIsNotANumberStopsTheChange()
    {
        Frame f;
        f.type("Textlength", "30 m");
        f.choose("UnitsUS");
        QCOMPARE(f.prompts.messageTexts(), QStringList{"Entry for Culvert Length is not a number"});
        QCOMPARE(f.main->project().DisplayUnits, UnitSystemId::SI);
        QCOMPARE(f.checked(), "UnitsSI");
        QCOMPARE(f.caption("length"), "Culvert &Length (m)");
        QCOMPARE(ReadUnitsSetting(f.ini()), UnitSystemId::SI);
    }

    void newProjectsAndTheNextStartTakeTheSetting()
    {
        Frame f;
        f.choose("UnitsUS");
        f.prompts.yesNoCancel.push_back(false);  // the switch changed the project: do not save it
        f.main->files().NewProject();
        QCOMPARE(f.prompts.questions.size(), 1);
        QCOMPARE(f.main->project().DisplayUnits, UnitSystemId::US);
        QCOMPARE(f.caption("Rise"), "Culvert &Height (ft)");
        QVERIFY(!f.main->files().ProjectChanged());

        f.Start(false);
        QCOMPARE(f.main->project().DisplayUnits, UnitSystemId::US);
        QCOMPARE(f.checked(), "UnitsUS");
        QVERIFY(!f.main->files().ProjectChanged());
        // A file that names no units is an SI project, whatever the setting.
        f.main->OpenProjectFile(Example);
        QCOMPARE(f.main->project().DisplayUnits, UnitSystemId::SI);
        QCOMPARE(f.checked(), "UnitsSI");
        QCOMPARE(f.caption("usel"), "&U/S Invert Elev (m)");
    }

    void aProjectSavedInUsUnitsOpensInThem()
    {
        Frame f;
        f.choose("UnitsUS");
        QVERIFY(f.main->files().ProjectChanged());
        f.type("Textusel", "329.25");
        f.main->files().SaveProject();
        QVERIFY(f.prompts.messages.isEmpty());
        const QByteArray saved = ReadAll(f.file);
        QVERIFY(saved.contains("329.25") == false);
        QVERIFY(saved.contains("\r\n100.3554,100.3,30,"));
        QVERIFY(saved.endsWith("\"display units\",\"us\"\r\n\"end\"\r\n"));

        f.Start(false);
        f.main->OpenProjectFile(f.file);
        QCOMPARE(f.checked(), "UnitsUS");
        QCOMPARE(f.text("Textusel"), " 329.25");
        QCOMPARE(f.text("TextRise"), " 3.93700787402");
    }

    void runsNameLimitsInTheUnitsAndTheHeadingSaysWhatItShows()
    {
        Frame f;
        f.main->RunCalculation();
        QCOMPARE(f.main->resTab()->ResLabel->text(), "Results");
        QVERIFY(f.main->findChild<QAction*>("Units")->isEnabled());   // with results too
        f.main->BackToInput();

        f.choose("UnitsUS");
        f.type("TextRise", "200");
        f.main->RunCalculation();
        QCOMPARE(f.prompts.messageTexts(),
                 QStringList{"Culvert rise should be entered in feet!\rThe maximum rise currently allowed is 164.04 ft."});
        f.type("TextRise", "4");
        f.main->RunCalculation();
        QVERIFY(f.main->resTab());
        QCOMPARE(f.main->resTab()->ResLabel->text(), "Results (US customary units)");
        // the grid shows the results in the project's display units
        const RunResults& res = f.main->results();
        QCOMPARE(f.main->resTab()->ResGrid->item(0, 0)->text(), "Q (cfs)");
        QCOMPARE(f.main->resTab()->ResGrid->item(1, 0)->text(), "U/S Head El. (ft)");
        QCOMPARE(f.main->resTab()->ResGrid->item(1, 1)->text(),
                 QString::fromStdString(FixedText(res.ResHeadwaterElev[1] / MetresPerFoot, 2)));
    }
};

QTEST_MAIN(MainUnitsTest)
#include "test_main_units.moc"
