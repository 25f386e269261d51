#include "inlet_catalogue.h"
#include "culvgeometry.h"
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "boundcon.h"
#include "forms_doubles.h"
#include "numbers.h"
#include "twips.h"

using pm::BoundCon;

class TestBoundCon : public QObject {
    Q_OBJECT

    pm::Project prj;
    RecordingPrompts prompts;

    static bool Shown(QWidget& d, const char* name) { return Child<QWidget>(d, name)->isVisibleTo(&d); }

    // Discharges 1 and 2 over a rectangular channel 3 m wide.
    static void TypeChannel(BoundCon& d)
    {
        Type(d, "Textq0", "1");
        Type(d, "Textq1", "2");
        Type(d, "Textbedel", "100");
        Type(d, "Textslop", "0.001");
        Type(d, "Textrough", "0.03");
        Type(d, "Textbed", "3");
    }

private slots:
    void init()
    {
        prj = pm::Project();
        prompts = RecordingPrompts();
    }

    // The Method button lists the inlet types of the shape chosen on the culvert form, even
    // before that form is read into the project.
    void methodListsTheShapeOnTheCulvertForm()
    {
        pm::CulvGeometry form(prj, prompts);
        form.show();
        QCOMPARE(prj.ShapeCode, 1);
        Child<QRadioButton>(form, "Shape3")->click();   // box
        QStringList listed;
        prompts.dialogs.push_back([&](QDialog& d) {
            prompts.dialogs.push_back([&](QDialog& method) {
                auto* list = method.findChild<QComboBox*>("InletList");
                for (int k = 0; k < list->count(); ++k) listed << list->itemText(k);
                method.reject();
                return method.result();
            });
            Press(d, "Method");
            d.reject();
            return d.result();
        });
        Press(form, "Command2");
        QCOMPARE(prompts.modalTitles, (QStringList{"Boundary Conditions", "Method"}));
        QCOMPARE(prj.ShapeCode, 1);
        QStringList boxes;
        for (const pm::InletType& t : pm::InletCatalogue())
            if (t.ShapeCode == 4) boxes << QString::fromUtf8(t.Code.data(), qsizetype(t.Code.size()));
        QVERIFY(!boxes.isEmpty());
        QCOMPARE(listed.size(), 1 + boxes.size());   // the method's own rating, then the box inlets
        for (const QString& code : boxes)
            QVERIFY2(listed.filter(code).size() == 1, qPrintable(code));
    }

    void layoutAndPlace()
    {
        BoundCon d(prj, prompts);
        QCOMPARE(d.windowTitle(), "Boundary Conditions");
        QCOMPARE(d.property("helpContext").toInt(), 2);
        QCOMPARE(d.size(), pm::TwSize(6585, 4890));
        QCOMPARE(d.pos(), QPoint(pm::Tw((19200 - 6585) / 2.0), pm::Tw((14400 - 4890) / 2.0)));
        QCOMPARE(Child<QWidget>(d, "Texttw3")->geometry(), pm::TwRect(1920, 3480, 975, 285));
        QCOMPARE(Child<QWidget>(d, "Shapuser")->geometry(), pm::TwRect(240, 720, 1455, 255));
        QCOMPARE(Child<QWidget>(d, "Cancel")->geometry(), pm::TwRect(4920, 840, 975, 375));
        QCOMPARE(Child<QPushButton>(d, "CalcTW")->text(), "Calc &TW");
        QCOMPARE(Child<QLabel>(d, "Label5")->buddy(), Child<QWidget>(d, "Textq2"));
        QCOMPARE(Child<QWidget>(d, "Frame1")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(Child<QWidget>(d, "Typenorm")->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(Child<QWidget>(d, "Method")->geometry(), pm::TwRect(600, 4320, 975, 375));
        QCOMPARE(Child<QPushButton>(d, "Method")->text(), "&Method...");
        QCOMPARE(NextTabStop(Child<QWidget>(d, "Textq4"))->objectName(), "Method");
        QCOMPARE(NextTabStop(Child<QWidget>(d, "Method"))->objectName(), "CalcTW");
        QCOMPARE(NextTabStop(Child<QWidget>(d, "Textrough"))->objectName(), "Shaprect");
    }

    void newProjectShowsCalculatedRectangular()
    {
        BoundCon d(prj, prompts);
        QVERIFY(Child<QRadioButton>(d, "Typenorm")->isChecked());
        QVERIFY(Child<QRadioButton>(d, "Shaprect")->isChecked());
        QVERIFY(Shown(d, "Textbed"));
        QVERIFY(!Shown(d, "Textside"));
        QVERIFY(!Shown(d, "EditUser"));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(TextOf(d, QString("Textq%1").arg(i)), "");
            QVERIFY(!Child<QWidget>(d, QString("Texttw%1").arg(i))->isEnabled());
        }
        QCOMPARE(TextOf(d, "Textslop"), "");
    }

    void visibility_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<bool>("channel");
        QTest::addColumn<bool>("bedWidth");
        QTest::addColumn<bool>("sideSlope");
        QTest::addColumn<bool>("editUser");
        QTest::newRow("calculated, rectangular") << "Typenorm" << "Shaprect" << true << true << false << false;
        QTest::newRow("calculated, trapezoidal") << "Typenorm" << "Shaptrap" << true << true << true << false;
        QTest::newRow("calculated, user defined") << "Typenorm" << "Shapuser" << true << false << false << true;
        QTest::newRow("specified") << "Typehead" << "Shaptrap" << false << false << false << false;
    }
    void visibility()
    {
        QFETCH(QString, method);
        QFETCH(QString, shape);
        QFETCH(bool, channel);
        QFETCH(bool, bedWidth);
        QFETCH(bool, sideSlope);
        QFETCH(bool, editUser);
        BoundCon d(prj, prompts);
        Choose(d, shape);
        Choose(d, method);
        for (const char* name : {"Frame2", "Labelbedel", "Textbedel", "Labelchslope", "Textslop", "Labelchrough",
                                 "Textrough", "CalcTW"})
            QVERIFY2(Shown(d, name) == channel, name);
        QCOMPARE(Shown(d, "Labelbedwidth"), bedWidth);
        QCOMPARE(Shown(d, "Textbed"), bedWidth);
        QCOMPARE(Shown(d, "Labelsslope"), sideSlope);
        QCOMPARE(Shown(d, "Textside"), sideSlope);
        QCOMPARE(Shown(d, "EditUser"), editUser);
        QCOMPARE(Child<QWidget>(d, "Texttw0")->isEnabled(), !channel);
        for (const char* always : {"Label8", "Label9", "Line1", "Line2", "Label3", "Frame1"})
            QVERIFY2(Shown(d, always), always);
    }

    void fillShowsStoredValues()
    {
        prj.TailwaterMethod = 2;
        prj.ChannelShape = 2;
        prj.ChannelBedWidth = 4;
        prj.ChannelSideSlope = 1.5;
        prj.Discharge[2] = 3;
        prj.TailwaterElev[2] = 101.25;
        prj.DischargeCount = 2;
        BoundCon d(prj, prompts);
        QVERIFY(Child<QRadioButton>(d, "Typehead")->isChecked());
        QVERIFY(Child<QRadioButton>(d, "Shaptrap")->isChecked());
        QCOMPARE(TextOf(d, "Textq0"), "");
        QCOMPARE(TextOf(d, "Textq1"), " 3");
        QCOMPARE(TextOf(d, "Texttw1"), "101.250");
        QCOMPARE(TextOf(d, "Textside"), " 1.5");
        QVERIFY(Child<QWidget>(d, "Texttw1")->isEnabled());
        QVERIFY(!Shown(d, "Textside"));  // hidden with the specified method, text kept
    }

    void okSpecified_data()
    {
        QTest::addColumn<QString>("q3");
        QTest::addColumn<QString>("q4");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("count");
        QTest::newRow("specified, blank ends the list") << "12.5" << "   " << "Typehead" << "" << 3;
        QTest::newRow("calculated, blank is not a number")
            << "12.5" << "   " << "Typenorm" << "Entry for Discharge no.  4 is not a number" << 3;
        QTest::newRow("specified, letters") << "abc" << "" << "Typehead"
                                            << "Entry for Discharge no.  3 is not a number" << 2;
    }
    void okSpecified()
    {
        QFETCH(QString, q3);
        QFETCH(QString, q4);
        QFETCH(QString, method);
        QFETCH(QString, message);
        QFETCH(int, count);
        BoundCon d(prj, prompts);
        d.show();
        Choose(d, method);
        TypeChannel(d);
        Type(d, "Textq2", q3);
        Type(d, "Textq3", q4);
        if (method == "Typehead") {
            for (int i = 0; i < 3; ++i) Type(d, QString("Texttw%1").arg(i), "100.5");
        }
        Press(d, "OK");
        QCOMPARE(prj.TailwaterMethod, method == "Typehead" ? 2 : 1);
        QCOMPARE(prj.DischargeCount, count);
        if (message.isEmpty()) {
            QVERIFY(prompts.messages.isEmpty());
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QVERIFY(!d.isVisible());
            QCOMPARE(prj.Discharge[3], 12.5);
            QCOMPARE(prj.TailwaterElev[3], 100.5);
            QCOMPARE(prj.Discharge[4], 0.0);
        } else {
            QCOMPARE(prompts.messageTexts(), QStringList{message});
            QCOMPARE(prompts.messages[0].title, "Input Error");
            QVERIFY(d.isVisible());
        }
    }

    void okCalculatedWithBadSlopeShowsOneMessage()
    {
        BoundCon d(prj, prompts);
        d.show();
        TypeChannel(d);
        Type(d, "Textslop", "0.00l");
        Press(d, "OK");
        QCOMPARE(prompts.messageTexts(), QStringList{"Entry for Channel Slope is not a number"});
        QVERIFY(d.isVisible());
        QCOMPARE(prj.ChannelBedWidth, 3.0);  // read before the slope
    }

    void calcTwFillsTheTailwaterFields()
    {
        prj.TailwaterElev.fill(50);
        BoundCon d(prj, prompts);
        d.show();
        TypeChannel(d);
        Press(d, "CalcTW");
        QVERIFY(prompts.messages.isEmpty());
        QVERIFY(prj.TailwaterElev[2] > prj.TailwaterElev[1]);
        QVERIFY(prj.TailwaterElev[1] > 100);
        QCOMPARE(TextOf(d, "Texttw0"), QString::fromStdString(pm::FixedText(prj.TailwaterElev[1], 3)));
        QCOMPARE(TextOf(d, "Texttw1"), QString::fromStdString(pm::FixedText(prj.TailwaterElev[2], 3)));
        QCOMPARE(TextOf(d, "Texttw1").section('.', 1).size(), 3);
        for (int i = 2; i < 5; ++i) QCOMPARE(TextOf(d, QString("Texttw%1").arg(i)), "");
        QVERIFY(d.isVisible());
        QCOMPARE(prj.TailwaterMethod, 1);

        // A channel without roughness cannot carry the flow.
        Type(d, "Textrough", "0");
        Press(d, "CalcTW");
        QCOMPARE(prompts.messageTexts(),
                 QStringList{"Error during the calculation\nThe channel roughness 'n' must be above 0."});
    }

    // Enter in a text box presses OK; the failed entry then has the focus, its text selected.
    void enterPressesOkAndAFailedEntryTakesTheFocus()
    {
        BoundCon d(prj, prompts);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        Choose(d, "Typehead");
        Type(d, "Textq0", "1.5");
        Type(d, "Textq1", "2,5");
        Type(d, "Texttw0", "100.5");
        QTest::keyClick(Child<QWidget>(d, "Texttw0"), Qt::Key_Return);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages[0].text.startsWith("Entry for Discharge no.  2 is not a number\n'2,5'"));
        QVERIFY(d.isVisible());
        QCOMPARE(FocusedAndSelected(d), "Textq1 '2,5'");
        QTest::keyClicks(d.focusWidget(), "2.5");  // typing replaces the selected entry
        Type(d, "Texttw1", "100.7");
        QTest::keyClick(Child<QWidget>(d, "Texttw1"), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
        QCOMPARE(prj.Discharge[2], 2.5);
        QCOMPARE(prj.TailwaterElev[2], 100.7);
    }

    // Cancel and Escape leave the project as it was when the form opened, whatever
    // Calc TW or the channel table stored meanwhile.
    void cancelRestoresTheBoundaryData_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelRestoresTheBoundaryData()
    {
        QFETCH(bool, escape);
        prj.TailwaterMethod = 2;
        prj.DischargeCount = 1;
        prj.Discharge[1] = 0.8;
        prj.TailwaterElev[1] = 99.5;
        prj.ChannelBedWidth = 6;
        prj.ChannelUserPairCount = 0;
        const pm::Project before = prj;
        BoundCon d(prj, prompts);
        d.show();
        Choose(d, "Typenorm");
        TypeChannel(d);
        Press(d, "CalcTW");
        QCOMPARE(prj.DischargeCount, 2);  // Calc TW stores as it goes
        Choose(d, "Shapuser");
        prompts.dialogs.push_back([](QDialog& t) {
            Type(t, "Depth1", "0");
            Type(t, "topwid1", "2");
            Type(t, "Depth2", "1");
            Type(t, "topwid2", "4");
            Press(t, "Command1");
            return t.result();
        });
        Press(d, "EditUser");
        QCOMPARE(prj.ChannelUserPairCount, 2);
        if (escape)
            QTest::keyClick(Child<QWidget>(d, "Textq0"), Qt::Key_Escape);
        else
            Press(d, "Cancel");
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(prj.TailwaterMethod, before.TailwaterMethod);
        QCOMPARE(prj.DischargeCount, before.DischargeCount);
        QCOMPARE(prj.Discharge[2], before.Discharge[2]);
        QCOMPARE(prj.TailwaterElev[1], before.TailwaterElev[1]);
        QCOMPARE(prj.ChannelBedWidth, before.ChannelBedWidth);
        QCOMPARE(prj.ChannelSlope, before.ChannelSlope);
        QCOMPARE(prj.ChannelShape, before.ChannelShape);
        QCOMPARE(prj.ChannelUserPairCount, before.ChannelUserPairCount);
    }

    void editOpensTheChannelTable()
    {
        prj.ChannelUserPairCount = 1;
        prj.ChannelUserTopWidth[1] = 2;
        BoundCon d(prj, prompts);
        d.show();
        Choose(d, "Shapuser");
        QString firstRow;
        prompts.dialogs.push_back([&](QDialog& u) {
            firstRow = TextOf(u, "Depth1") + "|" + TextOf(u, "topwid1");
            Type(u, "Depth2", "1.5");
            Type(u, "topwid2", "6");
            Press(u, "Command1");
            return u.result();
        });
        Press(d, "EditUser");
        QCOMPARE(prompts.modalTitles, QStringList{"User Defined D/S Channel Cross Section Data"});
        QCOMPARE(firstRow, " 0| 2");
        QCOMPARE(prj.ChannelUserPairCount, 2);
        QCOMPARE(prj.ChannelUserTopWidth[2], 6.0);
        QVERIFY(prompts.messages.isEmpty());
    }
};

QTEST_MAIN(TestBoundCon)
#include "test_boundcon.moc"
