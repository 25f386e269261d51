#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "array1.h"
#include "project.h"
#include "results.h"

namespace pm {

constexpr double Pi = 3.141592654;
constexpr double Gravity = 9.806;               // m/s2
constexpr double QuarterTurn = 1.5708;          // rounded quarter turn of the inverse cosines
constexpr double ArchPi = 3.1415;               // rounded pi of the arch roof
constexpr double UnitWeight = 9806;             // N/m3, water
constexpr double WaterDensity = 1000;           // kg/m3
constexpr double ManningExponent = 0.6667;      // rounded 2/3 of the hydraulic radius
constexpr double ProfileFrictionExp = 1.333;    // rounded 4/3, profiles and submerged reaches
constexpr double ReachFrictionExp = 1.3333;     // rounded 4/3, full reach above an M2 profile
constexpr double DepthStep = 0.001;             // m, forward-difference step
constexpr double DepthTolerance = 0.001;        // m, convergence of the depth iterations
constexpr double LeastDepth = 0.0000001;        // m, depths at or below 0 are evaluated here
constexpr double LeastCriticalDepth = 0.01;     // m
constexpr double OutletDepthFloor = 0.01;       // m, below it the outlet depth becomes 0
constexpr int MaxNewtonPasses = 100;            // cap of every Newton iteration
constexpr int MaxBisectionPasses = 2000;        // cap of a bisection (halving 1E+308 m to 1 mm takes 1030)
constexpr int MaxJumpTests = 100000;            // cap of the positions the jump search tests one by one
constexpr int EngineSlots = 30;                 // slots of the profile and station arrays
constexpr int ProfilePoints = 20;               // points of one profile
constexpr std::uint32_t EveryProfilePoint = ((1u << (ProfilePoints + 1)) - 1) & ~1u;  // bits 1..20
constexpr int RatingPoints = 12;                // points of the inlet rating

// A calculation that cannot go on; the entry points turn it into a status.
class CalcFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Working values of one run of the hydraulic engine over one project. Nothing is
// shared between engines, so several projects can be computed at once. State is kept
// from one discharge to the next as a run goes on; a fresh engine starts each run.
class Engine {
public:
    explicit Engine(const Project& prj);

    // Discharge being computed and its results.
    int CurrentQIndex = 1;          // 1..DischargeCount
    double CulvertSlope = 0;        // m/m
    double NormalDepth = 0;         // m
    double CriticalDepth = 0;       // m
    double OutletDepth = 0;         // m
    double HeadwaterElev = 0;       // m, upstream head elevation
    double HeadLoss = 0;            // m
    double Freeboard = 0;           // m
    std::string FlowDescription;
    int Warnings = 0;               // HeadwaterWarning bits of the discharge (HeadwaterChecks)
    double FullReachLength = 0;     // m of barrel running full in the flow case, for HeadwaterChecks
    Array1<double, EngineSlots> StationX;         // m from the outlet
    Array1<double, EngineSlots> StationDepth;     // m
    Array1<double, EngineSlots> StationVelocity;  // m/s
    int StationCount = 0;

    // Section outputs of the last evaluation.
    double XsArea = 0;              // m2
    double XsPerimeter = 0;         // m
    double XsTopWidth = 0;          // m
    double XsCentroidDepth = 0;     // m below the surface

    // Profiles: inlet side (point 1 at the inlet), outlet side (point 1 at the outlet),
    // and the output of one depth-stepping march. Forces in N: a steep run's profiles leave
    // the forces of their points due (InletForceDue, OutletForceDue: bit k for point k),
    // and InletForce / OutletForce compute each one when it is first read, as the specific
    // force of the point's depth. Only the test for a jump reads them.
    Array1<double, EngineSlots> InletProfX, InletProfDepth, InletProfForce;
    Array1<double, EngineSlots> OutletProfX, OutletProfDepth, OutletProfForce;
    Array1<double, EngineSlots> StepX, StepDepth;
    std::uint32_t InletForceDue = 0, OutletForceDue = 0;
    double InletProfDepthAtX = 0, InletProfForceAtX = 0;
    double OutletProfDepthAtX = 0, OutletProfForceAtX = 0;

    // Hydraulic jump; stations from the inlet downstream (1..StationCount).
    double JumpPosition = 0;        // m from the outlet, upstream end of the jump
    double JumpLength = 0;          // m
    double JumpUpstreamDepth = 0;   // m
    double JumpDownstreamDepth = 0; // m
    Array1<double, EngineSlots + 1> JumpStationX, JumpStationDepth;

    // Inlet control: the rating of the culvert, built as far as the discharges need it
    // (BuildInletRating builds all of it).
    Array1<double, RatingPoints> InletRatingHead;  // m above the upstream invert
    Array1<double, RatingPoints> InletRatingQ;     // m3/s
    double OutletControlHw = 0;     // m
    double InletControlHw = 0;      // m

    // Downstream channel.
    double ChannelArea = 0;         // m2
    double ChannelPerimeter = 0;    // m
    double ChannelNormalDepth = 0;  // m

    // Culvert section.
    void SectionProperties(double& depth);  // clamps the caller's depth in place
    void RoundSection(double depth);
    void EllipseSection(double depth);
    void ArchSection(double depth);
    void BoxSection(double depth);
    void UserSection(double depth);
    void CentroidDepth(double depth);
    void BuildSectionTable(SectionTable& table);

    // Downstream channel and tailwater; writes tw(i) as each discharge is treated.
    void ChannelGeometry(double y);
    void RectangularChannel(double y);
    void TrapezoidalChannel(double y);
    void UserChannel(double y);
    void ComputeTailwater(Array1<double, MaxDischarges>& tw);

    // Depths in the barrel.
    void NormalDepthSolve();
    void CriticalDepthSolve();
    void OutletDepthSolve();

    // Inlet control.
    double InletWeirFlow(double H);
    void BuildInletRating();
    double InletRatingQAt(int k);  // InletRatingQ[k], the rating built up to it first
    void InletControlCheck();
    // m above the inlet invert by the chosen inlet type, with the specific head at critical
    // depth of form 1 (m) as criticalHead gives it for a discharge.
    double RegressionInletHead(double Q, const std::function<double(double)>& criticalHead);
    double CriticalHeadAt(double Q);  // dc + A/(2T) of discharge Q, m

    // Warnings of the discharge: where its headwater lies materially below a closed-form
    // bound of what the refined method needs (engine_warnings.cpp). Reads the flow case just
    // computed (inlet control checked on steep barrels only) and the candidate bits that the
    // flow cases set; leaves every result but Warnings as it was.
    void HeadwaterChecks(bool inletChecked);
    double InletCheckHead();             // m above the inlet invert, 0 where it cannot govern
    double FullBarrelHeadwater(double ho);  // elevation, m, of the barrel full under outlet head ho
    double ClosedRoofWidth() const;         // m, the flat roof of a closed user-defined section, else 0

    // Profiles and jump.
    void StepProfile(double x0, double y0, double y1, int N);
    void InletS2Profile();
    void OutletS1Profile();
    void ResolveS1OrJump();
    // A jump below the upstream end of the S1 profile is sure to be located (its search
    // stays under its cap of tests), so a run of the headwater alone may leave it unplaced.
    bool ResolvesWithoutJump() const;
    void LocateJump();
    bool JumpAt(double x);
    std::int64_t FirstJumpStep(double x20, std::int64_t last);
    void InletProfileAt(double x);   // depth and force at x
    void OutletProfileAt(double x);
    double InletDepthAt(double x);   // depth alone, the force left as it is
    double OutletDepthAt(double x);
    double InletForce(int k);        // force of point k, computed when due
    double OutletForce(int k);

    // Stations.
    void BuildStations();
    void StationsFromOutletProfile();
    void StationsFromInletProfile();
    void InletStationFromOutletProfile();  // the station at the inlet alone
    void InletStationFromInletProfile();
    void StationsAcrossJump();

    // Flow cases and the discharge.
    void FullFlowRun();
    void MildSlopeRun();
    void SteepSlopeRun();
    void FinishSteepRun();
    void ComputeDischarge();
    // Computes discharge Q under tailwater tw in place of the project's first discharge (a
    // barrel of a crossing at any share); what depends on the culvert alone (the inlet
    // rating, the ellipse's arcs) stays built from the calls before, and every result is
    // the one a fresh engine would give. After a failure start a fresh engine.
    void ComputeDischargeAt(double Q, double tw);
    // When set, a discharge computes what its headwater needs and no more: the stations
    // hold the depth at the inlet alone (the others and every velocity are left as they
    // were) and a jump inside a steep barrel is not located, as the headwater stands on the
    // supercritical profile at the inlet wherever the jump lies. The headwater, the flow
    // type's control and every failure but a jump that cannot be located are a full run's.
    bool HeadwaterOnly = false;
    void StoreDischargeResults(int i, RunResults& res) const;

    // Specific force (N) of a depth: pressure on the flow area plus momentum flux.
    double SpecificForce(double y);

private:
    double Discharge() const { return prj.Discharge[CurrentQIndex]; }
    double Tailwater() const { return prj.TailwaterElev[CurrentQIndex]; }
    double NormalDepthFunction(double& y);
    double CriticalDepthFunction(double y);
    double OutletDepthFunction(double y);
    double FrictionSlope(double y, double exponent);
    double SectionFrictionSlope(double exponent);
    double DischargeCoefficient() const;
    void ChannelSlice(int k, double& area, double& perimeter) const;

    Project prj;  // own copy: an engine never outlives its inputs; only ComputeDischargeAt writes it

    // Values that depend only on the culvert, computed once on first use by the same
    // operations as before, so every result stays the same to the last bit.
    struct EllipseConstants {
        double r, r2, y1, y2, alpha, beta, Af, Pf;
    };
    bool ellipseReady_ = false;
    EllipseConstants ellipse_{};
    void StartInletRating();
    bool ratingReady_ = false;       // the heads, point 1 and the orifice point 12 are set
    int ratingWeirPoints_ = 1;       // InletRatingQ[2..ratingWeirPoints_] are set
    double ratingFullArea_ = 0;      // m2, area of the full barrel
    double ratingFullCentroid_ = 0;  // m, centroid depth of the full barrel
    double rootSlope_ = 0;           // square root of CulvertSlope, set by NormalDepthSolve
    bool fullFlowReady_ = false;     // the three below are set
    double fullConveyance_ = 0;      // m3/s, A/n R^(2/3) of the full barrel
    double fullRootSlope_ = 0;       // square root of fullFlowSlope_
    double fullFlowSlope_ = 0;       // m/m, the CulvertSlope they were computed for
    bool stationsReady_ = false;     // the stations of BuildStations are set
    int stationCount_ = 0;
    Array1<double, EngineSlots> stationX_;  // m from the outlet

    // Section outputs of depths met before, by the bits of the depth: an engine that computes
    // a barrel at many discharges meets the same depths again and again (the rise, the first
    // trials of the depth iterations at half of it, the strips of the full barrel's centroid).
    struct SectionMemo {
        std::uint64_t depth;  // bits of the depth; -1 m (never looked up) for an empty slot
        double area, perimeter, topWidth;
    };
    static constexpr int SectionMemoBits = 8;  // 256 slots
    std::array<SectionMemo, 1 << SectionMemoBits> sectionMemo_;
    double crownWeirQ_ = 0;          // m3/s, weir flow at the rise (the rating's point 11), for the checks
};

#ifdef PM_COUNT_SECTIONS
// Section evaluations of this thread so far; only in the benchmarks' counting build.
unsigned long long& SectionEvaluationCount();
#endif

}  // namespace pm
