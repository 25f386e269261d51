// The one calculation path: input check, tailwater from the channel, every discharge.
#include <cmath>

#include <gtest/gtest.h>

#include "calculation.h"
#include "engine_api.h"
#include "project_file.h"
#include "validation.h"

namespace pm {
namespace {

Project Example(const char* name)
{
    Project p;
    LoadProjectFile(p, std::string(PM_EXAMPLES_DIR "/") + name);
    EXPECT_EQ(p.InputErrorCount, 0) << name;
    return p;
}

bool SameResults(const RunResults& a, const RunResults& b, int n)
{
    if (a.StationCount != b.StationCount || a.CulvertSlope != b.CulvertSlope) return false;
    for (int i = 1; i <= n; ++i) {
        if (a.ResHeadwaterElev[i] != b.ResHeadwaterElev[i] || a.ResFreeboard[i] != b.ResFreeboard[i] ||
            a.ResHeadLoss[i] != b.ResHeadLoss[i] || a.ResFlowDescription[i] != b.ResFlowDescription[i] ||
            a.ResStationCount[i] != b.ResStationCount[i])
            return false;
        for (int j = 1; j <= MaxStations; ++j)
            if (a.ResStationDepth(i, j) != b.ResStationDepth(i, j)) return false;
    }
    return true;
}

// Each example gives what its steps give taken one by one.
TEST(Calculate, IsTheCheckTheTailwaterAndTheRunInTurn)
{
    for (const char* name : {"round-mild-given-tw.csv", "round-steep-calculated-tw-trapezoidal.csv",
                             "arch-calculated-tw-trapezoidal.csv", "user-section-given-tw.csv"}) {
        Project byHand = Example(name);
        ValidateProject(byHand);
        ASSERT_EQ(byHand.InputErrorCount, 0) << name;
        if (byHand.TailwaterMethod == 1) {
            ASSERT_TRUE(ComputeTailwater(byHand).ok) << name;
        }
        RunResults expected;
        ASSERT_TRUE(RunProject(byHand, expected).ok) << name;

        Project p = Example(name);
        if (p.TailwaterMethod == 1) {
            for (int i = 1; i <= p.DischargeCount; ++i) p.TailwaterElev[i] = -1;  // stale entries
        }
        RunResults res;
        const CalcStatus st = Calculate(p, res);
        ASSERT_TRUE(st.ok) << name << ": " << st.message;
        EXPECT_EQ(st.count, 0);
        for (int i = 1; i <= p.DischargeCount; ++i) EXPECT_EQ(p.TailwaterElev[i], byHand.TailwaterElev[i]) << name;
        EXPECT_TRUE(SameResults(res, expected, p.DischargeCount)) << name;
    }
}

TEST(Calculate, FailuresAndWhatTheyLeave)
{
    struct Case {
        const char* name;
        void (*change)(Project&);
        const char* title;
        const char* message;
        int count;
        int discharge;
    };
    const Case cases[] = {
        {"an input check failure stops before the tailwater",
         [](Project& p) { p.CulvertLength = 0; p.ManningN = 0; }, "Input Error",
         "Manning coeff. must be in the range 0.005 to 0.20", 2, 0},
        {"errors the project already holds are reported as they stand",
         [](Project& p) { p.InputErrorCount = 1; p.InputErrorMessage = "Entry for Length is not a number"; },
         "Input Error", "Entry for Length is not a number", 1, 0},
        {"a tailwater failure names its discharge",
         [](Project& p) { p.Discharge[2] = std::nan(""); }, "Calculation Error", "Error during the calculation",
         0, 2},
    };
    for (const Case& c : cases) {
        Project p = Example("round-steep-calculated-tw-trapezoidal.csv");
        ASSERT_GE(p.DischargeCount, 2);
        for (int i = 1; i <= p.DischargeCount; ++i) p.TailwaterElev[i] = 50 + i;
        c.change(p);
        RunResults res;
        res.ResHeadwaterElev[1] = 7;
        const CalcStatus st = Calculate(p, res);
        EXPECT_FALSE(st.ok) << c.name;
        EXPECT_EQ(st.title, c.title) << c.name;
        EXPECT_EQ(st.message, c.message) << c.name;
        EXPECT_EQ(st.count, c.count) << c.name;
        EXPECT_EQ(st.discharge, c.discharge) << c.name;
        EXPECT_EQ(res.ResHeadwaterElev[1], 7) << c.name;           // results only change on success
        EXPECT_EQ(p.TailwaterElev[2], 52) << c.name;               // never past a failure
        EXPECT_EQ(p.TailwaterElev[1] != 51, c.discharge == 2) << c.name;  // earlier entries keep theirs
    }
}

// The input messages of a run and of a curve name their limits in the units of the options.
TEST(Calculate, InputMessagesNameLimitsInTheUnitsOfTheOptions)
{
    CalcOptions us;
    us.Units = UnitSystemId::US;
    for (const CalcOptions& opt : {CalcOptions{}, us}) {
        const bool feet = opt.Units == UnitSystemId::US;
        Project p = Example("round-mild-given-tw.csv");
        p.CulvertRise = 60;
        RunResults res;
        const CalcStatus run = Calculate(p, res, opt);
        EXPECT_EQ(run.message.find(feet ? "164.04 ft" : "50 m") != std::string::npos, true) << run.message;

        Project q = Example("crossing-three-pipes-road.csv");
        q.CulvertRise = 60;
        PerformanceCurve curve;
        const CalcStatus st = CalculateCurve(q, 1, 10, 5, curve, opt);
        EXPECT_EQ(st.message.find(feet ? "164.04 ft" : "50 m") != std::string::npos, true) << st.message;
    }
}

}  // namespace
}  // namespace pm
