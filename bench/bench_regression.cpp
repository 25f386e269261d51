// Every culvert project of the regression suite and of examples/ that calculates, run through
// Calculate: time per discharge, and the current engine against the engine before its first
// speed-up and against the engine before (bench/before), when the build has them, as ratios
// measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "calculation.h"
#include "project_file.h"
#include "regression_projects.h"
#include "side_by_side.h"
#ifdef PM_BENCH_BASELINE
#include "baseline.h"
#endif
#ifdef PM_BENCH_BEFORE
#include "before.h"
#endif

namespace {

// Projects that read, pass their checks and calculate.
std::vector<pm::Project> LoadProjects()
{
    std::vector<pm::Project> out;
    for (const std::string& f : pmbench::CulvertFiles()) {
        pm::Project prj;
        pm::ResetProject(prj);
        pm::LoadProjectFile(prj, f);
        if (prj.InputErrorCount != 0) continue;
        pm::Project trial = prj;
        pm::RunResults res;
        if (pm::Calculate(trial, res).ok) out.push_back(prj);
    }
    return out;
}

long RunAll(const std::vector<pm::Project>& projects)
{
    long discharges = 0;
    for (const pm::Project& p : projects) {
        pm::Project prj = p;
        pm::RunResults res;
        if (pm::Calculate(prj, res).ok) discharges += prj.DischargeCount;
    }
    return discharges;
}

void PerDischarge(benchmark::State& state, long discharges)
{
    state.counters["discharges"] = static_cast<double>(discharges);
    state.counters["time_per_discharge"] =
        benchmark::Counter(static_cast<double>(discharges), benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
}

void RegressionProjects(benchmark::State& state)
{
    const std::vector<pm::Project> projects = LoadProjects();
    long discharges = 0;
    for (auto _ : state) discharges = RunAll(projects);
    state.counters["projects"] = static_cast<double>(projects.size());
    PerDischarge(state, discharges);
}
BENCHMARK(RegressionProjects)->Unit(benchmark::kMillisecond);

#ifdef PM_BENCH_BASELINE
void RegressionProjectsBaseline(benchmark::State& state)
{
    const pmbench::BaselineRunner baseline(pmbench::CulvertFiles());
    long discharges = 0;
    for (auto _ : state) discharges = baseline.RunAll();
    state.counters["projects"] = static_cast<double>(baseline.Size());
    PerDischarge(state, discharges);
}
BENCHMARK(RegressionProjectsBaseline)->Unit(benchmark::kMillisecond);

// Both engines in turn in every iteration; "speedup" is the baseline's time over the
// current engine's.
void SpeedupOverBaseline(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::vector<pm::Project> projects = LoadProjects();
    const pmbench::BaselineRunner baseline(pmbench::CulvertFiles());
    if (baseline.Size() != projects.size()) {
        state.SkipWithError("the two engines calculate different sets of projects");
        return;
    }
    std::chrono::duration<double> current{0}, old{0};
    long discharges = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const long a = baseline.RunAll();
        const auto t1 = Clock::now();
        const long b = RunAll(projects);
        const auto t2 = Clock::now();
        old += t1 - t0;
        current += t2 - t1;
        discharges += b;
        if (a != b) state.SkipWithError("the two engines computed different numbers of discharges");
    }
    state.counters["speedup"] = old.count() / current.count();
    state.counters["current_us_per_discharge"] = 1e6 * current.count() / static_cast<double>(discharges);
    state.counters["baseline_us_per_discharge"] = 1e6 * old.count() / static_cast<double>(discharges);
}
BENCHMARK(SpeedupOverBaseline)->Unit(benchmark::kMillisecond);
#endif

#ifdef PM_BENCH_BEFORE
// The specified method before and now in turn: speedup, microseconds per discharge.
void SpecifiedVersusBefore(benchmark::State& state)
{
    const std::vector<std::string> texts = pmbench::ReadTexts(pmbench::CulvertFiles());
    const pmbench::before::Projects before(texts);
    const pmbench::CurrentProjects now(texts);
    pmbench::SideBySide(state, "discharge", [&] { return before.RunAll(); }, [&] { return now.RunAll(); });
}
BENCHMARK(SpecifiedVersusBefore)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
