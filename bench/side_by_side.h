#pragma once

// Today's code next to the code before (bench/before), on the same projects: the current
// side of before.h, and the timing of both in turn in every iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calculation.h"
#include "project_file.h"
#include "validation.h"

namespace pmbench {

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<std::string> ReadTexts(const std::vector<std::string>& files)
{
    std::vector<std::string> texts;
    for (const std::string& f : files) texts.push_back(ReadText(f));
    return texts;
}

// The projects of file texts that read and pass their checks, as before::Projects keeps them.
class CurrentProjects {
public:
    explicit CurrentProjects(const std::vector<std::string>& fileTexts)
    {
        for (const std::string& text : fileTexts) {
            pm::Project prj;
            pm::ResetProject(prj);
            if (pm::ParseProjectFileText(prj, text) != pm::FileRead::Ok || prj.InputErrorCount != 0) continue;
            prj.ShapeName = pm::ShapeNameOf(prj.ShapeCode);
            pm::Project trial = prj;
            pm::ValidateProject(trial);
            if (trial.InputErrorCount == 0) projects.push_back(prj);
        }
    }
    std::size_t Size() const { return projects.size(); }

    long RunAll(bool refined = false) const
    {
        long discharges = 0;
        for (const pm::Project& p : projects) {
            pm::Project prj = p;
            prj.Method = refined ? pm::CalcMethod::Refined : pm::CalcMethod::Specified;
            pm::RunResults res;
            if (pm::Calculate(prj, res).ok) discharges += prj.DischargeCount;
        }
        return discharges;
    }

    long CurveAll(int points) const
    {
        long computed = 0;
        for (const pm::Project& p : projects) {
            pm::Project prj = p;
            double largest = 0;
            for (int i = 1; i <= prj.Xing.FloodCount; ++i) largest = std::max(largest, prj.Xing.FloodDischarge[i]);
            for (int i = 1; largest == 0 && i <= prj.DischargeCount; ++i) largest = std::max(largest, prj.Discharge[i]);
            pm::PerformanceCurve curve;
            if (!pm::CalculateCurve(prj, largest / 10, 1.5 * largest, points, curve).ok) continue;
            for (const pm::CrossingPoint& pt : curve.Point) computed += pt.Ok ? 1 : 0;
        }
        return computed;
    }

    std::vector<pm::Project> projects;
};

// Runs before() and now() in turn in every iteration; each returns the units of work it
// did (discharges, points, projects), which must agree. Counters: speedup (the time before
// over the time now) and each side's microseconds per unit.
template <class Before, class Now>
void SideBySide(benchmark::State& state, const std::string& unit, Before before, Now now)
{
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> tBefore{0}, tNow{0};
    long units = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const long a = before();
        const auto t1 = Clock::now();
        const long b = now();
        const auto t2 = Clock::now();
        tBefore += t1 - t0;
        tNow += t2 - t1;
        units += b;
        if (a != b) {
            state.SkipWithError("before and now did different amounts of work");
            return;
        }
    }
    if (units == 0) return;
    state.counters["speedup"] = tBefore.count() / tNow.count();
    state.counters["now_us_per_" + unit] = 1e6 * tNow.count() / static_cast<double>(units);
    state.counters["before_us_per_" + unit] = 1e6 * tBefore.count() / static_cast<double>(units);
    state.counters[unit] = static_cast<double>(units) / static_cast<double>(state.iterations());
}

}  // namespace pmbench
