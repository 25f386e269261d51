#include "result_rows.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pm {

int StoredStationCount(const RunResults& res, int i)
{
    if (i < 1 || i > MaxDischarges) return 0;
    const double c = res.ResStationCount[i];
    if (!(c > 0)) return 0;
    return static_cast<int>(std::min<double>(MaxStations, std::floor(c + 0.5)));
}

int InletStation(const RunResults& res, int i) { return std::max(1, StoredStationCount(res, i)); }

int SharedStationCount(const RunResults& res) { return std::clamp(res.StationCount, 0, MaxStations); }

namespace {

constexpr std::array<ResultRow, 8> Rows = {{
    {"headwater_elev", "U/S Head El.", "U/S Head Elevation", "U/S Head Elev.", Dim::Elevation, DimDecimals, 2,
     [](const Project&, const RunResults& r, int i) { return r.ResHeadwaterElev[i]; }},
    {"tailwater_elev", "TW Head El.", "TW Head Elevation", "TW Head Elev.", Dim::Elevation, DimDecimals, 1,
     [](const Project& p, const RunResults&, int i) { return p.TailwaterElev[i]; }},
    {"freeboard", "Freeboard", "Freeboard", "Freeboard", Dim::Length, DimDecimals, 3,
     [](const Project&, const RunResults& r, int i) { return r.ResFreeboard[i]; }},
    {"head_loss", "Head Loss", "Head Loss", "Headloss", Dim::Length, DimDecimals, 4,
     [](const Project&, const RunResults& r, int i) { return r.ResHeadLoss[i]; }},
    {"velocity_us", "Vel. @ U/S End", "Velocity @ U/S End", "U/S Velocity", Dim::Velocity, DimDecimals, 0,
     [](const Project&, const RunResults& r, int i) { return r.ResStationVelocity(i, InletStation(r, i)); }},
    {"velocity_ds", "Vel. @ D/S End", "Velocity @ D/S End", "D/S Velocity", Dim::Velocity, DimDecimals, 0,
     [](const Project&, const RunResults& r, int i) { return r.ResStationVelocity(i, 1); }},
    {"normal_depth", "Normal Depth", "Normal Depth", "Normal Depth", Dim::Length, DimDecimals, 5,
     [](const Project&, const RunResults& r, int i) { return r.ResNormalDepth[i]; }},
    {"critical_depth", "Critical Depth", "Critical Depth", "Critical Depth", Dim::Length, DimDecimals, 6,
     [](const Project&, const RunResults& r, int i) { return r.ResCriticalDepth[i]; }},
}};

constexpr std::array<StationColumn, 3> Columns = {{
    {"station_x", "X", "X", "Distance U/S", Dim::Length, PlainDecimals, DimDecimals, 1,
     [](const RunResults& r, int, int j) { return r.StationX[j]; }},
    {"depth", "Y", "Y", "Y", Dim::Length, DimDecimals, DimDecimals, DimDecimals,
     [](const RunResults& r, int i, int j) { return r.ResStationDepth(i, j); }},
    {"velocity", "V", "V", "V", Dim::Velocity, DimDecimals, DimDecimals, DimDecimals,
     [](const RunResults& r, int i, int j) { return r.ResStationVelocity(i, j); }},
}};

// The split of a total discharge between the barrels and the road, in report order.
constexpr std::array<PointRow, 10> Points = {{
    {"discharge", "Total Discharge", "Q", true, "q", false, Dim::Discharge, DimDecimals, false, true,
     [](const CrossingPoint& p) { return p.Discharge; }},
    {"tailwater_elev", "TW Head Elevation", "TW", true, "tailwater_elev", false, Dim::Elevation, DimDecimals, false,
     false, [](const CrossingPoint& p) { return p.Tailwater; }},
    {"headwater_elev", "U/S Head Elevation", "HW", true, "headwater_elev", false, Dim::Elevation, DimDecimals, false,
     false, [](const CrossingPoint& p) { return p.HeadwaterElev; }},
    {"barrel_flow", "Barrel Flow, Total", "Barrels", false, "", true, Dim::Discharge, DimDecimals, false, false,
     [](const CrossingPoint& p) { return p.BarrelFlow; }},
    {"flow_per_barrel", "Flow per Barrel", "Per barrel", false, "", true, Dim::Discharge, DimDecimals, false, false,
     [](const CrossingPoint& p) { return p.FlowPerBarrel; }},
    {"road_flow", "Road Overflow", "Road", false, "", true, Dim::Discharge, DimDecimals, true, false,
     [](const CrossingPoint& p) { return p.RoadFlow; }},
    {"overtopping_depth", "Overtopping Depth", "Overtop", true, "", true, Dim::Length, DimDecimals, true, false,
     [](const CrossingPoint& p) { return p.OvertopDepth; }},
    {"road_freeboard", "Freeboard to Road", "Fb road", true, "", true, Dim::Length, DimDecimals, true, false,
     [](const CrossingPoint& p) { return p.RoadFreeboard; }},
    {"outlet_velocity", "D/S Velocity per Barrel", "V D/S", true, "velocity_ds", true, Dim::Velocity, DimDecimals,
     false, false, [](const CrossingPoint& p) { return p.OutletVelocity; }},
    {"hw_rise_ratio", "HW/Rise", "HW/Rise", false, "", true, Dim::Ratio, DimDecimals, false, false,
     [](const CrossingPoint& p) { return p.HwRiseRatio; }},
}};

// Each barrel group of a crossing point, at the crossing's headwater.
constexpr std::array<GroupRow, 6> Groups = {{
    {"flow", "Flow", Dim::Discharge, DimDecimals, 0, [](const GroupFlow& f) { return f.Flow; }, nullptr},
    {"flow_per_barrel", "Flow per Barrel", Dim::Discharge, DimDecimals, 0,
     [](const GroupFlow& f) { return f.FlowPerBarrel; }, nullptr},
    {"flow_type", "Flow Type", Dim::Text, 0, 0, nullptr,
     [](const GroupFlow& f) { return std::string_view(f.FlowDescription); }},
    {"control", "Control", Dim::Text, 0, 0, nullptr,
     [](const GroupFlow& f) { return std::string_view(ControlWord(f.FlowDescription)); }},
    {"outlet_velocity", "D/S Velocity", Dim::Velocity, DimDecimals, GroupFastest,
     [](const GroupFlow& f) { return f.OutletVelocity; }, nullptr},
    {"hw_rise_ratio", "HW/Rise", Dim::Ratio, DimDecimals, GroupHighest,
     [](const GroupFlow& f) { return f.HwRiseRatio; }, nullptr},
}};

constexpr std::array<SectionColumn, 5> SectionColumns = {{
    {"depth", "Y", Dim::Length, [](const SectionTable& t, int k) { return t.XsTableDepth[k]; }},
    {"area", "A", Dim::Area, [](const SectionTable& t, int k) { return t.XsTableArea[k]; }},
    {"wetted_perimeter", "P", Dim::Length, [](const SectionTable& t, int k) { return t.XsTablePerimeter[k]; }},
    {"hydraulic_radius", "R", Dim::Length,
     [](const SectionTable& t, int k) {
         const double p = t.XsTablePerimeter[k];
         return p == 0 ? 0.0 : t.XsTableArea[k] / p;
     }},
    {"top_width", "T", Dim::Length, [](const SectionTable& t, int k) { return t.XsTableTopWidth[k]; }},
}};

constexpr std::array<CapacityRow, 1 + CriterionCount> Capacities = {{
    {"overtopping", 0},
    {"allowable_headwater", CriterionHeadwater},
    {"max_hw_rise", CriterionHwRise},
    {"max_outlet_velocity", CriterionVelocity},
    {"min_road_freeboard", CriterionFreeboard},
}};

constexpr std::string_view CriterionCaptions[CriterionCount] = {"Allowable HW Elev.", "Max. HW/Rise",
                                                                "Max. D/S Velocity", "Min. Freeboard to Road"};

const ResultCatalogue Standard{Rows, Columns, Points, Groups, SectionColumns, Capacities};

}  // namespace

const ResultCatalogue& StandardResults() { return Standard; }

std::string_view CriterionCaption(int k) { return k >= 1 && k <= CriterionCount ? CriterionCaptions[k - 1] : ""; }

}  // namespace pm
