/*
 * Drives the culvert geometry form, and the dialogs it opens, as a user would, by typing, choosing
 * shapes, pressing buttons and sending key and pointer events. It then compares the widgets, the
 * project data and the recorded prompts with what is expected. A test builds its form on the
 * shared project and prompt recorder, both of which are reset before it runs. Entries sit in the
 * fields until the form is parsed, so a test changes the project either directly before filling
 * the form or through a parse or a button. Modal dialogs are answered by handlers that must be
 * queued before the press that opens the dialog.
 */
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "boundcon.h"
#include "culvgeometry.h"
#include "forms_doubles.h"
#include "twips.h"
#include "userdat.h"
#include "xsproptb.h"

using pm::CulvGeometry;

// Qt Test calls the private slots as test functions, and a slot whose name ends in _data supplies
// the rows for the slot it is named after. The project and the recorder are members, so they
// outlive the forms built on them inside the tests.
class TestCulvGeometry : public QObject {
    Q_OBJECT

    pm::Project prj;
    // Collects message boxes and the titles of modal dialogs instead of stopping the run for a
    // person. Functions pushed onto its dialogs list play the user: each receives the open dialog
    // and returns its result.
    RecordingPrompts prompts;

    // Types a readable entry into every field of a round culvert.
    void TypeAll(CulvGeometry& form)
    {
        Type(form, "TextDesc", "Mill Creek");
        Type(form, "Textusel", "101.5");
        Type(form, "Textdsel", "100.2");
        Type(form, "Textlength", "30");
        // Typed without a leading zero on purpose: parseStoresTypedValues expects it to arrive in
        // the project as 0.013.
        Type(form, "Textroughness", ".013");
        Type(form, "Textentloss", "0.5");
        Type(form, "Textexloss", "1");
        Type(form, "TextRise", "1.2");
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so neither
    // stored values nor recorded prompts leak from one case into the next.
    void init()
    {
        prj = pm::Project();
        prompts = RecordingPrompts();
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        // The QRect only carries four numbers here, in the order x, y, width, height, in twips;
        // the test converts them before it compares.
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Label1") << "Label1" << QRect(240, 120, 1695, 255) << "&Project Description";
        QTest::newRow("TextDesc") << "TextDesc" << QRect(2280, 120, 3375, 285) << "";
        QTest::newRow("dsel") << "dsel" << QRect(270, 960, 1785, 255) << "&D/S Invert Elev (m)";
        QTest::newRow("entloss") << "entloss" << QRect(240, 2040, 1935, 255) << "E&ntrance Loss Coeff.";
        QTest::newRow("Textexloss") << "Textexloss" << QRect(2280, 2400, 975, 285) << "";
        QTest::newRow("Top") << "Top" << QRect(240, 3480, 1575, 255) << "&Top Radius (m)";
        QTest::newRow("Frame1") << "Frame1" << QRect(3600, 480, 2055, 1695) << "Shape";
        // Positions are relative to the parent widget. This one fits inside Frame1, where 1320 +
        // 255 = 1575 stays below the frame's height of 1695.
        QTest::newRow("Shape4") << "Shape4" << QRect(360, 1320, 1575, 255) << "User Def&ined";
        QTest::newRow("Other") << "Other" << QRect(3600, 2280, 2055, 375) << "User De&fined Shape";
        QTest::newRow("Command1") << "Command1" << QRect(3600, 2760, 2055, 375) << "&Shape Properties";
        QTest::newRow("Command2") << "Command2" << QRect(3600, 3240, 2055, 375) << "Boundary &Conditions";
        QTest::newRow("Command3") << "Command3" << QRect(3600, 3720, 2055, 375) << "Roadwa&y Crossing";
        QTest::newRow("labculslope") << "labculslope" << QRect(2280, 3960, 975, 255) << "";
        QTest::newRow("Label2") << "Label2" << QRect(240, 3960, 1575, 255) << "Culvert Slope";
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        CulvGeometry form(prj, prompts);
        QCOMPARE(form.size(), pm::TwSize(5880, 4335));
        QCOMPARE(form.property("helpContext").toInt(), 3);
        QWidget* w = Child<QWidget>(form, name);
        QCOMPARE(w->geometry(), pm::TwRect(twips.x(), twips.y(), twips.width(), twips.height()));
        // Labels, buttons and line edits have a text property; a group box has none, so the
        // caption of Frame1 comes from its title.
        QString text = w->property("text").isValid() ? w->property("text").toString() : w->property("title").toString();
        // The content of a line edit is data and not a caption, so it is dropped and the rows for
        // text boxes expect an empty string.
        if (qobject_cast<QLineEdit*>(w)) text.clear();
        QCOMPARE(text, caption);
    }

    void tabOrderAndAccessKeys()
    {
        CulvGeometry form(prj, prompts);
        form.show();
        // The list ends at TextRise because a new project starts as a round culvert, which hides
        // the span and top radius boxes.
        const QStringList order = {"TextDesc", "Textusel", "Textdsel", "Textlength", "Textroughness",
                                   "Textentloss", "Textexloss", "TextRise"};
        // Starts at 1 because each step compares a control with the one before it in the list.
        for (int i = 1; i < order.size(); ++i)
            QCOMPARE(NextTabStop(Child<QWidget>(form, order[i - 1]))->objectName(), order[i]);
        // The buddy is what lets the access key of a label move the focus into its text box.
        QCOMPARE(Child<QLabel>(form, "length")->buddy(), Child<QWidget>(form, "Textlength"));
        QCOMPARE(Child<QLabel>(form, "labculslope")->palette().color(QPalette::WindowText), QColor(0, 0, 192));
    }

    void newProjectShowsEmptyFieldsAndRound()
    {
        // Both values are set here so that the expectations do not depend on the defaults of a new
        // project. A stored zero shows as an empty field, while 0.013 shows as " .013", with a
        // leading space and no zero before the point.
        prj.ExitLossCoeff = 0;
        prj.ManningN = 0.013;
        CulvGeometry form(prj, prompts);
        QCOMPARE(TextOf(form, "Textroughness"), " .013");
        QCOMPARE(TextOf(form, "Textexloss"), "");
        QVERIFY(Child<QRadioButton>(form, "Shape0")->isChecked());
        // The form has not been shown, so isVisible() would be false for all its children.
        // isVisibleTo() tells whether the control would appear if the form did.
        QVERIFY(!Child<QWidget>(form, "TextSpan")->isVisibleTo(&form));
        QCOMPARE(Child<QLabel>(form, "labculslope")->text(), "");
    }

    void shapeRows_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("rise");
        QTest::addColumn<bool>("span");
        QTest::addColumn<bool>("top");
        QTest::addColumn<bool>("other");
        // The columns after the option say whether the height, width and top radius rows and the
        // button for a user-defined section are on view. Only the user-defined shape swaps the
        // dimension rows for that button.
        QTest::newRow("round") << "Shape0" << true << false << false << false;
        QTest::newRow("ellipse") << "Shape1" << true << true << true << false;
        QTest::newRow("arch") << "Shape2" << true << true << false << false;
        QTest::newRow("box") << "Shape3" << true << true << false << false;
        QTest::newRow("user defined") << "Shape4" << false << false << false << true;
    }
    void shapeRows()
    {
        QFETCH(QString, option);
        QFETCH(bool, rise);
        QFETCH(bool, span);
        QFETCH(bool, top);
        QFETCH(bool, other);
        CulvGeometry form(prj, prompts);
        Choose(form, "Shape1");  // from a shape that shows every dimension row
        // For the round row this has to take the span and top radius rows away again, which a form
        // that never showed them could not prove.
        Choose(form, option);
        QCOMPARE(Child<QWidget>(form, "Rise")->isVisibleTo(&form), rise);
        QCOMPARE(Child<QWidget>(form, "TextRise")->isVisibleTo(&form), rise);
        QCOMPARE(Child<QWidget>(form, "Span")->isVisibleTo(&form), span);
        QCOMPARE(Child<QWidget>(form, "TextSpan")->isVisibleTo(&form), span);
        QCOMPARE(Child<QWidget>(form, "Top")->isVisibleTo(&form), top);
        QCOMPARE(Child<QWidget>(form, "TextTop")->isVisibleTo(&form), top);
        QCOMPARE(Child<QWidget>(form, "Other")->isVisibleTo(&form), other);
    }

    void slopeFollowsTheTyping()
    {
        CulvGeometry form(prj, prompts);
        form.show();
        Type(form, "Textusel", "101.5");
        Type(form, "Textdsel", "100.2");
        Type(form, "Textlength", "30");
        auto* slope = Child<QLabel>(form, "labculslope");
        // (101.5 - 100.2) / 30 = 0.043333..., shown with five decimals. No parse has run, so the
        // label works from the text in the boxes.
        QCOMPARE(slope->text(), "0.04333");
        // The length is now unreadable, and the label keeps the last good slope instead of going
        // blank while the user is in the middle of typing.
        QTest::keyClicks(Child<QLineEdit>(form, "Textlength"), "x");
        QCOMPARE(slope->text(), "0.04333");
        Type(form, "Textlength", "30");
        // A zero invert counts as not entered, so the slope is blanked. Taken as a real level it
        // would give 101.5 / 30 = 3.38333.
        Type(form, "Textdsel", "0");
        QCOMPARE(slope->text(), "");
        QVERIFY(prj.UsInvertElev == 0);  // typing stores nothing
    }

    void parseStoresTypedValues()
    {
        CulvGeometry form(prj, prompts);
        form.show();
        TypeAll(form);
        // Box is chosen before the span is typed because the round shape hides the span row.
        Choose(form, "Shape3");
        Type(form, "TextSpan", "2.4");
        form.ParseCulvertForm();
        QCOMPARE(prj.InputErrorCount, 0);
        QCOMPARE(prj.ProjectDescription, std::string("Mill Creek"));
        QCOMPARE(prj.ManningN, 0.013);
        // The stored code is the number of the option button plus one, so Shape3 gives 4. The
        // other tests rely on the same step: Shape2 gives 3, and code 2 selects Shape1.
        QCOMPARE(prj.ShapeCode, 4);
        QCOMPARE(prj.ShapeName, std::string("Box"));
        QCOMPARE(prj.CulvertSpan, 2.4);
        QVERIFY(prompts.messages.isEmpty());
    }

    void parseFailureKeepsEarlierEntries_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("dsInvert");
        // The last column is the downstream invert expected after the failure. The upstream invert
        // is read first, so its failure leaves the old 5; the length is read after both inverts,
        // so by then the typed 100.2 has been stored.
        QTest::newRow("empty U/S invert") << "Textusel" << "Entry for U/S Invert El is not a number" << 5.0;
        QTest::newRow("letters in the length") << "Textlength" << "Entry for Culvert Length is not a number"
                                               << 100.2;
        QTest::newRow("empty exit loss") << "Textexloss" << "Entry for Exit Loss Coefficient is not a number"
                                         << 100.2;
    }
    void parseFailureKeepsEarlierEntries()
    {
        QFETCH(QString, field);
        QFETCH(QString, message);
        QFETCH(double, dsInvert);
        // These old values differ from the typed 100.2 and 1, which makes it visible which fields
        // were stored before the parse stopped.
        prj.DsInvertElev = 5;
        prj.ExitLossCoeff = 0.25;
        CulvGeometry form(prj, prompts);
        form.show();
        TypeAll(form);
        // The bad length is the digit 3 followed by a capital letter O, which looks like 30 but is
        // not a number. The other rows empty their field.
        Type(form, field, field == "Textlength" ? "3O" : "");
        // Moves the focus away from the field just typed into, so that the check below proves that
        // the parse itself brought it to the bad entry.
        Child<QWidget>(form, "TextDesc")->setFocus();
        form.ParseCulvertForm();
        QCOMPARE(prj.InputErrorCount, 1);
        QCOMPARE(QString::fromStdString(prj.InputErrorMessage), message);
        // The helper gives the name of the focused control and its selected text in quotes, so the
        // length row expects Textlength '3O' and an emptied field expects a pair of quotes with
        // nothing between them.
        QCOMPARE(FocusedAndSelected(form), field + " '" + TextOf(form, field) + "'");
        QCOMPARE(prj.DsInvertElev, dsInvert);
        // The exit loss is read last among the fields tested here: in two rows the parse stops
        // before it, and in the third it is the entry that fails. A failed entry must not
        // overwrite the stored value.
        QCOMPARE(prj.ExitLossCoeff, 0.25);
        // The parse only records the error in the project. Showing it is left to the caller, as
        // the shape properties button does in shapePropertiesFailureShowsTheMessageOnly.
        QVERIFY(prompts.messages.isEmpty());
    }

    void hintsFollowThePointer()
    {
        CulvGeometry form(prj, prompts);
        form.show();
        QSignalSpy spy(&form, &CulvGeometry::hint);
        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QCoreApplication::sendEvent(Child<QWidget>(form, "Textroughness"), &enter);
        QCOMPARE(spy.size(), 1);
        // takeFirst() also removes the signal from the spy, so the next size() counts only what
        // came after it.
        QCOMPARE(spy.takeFirst().at(0).toString(), "Enter Manning's 'n' roughness coefficient in this field");

        QCoreApplication::sendEvent(Child<QWidget>(form, "TextTop"), &enter);  // no hint of its own
        QCOMPARE(spy.size(), 0);

        auto moveOver = [&](double x, double y) {
            QPoint p(pm::Tw(x), pm::Tw(y));
            // The event goes straight to the form, even for a point that lies on a label, so the
            // form has to work out for itself what is under the pointer.
            QMouseEvent move(QEvent::MouseMove, p, form.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&form, &move);
        };
        moveOver(300, 650);  // over the label of the U/S invert
        QCOMPARE(spy.size(), 0);
        // This point lies in a gap: the slope label ends at x = 2280 + 975 = 3255 and the buttons
        // start at 3600. The hint line is cleared here, whereas over a label it is left as it was.
        moveOver(3400, 4100);  // bare form
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.takeFirst().at(0).toString(), "");
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&form, &leave);  // out of the form: the line clears
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.takeFirst().at(0).toString(), "");
    }

    // The hint follows the focus too, so that the keyboard shows it; a control without one
    // clears the line.
    void hintsFollowTheFocus()
    {
        CulvGeometry form(prj, prompts);
        form.show();
        // Focus events reach a widget only while its window is active, so without this wait the
        // spy could stay empty.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QSignalSpy spy(&form, &CulvGeometry::hint);
        Child<QWidget>(form, "Textlength")->setFocus(Qt::TabFocusReason);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.takeFirst().at(0).toString(), "Enter culvert length (m) in this field");
        Child<QWidget>(form, "Command2")->setFocus(Qt::TabFocusReason);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.takeFirst().at(0).toString(), "");
    }

    // The boundary dialog shows the project's discharges; closing it tells the main window
    // that the input may have changed.
    void boundaryButtonShowsTheDialogAndTellsOfTheChange()
    {
        // The discharges are counted from 1 in the project but from 0 in the names of the boxes,
        // so Discharge[1] appears in Textq0.
        prj.Discharge[1] = 2.5;
        prj.DischargeCount = 1;
        CulvGeometry form(prj, prompts);
        QSignalSpy spy(&form, &CulvGeometry::edited);
        QString shown;
        // The handler runs while Press below is still at work, so the locals it captures by
        // reference are still alive and already filled in when the checks read them.
        prompts.dialogs.push_back([&](QDialog& d) {
            shown = TextOf(d, "Textq0");
            Press(d, "Cancel");
            return d.result();
        });
        Press(form, "Command2");
        QCOMPARE(prompts.modalTitles, QStringList{"Boundary Conditions"});
        QCOMPARE(shown, " 2.5");
        // The signal comes even though the dialog was cancelled; it reports that the dialog
        // closed, not that a value differs.
        QCOMPARE(spy.size(), 1);
    }

    void userTableWithRowOneEmptyStaysOpen()
    {
        CulvGeometry form(prj, prompts);
        Choose(form, "Shape4");
        // Starts as false so that the test fails if the handler never runs.
        bool openAfterOk = false;
        prompts.dialogs.push_back([&](QDialog& d) {
            // Row 1 gets a width but no depth. Row 2 is complete, so only one full pair exists at
            // the first OK and the table is refused.
            Type(d, "topwid1", "1.5");
            Type(d, "Depth2", "1");
            Type(d, "topwid2", "1.5");
            Press(d, "Command1");
            openAfterOk = d.isVisible();
            // A typed 0 is a valid depth and differs from an empty box: it completes row 1, and
            // the second OK is accepted with two pairs.
            Type(d, "Depth1", "0");
            Press(d, "Command1");
            return d.result();
        });
        Press(form, "Other");
        QCOMPARE(prompts.modalTitles, QStringList{"User Defined Culvert Cross Section Data"});
        QVERIFY(openAfterOk);
        QCOMPARE(prompts.messageTexts(), QStringList{"At least 2 pairs of other geometry data are required"});
        QCOMPARE(prj.UserPairCount, 2);
        // The rise was not typed; it follows from the table, whose depths run from 0 to 1.
        QCOMPARE(prj.CulvertRise, 1.0);
    }

    void shapePropertiesFailureShowsTheMessageOnly()
    {
        CulvGeometry form(prj, prompts);
        form.show();
        Choose(form, "Shape2");
        Type(form, "TextRise", "1.5");
        // The semicolon makes the width unreadable. The height before it is good and is expected
        // in the project afterwards, so a failure here does not undo earlier entries either.
        Type(form, "TextSpan", "2;0");
        Press(form, "Command1");
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, "Input Error");
        QVERIFY(prompts.messages[0].icon == pm::Icon::Stop);
        // The inverts and the length were never typed, yet the only complaint is about the width,
        // because this button reads just the shape and its dimensions.
        QCOMPARE(prompts.messages[0].text, "Entry for Culvert Width is not a number");
        QVERIFY(prompts.modalTitles.isEmpty());
        QCOMPARE(prj.CulvertRise, 1.5);
        QCOMPARE(prj.ShapeCode, 3);
    }

    // Enter on a focused button presses it, in the form and in its dialogs; in a text box
    // of the form it presses nothing, in one of the boundary dialog it presses OK.
    void enterPressesTheFocusedButton()
    {
        CulvGeometry form(prj, prompts);
        form.show();
        // Each flag starts at the value that fails its check, so a handler that never runs cannot
        // pass unnoticed.
        bool closedByTextBox = true, closedByCancel = false;
        prompts.dialogs.push_back([&](QDialog& d) {
            QTest::keyClick(Child<QWidget>(d, "Textq0"), Qt::Key_Return);
            closedByTextBox = !d.isVisible();
            QTest::keyClick(Child<QPushButton>(d, "Cancel"), Qt::Key_Return);
            closedByCancel = !d.isVisible();
            return d.result();
        });
        // The handler is already queued, so if Enter in a text box did open the boundary dialog,
        // the list of titles would show it.
        QTest::keyClick(Child<QWidget>(form, "TextRise"), Qt::Key_Return);
        QVERIFY(prompts.modalTitles.isEmpty());
        // The keypad sends Key_Enter while the main key sends Key_Return, and both have to press
        // the button.
        QTest::keyClick(Child<QPushButton>(form, "Command2"), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(prompts.modalTitles, QStringList{"Boundary Conditions"});
        QVERIFY(!closedByTextBox);  // OK was pressed and refused the empty bed width
        QCOMPARE(prompts.messageTexts(), QStringList{"Entry for Bed Width is not a number"});
        QVERIFY(closedByCancel);
    }

    // Alt with a letter of the form reaches its control while the form has the focus,
    // even where the menu bar around it uses the same letter; other letters reach the menu.
    void accessKeysReachTheFormBeforeTheMenuBar()
    {
        QMainWindow frame;
        auto* area = new QMdiArea;
        frame.setCentralWidget(area);
        // Created with new because the MDI area takes ownership through its subwindow. The frame
        // on the stack owns the area and so destroys the form with it.
        auto* form = new CulvGeometry(prj, prompts);
        area->addSubWindow(form)->show();
        QMenu* file = frame.menuBar()->addMenu("&File");
        file->addAction("&New");
        QMenu* go = frame.menuBar()->addMenu("&Go");
        go->addAction("&Calculate Results");
        QMenu* help = frame.menuBar()->addMenu("&Help");
        help->addAction("&Contents");
        frame.show();
        // Access keys are delivered only to an active window.
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        Type(*form, "TextRise", "1.2");
        Child<QWidget>(*form, "TextDesc")->setFocus();

        // The letter H also belongs to the Help menu. The form must win, and the label passes the
        // focus to its text box and selects the content.
        QTest::keyClick(Child<QWidget>(*form, "TextDesc"), Qt::Key_H, Qt::AltModifier);  // "Culvert &Height"
        QCOMPARE(FocusedAndSelected(*form), "TextRise '1.2'");
        QVERIFY(!help->isVisible());
        // The target is asked for anew before each key because the one before may have moved the
        // focus.
        QTest::keyClick(form->focusWidget(), Qt::Key_H, Qt::AltModifier);  // not shared: no turn for the menu
        QVERIFY(!help->isVisible());
        QCOMPARE(form->focusWidget()->objectName(), "TextRise");
        // This has to come before Alt+F, because the button for the user-defined section is on
        // view only once that shape is chosen.
        QTest::keyClick(form->focusWidget(), Qt::Key_I, Qt::AltModifier);  // "User Def&ined"
        QVERIFY(Child<QRadioButton>(*form, "Shape4")->isChecked());
        QTest::keyClick(form->focusWidget(), Qt::Key_F, Qt::AltModifier);  // "User De&fined Shape"
        // No handler is queued for this dialog or the next, so only their titles are checked. The
        // recorder keeps adding to the list, which is why the later check expects both.
        QCOMPARE(prompts.modalTitles, QStringList{"User Defined Culvert Cross Section Data"});
        QVERIFY(!file->isVisible());
        QTest::keyClick(form->focusWidget(), Qt::Key_Y, Qt::AltModifier);  // "Roadwa&y Crossing"
        QCOMPARE(prompts.modalTitles, (QStringList{"User Defined Culvert Cross Section Data", "Crossing"}));
        // the height row is hidden for a user-defined shape: its letter goes to the menu bar
        QTest::keyClick(form->focusWidget(), Qt::Key_G, Qt::AltModifier);
        QVERIFY(go->isVisible());
        go->hide();
    }

    void accessKeysAreNotShared()
    {
        CulvGeometry form(prj, prompts);
        // A letter used twice in one window is ambiguous to Qt, which then moves between the
        // controls instead of activating one. The form and the two dialogs are checked one by one,
        // since a letter only has to be unique within its own window.
        QCOMPARE(SharedAccessKeys(form), QStringList());
        pm::BoundCon boundary(prj, prompts);
        QCOMPARE(SharedAccessKeys(boundary), QStringList());
        pm::Userdat table(prj, pm::CulvertTable, prompts);
        QCOMPARE(SharedAccessKeys(table), QStringList());
    }

    // Tab into the shape options lands on the chosen one; the next Tab leaves the group.
    void tabEntersTheShapeGroupAtTheChosenShape()
    {
        CulvGeometry form(prj, prompts);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        Choose(form, "Shape2");  // arch: height and width rows
        // For an arch the top radius row is hidden, which makes the span box the last stop before
        // the shape options.
        Child<QWidget>(form, "TextSpan")->setFocus();
        QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
        QCOMPARE(form.focusWidget()->objectName(), "Shape2");
        QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
        QCOMPARE(form.focusWidget()->objectName(), "Command1");
        // Going backwards must also land on the chosen option and not on the last one of the
        // group.
        QTest::keyClick(form.focusWidget(), Qt::Key_Backtab);
        QCOMPARE(form.focusWidget()->objectName(), "Shape2");
        QTest::keyClick(form.focusWidget(), Qt::Key_Backtab);
        QCOMPARE(form.focusWidget()->objectName(), "TextSpan");
    }

    void shapePropertiesOpensTheTable()
    {
        CulvGeometry form(prj, prompts);
        form.show();
        Type(form, "TextRise", "1.2");
        // This text would make a full parse fail, so the empty message list below proves that the
        // button leaves the inverts alone.
        Type(form, "Textusel", "not read");
        QString title;
        prompts.dialogs.push_back([&](QDialog& d) {
            auto* tb = qobject_cast<pm::XSPropTb*>(&d);
            // If some other dialog opens, the cast gives null, the title stays empty and the
            // comparison below fails.
            if (tb) title = tb->XSLabel->text();
            return QDialog::Accepted;
        });
        Press(form, "Command1");
        QVERIFY(prompts.messages.isEmpty());
        // The two spaces before 1.2 are intended: numbers are shown with a leading space, and the
        // sentence adds its own.
        QCOMPARE(title, " XS Properties for  1.2 Diameter Round Culvert");
        QCOMPARE(prompts.modalTitles, QStringList{"XS Properties Table"});
        QCOMPARE(prj.CulvertRise, 1.2);
    }

    void fillAgainReloadsTheProject()
    {
        CulvGeometry form(prj, prompts);
        form.show();
        Type(form, "Textusel", "101.5");
        Type(form, "Textdsel", "100.2");
        Type(form, "Textlength", "30");
        Choose(form, "Shape4");
        // Only the upstream invert and the shape change in the project. The downstream invert
        // typed above was never stored, so it is still zero there and its box must come back
        // empty.
        prj.UsInvertElev = 10;
        prj.ShapeCode = 2;
        form.FillCulvertForm();
        QCOMPARE(TextOf(form, "Textusel"), " 10");
        QCOMPARE(TextOf(form, "Textdsel"), "");
        // With one invert missing there is no slope to show, and the 0.04333 worked out from the
        // typed values must not linger.
        QCOMPARE(Child<QLabel>(form, "labculslope")->text(), "");  // not the slope typed before
        QVERIFY(Child<QRadioButton>(form, "Shape1")->isChecked());
        // The user-defined shape had hidden this row, so the refill must update the visible rows
        // as well as the option button.
        QVERIFY(Child<QWidget>(form, "TextTop")->isVisibleTo(&form));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestCulvGeometry)
#include "test_culvgeometry.moc"
