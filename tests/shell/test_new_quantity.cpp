// A quantity added to the results is one entry and its value: it reaches the results grid,
// the design floods' grid, the clipboard, the printed pages, the command-line text, JSON and
// CSV of a run, and the curve's outputs, in the units shown, with no output naming it.
#include <QtTest>

#include <vector>

#include <nlohmann/json.hpp>

#include "calculation.h"
#include "clipboard.h"
#include "numbers.h"
#include "project_file.h"
#include "recording_surface.h"
#include "report.h"
#include "report_pages.h"
#include "restab_cells.h"
#include "results_csv.h"
#include "results_json.h"

using namespace pm;

namespace {

// The program's quantities and one more of each family, whose values no other quantity has.
struct Extended {
    std::vector<ResultRow> summary;
    std::vector<StationColumn> stations;
    std::vector<PointRow> points;
    ResultCatalogue catalogue;

    Extended()
    {
        const ResultCatalogue& s = StandardResults();
        summary.assign(s.Summary.begin(), s.Summary.end());
        summary.push_back({"spare_head", "Spare Head", "Spare Head Above", "Spare Head", Dim::Length, DimDecimals, 7,
                           [](const Project&, const RunResults& r, int i) { return 7.654321 + r.ResHeadLoss[i] * 0; }});
        stations.assign(s.Stations.begin(), s.Stations.end());
        stations.push_back({"spare_depth", "S", "S", "S", Dim::Length, DimDecimals, DimDecimals, DimDecimals,
                            [](const RunResults&, int, int j) { return 3.456 + 0.001 * j; }});
        points.assign(s.Points.begin(), s.Points.end());
        points.push_back({"spare_flow", "Spare Flow", "Spare", true, "", true, Dim::Discharge, DimDecimals, false,
                          false, [](const CrossingPoint& p) { return 0.5 * p.Discharge + 0.0123; }});
        catalogue = {summary, stations, points, s.Groups, s.Section, s.Capacity};
    }
};

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool HasCell(const GridTexts& g, const std::string& text)
{
    for (const auto& row : g)
        for (const std::string& c : row)
            if (c == text) return true;
    return false;
}

}  // namespace

class NewQuantityTest : public QObject {
    Q_OBJECT
private slots:
    void reachesEveryOutput_data()
    {
        QTest::addColumn<bool>("us");
        QTest::addRow("SI") << false;
        QTest::addRow("US customary") << true;
    }

    void reachesEveryOutput()
    {
        QFETCH(bool, us);
        Project prj;
        LoadProjectFile(prj, PM_EXAMPLES_DIR "/crossing-three-pipes-road.csv");
        RunResults res;
        const CalcStatus st = Calculate(prj, res);
        QVERIFY(st.ok);
        const Extended e;
        const UnitSystem& u = us ? UsUnits : SiUnits;
        const ResultTable t(prj, res, st, u, e.catalogue);
        const ResultRow& row = e.summary.back();
        const StationColumn& col = e.stations.back();
        const PointRow& point = e.points.back();
        const double factor = us ? 0.3048 : 1.0, qFactor = us ? 0.028316846592 : 1.0;
        const int decimals = us ? 2 : 3;
        // the texts each output shows: caption with the unit, value at the system's precision
        const std::string rowText = FixedText(7.654321 / factor, decimals);
        const std::string pointText = FixedText((0.5 * prj.Discharge[2] + 0.0123) / qFactor, decimals);
        const std::string floodText = FixedText((0.5 * prj.Xing.FloodDischarge[3] + 0.0123) / qFactor, decimals);
        const std::string stationText = FixedText((3.456 + 0.001 * 4) / factor, decimals);
        const std::string unit = us ? "ft" : "m", qUnit = us ? "cfs" : "cms";

        const GridTexts grid = ResultsGridTexts(t);
        QVERIFY(HasCell(grid, "Spare Head (" + unit + ")"));
        QVERIFY(HasCell(grid, rowText));
        QVERIFY(HasCell(grid, "Spare Flow (" + qUnit + ")"));
        QVERIFY(HasCell(grid, pointText));
        const GridTexts profile = ProfileGridTexts(t);
        QVERIFY(HasCell(profile, "S(" + unit + ")"));
        QVERIFY(HasCell(profile, stationText));
        QVERIFY(HasCell(FloodGridTexts(t), floodText));

        const QString clip = ResultsClipboardText(t);
        for (const std::string& text : {"Spare Head Above (" + unit + ")", rowText, "Spare Flow (" + qUnit + ")",
                                        pointText, "S (" + unit + ")", stationText, floodText})
            QVERIFY2(clip.contains(Q(text)), text.c_str());

        RecordingSurface page;
        PrintResultsReport(page, t, QDate(2024, 5, 1));
        RecordingSurface crossing;  // every page of the crossing report
        for (int n = 1, pages = 1; n <= pages; ++n) pages = PrintCrossingReport(crossing, t, QDate(2024, 5, 1), n);
        for (const std::string& text : {"Spare Head Above (" + unit + ")", rowText, "S (" + unit + ")", stationText})
            QVERIFY2(page.FindText(Q(text)), text.c_str());
        for (const std::string& text : {"Spare Flow (" + qUnit + ")", pointText, floodText})
            QVERIFY2(crossing.FindText(Q(text)), text.c_str());

        const std::string report = ResultsReportText(t) + CrossingReportText(t);
        for (const std::string& text : {"Spare Head Above (" + unit + ")", rowText, "S (" + unit + ")", stationText,
                                        "Spare Flow (" + qUnit + ")", pointText, floodText})
            QVERIFY2(report.find(text) != std::string::npos, text.c_str());

        const auto json = nlohmann::json::parse(RunJsonText(t));
        QCOMPARE(json["discharges"][1]["spare_head"].get<double>(), 7.654321 / factor);
        QCOMPARE(json["discharges"][1]["spare_depth"][3].get<double>(), (3.456 + 0.001 * 4) / factor);
        QCOMPARE(json["discharges"][1]["crossing"]["spare_flow"].get<double>(), (0.5 * prj.Discharge[2] + 0.0123) / qFactor);
        QCOMPARE(json["design_floods"][2]["crossing"]["spare_flow"].get<double>(),
                 (0.5 * prj.Xing.FloodDischarge[3] + 0.0123) / qFactor);

        const std::string csv = RunCsvText(t);
        const std::string suffix = us ? " (ft)" : "", qSuffix = us ? " (ft3/s)" : "";
        QVERIFY(csv.find(",spare_head" + suffix + ",") != std::string::npos);
        QVERIFY(csv.find(",spare_flow" + qSuffix + ",") != std::string::npos);
        std::string value;
        AppendReal17(value, (0.5 * prj.Discharge[2] + 0.0123) / qFactor);
        QVERIFY(csv.find("," + value + ",") != std::string::npos);

        PerformanceCurve curve;
        QVERIFY(CalculateCurve(prj, CurveRange{2, 8, 3}, curve).ok);
        const CurveTable c(prj, curve, u, e.catalogue);
        const std::string curveText = FixedText((0.5 * 5 + 0.0123) / qFactor, decimals);
        QVERIFY(CurveReportText(c).find(curveText) != std::string::npos);
        QVERIFY(CurveCsvText(c).find(",spare_flow" + qSuffix + ",") != std::string::npos);
        QVERIFY(HasCell(CurvePointsGridTexts(c), curveText));
        std::string curveJson;
        JsonWriter w(curveJson);
        WriteCurveJson(w, c);
        QCOMPARE(nlohmann::json::parse(curveJson)["points"][1]["spare_flow"].get<double>(), (0.5 * 5 + 0.0123) / qFactor);
    }
};

QTEST_MAIN(NewQuantityTest)
#include "test_new_quantity.moc"
