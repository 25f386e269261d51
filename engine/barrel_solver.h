#pragma once

// One barrel computed at any discharge and tailwater, as a crossing asks for it many times
// over in one calculation: by the project's method, with what depends on the barrel alone
// (the inlet rating, the stations, the shape's constants) built once, and every result
// kept, so that a discharge asked for again is not computed again.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "project.h"

namespace pm {

// One barrel carrying q under tailwater tw: its headwater, outlet velocity and flow type,
// or, when it could not be computed, the reason alone ("the critical depth did not
// converge", ...), as RunSingleDischarge words it.
struct BarrelAnswer {
    bool Ok = false;
    std::string Message;
    double Headwater = 0;           // m
    double OutletVelocity = 0;      // m/s, station 1 at the outlet
    std::string FlowDescription;
    int Warnings = 0;               // HeadwaterWarning bits (the specified method's)
};

class BarrelSolver {
public:
    // barrel: a validated project whose culvert is the barrel; its method decides how.
    explicit BarrelSolver(const Project& barrel);
    ~BarrelSolver();
    BarrelSolver(BarrelSolver&&) noexcept;
    BarrelSolver& operator=(BarrelSolver&&) noexcept;

    // The answer of RunSingleDischargeByMethod(barrel, q, tw), each pair computed once; the
    // reference stays valid as long as the solver.
    const BarrelAnswer& At(double q, double tw);
    // The headwater of the pair alone, as At gives it (Ok, Message, Headwater; the rest
    // empty), computed by the specified method without the stations and the jump's place
    // that it does not need, and not kept (the trials of a split seldom meet a pair again);
    // the answer of At where that is kept.
    BarrelAnswer HeadwaterAt(double q, double tw);

    const Project& Barrel() const { return prj_; }
    // Pairs computed so far (not taken from the kept answers).
    long Computed() const { return computed_; }

private:
    struct Key {
        std::uint64_t q, tw;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept;
    };
    struct Engines;

    BarrelAnswer Compute(double q, double tw, bool headwaterOnly);

    Project prj_;
    std::unique_ptr<Engines> engines_;
    std::unordered_map<Key, BarrelAnswer, KeyHash> answers_;
    long computed_ = 0;
};

}  // namespace pm
