#pragma once

// Projects drawn by a seeded generator of our own (no library distribution, so the same
// projects come out on every platform and compiler): those of the numeric regression suite,
// road crossings around them, and projects over wider ranges for comparing two builds.
#include <cstdint>

#include "project.h"

namespace pm {

// splitmix64: small, fast and fully defined by its arithmetic.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi), rounded to `decimals` places.
    double Real(double lo, double hi, int decimals = 3);
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }

private:
    std::uint64_t state_;
};

// File-name tag of a shape code 1..5 ("round" .. "user").
const char* ShapeTag(int shapeCode);

// Valid project `index` of the regression suite: the shape, slope kind, length kind and
// tailwater method cycle with the index, the rest is drawn from r.
Project ValidProject(int index, SeededRandom& r);

// A road crossing around the culvert of p: 1 to 4 identical barrels (with the index), the
// discharges as totals over them, a constant road crest, every criterion and seven design
// floods.
void AddCrossing(Project& p, int index, SeededRandom& r);

// Project `index` for comparing two builds: a valid project, at times pushed to extreme
// magnitudes, with an inlet type, the refined method or a road crossing now and then.
Project ComparisonProject(int index, SeededRandom& r);

}  // namespace pm
