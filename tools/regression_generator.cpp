// pm-regress: writes the project files of the numeric regression suite and their expected
// outputs (tests/regression/README.md says when and how).
//
//   pm-regress generate DIR          writes DIR/projects/*.csv from a fixed seed
//   pm-regress expect DIR EXAMPLES   writes DIR/expected/*.json for every project of
//                                    DIR/projects and every project file of EXAMPLES
//   pm-regress random DIR COUNT [SEED]
//                                    writes COUNT projects over wider ranges (extreme
//                                    magnitudes, inlet types, the refined method, road
//                                    crossings) to DIR, for comparing the outputs of two
//                                    builds (tools/compare-outputs.sh)
//
// The projects are drawn by the seeded generator of project_generator.h.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "crossing_data.h"
#include "project.h"
#include "project_file.h"
#include "project_generator.h"
#include "regression_case.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& bytes)
{
    std::ofstream f(path, std::ios::binary);
    f << bytes;
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

// One project a reader refuses, one for every input check, and engine failures.
struct Special {
    std::string name;
    std::string bytes;
};

std::vector<Special> FailingProjects()
{
    pm::SeededRandom r(20261222);
    std::vector<Special> out;
    const auto base = [&r]() {
        pm::Project p = pm::ValidProject(0, r);
        p.ProjectDescription = "Failing case";
        return p;
    };
    const auto add = [&out](const std::string& name, const pm::Project& p) {
        out.push_back({name, pm::ProjectFileText(p)});
    };

    // Invalid input, one case per check and one with several faults at once.
    struct Edit {
        const char* name;
        void (*apply)(pm::Project&);
    };
    const Edit edits[] = {
        {"inverts", [](pm::Project& p) { p.UsInvertElev = p.DsInvertElev; }},
        {"length", [](pm::Project& p) { p.CulvertLength = 0; }},
        {"manning-low", [](pm::Project& p) { p.ManningN = 0.004; }},
        {"manning-high", [](pm::Project& p) { p.ManningN = 0.21; }},
        {"entrance-loss", [](pm::Project& p) { p.EntranceLossCoeff = 1.1; }},
        {"exit-loss", [](pm::Project& p) { p.ExitLossCoeff = -0.1; }},
        {"rise-zero", [](pm::Project& p) { p.CulvertRise = 0; }},
        {"rise-millimetres", [](pm::Project& p) { p.CulvertRise = 1200; }},
        {"ellipse-span", [](pm::Project& p) { p.ShapeCode = 2; p.CulvertRise = 1; p.CulvertSpan = 0; p.TopRadius = 0.5; }},
        {"ellipse-round", [](pm::Project& p) { p.ShapeCode = 2; p.CulvertRise = 1; p.CulvertSpan = 1; p.TopRadius = 0.6; }},
        {"ellipse-wide", [](pm::Project& p) { p.ShapeCode = 2; p.CulvertRise = 1; p.CulvertSpan = 1.6; p.TopRadius = 0.7; }},
        {"ellipse-tall", [](pm::Project& p) { p.ShapeCode = 2; p.CulvertRise = 1.6; p.CulvertSpan = 1; p.TopRadius = 0.7; }},
        {"ellipse-half-span", [](pm::Project& p) { p.ShapeCode = 2; p.CulvertRise = 1; p.CulvertSpan = 1.6; p.TopRadius = 0.8; }},
        {"ellipse-side-radius", [](pm::Project& p) { p.ShapeCode = 2; p.CulvertRise = 1; p.CulvertSpan = 1.6; p.TopRadius = 0.85; }},
        {"arch-rise", [](pm::Project& p) { p.ShapeCode = 3; p.CulvertRise = 1; p.CulvertSpan = 2; }},
        {"box-span", [](pm::Project& p) { p.ShapeCode = 4; p.CulvertRise = 1; p.CulvertSpan = 0; }},
        {"user-rows", [](pm::Project& p) { p.ShapeCode = 5; p.UserPairCount = 1; p.UserDepth[1] = 0; p.UserTopWidth[1] = 1; p.CulvertRise = 1; }},
        {"user-first-depth", [](pm::Project& p) { p.ShapeCode = 5; p.UserPairCount = 2; p.UserDepth[1] = 0.1; p.UserDepth[2] = 1; p.UserTopWidth[1] = 1; p.UserTopWidth[2] = 1; p.CulvertRise = 1; }},
        {"user-depth-order", [](pm::Project& p) { p.ShapeCode = 5; p.UserPairCount = 3; p.UserDepth[1] = 0; p.UserDepth[2] = 1; p.UserDepth[3] = 0.5; for (int k = 1; k <= 3; ++k) p.UserTopWidth[k] = 1; p.CulvertRise = 0.5; }},
        {"discharge", [](pm::Project& p) { p.Discharge[1] = 0; }},
        {"tailwater", [](pm::Project& p) { p.TailwaterMethod = 2; p.TailwaterElev[1] = -1; }},
        {"channel-bed", [](pm::Project& p) { p.TailwaterMethod = 1; p.ChannelShape = 1; p.ChannelBedWidth = 2; p.ChannelSlope = 0.01; p.ChannelManningN = 0.03; p.ChannelBedElev = 0; }},
        {"channel-slope", [](pm::Project& p) { p.TailwaterMethod = 1; p.ChannelShape = 1; p.ChannelBedWidth = 2; p.ChannelSlope = 1; p.ChannelManningN = 0.03; p.ChannelBedElev = 50; }},
        {"channel-manning", [](pm::Project& p) { p.TailwaterMethod = 1; p.ChannelShape = 2; p.ChannelBedWidth = 2; p.ChannelSideSlope = 1; p.ChannelSlope = 0.01; p.ChannelManningN = 0.5; p.ChannelBedElev = 50; }},
        {"channel-width", [](pm::Project& p) { p.TailwaterMethod = 1; p.ChannelShape = 1; p.ChannelBedWidth = 0; p.ChannelSlope = 0.01; p.ChannelManningN = 0.03; p.ChannelBedElev = 50; }},
        {"channel-side-slope", [](pm::Project& p) { p.TailwaterMethod = 1; p.ChannelShape = 2; p.ChannelBedWidth = 2; p.ChannelSideSlope = -1; p.ChannelSlope = 0.01; p.ChannelManningN = 0.03; p.ChannelBedElev = 50; }},
        {"channel-rows", [](pm::Project& p) { p.TailwaterMethod = 1; p.ChannelShape = 3; p.ChannelUserPairCount = 1; p.ChannelUserDepth[1] = 0; p.ChannelUserTopWidth[1] = 2; p.ChannelSlope = 0.01; p.ChannelManningN = 0.03; p.ChannelBedElev = 50; }},
        {"channel-first-depth", [](pm::Project& p) { p.TailwaterMethod = 1; p.ChannelShape = 3; p.ChannelUserPairCount = 2; p.ChannelUserDepth[1] = 0.2; p.ChannelUserDepth[2] = 1; p.ChannelUserTopWidth[1] = 2; p.ChannelUserTopWidth[2] = 3; p.ChannelSlope = 0.01; p.ChannelManningN = 0.03; p.ChannelBedElev = 50; }},
        {"channel-depth-order", [](pm::Project& p) { p.TailwaterMethod = 1; p.ChannelShape = 3; p.ChannelUserPairCount = 2; p.ChannelUserDepth[1] = 0; p.ChannelUserDepth[2] = 0; p.ChannelUserTopWidth[1] = 2; p.ChannelUserTopWidth[2] = 3; p.ChannelSlope = 0.01; p.ChannelManningN = 0.03; p.ChannelBedElev = 50; }},
        {"several", [](pm::Project& p) { p.CulvertLength = -5; p.ManningN = 0.3; p.Discharge[1] = -1; }},
    };
    for (const Edit& e : edits) {
        pm::Project p = base();
        e.apply(p);
        add(std::string("invalid-") + e.name, p);
    }

    // Files no reader takes.
    out.push_back({"unreadable-empty", ""});
    out.push_back({"unreadable-text", "This is not a project file.\r\nIt holds two lines of prose.\r\n"});
    const std::string whole = pm::ProjectFileText(base());
    out.push_back({"unreadable-truncated", whole.substr(0, whole.size() / 2)});
    out.push_back({"unreadable-shape-code", "\"Shape 7\",7\r\n100.5,100,20,0.013,0.5,1\r\n1\r\n2,1\r\n1,100.5\r\n"});
    out.push_back({"unreadable-not-a-number", "\"Bad real\",1\r\n100.5,abc,20,0.013,0.5,1\r\n1\r\n2,1\r\n1,100.5\r\n"});

    // Projects that pass the checks but whose calculation fails.
    {
        pm::Project p = base();  // a barrel without width: no flow area
        p.ShapeCode = 5;
        p.UserPairCount = 3;
        for (int k = 1; k <= 3; ++k) {
            p.UserDepth[k] = 0.5 * (k - 1);
            p.UserTopWidth[k] = 0;
        }
        p.CulvertRise = 1;
        add("failing-user-barrel-without-width", p);
    }
    {
        pm::Project p = base();  // a channel without width: no tailwater
        p.TailwaterMethod = 1;
        p.ChannelShape = 3;
        p.ChannelUserPairCount = 2;
        p.ChannelUserDepth[1] = 0;
        p.ChannelUserDepth[2] = 1;
        p.ChannelUserTopWidth[1] = 0;
        p.ChannelUserTopWidth[2] = 0;
        p.ChannelSlope = 0.01;
        p.ChannelManningN = 0.03;
        p.ChannelBedElev = 50;
        add("failing-channel-without-width", p);
    }
    {
        pm::Project p = base();  // a round barrel far too small for its flow
        p.ShapeCode = 1;
        p.CulvertRise = 0.000001;
        p.Discharge[1] = 1000;
        add("failing-tiny-barrel", p);
    }
    return out;
}

// Projects placed at the edge of one rule of the method, where the random projects seldom
// fall: each shows a fault in that rule.
std::vector<Special> EdgeProjects()
{
    std::vector<Special> out;
    {
        // Mild box with a trickle: critical depth 0.011 m, normal depth 0.020 m, and outlet
        // depths of 0.015 and 0.012 m, just above the 0.01 m below which an outlet depth
        // counts as none.
        pm::Project p;
        p.ProjectDescription = "Trickle through a mild box";
        p.ShapeCode = 4;
        p.CulvertSpan = 2;
        p.CulvertRise = 1;
        p.UsInvertElev = 100.03;
        p.DsInvertElev = 100;
        p.CulvertLength = 30;
        p.ManningN = 0.013;
        p.EntranceLossCoeff = 0.5;
        p.ExitLossCoeff = 1;
        p.TailwaterMethod = 2;
        p.DischargeCount = 2;
        p.Discharge[1] = p.Discharge[2] = 0.0072;
        p.TailwaterElev[1] = 100.015;
        p.TailwaterElev[2] = 100.012;
        out.push_back({"edge-outlet-depth-floor", pm::ProjectFileText(p)});
    }
    return out;
}

// Road crossings, each at a place where a crossing answer once went wrong or a published
// coefficient applies: a quantity that falls again with the discharge, the join of the
// road's two coefficient curves, a submerged gravel road, the refined method, a vertical
// ellipse's inlet constants and a criterion first exceeded far beyond the design floods.
std::vector<Special> CrossingProjects()
{
    // Three 1.2 m concrete pipes on a mild slope under a paved road, the given tailwater
    // rising with the discharge.
    auto base = [] {
        pm::Project p;
        p.ShapeCode = 1;
        p.CulvertRise = 1.2;
        p.UsInvertElev = 100.36;
        p.DsInvertElev = 100.3;
        p.CulvertLength = 30;
        p.ManningN = 0.013;
        p.EntranceLossCoeff = 0.5;
        p.ExitLossCoeff = 1;
        p.TailwaterMethod = 2;
        p.DischargeCount = 5;
        const double q[] = {1, 3, 6, 9, 14}, tw[] = {100.8, 101.2, 101.6, 101.9, 102.4};
        for (int i = 1; i <= 5; ++i) {
            p.Discharge[i] = q[i - 1];
            p.TailwaterElev[i] = tw[i - 1];
        }
        pm::Crossing& x = p.Xing;
        x.BarrelCount = 3;
        x.RoadKind = 1;
        x.CrestElev = 103.16;
        x.CrestLength = 40;
        x.CrestWidth = 9;
        x.RoadSurface = 1;
        return p;
    };
    auto criterion = [](pm::Project& p, int k, double v) {
        p.Xing.CriterionGiven[k] = 1;
        p.Xing.CriterionValue[k] = v;
    };
    std::vector<Special> out;
    {
        // Outlet velocity peaks as the low road starts to flow and falls as the rising
        // tailwater leaves the barrels a smaller share.
        pm::Project p = base();
        p.ProjectDescription = "Crossing - outlet velocity that falls once the road flows";
        p.Xing.BarrelCount = 2;
        p.Xing.CrestElev = 102.3;
        p.Xing.CrestLength = 25;
        p.Xing.CrestWidth = 5.5;
        criterion(p, pm::CriterionVelocity, 2.5);
        p.Xing.FloodCount = 2;
        p.Xing.FloodName[1] = "100-yr";
        p.Xing.FloodDischarge[1] = 12;
        p.Xing.FloodName[2] = "500-yr";
        p.Xing.FloodDischarge[2] = 18;
        out.push_back({"crossing-velocity-peak", pm::ProjectFileText(p)});
    }
    {
        // Steep pipes with the tailwater at the outlet invert: the headwater dips where the
        // flow type changes, just above the allowable headwater's first exceedance.
        pm::Project p = base();
        p.ProjectDescription = "Crossing - headwater that dips as the discharge rises";
        p.UsInvertElev = 100.6;
        p.DischargeCount = 2;
        p.Discharge[1] = 1;
        p.Discharge[2] = 20;
        p.TailwaterElev[1] = p.TailwaterElev[2] = 100.3;
        p.Xing.BarrelCount = 2;
        p.Xing.CrestElev = 104.5;
        p.Xing.CrestLength = 20;
        p.Xing.CrestWidth = 8;
        criterion(p, pm::CriterionHeadwater, 102.8);
        out.push_back({"crossing-headwater-dip", pm::ProjectFileText(p)});
    }
    {
        // A 3 m gravel road, discharges on both sides of HWr/Lr = 0.15 (HWr = 0.45 m).
        pm::Project p = base();
        p.ProjectDescription = "Crossing - narrow gravel road through the join of its curves";
        p.Xing.CrestWidth = 3;
        p.Xing.RoadSurface = 2;
        const double q[] = {24, 30, 31.2, 31.6, 40};
        for (int i = 1; i <= 5; ++i) p.Discharge[i] = q[i - 1];
        criterion(p, pm::CriterionFreeboard, 0.1);
        out.push_back({"crossing-gravel-join", pm::ProjectFileText(p)});
    }
    {
        // Tailwater high on a gravel road: ht/HWr from below 0.75 to beyond the foot of the
        // submergence curve.
        pm::Project p = base();
        p.ProjectDescription = "Crossing - gravel road under a rising tailwater";
        p.Xing.RoadSurface = 2;
        const double q[] = {14, 18, 22, 26, 30}, tw[] = {102.9, 103.3, 103.4, 103.5, 103.6};
        for (int i = 1; i <= 5; ++i) {
            p.Discharge[i] = q[i - 1];
            p.TailwaterElev[i] = tw[i - 1];
        }
        out.push_back({"crossing-gravel-submerged", pm::ProjectFileText(p)});
    }
    {
        // The shipped crossing by the refined method, with every criterion and the
        // tailwater from a trapezoidal channel.
        pm::Project p = base();
        p.ProjectDescription = "Crossing - refined method, tailwater from the channel";
        p.Method = pm::CalcMethod::Refined;
        p.TailwaterMethod = 1;
        p.ChannelShape = 2;
        p.ChannelBedElev = 100.3;
        p.ChannelSlope = 0.004;
        p.ChannelManningN = 0.035;
        p.ChannelBedWidth = 3;
        p.ChannelSideSlope = 2;
        criterion(p, pm::CriterionHeadwater, 102.9);
        criterion(p, pm::CriterionHwRise, 2);
        criterion(p, pm::CriterionVelocity, 3);
        criterion(p, pm::CriterionFreeboard, 0.3);
        p.Xing.FloodCount = 1;
        p.Xing.FloodName[1] = "100-yr";
        p.Xing.FloodDischarge[1] = 12;
        out.push_back({"crossing-refined-channel", pm::ProjectFileText(p)});
    }
    {
        // A vertical concrete ellipse with a projecting groove end (HDS-5 chart 30) on a
        // steep slope, under a sag crest; the headwater-to-rise limit is first exceeded far
        // beyond the largest discharge.
        pm::Project p = base();
        p.ProjectDescription = "Crossing - vertical ellipse, projecting groove end, sag crest";
        p.ShapeCode = 2;
        p.CulvertRise = 1.5;
        p.CulvertSpan = 1.0;
        p.TopRadius = 0.4;
        p.UsInvertElev = 101.3;
        p.EntranceLossCoeff = 0.2;
        p.InletCode = "EL-GR-PR";
        const double q[] = {0.5, 1, 2, 3, 4};
        for (int i = 1; i <= 5; ++i) {
            p.Discharge[i] = q[i - 1];
            p.TailwaterElev[i] = 100.5;
        }
        p.Xing.BarrelCount = 2;
        p.Xing.RoadKind = 2;
        p.Xing.CrestPointCount = 3;
        const double st[] = {0, 30, 60}, z[] = {105.5, 104.5, 105.5};
        for (int k = 1; k <= 3; ++k) {
            p.Xing.CrestStation[k] = st[k - 1];
            p.Xing.CrestPointElev[k] = z[k - 1];
        }
        criterion(p, pm::CriterionHwRise, 2.6);
        out.push_back({"crossing-vertical-ellipse", pm::ProjectFileText(p)});
    }
    return out;
}

// Culverts by the refined method, which decides control for every discharge: each barrel
// shape, inlet types of the HDS-5 equations and the method's own rating, mild and steep
// barrels, barrels beyond their full-barrel capacity, full to a free outlet, and outlets
// submerged by the tailwater.
std::vector<Special> RefinedProjects()
{
    auto culvert = [](int shape, double rise, double span, double length, double fall, const char* inlet,
                      const std::vector<std::pair<double, double>>& flows) {
        pm::Project p;
        p.Method = pm::CalcMethod::Refined;
        p.ShapeCode = shape;
        p.CulvertRise = rise;
        p.CulvertSpan = span;
        p.UsInvertElev = 100 + fall;
        p.DsInvertElev = 100;
        p.CulvertLength = length;
        p.ManningN = 0.013;
        p.EntranceLossCoeff = 0.5;
        p.ExitLossCoeff = 1;
        p.InletCode = inlet;
        p.TailwaterMethod = 2;
        p.DischargeCount = static_cast<int>(flows.size());
        for (int i = 1; i <= p.DischargeCount; ++i) {
            p.Discharge[i] = flows[i - 1].first;
            p.TailwaterElev[i] = flows[i - 1].second;
        }
        return p;
    };
    std::vector<Special> out;
    {
        // A 1.2 m concrete pipe on S 0.01, tailwater at the outlet invert: steep at low flow,
        // beyond its full-barrel capacity (3.9 m3/s) at 4.20 m3/s and more, where its normal
        // depth is the rise and the submerged inlet governs.
        pm::Project p = culvert(1, 1.2, 0, 30, 0.3, "RC-SQ-HW", {{1, 100}, {2.5, 100}, {4.2, 100}, {4.25, 100}, {6, 100}});
        p.ProjectDescription = "Refined - round pipe beyond its full capacity";
        out.push_back({"refined-round-beyond-full", pm::ProjectFileText(p)});
    }
    {
        // A 1.5 x 2 m box on S 0.002, tailwater at the outlet invert: mild, then full to its
        // free outlet once critical depth reaches the crown (11.6 m3/s), where the
        // square-edged headwall's inlet control governs.
        pm::Project p = culvert(4, 1.5, 2, 30, 0.06, "BOX-WW90-15", {{2, 100}, {6, 100}, {11.6, 100}, {14, 100}});
        p.ProjectDescription = "Refined - box full to a free outlet";
        out.push_back({"refined-box-free-outlet", pm::ProjectFileText(p)});
    }
    {
        // A 60 in corrugated metal pipe with a 45 degree beveled ring, n 0.024 (HDS-5 design
        // guideline 1.3), under a tailwater below critical depth, at the design discharge and
        // with its outlet submerged.
        pm::Project p = culvert(1, 1.524, 0, 60.96, 0.6096, "RND-BEV45", {{3, 100.6}, {5.663, 101.067}, {5.663, 102}});
        p.ProjectDescription = "Refined - corrugated pipe, outlet free and submerged";
        p.ManningN = 0.024;
        p.EntranceLossCoeff = 0.2;
        out.push_back({"refined-round-submerged-outlet", pm::ProjectFileText(p)});
    }
    {
        // A horizontal ellipse on S 0.03 by the method's rating: supercritical from its inlet
        // under a low tailwater, full under one above its inlet crown.
        pm::Project p = culvert(2, 1.0, 1.5, 40, 1.2, "", {{0.5, 99.8}, {2, 99.8}, {3.5, 99.8}, {3.5, 102.5}});
        p.ProjectDescription = "Refined - steep ellipse, low and high tailwater";
        p.TopRadius = 1.0;
        out.push_back({"refined-ellipse-steep", pm::ProjectFileText(p)});
    }
    {
        // A corrugated metal arch on S 0.002: backwater, a submerged outlet and a drawdown to a
        // free outlet.
        pm::Project p = culvert(3, 1.6, 2, 50, 0.1, "AR-CM-HW", {{1, 100.5}, {3, 100.9}, {6, 101.8}, {8, 99.5}});
        p.ProjectDescription = "Refined - mild arch, backwater and drawdown";
        p.ManningN = 0.024;
        out.push_back({"refined-arch-mild", pm::ProjectFileText(p)});
    }
    {
        // A user-defined section widening and narrowing again, near its critical slope, by the
        // rating, with the tailwater from a trapezoidal channel.
        pm::Project p = culvert(5, 1.3, 0, 60, 0.3, "", {{0.5, 0}, {1.5, 0}, {3, 0}, {4.5, 0}});
        p.ProjectDescription = "Refined - user-defined section, tailwater from the channel";
        p.EntranceLossCoeff = 0.2;
        const double rows[][2] = {{0, 1.0}, {0.4, 1.8}, {0.9, 1.6}, {1.3, 0}};
        p.UserPairCount = 4;
        for (int k = 1; k <= 4; ++k) {
            p.UserDepth[k] = rows[k - 1][0];
            p.UserTopWidth[k] = rows[k - 1][1];
        }
        p.TailwaterMethod = 1;
        p.ChannelShape = 2;
        p.ChannelBedElev = 100;
        p.ChannelSlope = 0.003;
        p.ChannelManningN = 0.035;
        p.ChannelBedWidth = 2;
        p.ChannelSideSlope = 2;
        out.push_back({"refined-user-channel", pm::ProjectFileText(p)});
    }
    return out;
}

int Generate(const fs::path& dir)
{
    const fs::path projects = dir / "projects";
    fs::create_directories(projects);
    pm::SeededRandom r(0x5EEDC0FFEEull);
    constexpr int ValidCount = 240;
    for (int i = 0; i < ValidCount; ++i) {
        const pm::Project p = pm::ValidProject(i, r);
        char name[96];
        std::snprintf(name, sizeof name, "%03d-%s-%s.csv", i, pm::ShapeTag(p.ShapeCode),
                      p.TailwaterMethod == 2 ? "given-tw" : "channel-tw");
        Write(projects / name, pm::ProjectFileText(p));
    }
    for (const Special& s : FailingProjects()) Write(projects / (s.name + ".csv"), s.bytes);
    for (const Special& s : EdgeProjects()) Write(projects / (s.name + ".csv"), s.bytes);
    for (const Special& s : CrossingProjects()) Write(projects / (s.name + ".csv"), s.bytes);
    for (const Special& s : RefinedProjects()) Write(projects / (s.name + ".csv"), s.bytes);
    return 0;
}

int RandomProjects(const fs::path& dir, int count, std::uint64_t seed)
{
    fs::create_directories(dir);
    pm::SeededRandom r(seed);
    for (int i = 0; i < count; ++i) {
        const pm::Project p = pm::ComparisonProject(i, r);
        char name[96];
        std::snprintf(name, sizeof name, "%05d-%s%s.csv", i, pm::ShapeTag(p.ShapeCode),
                      pm::HasCrossingData(p.Xing) ? "-crossing" : "");
        Write(dir / name, pm::ProjectFileText(p));
    }
    return 0;
}

int Expect(const fs::path& dir, const fs::path& examples)
{
    const fs::path expected = dir / "expected";
    fs::create_directories(expected);
    for (const pm::RegressionCase& c : pm::RegressionCases(dir, examples))
        Write(expected / (c.name + ".json"), pm::RegressionOutput(c.project).dump(1) + "\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string usage =
        "usage: pm-regress generate DIR | pm-regress expect DIR EXAMPLES | pm-regress random DIR COUNT [SEED]\n";
    try {
        const std::string cmd = argc > 1 ? argv[1] : "";
        if (cmd == "generate" && argc == 3) return Generate(argv[2]);
        if (cmd == "expect" && argc == 4) return Expect(argv[2], argv[3]);
        if (cmd == "random" && (argc == 4 || argc == 5))
            return RandomProjects(argv[2], std::stoi(argv[3]), argc == 5 ? std::stoull(argv[4]) : 1);
    } catch (const std::exception& e) {
        std::cerr << "pm-regress: " << e.what() << "\n";
        return 1;
    }
    std::cerr << usage;
    return 1;
}
