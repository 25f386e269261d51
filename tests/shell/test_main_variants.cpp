// The Variants menu of the main window: new, renamed, removed and chosen variants, what each
// keeps of the forms, their file, results out of date on another variant, and the Compare
// window with its copy, print and plot.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableWidget>
#include <QtTest>

#include "clipboard.h"
#include "comparewin.h"
#include "culvgeometry.h"
#include "main_window.h"
#include "pictures.h"
#include "print_command.h"
#include "recording_prompts.h"
#include "recording_target.h"
#include "restab.h"
#include "variants.h"
#include "window_look.h"

using namespace pm;

namespace {

using test::RecordingPrompts;

class TestClipboard : public Clipboard {
public:
    QString text;
    void clear() override { text.clear(); }
    void setText(const QString& t) override { text = t; }
    void setImage(const QImage&) override {}
};

class CountingTarget : public RecordingTarget {
public:
    explicit CountingTarget(QStringList& out) : out_(out) {}
    ~CountingTarget() override
    {
        for (const Job& j : jobs) out_ << QString::number(j.logicalHeight);
    }

private:
    QStringList& out_;
};

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A main window on a copy of the shipped crossing (three 1.2 m pipes under a road).
struct Frame {
    QTemporaryDir settings;
    RecordingPrompts prompts;
    TestClipboard clipboard;
    QStringList printed;
    std::unique_ptr<Printing> printing;
    std::unique_ptr<Main> main;
    QString file;

    Frame()
    {
        MainServices s;
        s.iniPath = settings.filePath("pontemrk.ini");
        s.prompts = &prompts;
        s.clipboard = &clipboard;
        printing = std::make_unique<Printing>(prompts, nullptr);
        printing->SetPrinterFactory([this] { return std::make_unique<CountingTarget>(printed); });
        s.printing = printing.get();
        s.endProgram = [] {};
        main = std::make_unique<Main>(s);
        main->Startup();
        file = settings.filePath("crossing.csv");
        QFile::copy(PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv", file);
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        main->OpenProjectFile(file);
    }
    QAction* action(const QString& name) const { return main->findChild<QAction*>(name); }
    void trigger(const QString& name) const
    {
        QAction* a = action(name);
        QVERIFY2(a && a->isEnabled(), qPrintable(name));
        a->trigger();
    }
    QLineEdit* field(const char* name) const { return main->culvGeometry()->findChild<QLineEdit*>(name); }
    // A new variant of the given name, a copy of the one shown.
    void newVariant(const QString& name)
    {
        prompts.textAnswers.push_back(name);
        trigger("NewVariant");
    }
    QString formTitle() const { return main->culvGeometry()->parentWidget()->windowTitle(); }
    // The captions of the list of variants, the checked one marked with "*".
    QString list() const
    {
        QStringList items;
        for (int k = 1; k <= MaxVariants; ++k)
            if (QAction* a = action(QString("Variant%1").arg(k))) items << a->text() + (a->isChecked() ? "*" : "");
        return items.join(", ");
    }
};

}  // namespace

class MainVariantsTest : public QObject {
    Q_OBJECT
private slots:
    // New Variant copies the variant shown, with what its form shows; each variant keeps its
    // own entries, and the shared ones are the same in all.
    void eachVariantKeepsItsOwnDesign()
    {
        Frame f;
        QVERIFY(!f.action("RenameVariant")->isEnabled());
        QVERIFY(!f.action("RemoveVariant")->isEnabled());
        QVERIFY(!f.action("CompareVariants")->isEnabled());
        QCOMPARE(f.list(), QString());
        f.field("Textroughness")->setText("0.024");   // typed, not yet read
        f.newVariant("Proposed");
        QCOMPARE(f.prompts.textQuestions,
                 QStringList{"New Variant|Name of the new variant, a copy of 'Variant 1':|Variant 2"});
        QCOMPARE(f.list(), QString("&1 Variant 1, &2 Proposed*"));
        QCOMPARE(f.formTitle(), QString("Culvert Geometry - Proposed"));
        QCOMPARE(f.field("Textroughness")->text().trimmed(), QString(".024"));
        f.field("Textroughness")->setText("0.012");
        f.field("Textlength")->setText("32");
        f.main->project().Xing.BarrelCount = 2;   // as the Crossing dialog stores it

        f.trigger("Variant1");
        QCOMPARE(f.formTitle(), QString("Culvert Geometry - Variant 1"));
        QCOMPARE(f.field("Textroughness")->text().trimmed(), QString(".024"));
        QCOMPARE(f.field("Textlength")->text().trimmed(), QString("30"));
        QCOMPARE(f.main->project().Xing.BarrelCount, 3);
        f.main->project().Discharge[5] = 15;   // shared: the other variant has it too

        f.trigger("Variant2");
        QCOMPARE(f.field("Textroughness")->text().trimmed(), QString(".012"));
        QCOMPARE(f.field("Textlength")->text().trimmed(), QString("32"));
        QCOMPARE(f.main->project().Xing.BarrelCount, 2);
        QCOMPARE(f.main->project().Discharge[5], 15.0);
        QVERIFY(f.prompts.messages.isEmpty());

        // an entry that is not a number keeps the variant shown
        f.field("Textlength")->setText("x");
        f.trigger("Variant1");
        QCOMPARE(f.prompts.messageTexts(), QStringList{"Entry for Culvert Length is not a number"});
        QCOMPARE(f.main->project().CurrentVariant, 2);
        QCOMPARE(f.list(), QString("&1 Variant 1, &2 Proposed*"));
    }

    void renameAndRemove()
    {
        Frame f;
        f.newVariant("Proposed");
        // a name another variant has, and a blank one, are refused; Cancel changes nothing
        f.prompts.textAnswers = {QString("variant 1"), QString("  "), std::nullopt, QString(" Twin box ")};
        for (int k = 0; k < 4; ++k) f.trigger("RenameVariant");
        QCOMPARE(f.prompts.messageTexts(),
                 (QStringList{"Another variant is named 'Variant 1'", "A variant needs a name"}));
        QCOMPARE(f.list(), QString("&1 Variant 1, &2 Twin box*"));
        QCOMPARE(f.formTitle(), QString("Culvert Geometry - Twin box"));

        // remove: No keeps it; Yes removes it and shows the one before the last
        f.prompts.yesNo = {false, true};
        f.trigger("RemoveVariant");
        QCOMPARE(pm::VariantCount(f.main->project()), 2);
        f.trigger("RemoveVariant");
        QCOMPARE(f.prompts.questions.back(), QString("Remove Variant|Remove the variant 'Twin box' from the project?"));
        QVERIFY(!HasVariants(f.main->project()));
        QCOMPARE(f.list(), QString());
        QCOMPARE(f.formTitle(), QString("Culvert Geometry"));
        QVERIFY(!f.action("CompareVariants")->isEnabled());
        // the file is the plain crossing again
        f.main->files().SaveProject();
        QCOMPARE(ReadAll(f.file), ReadAll(PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv"));
    }

    // The variants go into the file and come back from it, the first shown; a change of
    // variant is no change of the project.
    void variantsAreSavedAndOpened()
    {
        Frame f;
        f.newVariant("Proposed");
        f.field("Textlength")->setText("32");
        f.main->files().SaveProject();
        QVERIFY(ReadAll(f.file).contains("\"variant\",\"Proposed\"\r\n\"culvert\",1,100.36,100.3,32,"));
        QVERIFY(!f.main->files().ProjectChanged());
        f.trigger("Variant1");
        QVERIFY(!f.main->files().ProjectChanged());

        f.main->OpenProjectFile(f.file);
        QCOMPARE(f.list(), QString("&1 Variant 1*, &2 Proposed"));
        QCOMPARE(f.field("Textlength")->text().trimmed(), QString("30"));
        f.trigger("Variant2");
        QCOMPARE(f.field("Textlength")->text().trimmed(), QString("32"));
    }

    // The results belong to the variant calculated: out of date while another is shown, up to
    // date again when it is shown once more.
    void resultsOfAnotherVariantAreOutOfDate()
    {
        Frame f;
        f.trigger("CalcRes");
        QVERIFY(!f.main->ResultsOutOfDate());
        f.newVariant("Proposed");
        QVERIFY(!f.main->ResultsOutOfDate());   // a copy calculates as the variant it copies
        f.field("Textlength")->setText("32");
        QVERIFY(f.main->ResultsOutOfDate());
        QVERIFY(IsMarkedOutOfDate(f.main->resTab()));
        f.trigger("Variant1");
        QVERIFY(!f.main->ResultsOutOfDate());
        QVERIFY(!IsMarkedOutOfDate(f.main->resTab()));
        f.trigger("Variant2");
        f.trigger("CalcRes");
        QVERIFY(!f.main->ResultsOutOfDate());
        QCOMPARE(f.main->calculated().CulvertLength, 32.0);
        // the pages of the results name the variant after the description
        QVERIFY(QString::fromStdString(f.main->calculated().ProjectDescription).endsWith(" - Proposed"));
    }

    // Compare Variants: the grid of every variant's results, the plot, the copy and the print;
    // out of date once a variant changes, and calculated again by Calculate.
    void compareWindow()
    {
        Frame f;
        f.newVariant("Four pipes");
        f.main->project().Xing.BarrelCount = 4;
        f.trigger("CompareVariants");
        CompareWindow* w = f.main->compareWindow();
        QVERIFY(w);
        QCOMPARE(f.main->clientArea()->activeSubWindow()->widget(), static_cast<QWidget*>(w));
        QVERIFY(f.action("View")->isEnabled());   // without a run of its own too
        QVERIFY(!f.action("ResTab")->isEnabled() && !f.action("ProfPlot")->isEnabled());
        QVERIFY(!f.action("ExportCsv")->isEnabled());

        const ComparisonData expected = PrepareComparison(f.main->project());
        const auto cells = ComparisonGridTexts(expected.Table);
        QCOMPARE(w->CompareGrid->columnCount(), 5);
        QCOMPARE(w->CompareGrid->rowCount(), int(cells.size()) - 1);
        QCOMPARE(w->CompareGrid->horizontalHeaderItem(4)->text(), QString("Four pipes - Variant 1"));
        for (int r : {0, 7, int(cells.size()) - 2})
            for (int c = 0; c < 5; ++c)
                QCOMPARE(w->CompareGrid->item(r, c)->text().toStdString(), cells[std::size_t(r + 1)][std::size_t(c)]);
        // the differences stand apart in grey, the values of every variant alike
        QCOMPARE(w->CompareGrid->item(0, 4)->foreground().color(), QColor(96, 96, 96));
        QCOMPARE(w->CompareGrid->item(0, 3)->foreground().color(), w->CompareGrid->item(0, 2)->foreground().color());
        QVERIFY(w->CompareGrid->item(0, 3)->foreground().color() != QColor(96, 96, 96));
        QVERIFY(w->data().Curves.Ok);
        QCOMPARE(int(w->data().Curves.Variants.size()), 2);
        QVERIFY(w->Notes->text().contains("4 barrels"));

        f.trigger("CopyView");
        QCOMPARE(f.clipboard.text, ComparisonClipboardText(w->data()));
        QVERIFY(f.clipboard.text.startsWith("\t\tVariant 1\tFour pipes\tFour pipes - Variant 1\t\r"));
        f.trigger("PrintView");
        QVERIFY(f.printed.size() >= 2);
        // without a run of the results, the pages carry the project's description
        const QString pdf = f.settings.filePath("variants.pdf");
        f.prompts.saveAnswers = {pdf};
        f.trigger("SavePdf");
        QCOMPARE(f.prompts.saveInitials.back(), f.settings.filePath("crossing-variants.pdf"));
        QVERIFY(ReadAll(pdf).startsWith("%PDF"));
        QCOMPARE(f.printed.back(), QString("2000"));   // the plot of the curves after the tables
        QStringList tables = f.printed;
        tables.removeLast();
        QVERIFY(tables.filter("1000").size() == tables.size());

        const QString svg = f.settings.filePath("variants.svg");
        f.prompts.saveAnswers = {svg};
        f.trigger("SavePlotSvg");
        QCOMPARE(f.prompts.saveInitials.back(), f.settings.filePath("crossing-variants.svg"));
        QVERIFY(ReadAll(svg).contains("Four pipes"));

        // a change of either variant puts the comparison out of date; Calculate refreshes it,
        // and it stays in front
        f.trigger("BackInpt");
        f.field("Textlength")->setText("34");
        QVERIFY(f.main->ComparisonOutOfDate());
        QVERIFY(IsMarkedOutOfDate(w));
        f.main->clientArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        QCOMPARE(f.main->button(5)->picture(), f.main->button(12)->picture());   // run: it is out of date
        f.trigger("CalcRes");
        QVERIFY(!f.main->ComparisonOutOfDate());
        QVERIFY(!IsMarkedOutOfDate(w));
        QCOMPARE(f.main->compareWindow(), w);
        QCOMPARE(f.main->clientArea()->activeSubWindow()->widget(), static_cast<QWidget*>(w));
        QCOMPARE(f.main->button(5)->picture(), f.main->button(13)->picture());   // back
        QCOMPARE(w->data().Runs[1].Prj.CulvertLength, 34.0);
        QCOMPARE(w->data().Runs[0].Prj.CulvertLength, 30.0);
        // a new project takes the comparison away
        f.prompts.yesNoCancel.push_back(false);
        f.trigger("New");
        QVERIFY(!f.main->compareWindow());
    }
};

QTEST_MAIN(MainVariantsTest)
#include "test_main_variants.moc"
