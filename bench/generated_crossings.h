#pragma once

// Road crossings drawn by the seeded generator of pm-regress: the culverts of the regression
// suite's valid projects with 1 to 4 barrels, a constant crest, every criterion and seven
// design floods each, as project file texts.
#include <cstdint>
#include <string>
#include <vector>

#include "project_file.h"
#include "project_generator.h"

namespace pmbench {

inline std::vector<std::string> GeneratedCrossingTexts(int count, std::uint64_t seed = 2026)
{
    pm::SeededRandom r(seed);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        pm::Project p = pm::ValidProject(i, r);
        pm::AddCrossing(p, i, r);
        texts.push_back(pm::ProjectFileText(p));
    }
    return texts;
}

}  // namespace pmbench
