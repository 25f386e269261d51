// Accuracy of both calculation methods over a reproducible random set of culvert
// projects, against a converged reference: the refined hydraulics with root brackets
// closed to 1e-15, profiles integrated with a local error of 1e-12 m and a sign scan ten
// times finer. Prints one table per method. Not a timing benchmark and not run by the
// tests: `bench_accuracy [projects] [seed]` (default 400 projects, seed 12).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine_api.h"
#include "project.h"
#include "random_projects.h"
#include "refined_engine.h"
#include "validation.h"

namespace {

using pm::Project;

struct Sample {
    std::vector<double> hw, yn, yc, tw, depth;  // relative differences; depth: absolute, m
    int labels = 0, discharges = 0, failed = 0;
};

double Quantile(std::vector<double> v, double q)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1) + 0.5))];
}

double Share(const std::vector<double>& v, double limit)
{
    if (v.empty()) return 0;
    return 100.0 * std::count_if(v.begin(), v.end(), [&](double x) { return x <= limit; }) / v.size();
}

void Row(const char* name, const std::vector<double>& v, double limit, const char* unit)
{
    std::printf("  %-34s %10.2e %10.2e %10.2e %10.2e   %5.1f %% within %g%s\n", name, Quantile(v, 0.5),
                Quantile(v, 0.95), Quantile(v, 0.99), v.empty() ? 0 : *std::max_element(v.begin(), v.end()),
                Share(v, limit), limit, unit);
}

void Print(const char* method, const Sample& s)
{
    std::printf("%s method: %d discharges (%d failed), profile type as the reference for %.1f %%\n", method,
                s.discharges, s.failed, s.discharges ? 100.0 * s.labels / s.discharges : 0);
    std::printf("  %-34s %10s %10s %10s %10s\n", "quantity", "median", "95th", "99th", "largest");
    Row("headwater head (relative)", s.hw, 1e-3, "");
    Row("normal depth (relative)", s.yn, 1e-4, "");
    Row("critical depth (relative)", s.yc, 1e-4, "");
    Row("tailwater head, channel (relative)", s.tw, 1e-4, "");
    Row("station depths, largest (m)", s.depth, 1e-3, " m");
}

// The flow type without the name of the control that governs, which the specified method
// gives only for inlet control on a steep barrel.
std::string ProfileType(std::string flow)
{
    for (const char* control : {" Inlet Control", " Outlet Control"})
        if (flow.ends_with(control)) flow.resize(flow.size() - std::string(control).size());
    return flow;
}

double Rel(double a, double b) { return std::abs(a - b) / std::max(std::abs(b), 1e-12); }

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 400;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 12;
    pmbench::Draw d(seed);
    pm::RefinedSettings tight;
    tight.rootTolerance = 1e-15;
    tight.profileTolerance = 1e-12;
    tight.scanIntervals = 4000;
    tight.maxProfileSteps = 2000000;

    Sample specified, refined;
    int projects = 0, skipped = 0;
    while (projects < count) {
        Project p = pmbench::RandomCulvert(d);
        pm::ValidateProject(p);
        if (p.InputErrorCount != 0) {
            ++skipped;
            continue;
        }
        // Reference tailwater and run.
        Project ref = p;
        if (ref.TailwaterMethod == 1) {
            bool ok = true;
            for (int i = 1; i <= ref.DischargeCount && ok; ++i) {
                try {
                    const double Q = ref.Discharge[i];
                    const double y = pm::RefinedChannelNormalDepth(ref, Q, 1e-15);
                    const double b = ref.ChannelBedWidth, z = ref.ChannelSideSlope;
                    const double A = b * y + z * y * y;
                    ref.TailwaterElev[i] = ref.ChannelBedElev + y + (Q / A) * (Q / A) / (2 * pm::RefinedGravity);
                } catch (...) {
                    ok = false;
                }
            }
            if (!ok) {
                ++skipped;
                continue;
            }
        }
        pm::RunResults rref;
        if (!pm::RunProjectRefined(ref, rref, tight).ok) {
            ++skipped;
            continue;
        }
        ++projects;
        pm::RefinedEngine refEngine(ref, tight);
        for (int m = 0; m < 2; ++m) {
            Project q = p;
            Sample& s = m == 0 ? specified : refined;
            s.discharges += q.DischargeCount;
            if (q.TailwaterMethod == 1 &&
                !(m == 0 ? pm::ComputeTailwater(q) : pm::ComputeTailwaterRefined(q)).ok) {
                s.failed += q.DischargeCount;
                continue;
            }
            pm::RunResults r;
            if (!(m == 0 ? pm::RunProject(q, r) : pm::RunProjectRefined(q, r)).ok) {
                s.failed += q.DischargeCount;
                continue;
            }
            for (int i = 1; i <= q.DischargeCount; ++i) {
                s.hw.push_back(Rel(r.ResHeadwaterElev[i] - q.UsInvertElev, rref.ResHeadwaterElev[i] - q.UsInvertElev));
                s.yn.push_back(Rel(r.ResNormalDepth[i], rref.ResNormalDepth[i]));
                s.yc.push_back(Rel(r.ResCriticalDepth[i], rref.ResCriticalDepth[i]));
                if (q.TailwaterMethod == 1)
                    s.tw.push_back(Rel(q.TailwaterElev[i] - q.ChannelBedElev, ref.TailwaterElev[i] - q.ChannelBedElev));
                double worst = 0;
                for (int k = 1; k <= r.ResStationCount[i] && k <= rref.ResStationCount[i]; ++k)
                    worst = std::max(worst, std::abs(r.ResStationDepth(i, k) - rref.ResStationDepth(i, k)));
                s.depth.push_back(worst);
                if (ProfileType(r.ResFlowDescription[i]) == ProfileType(rref.ResFlowDescription[i])) ++s.labels;
            }
        }
    }
    std::printf("%d projects (seed %llu; %d drawn and set aside as invalid input), all five shapes, both "
                "tailwater methods\n\n",
                projects, static_cast<unsigned long long>(seed), skipped);
    Print("Specified", specified);
    std::printf("\n");
    Print("Refined", refined);
    return 0;
}
