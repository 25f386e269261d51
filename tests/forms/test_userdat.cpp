#include <QLabel>
#include <QTest>

#include "culvgeometry.h"
#include "forms_doubles.h"
#include "twips.h"
#include "userdat.h"

using pm::Userdat;

class TestUserdat : public QObject {
    Q_OBJECT

    pm::Project prj;
    RecordingPrompts prompts;

private slots:
    void init()
    {
        prj = pm::Project();
        prompts = RecordingPrompts();
    }

    void layoutAndTabOrder()
    {
        Userdat d(prj, pm::CulvertTable, prompts);
        QCOMPARE(d.size(), pm::TwSize(5880, 4920));
        QCOMPARE(d.pos(), QPoint(pm::Tw((19200 - 5880) / 2.0), pm::Tw((14400 - 4920) / 2.0)));
        QCOMPARE(Child<QWidget>(d, "Depth10")->geometry(), pm::TwRect(600, 3840, 975, 285));
        QCOMPARE(Child<QWidget>(d, "topwid11")->geometry(), pm::TwRect(4560, 600, 975, 285));
        QCOMPARE(Child<QLabel>(d, "Label12")->geometry(), pm::TwRect(120, 3840, 255, 255));
        QCOMPARE(Child<QLabel>(d, "Label12")->text(), "10");
        QCOMPARE(Child<QLabel>(d, "Label24")->geometry(), pm::TwRect(3000, 3840, 255, 255));
        QCOMPARE(Child<QLabel>(d, "Label13")->text(), "Depth");
        QCOMPARE(NextTabStop(Child<QWidget>(d, "Depth1"))->objectName(), "topwid1");
        QCOMPARE(NextTabStop(Child<QWidget>(d, "topwid1"))->objectName(), "Depth2");
        QCOMPARE(NextTabStop(Child<QWidget>(d, "topwid10"))->objectName(), "Depth11");
        QCOMPARE(NextTabStop(Child<QWidget>(d, "topwid20"))->objectName(), "Command1");
        QCOMPARE(NextTabStop(Child<QWidget>(d, "Command1"))->objectName(), "Command2");
    }

    // A block pasted from a spreadsheet fills the table from the box with the focus on,
    // over into the second column of boxes; cells beyond the table are left out with a
    // word; the rows in use copy out as tab-separated lines.
    void pastesAndCopiesSpreadsheetBlocks()
    {
        Userdat d(prj, pm::ChannelTable, prompts);
        d.show();
        QString block;
        for (int r = 0; r < 12; ++r) block += QString("%1\t%2\r\n").arg(0.25 * r).arg(2 + r);
        prompts.clipboard = block;
        auto* second = Child<QLineEdit>(d, "Depth2");
        second->setFocus();
        QTest::keySequence(second, QKeySequence::Paste);
        QCOMPARE(TextOf(d, "Depth1"), "");
        QCOMPARE(TextOf(d, "Depth2"), "0");
        QCOMPARE(TextOf(d, "topwid2"), "2");
        QCOMPARE(TextOf(d, "Depth13"), "2.75");   // the twelfth row, in the right-hand block
        QCOMPARE(TextOf(d, "topwid13"), "13");
        QVERIFY(prompts.messages.isEmpty());
        // from the 15th row on, six rows have room: the others are left out, with a word
        auto* late = Child<QLineEdit>(d, "Depth15");
        late->setFocus();
        QTest::keySequence(late, QKeySequence::Paste);
        QCOMPARE(TextOf(d, "Depth20"), "1.25");
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, "Paste Table");

        Type(d, "Depth1", "");
        Child<QLineEdit>(d, "topwid1")->clear();
        prompts.clipboard.clear();
        late->deselect();
        QTest::keySequence(late, QKeySequence::Copy);
        const QStringList lines = prompts.clipboard.split("\r\n");
        QCOMPARE(lines.size(), 21);                 // 20 rows and what follows the last line end
        QCOMPARE(lines[0], "\t");                  // the empty first row stays, to keep the rows in place
        QCOMPARE(lines[1], "0\t2");
        QCOMPARE(lines[19], "1.25\t7");
        Press(d, "Command1");
    }

    void rowsAfterTheFirstEmptyDepthAreIgnored()
    {
        pm::CulvGeometry form(prj, prompts);
        form.show();
        Child<QRadioButton>(form, "Shape4")->click();
        prompts.dialogs.push_back([](QDialog& d) {
            const char* rows[][2] = {{"0", "1"}, {"0.8", "1.6"}, {"1.6", "1"}, {"", "2"}, {"", ""}, {"3", "3"}};
            for (int r = 1; r <= 6; ++r) {
                Type(d, QString("Depth%1").arg(r), rows[r - 1][0]);
                Type(d, QString("topwid%1").arg(r), rows[r - 1][1]);
            }
            Press(d, "Command1");
            return d.result();
        });
        QStringList reopened;
        prompts.dialogs.push_back([&](QDialog& d) {
            for (int r = 1; r <= 6; ++r) reopened << TextOf(d, QString("Depth%1").arg(r));
            Press(d, "Command2");
            return d.result();
        });
        Press(form, "Other");
        Press(form, "Other");
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(prj.UserPairCount, 3);
        QCOMPARE(prj.CulvertRise, 1.6);
        QCOMPARE(reopened, (QStringList{" 0", " .8", " 1.6", "", "", ""}));
    }

    void missingWidthFailsAndStaysOpen()
    {
        prj.UserPairCount = 4;
        prj.CulvertRise = 9;
        bool open = false;
        prompts.dialogs.push_back([&](QDialog& d) {
            Type(d, "Depth1", "0");
            Type(d, "topwid1", "1");
            Type(d, "Depth2", "0.3");
            Type(d, "topwid2", "1.2");
            Type(d, "Depth3", "0.5");
            Type(d, "topwid3", "");
            Type(d, "Depth4", "");
            Press(d, "Command1");
            open = d.isVisible();
            Press(d, "Command2");
            return d.result();
        });
        QCOMPARE(pm::OpenUserTable(prj, prompts, pm::CulvertTable, nullptr), int(QDialog::Rejected));
        QVERIFY(open);
        QCOMPARE(prompts.messageTexts(), QStringList{"Entry for Width #  3 is not a number"});
        QCOMPARE(prompts.messages[0].title, "Input Error");
        QCOMPARE(prj.UserPairCount, 2);  // rows read before the failure stay counted
        QCOMPARE(prj.CulvertRise, 9.0);
    }

    void cancelLeavesTheTable()
    {
        prj.ChannelUserPairCount = 2;
        prj.ChannelUserDepth[2] = 1;
        prompts.dialogs.push_back([](QDialog& d) {
            Type(d, "Depth2", "7");
            Press(d, "Command2");
            return d.result();
        });
        pm::OpenUserTable(prj, prompts, pm::ChannelTable, nullptr);
        QCOMPARE(prj.ChannelUserDepth[2], 1.0);
        QCOMPARE(prj.ChannelUserPairCount, 2);
    }

    // Enter in a text box presses OK, Escape cancels; OK and Cancel have access keys.
    void enterPressesOkEscapeCancels()
    {
        {
            Userdat d(prj, pm::ChannelTable, prompts);
            d.show();
            QCOMPARE(Child<QPushButton>(d, "Command1")->text(), "&OK");
            QCOMPARE(Child<QPushButton>(d, "Command2")->text(), "&Cancel");
            Type(d, "Depth1", "0");
            Type(d, "topwid1", "3");
            QTest::keyClick(Child<QWidget>(d, "Depth2"), Qt::Key_Escape);
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QCOMPARE(prj.ChannelUserPairCount, 0);
        }
        Userdat d(prj, pm::ChannelTable, prompts);
        d.show();
        Type(d, "Depth1", "0");
        Type(d, "topwid1", "3");
        Type(d, "Depth2", "1.5");
        QTest::keyClick(Child<QWidget>(d, "Depth2"), Qt::Key_Return);
        QCOMPARE(prompts.messageTexts(), QStringList{"Entry for Width #  2 is not a number"});
        QCOMPARE(FocusedAndSelected(d), "topwid2 ''");
        Type(d, "topwid2", "4");
        QTest::keyClick(Child<QWidget>(d, "topwid2"), Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(prj.ChannelUserPairCount, 2);
        QCOMPARE(prj.ChannelUserTopWidth[2], 4.0);
    }

    void captionFollowsTheTable()
    {
        for (int target : {pm::CulvertTable, pm::ChannelTable, pm::CulvertTable})
            pm::OpenUserTable(prj, prompts, target, nullptr);
        QCOMPARE(prompts.modalTitles,
                 (QStringList{"User Defined Culvert Cross Section Data", "User Defined D/S Channel Cross Section Data",
                              "User Defined Culvert Cross Section Data"}));
    }
};

QTEST_MAIN(TestUserdat)
#include "test_userdat.moc"
