#pragma once

// The refined calculation method: the flow cases, labels and stations of the specified
// method, computed with exact constants, bracketing root finders and water-surface
// profiles integrated to a fine tolerance.

#include <optional>
#include <string>
#include <vector>

#include "refined_numerics.h"

#include "array1.h"
#include "engine_api.h"
#include "project.h"
#include "results.h"

namespace pm {

constexpr double RefinedGravity = 9.80665;  // m/s2, standard gravity
constexpr double RefinedDensity = 1000;     // kg/m3, water

// Numerical settings of the refined method. The defaults meet the method's accuracy;
// tighter values give a converged reference for measurements.
struct RefinedSettings {
    double rootTolerance = 1e-12;     // relative width of a bracket when a root is taken
    double profileTolerance = 2e-10;  // m, local error allowed in one profile step
    int scanIntervals = 400;          // intervals of the sign scan that brackets a root
    int maxProfileSteps = 200000;     // steps of one profile before it fails
};

// One water-surface profile in the barrel: x in m from the outlet, depth in m. A profile
// is stored as the accepted steps of its integration with the continuous output of each,
// so a depth between two of them is that of the integration itself, not of a straight line.
struct RefinedProfile {
    struct Point {
        double x = 0, y = 0;       // m
        DormandPrinceStep step{};  // the step that led from this point to the next
    };
    std::vector<Point> points;
    bool fullStart = false;   // a full reach lies between the outlet and the first point
    double outletHead = 0;    // m, pressure head at the outlet of that full reach
    bool reachedCrown = false;
    bool reachedCritical = false;
    bool reachedNormal = false;  // within the profile tolerance of normal depth, uniform beyond
};

// Working values of one refined run; nothing is shared between engines.
class RefinedEngine {
public:
    explicit RefinedEngine(const Project& prj, RefinedSettings settings = {});

    struct Section {
        double area = 0, perimeter = 0, topWidth = 0;  // m2, m, m
    };

    // Culvert section at a depth clamped to (0, rise]; a closed section running full
    // has its roof wetted (box, and a user-defined section whose last width is above 0)
    // unless closedAtCrown is false (the open water surface of a profile).
    Section SectionAt(double depth, bool closedAtCrown = true) const;
    // Depth of the centroid of the flow area below the surface, from the first moment
    // of the area (the integral of the area over depth).
    double CentroidDepth(double depth) const;
    // Specific force (N) of an open-channel depth at discharge Q.
    double SpecificForce(double depth, double Q) const;

    // Depths in the barrel for discharge Q on slope S0 (m/m).
    double NormalDepth(double Q, double S0) const;     // rise when Q fills the barrel
    double CriticalDepth(double Q) const;              // lowest root; rise when none below it
    double OutletDepth(double Q, double tailwater) const;  // 0 when the tailwater does not control
    double InletControlHead(double Q) const;           // m above the upstream invert

    // Gradually varied profile from (x0, y0) until x reaches xEnd or the depth reaches
    // the crown, critical depth or (within the profile tolerance) normalDepth; upstream for
    // subcritical depths, downstream for supercritical ones.
    RefinedProfile IntegrateProfile(double Q, double S0, double x0, double y0, double xEnd,
                                    double normalDepth) const;
    // Depth of a profile at x; beyond its ends the end depth.
    double ProfileDepthAt(const RefinedProfile& p, double x) const;

    // One discharge of the project (1-based) and its results.
    void ComputeDischarge(int i);
    // Discharge Q under tailwater tw (a barrel of a crossing at any share); the stations and
    // the inlet rating's constants stay from the calls before, and every result is the one a
    // fresh engine would give. After a failure start a fresh engine.
    void ComputeDischargeAt(double Q, double tw);
    void StoreDischargeResults(int i, RunResults& res) const;

    // Results of the discharge computed last.
    double CulvertSlope = 0;
    double NormalDepthResult = 0, CriticalDepthResult = 0, OutletDepthResult = 0;
    double HeadwaterElev = 0, HeadLoss = 0, Freeboard = 0;
    // The headwaters (elevations, m) of inlet and outlet control; HeadwaterElev is the
    // higher, and FlowDescription ends in " Inlet Control" or " Outlet Control" after it.
    double InletControlHeadwater = 0, OutletControlHeadwater = 0;
    std::string FlowDescription;
    int StationCount = 0;
    Array1<double, MaxStations> StationX, StationDepth, StationVelocity;
    // Hydraulic jump of the last discharge (when there was one): position in m from the
    // outlet where the specific forces of the two profiles meet, and the depths there.
    double JumpPosition = -1, JumpSupercriticalDepth = 0, JumpSubcriticalDepth = 0;

private:
    double ManningQ(double depth, double S0) const;
    double FullFriction(double Q) const;
    double WeirFlow(double H) const;
    std::vector<double> ShapeBreaks(double y) const;
    double DischargeCoefficient() const;
    double LeastWidth(double a, double b, double widthA, double widthB) const;
    void Stations();
    double FullBarrelHeadwater(double Q, double ho) const;
    void FullFlowRun(double Q, double ho);
    void MildSlopeRun(double Q, double tw);
    void SteepSlopeRun(double Q, double tw);
    void VelocitiesAndHeadwater(double Q, double inletHead, bool fullAtInlet);
    double OutletSideForce(const RefinedProfile& p, double Q, double x) const;
    double FullCentroidDepth() const;
    double FullWeirFlow() const;
    void FindJump(const RefinedProfile& in, const RefinedProfile& out, double Q);

    const Project prj;
    const RefinedSettings set;
    // Quadratures of the full section, kept once computed.
    mutable std::optional<double> fullCentroidDepth, fullWeirFlow;
    // Built on first use: the stations.
    bool stationsReady_ = false;
    int stationCount_ = 0;
    Array1<double, MaxStations> stationX_;
};

// Runs every discharge of a validated project by the refined method; the same contract
// as RunProject.
EngineStatus RunProjectRefined(const Project& prj, RunResults& res);
EngineStatus RunProjectRefined(const Project& prj, RunResults& res, const RefinedSettings& settings);

// Computes one discharge Q with tailwater tw of a validated project by the refined
// method into row 1 of res; the same contract as RunSingleDischarge.
EngineStatus RunSingleDischargeRefined(const Project& prj, double Q, double tw, RunResults& res);

// Manning normal depth (m) of discharge Q in the downstream channel, by bracketing.
double RefinedChannelNormalDepth(const Project& prj, double Q, double rootTolerance);

// Tailwater from the downstream channel by the refined method: Manning normal depth in
// the channel by bracketing, exact exponents and gravity. The same contract as
// ComputeTailwater.
EngineStatus ComputeTailwaterRefined(Project& prj);

}  // namespace pm
