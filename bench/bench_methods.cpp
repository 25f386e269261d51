// Both calculation methods on every shipped example, side by side: the time of a refined
// run and its ratio to the specified run measured in the same iterations; and over the
// culvert projects of the regression suite, the refined method's cost per discharge over
// the specified method's, now and before (bench/before), with each method's speedup.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "calculation.h"
#include "project_file.h"
#include "regression_projects.h"
#include "side_by_side.h"
#ifdef PM_BENCH_BEFORE
#include "before.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

void BothMethods(benchmark::State& state, const std::string& path)
{
    pm::Project prj;
    pm::LoadProjectFile(prj, path);
    if (prj.InputErrorCount != 0) {
        state.SkipWithError("the example cannot be read");
        return;
    }
    pm::Project refined = prj;
    refined.Method = pm::CalcMethod::Refined;
    double specifiedSeconds = 0, refinedSeconds = 0;
    for (auto _ : state) {
        pm::Project a = prj, b = refined;
        pm::RunResults ra, rb;
        const auto t0 = Clock::now();
        const bool okA = pm::Calculate(a, ra).ok;
        const auto t1 = Clock::now();
        const bool okB = pm::Calculate(b, rb).ok;
        const auto t2 = Clock::now();
        if (!okA || !okB) {
            state.SkipWithError("a method failed on the example");
            return;
        }
        benchmark::DoNotOptimize(ra.ResHeadwaterElev[1]);
        benchmark::DoNotOptimize(rb.ResHeadwaterElev[1]);
        specifiedSeconds += std::chrono::duration<double>(t1 - t0).count();
        const double r = std::chrono::duration<double>(t2 - t1).count();
        refinedSeconds += r;
        state.SetIterationTime(r);
    }
    if (specifiedSeconds > 0) state.counters["refined_over_specified"] = refinedSeconds / specifiedSeconds;
}

// Refined over specified per discharge over the culvert projects of the regression suite:
// both methods in turn in every iteration, now and (when the build has it) before.
void RefinedOverSpecified(benchmark::State& state)
{
    const std::vector<std::string> texts = pmbench::ReadTexts(pmbench::CulvertFiles());
    const pmbench::CurrentProjects now(texts);
#ifdef PM_BENCH_BEFORE
    const pmbench::before::Projects before(texts);
#endif
    std::chrono::duration<double> specified{0}, refined{0}, specifiedBefore{0}, refinedBefore{0};
    long discharges = 0, refinedDischarges = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        discharges += now.RunAll(false);
        auto t1 = Clock::now();
        refinedDischarges += now.RunAll(true);
        auto t2 = Clock::now();
        specified += t1 - t0;
        refined += t2 - t1;
#ifdef PM_BENCH_BEFORE
        t0 = Clock::now();
        before.RunAll(false);
        t1 = Clock::now();
        before.RunAll(true);
        t2 = Clock::now();
        specifiedBefore += t1 - t0;
        refinedBefore += t2 - t1;
#endif
    }
    // Per discharge: the methods may fail on different projects.
    const double s = specified.count() / static_cast<double>(discharges);
    const double r = refined.count() / static_cast<double>(refinedDischarges);
    state.counters["specified_us_per_discharge"] = 1e6 * s;
    state.counters["refined_us_per_discharge"] = 1e6 * r;
    state.counters["refined_over_specified"] = r / s;
#ifdef PM_BENCH_BEFORE
    const double sb = specifiedBefore.count() / static_cast<double>(discharges);
    const double rb = refinedBefore.count() / static_cast<double>(refinedDischarges);
    state.counters["before_refined_over_specified"] = rb / sb;
    state.counters["specified_speedup"] = sb / s;
    state.counters["refined_speedup"] = rb / r;
#endif
}

}  // namespace

int main(int argc, char** argv)
{
    for (const auto& entry : std::filesystem::directory_iterator(PM_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".csv") continue;
        const std::string path = entry.path().string();
        benchmark::RegisterBenchmark(("Methods/" + entry.path().stem().string()).c_str(),
                                     [path](benchmark::State& s) { BothMethods(s, path); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("RefinedOverSpecified", RefinedOverSpecified)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
