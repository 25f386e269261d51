#include "barrel_solver.h"

#include <bit>
#include <cmath>
#include <exception>
#include <optional>

#include "engine.h"
#include "messages.h"
#include "refined_engine.h"

namespace pm {

// One engine of the barrel's method, kept from one call to the next; a failed call leaves
// it half way, so it is started afresh after one.
struct BarrelSolver::Engines {
    std::optional<Engine> specified;
    std::optional<RefinedEngine> refined;
};

std::size_t BarrelSolver::KeyHash::operator()(const Key& k) const noexcept
{
    return std::hash<std::uint64_t>{}(k.q * 0x9E3779B97F4A7C15ull ^ (k.tw + 0x632BE59BD9B4E019ull));
}

BarrelSolver::BarrelSolver(const Project& barrel) : prj_(barrel), engines_(std::make_unique<Engines>())
{
    prj_.TailwaterMethod = 2;
    prj_.DischargeCount = 1;
}

BarrelSolver::~BarrelSolver() = default;
BarrelSolver::BarrelSolver(BarrelSolver&&) noexcept = default;
BarrelSolver& BarrelSolver::operator=(BarrelSolver&&) noexcept = default;

const BarrelAnswer& BarrelSolver::At(double q, double tw)
{
    const Key key{std::bit_cast<std::uint64_t>(q), std::bit_cast<std::uint64_t>(tw)};
    auto found = answers_.find(key);
    if (found != answers_.end()) return found->second;
    return answers_.emplace(key, Compute(q, tw, false)).first->second;
}

BarrelAnswer BarrelSolver::HeadwaterAt(double q, double tw)
{
    if (prj_.Method == CalcMethod::Refined) return At(q, tw);
    const Key key{std::bit_cast<std::uint64_t>(q), std::bit_cast<std::uint64_t>(tw)};
    auto found = answers_.find(key);
    if (found != answers_.end()) return found->second;
    return Compute(q, tw, true);
}

namespace {

BarrelAnswer Failure(const char* reason)
{
    BarrelAnswer a;
    a.Message = reason;
    return a;
}

}  // namespace

BarrelAnswer BarrelSolver::Compute(double q, double tw, bool headwaterOnly)
{
    ++computed_;
    if (prj_.ShapeCode < 1 || prj_.ShapeCode > 5) return Failure(UnknownShapeMessage);
    BarrelAnswer a;
    if (prj_.Method == CalcMethod::Refined) {
        if (!engines_->refined) engines_->refined.emplace(prj_);
        RefinedEngine& eng = *engines_->refined;
        try {
            eng.ComputeDischargeAt(q, tw);
        } catch (const CalcFailure& f) {
            engines_->refined.reset();
            a.Message = f.what();
            return a;
        } catch (const std::exception&) {
            engines_->refined.reset();
            return Failure(ArithmeticFaultReason);
        }
        const double scalars[] = {eng.HeadwaterElev, eng.Freeboard, eng.HeadLoss, eng.NormalDepthResult,
                                  eng.CriticalDepthResult};
        bool finite = eng.StationCount >= 1 && eng.StationCount <= MaxStations;
        for (double v : scalars) finite = finite && std::isfinite(v);
        for (int k = 1; finite && k <= eng.StationCount; ++k)
            finite = std::isfinite(eng.StationDepth[k]) && std::isfinite(eng.StationVelocity[k]);
        if (!finite) return Failure(NotFiniteReason);
        a.Headwater = eng.HeadwaterElev;
        a.OutletVelocity = eng.StationVelocity[1];
        a.FlowDescription = eng.FlowDescription;
    } else {
        if (!engines_->specified) engines_->specified.emplace(prj_);
        Engine& eng = *engines_->specified;
        eng.HeadwaterOnly = headwaterOnly;
        try {
            eng.ComputeDischargeAt(q, tw);
        } catch (const CalcFailure& f) {
            engines_->specified.reset();
            a.Message = f.what();
            return a;
        } catch (const std::exception&) {
            engines_->specified.reset();
            return Failure(ArithmeticFaultReason);
        }
        const double scalars[] = {eng.HeadwaterElev, eng.Freeboard, eng.HeadLoss, eng.NormalDepth,
                                  eng.CriticalDepth};
        bool finite = eng.StationCount >= 1 && eng.StationCount <= MaxStations;
        for (double v : scalars) finite = finite && std::isfinite(v);
        // The engine's checks keep every station finite; without the stations, the last.
        for (int k = headwaterOnly ? eng.StationCount : 1; finite && k <= eng.StationCount; ++k)
            finite = std::isfinite(eng.StationX[k]) && std::isfinite(eng.StationDepth[k]) &&
                     (headwaterOnly || std::isfinite(eng.StationVelocity[k]));
        if (!finite) return Failure(NotFiniteReason);
        a.Headwater = eng.HeadwaterElev;
        if (headwaterOnly) {
            a.Ok = true;
            return a;
        }
        a.OutletVelocity = eng.StationVelocity[1];
        a.FlowDescription = eng.FlowDescription;
        a.Warnings = eng.Warnings;
    }
    a.Ok = true;
    return a;
}

}  // namespace pm
