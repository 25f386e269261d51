#pragma once

// The finished results of a calculation in one unit system: which quantities of the
// catalogue are present (a road's only with a road, the criteria given, the capacity
// questions asked), their captions with the unit, the headings of the columns and every value
// converted and rounded for showing. The results grid, the clipboard, the printed pages, the
// command-line text, JSON and CSV each lay out such a table; none reads the results itself.
//
// A table refers to the project, the results and the status it was made of, which must
// outlive it; making one costs next to nothing (values are converted as they are read).

#include <string>
#include <string_view>
#include <vector>

#include "calculation.h"
#include "result_rows.h"

namespace pm {

// An entry echoed in a result as its plain number text: in SI as typed; converted, as typed
// when that has at most three decimals (a value entered in the system), else at the
// dimension's decimals (a value entered in the other system: 1 cms reads "35.31", not the
// 12 digits of its exact conversion).
std::string EchoText(double si, Dim d, const UnitSystem& u);

// The unit system and the catalogue that a table shows its values in: conversion, rounding
// and captions.
class ResultUnits {
public:
    explicit ResultUnits(const UnitSystem& units, const ResultCatalogue& catalogue = StandardResults())
        : units_(&units), catalogue_(&catalogue)
    {
    }

    const UnitSystem& Units() const { return *units_; }
    const ResultCatalogue& Catalogue() const { return *catalogue_; }
    bool Si() const { return units_->Id == UnitSystemId::SI; }

    // A result in the unit of the system: the SI value over the exact factor.
    double Shown(double si, Dim d) const
    {
        const double f = (*units_)[d].Factor;
        return f == 1 ? si : si / f;
    }
    // A value that echoes an entry, as the forms show it (ToShown).
    double Entered(double si, Dim d) const { return ToShown(si, d, *units_); }
    // The plain text of an echoed entry (EchoText).
    std::string EnteredText(double si, Dim d) const { return EchoText(si, d, *units_); }

    // Decimals of a value of dimension d shown with an entry's precision.
    int Decimals(Dim d, int decimals) const;
    // The fixed text of a shown value.
    std::string Fixed(double shown, Dim d, int decimals = DimDecimals) const;
    // A caption with the unit of d in brackets ("Head Loss (ft)"); the caption alone for no unit.
    std::string Caption(std::string_view caption, Dim d) const { return WithUnit(caption, d, *units_); }
    // The same without the blank, as the station grid heads its columns: "X(m)".
    std::string TightCaption(std::string_view caption, Dim d) const;
    // The unit as captions write it ("m", "cfs"), and as column headers write it ("m3/s").
    std::string_view Unit(Dim d) const { return (*units_)[d].Caption; }
    std::string_view Symbol(Dim d) const { return (*units_)[d].Symbol; }
    // A shown value with its unit: "101.500 m".
    std::string Measure(double shown, Dim d, int decimals = DimDecimals) const;

    // Crossing points.
    double Value(const PointRow& q, const CrossingPoint& p) const
    {
        return q.entered ? Entered(q.value(p), q.dim) : Shown(q.value(p), q.dim);
    }
    std::string Text(const PointRow& q, const CrossingPoint& p) const { return Fixed(Value(q, p), q.dim, q.decimals); }
    std::string Caption(const PointRow& q) const { return Caption(q.caption, q.dim); }

    // Criterion k: its caption with unit and limit ("Allowable HW Elev. (m) 102.000"), limit
    // and margin in the unit, and the mark that reads without colour ("PASS 0.284").
    std::string CriterionTitle(const Project& prj, int k) const;
    double Limit(const Project& prj, int k) const;
    double Margin(int k, const CrossingPoint& p) const;
    std::string Mark(int k, const CrossingPoint& p) const;
    // The headwater warnings of a crossing point's barrel, in the order of their bits (none
    // for a failed point).
    std::vector<std::string> Warnings(const CrossingPoint& p) const;
    // One line per warning of points, naming the points' total discharges ("Q = 1.50, 2.00
    // cms : Headwater may be too low: ..."); empty when none has one.
    std::vector<std::string> PointWarningLines(const std::vector<const CrossingPoint*>& points) const;

    // "Q = 1.50 cms": the heading of a discharge's column in the report tables.
    std::string DischargeHeading(double si) const;
    // A capacity answer as the outputs word it: "10.969 cms", "at or below 0.002 cms",
    // "not reached", "not asked"; its status as JSON and CSV name it; its discharge shown
    // (when found, or exceeded at the least discharge).
    std::string CapacityText(const CapacityAnswer& a) const;
    double CapacityDischarge(const CapacityAnswer& a) const { return Shown(a.Discharge, Dim::Discharge); }

    // The point quantities present with or without a road, in catalogue order.
    std::vector<const PointRow*> PointRows(bool road) const;

    // Barrel group g of a point: each quantity's caption ("Group 2 Flow (cms)"), value in the
    // unit, and text: a number at its decimals, with mark followed by WorstGroupMark for the
    // group the criteria check (a blank for the others), or the text quantity.
    std::span<const GroupRow> GroupRows() const { return catalogue_->Groups; }
    std::string Caption(const GroupRow& q, int g) const;
    double Value(const GroupRow& q, const GroupFlow& f) const { return Shown(q.value(f), q.dim); }
    std::string Text(const GroupRow& q, const CrossingPoint& p, int g, bool mark = true) const;
    // Whether group g is the one of the largest value that q marks.
    static bool Worst(const GroupRow& q, const CrossingPoint& p, int g);

private:
    const UnitSystem* units_;
    const ResultCatalogue* catalogue_;
};

// "found", "not reached", "exceeded at the least discharge", "not asked".
const char* CapacityStatusName(int status);
// Whether a capacity answer has a discharge: found, or exceeded at the least discharge.
inline bool CapacityHasDischarge(const CapacityAnswer& a) { return a.Status == 1 || a.Status == 3; }

// One capacity question asked of a run: its key ("overtopping", a criterion's key,
// "hw_rise_1.5" for a ratio a capacity row asks), caption ("Road overtops at Q", "Max. HW/Rise
// exceeded at Q", "HW/Rise 1.5 exceeded at Q") and answer.
struct CapacityLine {
    std::string key;
    std::string caption;
    int criterion;                   // 0 the road, 1..CriterionCount a criterion, -1 a ratio asked
    const CapacityAnswer* answer;
};

// What a run of an inventory row shows beyond its results: the datum its elevations were
// raised by for the calculation (the results are back on the row's own), and for a capacity
// row (one without discharges) its answers and where its tailwater came from.
struct RunExtras {
    double Datum = 0;                          // m
    bool FromInlet = false;                    // elevations relative to the inlet invert
    const CapacityResults* Capacity = nullptr; // a capacity row
    std::string_view Tailwater;
};

// A block of crossing points, a column each: the run's discharges or the design floods.
struct PointColumns {
    std::vector<std::string> heads;           // "Q = 1.50 cms"; a flood's name ("Flood 3" for none)
    std::vector<const CrossingPoint*> points;
    std::vector<std::string> names;           // the design floods' names as entered ("" for a discharge)
};

// The results of one calculation: the culvert summary of each discharge, the stations, the
// crossing (discharges, design floods, criteria, capacity), warnings and notes, or the
// failure with its cause.
class ResultTable : public ResultUnits {
public:
    ResultTable(const Project& prj, const RunResults& res, const CalcStatus& status, const UnitSystem& units,
                const ResultCatalogue& catalogue = StandardResults(), const RunExtras& extras = {});

    const Project& Input() const { return *prj_; }
    const RunResults& Results() const { return *res_; }
    const CalcStatus& Status() const { return *status_; }
    bool Ok() const { return status_->ok; }

    // Culvert summary: columns 1..Discharges().
    int Discharges() const { return n_; }
    std::span<const ResultRow> Summary() const { return Catalogue().Summary; }
    double Value(const ResultRow& row, int i) const { return Shown(row.value(*prj_, *res_, i), row.dim); }
    std::string Text(const ResultRow& row, int i) const { return Fixed(Value(row, i), row.dim, row.decimals); }
    std::string GridCaption(const ResultRow& row) const { return Caption(row.gridCaption, row.dim); }
    std::string ReportCaption(const ResultRow& row) const { return Caption(row.reportCaption, row.dim); }
    // The entered discharge i and its heading; the caption of the discharge row ("Q (cms)").
    double Discharge(int i) const { return Entered(prj_->Discharge[i], Dim::Discharge); }
    double DischargeSi(int i) const { return prj_->Discharge[i]; }
    std::string DischargeHeading(int i) const { return ResultUnits::DischargeHeading(prj_->Discharge[i]); }
    std::string DischargeCaption(std::string_view q = "Q") const { return Caption(q, Dim::Discharge); }
    double CulvertSlope() const { return res_->CulvertSlope; }
    std::string SlopeCaption() const { return Caption("Culvert Slope", Dim::Slope); }
    const std::string& FlowType(int i) const { return res_->ResFlowDescription[i]; }
    // The headwater warnings of discharge i, in the order of their bits.
    std::vector<std::string> Warnings(int i) const;
    using ResultUnits::Warnings;
    // One line per warning, naming its discharges ("Q = 1.50, 2.00 cms : Headwater may be
    // too low: ..."), then with a crossing one per warning of the design floods, naming them
    // ("Design floods 100-yr, 500-yr : ...").
    std::vector<std::string> WarningLines() const;

    // Stations: those shared by the discharges, and those stored of discharge i.
    int SharedStations() const { return SharedStationCount(*res_); }
    int StoredStations(int i) const { return StoredStationCount(*res_, i); }
    std::span<const StationColumn> Stations() const { return Catalogue().Stations; }
    double Value(const StationColumn& c, int i, int j) const { return Shown(c.value(*res_, i, j), c.dim); }
    // At decimals (PlainDecimals: the plain number text in SI, the dimension's decimals else).
    std::string Text(const StationColumn& c, int i, int j, int decimals) const;
    std::string Caption(const StationColumn& c, std::string_view caption) const { return Caption(caption, c.dim); }
    using ResultUnits::Caption;
    using ResultUnits::Text;
    using ResultUnits::Value;

    // Crossing: present only when the run computed one.
    bool HasCrossing() const { return res_->Xing.Present; }
    bool HasRoad() const { return prj_->Xing.RoadKind != 0; }
    int Barrels() const { return prj_->Xing.BarrelCount; }
    // The point quantities present (a road's only with a road).
    const std::vector<const PointRow*>& PointRows() const { return points_; }
    // The criteria given, 1..CriterionCount.
    const std::vector<int>& Criteria() const { return criteria_; }
    std::string CriterionTitle(int k) const { return ResultUnits::CriterionTitle(*prj_, k); }
    double Limit(int k) const { return ResultUnits::Limit(*prj_, k); }
    const CrossingPoint& Point(int i) const { return res_->Xing.Point[i]; }
    int Floods() const { return floods_; }
    const CrossingPoint& Flood(int k) const { return res_->Xing.Flood[k]; }
    const std::string& FloodName(int k) const { return prj_->Xing.FloodName[k]; }
    // The column heading of flood k: its name, "Flood k" when it has none.
    std::string FloodHeading(int k) const;
    PointColumns DischargeColumns() const;
    PointColumns FloodColumns() const;
    // The capacity questions asked: the road's with a road, then each criterion given (of
    // the crossing's results, or of a capacity row), then each ratio a capacity row asks.
    std::vector<CapacityLine> Capacity() const;
    // What the run shows beyond its results; a capacity row's results (nullptr for a run).
    const RunExtras& Extras() const { return extras_; }
    const CapacityResults* CapacityRowResults() const { return extras_.Capacity; }
    // The road crest and its width and surface in words ("Road crest : constant, elevation
    // 101.500 m, length 30.000 m", then ", width 10.000 m, paved" or "Road crest : none").
    std::string RoadText() const;
    double LowestCrest() const { return Entered(pm::LowestCrest(prj_->Xing), Dim::Elevation); }

    // Barrel groups: 1 for a lone culvert or a crossing of identical barrels; the barrels of
    // group g; its line in words ("Group 2 : 2 x Box, rise 1.500 m, span 2.400 m, inverts
    // 100.900 / 100.700 m, length 32.000 m").
    int Groups() const { return groups_; }
    int GroupBarrels(int g) const;
    std::string GroupLine(int g) const;

    // With a crossing: the barrels and the capacity answers, one line each.
    std::vector<std::string> CrossingNoteLines() const;
    // What the tailwater of the discharges and of the design floods took beyond its data.
    std::vector<std::string> TailwaterNoteLines() const;
    // The notes under the results in the results table, the printed report and the
    // clipboard: the method and inlet type when not the defaults, the warning lines, the
    // crossing lines, the tailwater lines. Empty for a run in the defaults without warnings.
    std::vector<std::string> NoteLines() const;

    // The heading of the results: "Results", "Results (US customary units)".
    std::string Heading() const;

private:
    const Project* prj_;
    const RunResults* res_;
    const CalcStatus* status_;
    int n_ = 0;
    int floods_ = 0;
    int groups_ = 1;
    std::vector<const PointRow*> points_;
    std::vector<int> criteria_;
    RunExtras extras_;
};

// The points of a performance curve in one unit system.
class CurveTable : public ResultUnits {
public:
    CurveTable(const Project& prj, const PerformanceCurve& curve, const UnitSystem& units,
               const ResultCatalogue& catalogue = StandardResults());
    const Project& Input() const { return *prj_; }
    const PerformanceCurve& Curve() const { return *curve_; }
    bool HasRoad() const { return prj_->Xing.RoadKind != 0; }
    int Barrels() const { return prj_->Xing.BarrelCount; }
    double LowestCrest() const { return Entered(pm::LowestCrest(prj_->Xing), Dim::Elevation); }
    // Every point quantity; the road's are empty cells without a road (CSV).
    std::span<const PointRow> AllPointRows() const { return Catalogue().Points; }
    // The point quantities present.
    const std::vector<const PointRow*>& PointRows() const { return points_; }
    // The heading of a point quantity in the curve's text table: "Q (cms)", "Barrels".
    std::string CurveHeading(const PointRow& q) const { return q.curveUnit ? Caption(q.curveCaption, q.dim) : std::string(q.curveCaption); }
    // Barrel groups of the crossing (1 for identical barrels).
    int Groups() const;
    // What the points' tailwater took beyond its data.
    std::vector<std::string> NoteLines() const;
    // One line per warning of the points, naming their total discharges.
    std::vector<std::string> WarningLines() const;

private:
    const Project* prj_;
    const PerformanceCurve* curve_;
    std::vector<const PointRow*> points_;
};

// The cross-section property table in one unit system.
class SectionResultTable : public ResultUnits {
public:
    SectionResultTable(const SectionTable& table, const UnitSystem& units,
                       const ResultCatalogue& catalogue = StandardResults())
        : ResultUnits(units, catalogue), table_(&table)
    {
    }
    const std::string& Title() const { return table_->Title; }
    int Rows() const;
    std::span<const SectionColumn> Columns() const { return Catalogue().Section; }
    double Value(const SectionColumn& c, int k) const { return Shown(c.value(*table_, k), c.dim); }
    std::string Text(const SectionColumn& c, int k) const { return Fixed(Value(c, k), c.dim); }
    std::string Caption(const SectionColumn& c) const { return ResultUnits::Caption(c.caption, c.dim); }

private:
    const SectionTable* table_;
};

// One line per TailwaterNote bit of notes, in the unit system: the typed tailwater held
// beyond the discharges entered, the rating table held below or extrapolated above its range.
std::vector<std::string> TailwaterNoteLines(const Project& prj, int notes, const ResultUnits& u);

// A number as shown unformatted in a grid cell: up to 15 significant digits, no
// trailing zeros, a 0 before the point below magnitude 1 and no leading blank
// (0.5 -> "0.5", 12 -> "12", -0.25 -> "-0.25").
std::string PlainNumberText(double value);

// The status of a calculation that succeeded, for the tables of results known to be sound.
const CalcStatus& SucceededStatus();

// The results of a successful run as the desktop program shows them: in the project's
// display units.
inline ResultTable DisplayTable(const Project& prj, const RunResults& res,
                                const ResultCatalogue& catalogue = StandardResults())
{
    return ResultTable(prj, res, SucceededStatus(), UnitsOf(prj.DisplayUnits), catalogue);
}

// The message of a failure with its cause after it, as one line of text ("Error during the
// calculation. The downstream channel has no width: enter a bed width above 0."); the
// message alone when no cause is known.
std::string MessageWithCause(const CalcStatus& st);

}  // namespace pm
