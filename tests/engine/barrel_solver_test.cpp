// The barrel solver of a crossing: one engine kept over many discharges gives what a fresh
// single-discharge run gives, and so does its headwater alone.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "barrel_solver.h"
#include "method_dispatch.h"
#include "project_generator.h"
#include "validation.h"

namespace pm {
namespace {

struct Pair {
    double q, tw;
};

// Pairs in an order that jumps about: the project's own discharges and tailwaters, shares
// of them, tailwaters below the outlet and above the inlet crown, a pair that cannot be
// computed (no discharge is a number) and the first pairs once more after it.
std::vector<Pair> PairsOf(const Project& p)
{
    const double crown = p.UsInvertElev + p.CulvertRise;
    std::vector<Pair> pairs;
    for (int i = 1; i <= p.DischargeCount; ++i) {
        const double q = p.Discharge[i];
        const double tw = p.TailwaterMethod == 2 ? p.TailwaterElev[i] : p.DsInvertElev + 0.5 * p.CulvertRise;
        pairs.push_back({q, tw});
        pairs.push_back({0.05 * q, crown + 0.7});
        pairs.push_back({3 * q, p.DsInvertElev - 1});
        pairs.push_back({0.4 * q, tw});
    }
    pairs.push_back({std::numeric_limits<double>::quiet_NaN(), crown});
    const std::size_t n = pairs.size();
    for (std::size_t k = 0; k + 1 < n; k += 3) pairs.push_back(pairs[k]);
    return pairs;
}

TEST(BarrelSolver, GivesTheSingleDischargeRunsWhateverCameBefore)
{
    SeededRandom r(77);
    int failures = 0, inletControl = 0, fullFlow = 0, jump = 0, s1 = 0, s2 = 0;
    for (int index = 0; index < 30; ++index) {
        Project p = ValidProject(index, r);
        Project check = p;
        ValidateProject(check);
        ASSERT_EQ(check.InputErrorCount, 0) << index << ": " << check.InputErrorMessage;
        for (CalcMethod method : {CalcMethod::Specified, CalcMethod::Refined}) {
            if (method == CalcMethod::Refined && index % 5 != 0) continue;  // the refined runs take longer
            p.Method = method;
            BarrelSolver solver(p);
            BarrelSolver heads(p);  // asked for headwaters alone
            for (const Pair& pair : PairsOf(p)) {
                SCOPED_TRACE("project " + std::to_string(index) + (method == CalcMethod::Refined ? " refined" : "") +
                             " q " + std::to_string(pair.q) + " tw " + std::to_string(pair.tw));
                RunResults fresh;
                const EngineStatus st = RunSingleDischargeByMethod(p, pair.q, pair.tw, fresh);
                const BarrelAnswer& a = solver.At(pair.q, pair.tw);
                const BarrelAnswer& h = heads.HeadwaterAt(pair.q, pair.tw);
                ASSERT_EQ(a.Ok, st.ok) << st.message;
                ASSERT_EQ(h.Ok, st.ok) << st.message;
                if (!st.ok) {
                    EXPECT_EQ(a.Message, st.message);
                    EXPECT_EQ(h.Message, st.message);
                    ++failures;
                    continue;
                }
                EXPECT_EQ(a.Headwater, fresh.ResHeadwaterElev[1]);
                EXPECT_EQ(h.Headwater, fresh.ResHeadwaterElev[1]);
                EXPECT_EQ(a.OutletVelocity, fresh.ResStationVelocity(1, 1));
                EXPECT_EQ(a.FlowDescription, fresh.ResFlowDescription[1]);
                inletControl += a.FlowDescription.find("Inlet Control") != std::string::npos;
                fullFlow += a.FlowDescription == "Full Flow";
                const std::string& f = a.FlowDescription;
                jump += f.rfind("S1 - Jump", 0) == 0;
                s1 += f.rfind("S1", 0) == 0 && f.rfind("S1 - Jump", 0) != 0;
                s2 += f.rfind("S2", 0) == 0;
            }
        }
    }
    // The pairs reach failures, inlet control (the rating built once), full barrels and
    // each end of a steep barrel's S1 profile: short of the inlet (a jump, or swept out
    // as S2) and reaching it, where the headwater alone is found differently.
    EXPECT_GT(failures, 0);
    EXPECT_GT(inletControl, 10);
    EXPECT_GT(fullFlow, 20);
    EXPECT_GT(jump, 3);
    EXPECT_GT(s1, 3);
    EXPECT_GT(s2, 3);
}

}  // namespace
}  // namespace pm
