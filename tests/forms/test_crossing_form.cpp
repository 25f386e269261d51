#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QTabWidget>
#include <QLabel>
#include <QTest>

#include "barrel_groups.h"
#include "crossing_form.h"
#include "culvgeometry.h"
#include "forms_doubles.h"
#include "calc_choice.h"

using pm::CrossingForm;

class TestCrossingForm : public QObject {
    Q_OBJECT

    pm::Project prj;
    RecordingPrompts prompts;

    // A culvert and two further groups: a box of two barrels with its inlet type, and one
    // barrel of a user-defined section.
    void withGroups()
    {
        prj.ShapeCode = 1, prj.ShapeName = "Round", prj.CulvertRise = 1.2;
        prj.UsInvertElev = 101.2, prj.DsInvertElev = 101.1, prj.CulvertLength = 30;
        prj.ManningN = 0.012, prj.EntranceLossCoeff = 0.5, prj.ExitLossCoeff = 1;
        pm::BarrelGroup box = pm::GroupOf(prj, 1);
        box.BarrelCount = 2, box.ShapeCode = 4, box.CulvertRise = 1.5, box.CulvertSpan = 2.4;
        box.UsInvertElev = 100.9, box.InletCode = "BOX-WW0";
        pm::SetGroup(prj, 2, box);
        pm::BarrelGroup user = pm::GroupOf(prj, 1);
        user.ShapeCode = 5, user.UserPairCount = 2, user.CulvertRise = 1.1;
        user.UserDepth[1] = 0, user.UserTopWidth[1] = 1.8, user.UserDepth[2] = 1.1, user.UserTopWidth[2] = 2.2;
        user.ManningN = 0.024;
        pm::SetGroup(prj, 3, user);
    }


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

    // The groups come back from the dialog as they went in, in either unit system, each
    // further group shown with its own barrel form; a value typed is read in the units shown.
    void groupsRoundTrip_data()
    {
        QTest::addColumn<bool>("us");
        QTest::newRow("SI") << false;
        QTest::newRow("US") << true;
    }
    void groupsRoundTrip()
    {
        QFETCH(bool, us);
        withGroups();
        prj.DisplayUnits = us ? pm::UnitSystemId::US : pm::UnitSystemId::SI;
        const pm::Project was = prj;
        {
            CrossingForm d(prj, prompts);
            auto* list = Child<QListWidget>(d, "GroupList");
            QCOMPARE(list->count(), 3);
            QCOMPARE(list->item(1)->text(),
                     us ? "2 : 2 x Box 7.87 x 4.92 ft, inverts 331.04 / 331.69 ft"
                        : "2 : 2 x Box 2.400 x 1.500 m, inverts 100.900 / 101.100 m");
            // group 1 is the culvert, shown and not edited here
            QCOMPARE(d.shownGroup(), 1);
            QVERIFY(!Child<QLineEdit>(d, "GroupTextusel")->isEnabled());
            QVERIFY(!Child<QPushButton>(d, "RemoveGroup")->isEnabled());
            list->setCurrentRow(1);
            QCOMPARE(d.shownGroup(), 2);
            QCOMPARE(TextOf(d, "GroupTextbarrels"), "2");
            QVERIFY(Child<QRadioButton>(d, "GroupShape3")->isChecked());
            QCOMPARE(Child<QComboBox>(d, "GroupInlet")->currentText().toStdString(), pm::InletTypeText("BOX-WW0"));
            list->setCurrentRow(2);
            QVERIFY(Child<QGroupBox>(d, "FrameGroupTable")->isEnabled());
            QCOMPARE(TextOf(d, "Grouptopwid2"), us ? " 7.21784776903" : " 2.2");
            Press(d, "OK");
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        // what was left alone keeps its stored value to the last digit
        QCOMPARE(pm::GroupCount(prj), 3);
        QVERIFY(pm::GroupOf(prj, 2) == pm::GroupOf(was, 2));
        QVERIFY(pm::GroupOf(prj, 3) == pm::GroupOf(was, 3));

        CrossingForm d(prj, prompts);
        Child<QListWidget>(d, "GroupList")->setCurrentRow(1);
        Type(d, "GroupTextSpan", "3");
        Type(d, "GroupTextbarrels", "4");
        Child<QListWidget>(d, "GroupList")->setCurrentRow(2);  // the form shown before is kept
        Type(d, "Grouptopwid2", "2.5");
        Press(d, "OK");
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const double foot = us ? pm::MetresPerFoot : 1.0;
        QCOMPARE(pm::GroupOf(prj, 2).CulvertSpan, 3 * foot);
        QCOMPARE(pm::GroupOf(prj, 2).BarrelCount, 4);
        QCOMPARE(pm::GroupOf(prj, 2).CulvertRise, 1.5);
        QCOMPARE(pm::GroupOf(prj, 3).UserTopWidth[2], 2.5 * foot);
        QCOMPARE(pm::GroupOf(prj, 3).UserTopWidth[1], 1.8);
    }

    // Add starts a group as one barrel of the culvert, Duplicate copies the group shown as
    // its form stands, Remove moves the later groups up; six groups are the most.
    void addDuplicateAndRemoveGroups()
    {
        withGroups();
        CrossingForm d(prj, prompts);
        auto* list = Child<QListWidget>(d, "GroupList");
        Press(d, "AddGroup");
        QCOMPARE(list->count(), 4);
        QCOMPARE(d.shownGroup(), 4);
        QCOMPARE(list->currentRow(), 3);
        QCOMPARE(TextOf(d, "GroupTextbarrels"), "1");
        QVERIFY(Child<QRadioButton>(d, "GroupShape0")->isChecked());
        QCOMPARE(TextOf(d, "GroupTextusel"), " 101.2");
        Choose(d, "GroupShape2");  // an arch
        Type(d, "GroupTextSpan", "2.9");
        Type(d, "GroupTextRise", "1.6");
        Press(d, "DuplicateGroup");
        QCOMPARE(d.shownGroup(), 5);
        QCOMPARE(TextOf(d, "GroupTextSpan"), "2.9");
        Type(d, "GroupTextbarrels", "3");
        list->setCurrentRow(1);
        Press(d, "RemoveGroup");  // the box goes; the user section is group 2 now
        QCOMPARE(list->count(), 4);
        QCOMPARE(d.shownGroup(), 2);
        QVERIFY(Child<QRadioButton>(d, "GroupShape4")->isChecked());
        Press(d, "AddGroup");
        Press(d, "AddGroup");
        QCOMPARE(list->count(), 6);
        QVERIFY(!Child<QPushButton>(d, "AddGroup")->isEnabled());
        QVERIFY(!Child<QPushButton>(d, "DuplicateGroup")->isEnabled());
        Press(d, "RemoveGroup");
        Press(d, "RemoveGroup");
        QCOMPARE(d.shownGroup(), 4);
        QVERIFY(Child<QPushButton>(d, "AddGroup")->isEnabled());
        Press(d, "OK");
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(pm::GroupCount(prj), 4);
        QCOMPARE(pm::GroupOf(prj, 2).ShapeCode, 5);
        const pm::BarrelGroup arch = pm::GroupOf(prj, 3), copy = pm::GroupOf(prj, 4);
        QCOMPARE(arch.ShapeCode, 3);
        QCOMPARE(arch.BarrelCount, 1);
        QCOMPARE(arch.CulvertSpan, 2.9);
        QCOMPARE(arch.UsInvertElev, prj.UsInvertElev);
        QCOMPARE(copy.BarrelCount, 3);
        QCOMPARE(copy.CulvertSpan, 2.9);
        QCOMPARE(copy.CulvertRise, 1.6);
    }

    // An entry of a group not shown that is not a number: its group and page are shown, the
    // message names the group, the entry has the focus, and nothing is stored.
    void aBadGroupEntryIsNamedAndFocused()
    {
        withGroups();
        const pm::Project was = prj;
        CrossingForm d(prj, prompts);
        d.show();
        Child<QListWidget>(d, "GroupList")->setCurrentRow(2);
        Type(d, "GroupDepth2", "deep");
        Child<QListWidget>(d, "GroupList")->setCurrentRow(0);
        Child<QTabWidget>(d, "Pages")->setCurrentIndex(0);
        Type(d, "Textbarrels", "2");
        Press(d, "OK");
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(prompts.messageTexts(), QStringList{"Barrel group 3: Entry for Depth #  2 is not a number"});
        QCOMPARE(d.shownGroup(), 3);
        QCOMPARE(Child<QTabWidget>(d, "Pages")->currentIndex(), 1);
        QCOMPARE(FocusedAndSelected(d), QString("GroupDepth2 'deep'"));
        QVERIFY(prj.Xing == was.Xing);
    }

    // Each tailwater source comes back from the dialog in either unit system; only the source
    // chosen is read, and its table takes a block pasted from a spreadsheet.
    void tailwaterSourcesRoundTrip_data()
    {
        QTest::addColumn<bool>("us");
        QTest::addColumn<int>("source");
        QTest::newRow("SI rating") << false << int(pm::TailwaterFromRating);
        QTest::newRow("US rating") << true << int(pm::TailwaterFromRating);
        QTest::newRow("SI channel") << false << int(pm::TailwaterFromSection);
        QTest::newRow("US channel") << true << int(pm::TailwaterFromSection);
    }
    void tailwaterSourcesRoundTrip()
    {
        QFETCH(bool, us);
        QFETCH(int, source);
        prj.DisplayUnits = us ? pm::UnitSystemId::US : pm::UnitSystemId::SI;
        const bool rating = source == pm::TailwaterFromRating;
        const double foot = us ? pm::MetresPerFoot : 1.0, cfs = us ? pm::CubicMetresPerCubicFoot : 1.0;
        {
            CrossingForm d(prj, prompts);
            d.show();
            QVERIFY(Child<QRadioButton>(d, "TwFromBoundary")->isChecked());
            QVERIFY(!Child<QGroupBox>(d, "FrameRating")->isVisibleTo(&d));
            Child<QTabWidget>(d, "Pages")->setCurrentIndex(2);
            Choose(d, rating ? "TwFromRating" : "TwFromSection");
            QVERIFY(Child<QGroupBox>(d, rating ? "FrameRating" : "FrameSection")->isVisible());
            QVERIFY(!Child<QGroupBox>(d, rating ? "FrameSection" : "FrameRating")->isVisible());
            prompts.clipboard = "0\t100.5\r\n4\t101.25\r\n12\t101.9\r\n30\t100\r\n";
            auto* first = Child<QLineEdit>(d, rating ? "Textratingq0" : "Textsecstation0");
            first->setFocus();
            QTest::keySequence(first, QKeySequence::Paste);
            QCOMPARE(TextOf(d, rating ? "Textratingel2" : "Textsecel2"), "101.9");
            if (rating) {
                Choose(d, "RatingExtrapolate");
            } else {
                Type(d, "Textleftbank", "4");
                Type(d, "Textrightbank", "12");
                Type(d, "Textleftn", "0.06");
                Type(d, "Textmainn", "0.035");
                Type(d, "Textrightn", "0.07");
                Type(d, "Textsecslope", "0.002");
            }
            prompts.clipboard.clear();
            QTest::keySequence(first, QKeySequence::Copy);
            QCOMPARE(prompts.clipboard, "0\t100.5\r\n4\t101.25\r\n12\t101.9\r\n30\t100\r\n");
            Press(d, "OK");
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QCOMPARE(prj.TailwaterSource, source);
        QCOMPARE(pm::TailwaterKind(prj), source);
        if (rating) {
            QCOMPARE(prj.TwRating.PairCount, 4);
            QCOMPARE(prj.TwRating.Discharge[3], 12 * cfs);
            QCOMPARE(prj.TwRating.Elevation[2], 101.25 * foot);
            QVERIFY(prj.TwRating.Extrapolate);
            QCOMPARE(prj.TwSection.PointCount, 0);
        } else {
            const pm::IrregularChannel& c = prj.TwSection;
            QCOMPARE(c.PointCount, 4);
            QCOMPARE(c.Station[4], 30 * foot);
            QCOMPARE(c.Elevation[3], 101.9 * foot);
            QCOMPARE(c.LeftBank, 4 * foot);
            QCOMPARE(c.RightBank, 12 * foot);
            QCOMPARE(c.LeftN, 0.06);
            QCOMPARE(c.MainN, 0.035);
            QCOMPARE(c.RightN, 0.07);
            QCOMPARE(c.Slope, 0.002);
            QCOMPARE(prj.TwRating.PairCount, 0);
        }
        // opened again and confirmed, every value stays as stored
        const pm::Project stored = prj;
        CrossingForm again(prj, prompts);
        QVERIFY(Child<QRadioButton>(again, rating ? "TwFromRating" : "TwFromSection")->isChecked());
        QCOMPARE(TextOf(again, rating ? "Textratingq1" : "Textsecstation1"), " 4");
        Press(again, "OK");
        QVERIFY(prj.TwRating == stored.TwRating);
        QVERIFY(prj.TwSection == stored.TwSection);
        // back to the boundary conditions: the table stays for another time
        CrossingForm back(prj, prompts);
        Choose(back, "TwFromBoundary");
        Press(back, "OK");
        QCOMPARE(prj.TailwaterSource, 0);
        QVERIFY(prj.TwRating == stored.TwRating);
        QVERIFY(prj.TwSection == stored.TwSection);
    }

    // A bad entry of the tailwater source shows its page and takes the focus.
    void aBadTailwaterEntryIsNamedAndFocused()
    {
        CrossingForm d(prj, prompts);
        d.show();
        Child<QTabWidget>(d, "Pages")->setCurrentIndex(2);
        Choose(d, "TwFromSection");
        Type(d, "Textsecstation0", "0");
        Type(d, "Textsecel0", "101");
        Type(d, "Textsecstation1", "9");
        Type(d, "Textsecel1", "1o1");
        Child<QTabWidget>(d, "Pages")->setCurrentIndex(0);
        Press(d, "OK");
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(prompts.messageTexts(), QStringList{"Entry for Channel Elevation no. 2 is not a number"});
        QCOMPARE(Child<QTabWidget>(d, "Pages")->currentIndex(), 2);
        QCOMPARE(FocusedAndSelected(d), QString("Textsecel1 '1o1'"));
        QCOMPARE(prj.TailwaterSource, 0);
        QCOMPARE(prj.TwSection.PointCount, 0);
    }

    // A group's user-defined section takes a pasted block, as the culvert's table does.
    void groupTablePastes()
    {
        withGroups();
        CrossingForm d(prj, prompts);
        d.show();
        Child<QTabWidget>(d, "Pages")->setCurrentIndex(1);
        Child<QListWidget>(d, "GroupList")->setCurrentRow(2);
        prompts.clipboard = "0\t1.5\n0.6\t2.1\n1.3\t1.9\n";
        auto* first = Child<QLineEdit>(d, "GroupDepth1");
        first->setFocus();
        QTest::keySequence(first, QKeySequence::Paste);
        Press(d, "OK");
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const pm::BarrelGroup g = pm::GroupOf(prj, 3);
        QCOMPARE(g.UserPairCount, 3);
        QCOMPARE(g.UserTopWidth[2], 2.1);
        QCOMPARE(g.CulvertRise, 1.3);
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
        Type(form, "TextRise", "1.5");  // typed, not stored yet
        QString firstLine, addedRise;
        prompts.dialogs.push_back([&](QDialog& dlg) {
            auto& d = static_cast<CrossingForm&>(dlg);
            firstLine = Child<QListWidget>(d, "GroupList")->item(0)->text();
            Press(d, "AddGroup");
            addedRise = TextOf(d, "GroupTextRise");
            Press(d, "RemoveGroup");
            Type(d, "Textbarrels", "3");
            Press(d, button);
            return d.result();
        });
        Press(form, "Command3");
        QCOMPARE(prompts.modalTitles, QStringList{"Crossing"});
        // group 1 and a group added are the culvert as its form shows it
        QCOMPARE(firstLine, "1 : 1 x Round 1.500 m, inverts 0.000 / 0.000 m");
        QCOMPARE(addedRise, " 1.5");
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

        // Ctrl+Tab turns the page; the keys of a page reach its controls
        CrossingForm paged(prj, prompts);
        paged.show();
        QVERIFY(QTest::qWaitForWindowExposed(&paged));
        auto* pages = Child<QTabWidget>(paged, "Pages");
        Child<QLineEdit>(paged, "Textbarrels")->setFocus();
        QTest::keyClick(paged.focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), 1);
        QTest::keyClick(paged.focusWidget(), Qt::Key_D, Qt::AltModifier);  // Add
        QCOMPARE(Child<QListWidget>(paged, "GroupList")->count(), 2);
        QTest::keyClick(paged.focusWidget(), Qt::Key_I, Qt::AltModifier);
        QCOMPARE(paged.focusWidget()->objectName(), "GroupTextbarrels");
        QTest::keyClick(paged.focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), 2);
        QTest::keyClick(paged.focusWidget(), Qt::Key_R, Qt::AltModifier);
        QVERIFY(Child<QRadioButton>(paged, "TwFromRating")->isChecked());
    }

    // A road crest below the inlet crown of the culvert as its form shows it: shown under
    // the road while typed, told of again on OK, and the crossing stored as entered.
    void crestBelowTheInletCrown()
    {
        prj.UsInvertElev = 100.36;
        prj.CulvertRise = 1.0;
        pm::Project shown = prj;  // the culvert form shows a rise not stored yet
        shown.CulvertRise = 1.2;
        CrossingForm d(prj, prompts, nullptr, &shown);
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
