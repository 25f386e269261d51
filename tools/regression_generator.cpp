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
