// A single cross-section evaluation (area, perimeter, top width) of each shape.
#include <benchmark/benchmark.h>

#include "engine.h"

namespace {

pm::Project Shape(int code)
{
    pm::Project p;
    p.ShapeCode = code;
    p.ShapeName = pm::ShapeNameOf(code);
    switch (code) {
    case 1: p.CulvertRise = 1.2; break;
    case 2: p.CulvertRise = 1.2, p.CulvertSpan = 1.8, p.TopRadius = 1.25; break;
    case 3: p.CulvertRise = 1.6, p.CulvertSpan = 2.4; break;
    case 4: p.CulvertRise = 1.5, p.CulvertSpan = 2.0; break;
    default: {
        const double d[] = {0, 0.1, 0.25, 0.45, 0.65, 0.85, 1.0, 1.1};
        const double w[] = {1, 1.5, 1.8, 1.95, 1.95, 1.7, 1.2, 0};
        for (int i = 1; i <= 8; ++i) {
            p.UserDepth[i] = d[i - 1];
            p.UserTopWidth[i] = w[i - 1];
        }
        p.UserPairCount = 8;
        p.CulvertRise = 1.1;
        break;
    }
    }
    return p;
}

void Section(benchmark::State& state)
{
    const pm::Project prj = Shape(static_cast<int>(state.range(0)));
    pm::Engine engine(prj);
    const double depth = 0.55 * prj.CulvertRise;  // above the springline of the arch
    for (auto _ : state) {
        double y = depth;
        engine.SectionProperties(y);
        benchmark::DoNotOptimize(engine.XsArea);
        benchmark::DoNotOptimize(engine.XsPerimeter);
        benchmark::DoNotOptimize(engine.XsTopWidth);
    }
    state.SetLabel(prj.ShapeName);
}

}  // namespace

BENCHMARK(Section)->DenseRange(1, 5);

BENCHMARK_MAIN();
