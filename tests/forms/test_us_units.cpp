// The input dialogs in the units of the project: captions with the unit in use, entries
// converted on OK and shown back in the same units.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include "boundcon.h"
#include "crossing_form.h"
#include "culvgeometry.h"
#include "forms_doubles.h"
#include "numbers.h"
#include "userdat.h"

Q_DECLARE_METATYPE(pm::UnitSystemId)

namespace {

QString LabelText(QWidget& w, const char* name) { return Child<QLabel>(w, name)->text(); }
QString Si(double v) { return QString::fromStdString(pm::GeneralText(v)); }

}  // namespace

class TestUsUnits : public QObject {
    Q_OBJECT

    pm::Project prj;
    RecordingPrompts prompts;

    pm::Project UsProject()
    {
        pm::Project p;
        p.DisplayUnits = pm::UnitSystemId::US;
        return p;
    }

private slots:
    void init()
    {
        prj = UsProject();
        prompts = RecordingPrompts();
    }

    void captions_data()
    {
        QTest::addColumn<pm::UnitSystemId>("units");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("SI") << pm::UnitSystemId::SI
                            << QStringList{"&U/S Invert Elev (m)", "Culvert &Length (m)", "Culvert &Height (m)",
                                           "&Top Radius (m)", "Discharge (cms)", "TW Head Elevation (m)",
                                           "Bed &Elevation (m)", "Bed &Width (m)", "Crest &Elevation (m)",
                                           "Crest Profile: Station (m), Elevation (m)", "Max. HW/Rise",
                                           "Max. Outlet Velocity (m/s)", "Min. Freeboard to Road (m)",
                                           "Design Floods: Name, Discharge (cms)",
                                           "User Defined Culvert Cross Section Data"};
        QTest::newRow("US") << pm::UnitSystemId::US
                            << QStringList{"&U/S Invert Elev (ft)", "Culvert &Length (ft)", "Culvert &Height (ft)",
                                           "&Top Radius (ft)", "Discharge (cfs)", "TW Head Elevation (ft)",
                                           "Bed &Elevation (ft)", "Bed &Width (ft)", "Crest &Elevation (ft)",
                                           "Crest Profile: Station (ft), Elevation (ft)", "Max. HW/Rise",
                                           "Max. Outlet Velocity (ft/s)", "Min. Freeboard to Road (ft)",
                                           "Design Floods: Name, Discharge (cfs)",
                                           "User Defined Culvert Cross Section Data (ft)"};
    }

    void captions()
    {
        QFETCH(pm::UnitSystemId, units);
        QFETCH(QStringList, captions);
        prj.DisplayUnits = units;
        pm::CulvGeometry culvert(prj, prompts);
        pm::BoundCon boundary(prj, prompts);
        pm::CrossingForm crossing(prj, prompts);
        pm::Userdat table(prj, pm::CulvertTable, prompts);
        QList<QLabel*> crestLabels;
        for (QLabel* l : Child<QGroupBox>(crossing, "FrameRoad")->findChildren<QLabel*>())
            if (l->buddy() && l->buddy()->objectName() == "Textcrest") crestLabels << l;
        QCOMPARE(crestLabels.size(), 1);
        const QStringList shown{LabelText(culvert, "usel"),
                                LabelText(culvert, "length"),
                                LabelText(culvert, "Rise"),
                                LabelText(culvert, "Top"),
                                LabelText(boundary, "Label1"),
                                LabelText(boundary, "Label2"),
                                LabelText(boundary, "Labelbedel"),
                                LabelText(boundary, "Labelbedwidth"),
                                crestLabels[0]->text(),
                                Child<QGroupBox>(crossing, "FrameProfile")->title(),
                                Child<QCheckBox>(crossing, "Checkcrit1")->text(),
                                Child<QCheckBox>(crossing, "Checkcrit2")->text(),
                                Child<QCheckBox>(crossing, "Checkcrit3")->text(),
                                Child<QGroupBox>(crossing, "FrameFloods")->title(),
                                table.windowTitle()};
        QCOMPARE(shown, captions);
    }

    void culvertFormTakesAndShowsFeet()
    {
        pm::CulvGeometry form(prj, prompts);
        Type(form, "Textusel", "328.1");
        Type(form, "Textdsel", "324.15");
        Type(form, "Textlength", "98.5");
        Type(form, "Textroughness", "0.024");
        Type(form, "Textentloss", "0.5");
        Type(form, "Textexloss", "1");
        Type(form, "TextRise", "4");
        form.ParseCulvertForm();
        QCOMPARE(prj.InputErrorCount, 0);
        QCOMPARE(Si(prj.UsInvertElev), " 100.00488");
        QCOMPARE(Si(prj.CulvertLength), " 30.0228");
        QCOMPARE(Si(prj.CulvertRise), " 1.2192");
        pm::CulvGeometry again(prj, prompts);
        QCOMPARE(TextOf(again, "Textusel"), " 328.1");
        QCOMPARE(TextOf(again, "TextRise"), " 4");
    }

    void boundaryTakesAndShowsCfsAndFeet()
    {
        {
            pm::BoundCon d(prj, prompts);
            Choose(d, "Typehead");
            Type(d, "Textq0", "100");
            Type(d, "Texttw0", "330.125");
            Press(d, "OK");
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QCOMPARE(Si(prj.Discharge[1]), " 2.8316846592");
        QCOMPARE(Si(prj.TailwaterElev[1]), " 100.6221");
        pm::BoundCon again(prj, prompts);
        QCOMPARE(TextOf(again, "Textq0"), " 100");
        QCOMPARE(TextOf(again, "Texttw0"), "330.125");
    }

    void crossingTakesAndShowsFeet()
    {
        {
            pm::CrossingForm d(prj, prompts);
            Choose(d, "RoadConstant");
            Type(d, "Textcrest", "338.25");
            Type(d, "Textcrestlen", "120");
            Type(d, "Textwidth", "40");
            Child<QCheckBox>(d, "Checkcrit2")->click();
            Type(d, "Textcrit2", "8.5");
            Type(d, "Textfloodname0", "100-yr");
            Type(d, "Textfloodq0", "350.5");
            Press(d, "OK");
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QCOMPARE(Si(prj.Xing.CrestElev), " 103.0986");
        QCOMPARE(Si(prj.Xing.CrestWidth), " 12.192");
        QCOMPARE(Si(prj.Xing.CriterionValue[3]), " 2.5908");
        QCOMPARE(Si(prj.Xing.FloodDischarge[1]), " 9.925054730496");
        pm::CrossingForm again(prj, prompts);
        QCOMPARE(TextOf(again, "Textcrest"), " 338.25");
        QCOMPARE(TextOf(again, "Textcrit2"), " 8.5");
        QCOMPARE(TextOf(again, "Textfloodq0"), " 350.5");
    }

    void tableTakesAndShowsFeet()
    {
        {
            pm::Userdat d(prj, pm::ChannelTable, prompts);
            const char* rows[][2] = {{"0", "10"}, {"1.25", "12.5"}};
            for (int r = 1; r <= 2; ++r) {
                Type(d, QString("Depth%1").arg(r), rows[r - 1][0]);
                Type(d, QString("topwid%1").arg(r), rows[r - 1][1]);
            }
            Press(d, "Command1");
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QCOMPARE(Si(prj.ChannelUserDepth[2]), " .381");
        QCOMPARE(Si(prj.ChannelUserTopWidth[2]), " 3.81");
        pm::Userdat again(prj, pm::ChannelTable, prompts);
        QCOMPARE(TextOf(again, "Depth2"), " 1.25");
        QCOMPARE(TextOf(again, "topwid1"), " 10");
    }
};

QTEST_MAIN(TestUsUnits)
#include "test_us_units.moc"
