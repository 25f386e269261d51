#pragma once

// A reproducible random set of culvert projects for the measuring programs: every shape, slopes
// from mild to steep, discharges as fractions of the full-barrel capacity, both tailwater methods.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "project.h"
#include "refined_engine.h"

namespace pmbench {

// A small generator with its own mapping to [0, 1), so that the set is the same on every
// standard library.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double U()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<double>(s >> 11) * 0x1.0p-53;
    }
    double In(double a, double b) { return a + (b - a) * U(); }
    double LogIn(double a, double b) { return a * std::pow(b / a, U()); }
    int Pick(int n) { return std::min(n - 1, static_cast<int>(U() * n)); }

private:
    std::uint64_t s;
};

inline pm::Project RandomCulvert(Draw& d)
{
    pm::Project p;
    p.ShapeCode = 1 + d.Pick(5);
    p.ShapeName = pm::ShapeNameOf(p.ShapeCode);
    const double D = d.In(0.5, 3.0);
    p.CulvertRise = D;
    switch (p.ShapeCode) {
    case 2:
        p.CulvertSpan = D * d.In(1.3, 1.7);
        p.TopRadius = p.CulvertSpan * d.In(0.55, 0.75);
        break;
    case 3: p.CulvertSpan = D * d.In(0.9, 1.9); break;
    case 4: p.CulvertSpan = D * d.In(0.6, 2.5); break;
    case 5: {
        const int rows = 4 + d.Pick(5);
        p.UserPairCount = rows;
        for (int k = 1; k <= rows; ++k) {
            p.UserDepth[k] = D * (k - 1) / (rows - 1);
            p.UserTopWidth[k] = D * d.In(0.6, 2.0);
        }
        if (d.U() < 0.5) p.UserTopWidth[rows] = 0;  // closed by its sides, else by a flat roof
        break;
    }
    default: break;
    }
    p.CulvertLength = d.In(10, 150);
    const double S0 = d.LogIn(0.0005, 0.05);
    p.DsInvertElev = 100;
    p.UsInvertElev = 100 + S0 * p.CulvertLength;
    p.ManningN = d.In(0.011, 0.024);
    const double ke[] = {0.2, 0.5, 0.7, 0.9};
    p.EntranceLossCoeff = ke[d.Pick(4)];
    p.ExitLossCoeff = d.U() < 0.8 ? 1.0 : d.In(0.3, 1.0);

    // Discharges as fractions of the full-barrel capacity.
    pm::RefinedEngine eng(p);
    const pm::RefinedEngine::Section full = eng.SectionAt(D);
    const double Qf =
        full.area / p.ManningN * std::pow(full.area / full.perimeter, 2.0 / 3.0) * std::sqrt(S0);
    p.DischargeCount = 1 + d.Pick(5);
    for (int i = 1; i <= p.DischargeCount; ++i) p.Discharge[i] = Qf * d.LogIn(0.03, 1.5);

    if (d.U() < 0.5) {
        p.TailwaterMethod = 2;
        for (int i = 1; i <= p.DischargeCount; ++i) p.TailwaterElev[i] = 100 + D * d.In(0.0, 1.6);
    } else {
        p.TailwaterMethod = 1;
        p.ChannelShape = 1 + d.Pick(2);
        p.ChannelBedElev = 100 - d.In(0, 0.3);
        p.ChannelBedWidth = D * d.In(1, 6);
        p.ChannelSideSlope = p.ChannelShape == 2 ? d.In(0.5, 3) : 0;
        p.ChannelSlope = d.LogIn(0.001, 0.02);
        p.ChannelManningN = d.In(0.03, 0.05);
    }
    return p;
}

}  // namespace pmbench
