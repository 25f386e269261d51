#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "barrel_groups.h"
#include "crossing_form.h"
#include "culvgeometry.h"
#include "forms_doubles.h"

using pm::CrossingForm;

class TestCrossingForm : public QObject {
    Q_OBJECT

    pm::Project prj;
    RecordingPrompts prompts;

private slots:
    void init()
    {
        prj = pm::Project();
        prompts = RecordingPrompts();
    }

    void entriesReachTheProject()
    {
        CrossingForm d(prj, prompts);
        QCOMPARE(d.windowTitle(), "Crossing");
        QCOMPARE(TextOf(d, "Textbarrels"), "1");
        QVERIFY(Child<QRadioButton>(d, "RoadNone")->isChecked());
        QVERIFY(!Child<QLineEdit>(d, "Textwidth")->isEnabled());
        Type(d, "Textbarrels", "3");
        Choose(d, "RoadConstant");
        QVERIFY(Child<QLineEdit>(d, "Textwidth")->isEnabled());
        QVERIFY(!Child<QLineEdit>(d, "Textstation0")->isEnabled());
        Type(d, "Textcrest", "103.16");
        Type(d, "Textcrestlen", "40");
        Type(d, "Textwidth", "9");
        Choose(d, "Gravel");
        Child<QCheckBox>(d, "Checkcrit0")->click();
        QVERIFY(Child<QLineEdit>(d, "Textcrit0")->isEnabled());
        Type(d, "Textcrit0", "102.9");
        Type(d, "Textfloodname0", "100-yr");
        Type(d, "Textfloodq0", "12");
        Press(d, "OK");
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(prj.Xing.BarrelCount, 3);
        QCOMPARE(prj.Xing.RoadKind, 1);
        QCOMPARE(prj.Xing.CrestElev, 103.16);
        QCOMPARE(prj.Xing.CrestLength, 40.0);
        QCOMPARE(prj.Xing.CrestWidth, 9.0);
        QCOMPARE(prj.Xing.RoadSurface, 2);
        QCOMPARE(prj.Xing.CriterionGiven[1], 1);
        QCOMPARE(prj.Xing.CriterionValue[1], 102.9);
        QCOMPARE(prj.Xing.CriterionGiven[2], 0);
        QCOMPARE(prj.Xing.FloodCount, 1);
        QCOMPARE(QString::fromStdString(prj.Xing.FloodName[1]), "100-yr");

        // Opened again, the form shows what was stored.
        CrossingForm again(prj, prompts);
        QCOMPARE(TextOf(again, "Textcrest"), " 103.16");
        QVERIFY(Child<QRadioButton>(again, "Gravel")->isChecked());
        QVERIFY(Child<QCheckBox>(again, "Checkcrit0")->isChecked());
        QCOMPARE(TextOf(again, "Textfloodq0"), " 12");
    }

    // OK keeps the further barrel groups and the tailwater source, which no field shows.
    void okKeepsTheGroupsAndTheTailwaterSource()
    {
        pm::BarrelGroup box;
        box.BarrelCount = 2, box.ShapeCode = 4, box.CulvertRise = 1.5, box.CulvertSpan = 2.4;
        pm::SetGroup(prj, 2, box);
        prj.TailwaterSource = pm::TailwaterFromSection;
        prj.TwSection.PointCount = 2;
        prj.TwSection.Station[2] = 10;
        CrossingForm d(prj, prompts);
        Type(d, "Textbarrels", "2");
        Press(d, "OK");
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(prj.Xing.BarrelCount, 2);
        QCOMPARE(pm::GroupCount(prj), 2);
        QVERIFY(pm::GroupOf(prj, 2) == box);
        QCOMPARE(prj.TailwaterSource, pm::TailwaterFromSection);
        QCOMPARE(prj.TwSection.Station[2], 10.0);
    }

    // The culvert form's button opens the dialog: OK stores its entries, Cancel and the
    // access key's way in leave nothing behind that was not confirmed.
    void culvertFormButtonOpensTheDialog_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("stored");
        QTest::newRow("OK") << "OK" << true;
        QTest::newRow("Cancel") << "Cancel" << false;
    }
    void culvertFormButtonOpensTheDialog()
    {
        QFETCH(QString, button);
        QFETCH(bool, stored);
        pm::CulvGeometry form(prj, prompts);
        QCOMPARE(Child<QPushButton>(form, "Command3")->text(), "Roadwa&y Crossing");
        prompts.dialogs.push_back([&](QDialog& dlg) {
            auto& d = static_cast<CrossingForm&>(dlg);
            Type(d, "Textbarrels", "3");
            Press(d, button);
            return d.result();
        });
        Press(form, "Command3");
        QCOMPARE(prompts.modalTitles, QStringList{"Crossing"});
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(prj.Xing.BarrelCount, stored ? 3 : 1);
    }

    void anEntryThatIsNotANumberKeepsTheFormOpen()
    {
        CrossingForm d(prj, prompts);
        d.show();
        Choose(d, "RoadProfile");
        Type(d, "Textstation0", "0");
        Type(d, "Textcrestel0", "103");
        Type(d, "Textstation1", "ten");
        Child<QLineEdit>(d, "Textbarrels")->setFocus();
        Press(d, "OK");
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, "Input Error");
        QCOMPARE(prompts.messages[0].text, "Entry for Station no. 2 is not a number");
        // the entry to put right has the focus, its text selected to be typed over
        QCOMPARE(FocusedAndSelected(d), QString("Textstation1 'ten'"));
        QCOMPARE(prj.Xing.RoadKind, 0);
        Press(d, "Cancel");
        QCOMPARE(prj.Xing, pm::Crossing{});
    }

    // Every access key reaches one control; Enter in a text box presses OK; F1 finds the
    // dialog's own help topic.
    void keysOfTheDialog()
    {
        CrossingForm d(prj, prompts);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(SharedAccessKeys(d), QStringList{});
        QCOMPARE(d.property("helpContext").toInt(), 6);
        Child<QLineEdit>(d, "Textbarrels")->setFocus();
        QTest::keyClick(&d, Qt::Key_C, Qt::AltModifier);
        QVERIFY(Child<QRadioButton>(d, "RoadConstant")->isChecked());
        QTest::keyClick(&d, Qt::Key_G, Qt::AltModifier);
        QVERIFY(Child<QRadioButton>(d, "Gravel")->isChecked());
        QTest::keyClick(&d, Qt::Key_V, Qt::AltModifier);
        QVERIFY(Child<QRadioButton>(d, "Paved")->isChecked());
        Type(d, "Textcrest", "103.16");
        Type(d, "Textcrestlen", "40");
        Type(d, "Textwidth", "9");
        QTest::keyClick(Child<QLineEdit>(d, "Textwidth"), Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(prj.Xing.CrestLength, 40.0);

        CrossingForm again(prj, prompts);
        again.show();
        Child<QLineEdit>(again, "Textbarrels")->setFocus();
        QTest::keyClick(&again, Qt::Key_A, Qt::AltModifier);   // Cancel
        QCOMPARE(again.result(), int(QDialog::Rejected));
    }

    // A road crest below the inlet crown of the culvert as its form shows it: shown under
    // the road while typed, told of again on OK, and the crossing stored as entered.
    void crestBelowTheInletCrown()
    {
        prj.UsInvertElev = 100.36;
        prj.CulvertRise = 1.2;
        CrossingForm d(prj, prompts, nullptr, 101.56);
        d.show();
        auto* warning = Child<QLabel>(d, "CrestWarning");
        QVERIFY(!warning->isVisible());
        Choose(d, "RoadConstant");
        Type(d, "Textcrest", "102");
        QVERIFY(!warning->isVisible());
        Type(d, "Textcrest", "101.2");
        QVERIFY(warning->isVisible());
        QVERIFY(warning->text().startsWith("The road crest (101.200 m) is below the inlet crown (101.560 m)"));
        Type(d, "Textcrestlen", "40");
        Type(d, "Textwidth", "9");
        Press(d, "OK");
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].icon, pm::Icon::Information);
        QCOMPARE(prompts.messages[0].text, warning->text());
        QCOMPARE(prj.Xing.CrestElev, 101.2);
        // without a crown given, the project's
        CrossingForm stored(prj, prompts);
        stored.show();
        QVERIFY(Child<QLabel>(stored, "CrestWarning")->isVisible());
    }

    // The crest profile takes a block pasted from a spreadsheet, from the box with the
    // focus on, and copies its rows out the same way.
    void crestProfilePastesAndCopiesBlocks()
    {
        CrossingForm d(prj, prompts);
        d.show();
        Choose(d, "RoadProfile");
        prompts.clipboard = "0\t103.5\r\n20\t103.1\r\n45.25\t103.6\r\n";
        auto* first = Child<QLineEdit>(d, "Textstation0");
        first->setFocus();
        QTest::keySequence(first, QKeySequence::Paste);
        QCOMPARE(TextOf(d, "Textstation2"), "45.25");
        QCOMPARE(TextOf(d, "Textcrestel1"), "103.1");
        QCOMPARE(TextOf(d, "Textstation3"), "");
        // a single cell pastes into the box as usual
        prompts.clipboard = "nothing";
        QTest::keySequence(first, QKeySequence::Paste);
        QCOMPARE(TextOf(d, "Textstation0"), "0");
        prompts.clipboard.clear();
        QTest::keySequence(first, QKeySequence::Copy);
        QCOMPARE(prompts.clipboard, "0\t103.5\r\n20\t103.1\r\n45.25\t103.6\r\n");
        Type(d, "Textwidth", "9");
        Press(d, "OK");
        QCOMPARE(prj.Xing.CrestPointCount, 3);
        QCOMPARE(prj.Xing.CrestStation[3], 45.25);
    }
};

QTEST_MAIN(TestCrossingForm)
#include "test_crossing_form.moc"
