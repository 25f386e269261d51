#pragma once

// Every result quantity, each described once: its stable key, its captions (without the
// unit, which the unit system adds), its dimension, its display precision and where its SI
// value is read. No output names a quantity of its own: each lays out the table that
// result_table.h makes of these entries, so that a quantity added here reaches them all.

#include <span>
#include <string_view>

#include "project.h"
#include "results.h"
#include "units.h"

namespace pm {

// Display precision of an entry: a count of decimals, or one of these.
constexpr int DimDecimals = -1;    // the decimals of the entry's dimension in the unit system
constexpr int PlainDecimals = -2;  // the plain number text (up to 15 significant digits) of an SI
                                   // value; a converted one shows the decimals of its dimension

// A quantity of each discharge of the culvert; with a crossing, of one barrel.
struct ResultRow {
    std::string_view key;            // JSON and CSV
    std::string_view gridCaption;    // row title of the results grid
    std::string_view reportCaption;  // row title of the clipboard, the printed page and the CLI report
    std::string_view ratingName;     // entry of the rating-curve quantity list
    Dim dim;
    int decimals;
    int jsonOrder;                   // place among the JSON keys of a discharge (1 first), 0: left out
    double (*value)(const Project& prj, const RunResults& res, int i);  // SI, discharge i (1-based)
};

// A quantity at each station of a discharge's profile.
struct StationColumn {
    std::string_view key;
    std::string_view gridCaption;       // the station grid writes it with the unit and no blank: "X(m)"
    std::string_view clipboardCaption;
    std::string_view reportCaption;     // printed page and CLI report
    Dim dim;
    int gridDecimals;
    int clipboardDecimals;
    int reportDecimals;
    double (*value)(const RunResults& res, int i, int j);  // SI, discharge i, station j (1 at the outlet)
};

// A quantity of a crossing point: a discharge of the run, a design flood or a point of the
// performance curve. The quantities of each barrel group of a point are a family of their
// own (GroupRow), repeated per group, beside this one.
struct PointRow {
    std::string_view key;            // JSON and CSV
    std::string_view caption;        // row title of the tables
    std::string_view curveCaption;   // column heading of the curve's text table
    bool curveUnit;                  // whether that heading names the unit
    std::string_view summaryKey;     // the culvert column (CSV) that shows it for the run's discharges, or ""
    bool gridRow;                    // the results grid shows it under the culvert rows
    Dim dim;
    int decimals;
    bool roadOnly;                   // only with a road
    bool entered;                    // echoes an entry, shown as entered (see ToShown)
    double (*value)(const CrossingPoint& p);  // SI
};

// A quantity of one barrel group at a crossing point, shown for each group of a crossing
// of several: a number, or a text (the flow type, the control).
struct GroupRow {
    std::string_view key;            // member of a group's JSON object; CSV "group_<g>_<key>"
    std::string_view caption;        // row title after "Group <g> " ("Group 2 Flow (cms)")
    Dim dim;
    int decimals;
    int worst;                       // 0, or the group marked as the worst: GroupFastest, GroupHighest
    double (*value)(const GroupFlow& f);            // SI; nullptr for a text
    std::string_view (*text)(const GroupFlow& f);   // a text quantity; nullptr for a number
};
inline constexpr int GroupFastest = 1;   // the largest outlet velocity (CrossingPoint::FastestGroup)
inline constexpr int GroupHighest = 2;   // the largest HW/rise (CrossingPoint::HighestGroup)
// Follows the value of the worst group, the one a criterion checks, so that it reads
// without colour.
inline constexpr const char* WorstGroupMark = "*";

// A column of the cross-section property table.
struct SectionColumn {
    std::string_view key;
    std::string_view caption;
    Dim dim;
    double (*value)(const SectionTable& t, int k);  // SI, row k (1-based)
};

// A capacity question: the discharge at which the road just overtops (criterion 0) or at
// which criterion k is first exceeded.
struct CapacityRow {
    std::string_view key;            // JSON member and CSV row name
    int criterion;                   // 0 for the road, else 1..CriterionCount
};

// The families of result quantities that the outputs lay out.
struct ResultCatalogue {
    std::span<const ResultRow> Summary;
    std::span<const StationColumn> Stations;
    std::span<const PointRow> Points;
    std::span<const GroupRow> Groups;
    std::span<const SectionColumn> Section;
    std::span<const CapacityRow> Capacity;
};

// The quantities of the program.
const ResultCatalogue& StandardResults();

// Title of the row that gives the flow type (the flow description) of each discharge,
// below the summary quantities in the results grid and on the printed results page.
inline constexpr const char* FlowTypeTitle = "Flow Type";
// Follows a negative freeboard in the results grid and on the printed page, so that it
// reads without colour.
inline constexpr const char* NegativeFreeboardMark = " !";
// Key of the summary quantity that NegativeFreeboardMark follows.
inline constexpr std::string_view FreeboardKey = "freeboard";

// Caption, without unit, and key of criterion k (1..CriterionCount); "" for any other k.
std::string_view CriterionCaption(int k);

// Stations of discharge i that are stored (0..MaxStations).
int StoredStationCount(const RunResults& res, int i);
// The inlet station of discharge i: the last stored one, station 1 when none is stored.
int InletStation(const RunResults& res, int i);
// Stations shared by the discharges of the last run, within the stored stations.
int SharedStationCount(const RunResults& res);

}  // namespace pm
