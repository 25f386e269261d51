// Road crossings (generated: 1 to 4 barrels, a constant crest, four criteria, seven design
// floods) through `run` and `curve`: time per crossing, and today's engine against the
// engine before (bench/before) as a ratio measured in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "generated_crossings.h"
#include "side_by_side.h"
#ifdef PM_BENCH_BEFORE
#include "before.h"
#endif

namespace {

constexpr int CrossingCount = 40;  // crossings of one pass
constexpr int CurvePoints = 20;    // points of each performance curve

void CrossingRun(benchmark::State& state)
{
    const pmbench::CurrentProjects now(pmbench::GeneratedCrossingTexts(CrossingCount));
    for (auto _ : state) benchmark::DoNotOptimize(now.RunAll());
    state.counters["crossings"] = static_cast<double>(now.Size());
    state.counters["time_per_crossing"] = benchmark::Counter(
        static_cast<double>(now.Size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(CrossingRun)->Unit(benchmark::kMillisecond);

#ifdef PM_BENCH_BEFORE
// `run` of every crossing, before and now in turn: speedup, microseconds per discharge.
void CrossingRunVersusBefore(benchmark::State& state)
{
    const std::vector<std::string> texts = pmbench::GeneratedCrossingTexts(CrossingCount);
    const pmbench::before::Projects before(texts);
    const pmbench::CurrentProjects now(texts);
    pmbench::SideBySide(state, "discharge", [&] { return before.RunAll(); }, [&] { return now.RunAll(); });
}
BENCHMARK(CrossingRunVersusBefore)->Unit(benchmark::kMillisecond);

// `curve` of every crossing, before and now in turn: speedup, microseconds per point.
void CrossingCurveVersusBefore(benchmark::State& state)
{
    const std::vector<std::string> texts = pmbench::GeneratedCrossingTexts(CrossingCount);
    const pmbench::before::Projects before(texts);
    const pmbench::CurrentProjects now(texts);
    pmbench::SideBySide(state, "point", [&] { return before.CurveAll(CurvePoints); },
                        [&] { return now.CurveAll(CurvePoints); });
}
BENCHMARK(CrossingCurveVersusBefore)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
