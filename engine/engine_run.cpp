// One discharge: the flow case, the headwater and the profile at the stations.
#include <cmath>

#include "engine.h"
#include "engine_math.h"

namespace pm {

void Engine::MildSlopeRun()
{
    const double D = prj.CulvertRise;
    const double L = prj.CulvertLength;
    const double S0 = CulvertSlope;
    const double n = prj.ManningN;
    const double Q = Discharge();
    const double Ke = prj.EntranceLossCoeff;
    const double yn = NormalDepth;
    const double yc = CriticalDepth;
    bool barrelFull = false;
    bool reachFull = false;
    double Lr = 0;

    OutletDepthSolve();
    if (OutletDepth < yc) OutletDepth = yc;
    const double yo = OutletDepth;

    if (yo >= D) {
        // Submerged outlet: a full reach, then an M1 backwater.
        const double Sf = FrictionSlope(D, ProfileFrictionExp);
        double Lf;
        if (S0 > Sf)
            Lf = Div(yo - D, S0 - Sf);
        else
            Lf = L + 1;
        if (Lf >= L || yn >= 0.99 * D) {
            barrelFull = true;
            FullFlowRun();
        } else {
            FullReachLength = Lf;
            OutletProfX[1] = 0;
            OutletProfDepth[1] = D;
            OutletProfX[2] = Lf;
            OutletProfDepth[2] = D;
            StepProfile(Lf, D, 1.01 * yn, 17);
            for (int k = 1; k <= 17; ++k) {
                OutletProfX[k + 2] = StepX[k];
                OutletProfDepth[k + 2] = StepDepth[k];
            }
            const double x19 = OutletProfX[19];
            OutletProfDepth[20] = yn;
            if (x19 < L) {
                OutletProfX[20] = L;
                FlowDescription = "Full - M1 - Normal";
            } else {
                OutletProfX[20] = x19 + 0.1;
                FlowDescription = "Full - M1";
            }
        }
    } else if (yo > 1.01 * yn) {
        OutletProfX[1] = 0;
        OutletProfDepth[1] = yo;
        StepProfile(0, yo, 1.01 * yn, 18);
        for (int k = 1; k <= 18; ++k) {
            OutletProfX[k + 1] = StepX[k];
            OutletProfDepth[k + 1] = StepDepth[k];
        }
        const double x19 = OutletProfX[19];
        OutletProfDepth[20] = yn;
        if (x19 < L) {
            OutletProfX[20] = L;
            FlowDescription = "M1 - Normal";
        } else {
            OutletProfX[20] = x19 + 0.1;
            FlowDescription = "M1";
        }
    } else if (yo >= 0.99 * yn) {
        for (int k = 1; k <= 20; ++k) {
            OutletProfX[k] = (k - 1) / 19.0 * L;
            OutletProfDepth[k] = yn;
        }
        FlowDescription = "Normal";
    } else {
        OutletProfX[1] = 0;
        OutletProfDepth[1] = yo;
        StepProfile(0, yo, 0.99 * yn, 18);
        for (int k = 1; k <= 18; ++k) {
            OutletProfX[k + 1] = StepX[k];
            OutletProfDepth[k + 1] = StepDepth[k];
        }
        const double x19 = OutletProfX[19];
        if (x19 < L && yn >= 0.99 * D) {
            OutletProfX[20] = L;
            OutletProfDepth[20] = D;
            reachFull = true;
            Lr = L - x19;
            FullReachLength = Lr;
            FlowDescription = "M2 - Full";
        } else if (x19 < L) {
            OutletProfX[20] = L;
            OutletProfDepth[20] = yn;
            FlowDescription = "M2 - Normal";
        } else {
            OutletProfX[20] = x19 + 0.1;
            OutletProfDepth[20] = yn;
            FlowDescription = "M2";
        }
    }

    if (barrelFull) return;
    // The forces of the profile stay due: nothing in a mild run reads them.
    OutletForceDue = EveryProfilePoint;

    if (HeadwaterOnly)
        InletStationFromOutletProfile();
    else
        StationsFromOutletProfile();
    double last = StationDepth[StationCount];
    SectionProperties(last);
    double V = Div(Q, XsArea);
    if (!reachFull) {
        HeadwaterElev = Fin(prj.UsInvertElev + StationDepth[StationCount] + (1 + Ke) * (V * V) / 2 / Gravity);
    } else {
        // Full reach at the inlet end, pressurised above the crown by its friction.
        double full = D;
        SectionProperties(full);
        V = Div(Q, XsArea);
        const double R = Div(XsArea, XsPerimeter);
        const double Sf = Div((n * n) * (V * V), Pow(R, ReachFrictionExp));
        HeadwaterElev = Fin(prj.UsInvertElev + Lr * (Sf - S0) + D + (1 + Ke) * (V * V) / 2 / Gravity);
    }
    if (HeadwaterOnly) return;
    for (int k = 1; k <= StationCount; ++k) {
        double d = StationDepth[k];
        SectionProperties(d);
        StationVelocity[k] = Div(Q, XsArea);
    }
}

void Engine::SteepSlopeRun()
{
    const double D = prj.CulvertRise;
    const double Q = Discharge();
    const double Ke = prj.EntranceLossCoeff;
    const double yc = CriticalDepth;

    InletS2Profile();
    OutletDepthSolve();
    const double yo = OutletDepth;

    // The headwater alone: when the S1 profile stops short of the inlet, the inlet station
    // stands on the S2 profile whether the outlet's force sweeps it out or a jump forms
    // inside, so neither force is needed. The S1 profile is then computed before the forces
    // (a failure of it counts only where a full run computes it).
    bool s1Computed = false;
    if (HeadwaterOnly) {
        try {
            OutletS1Profile();
            s1Computed = true;
        } catch (const CalcFailure&) {
        }
        if (s1Computed && OutletProfX[ProfilePoints] < prj.CulvertLength && ResolvesWithoutJump()) {
            InletStationFromInletProfile();
            FinishSteepRun();
            return;
        }
    }

    // Specific force of the tailwater at the outlet.
    double Mt;
    if (yo >= D) {
        CentroidDepth(D);
        const double A = XsArea;
        const double V = Div(Q, A);
        Mt = Fin(UnitWeight * (XsCentroidDepth + yo - D) * A + WaterDensity * Q * V);
    } else if (yo > yc) {
        Mt = SpecificForce(yo);
    } else {
        Mt = 0;
    }

    InletProfileAt(0);
    const double Ms = InletProfForceAtX;
    if (Mt < Ms) {
        // The supercritical flow leaves the barrel undisturbed.
        if (HeadwaterOnly)
            InletStationFromInletProfile();
        else
            StationsFromInletProfile();
    } else {
        if (!s1Computed) OutletS1Profile();
        ResolveS1OrJump();
    }
    FinishSteepRun();
}

// The headwater of a steep run from the station at the inlet, inlet control and the
// stations' velocities.
void Engine::FinishSteepRun()
{
    const double D = prj.CulvertRise;
    const double Q = Discharge();
    const double Ke = prj.EntranceLossCoeff;
    double last = StationDepth[StationCount];
    SectionProperties(last);
    const double V = Div(Q, XsArea);
    HeadwaterElev = Fin(prj.UsInvertElev + StationDepth[StationCount] + (1 + Ke) * (V * V) / 2 / Gravity);
    // A barrel full up to the inlet: the headwater above takes the inlet as open to the air
    // (a candidate of HeadwaterChecks).
    if (FlowDescription.rfind("Full - S1", 0) == 0 && StationDepth[StationCount] >= D)
        Warnings |= WarnFullInletWithoutPressure;

    InletControlCheck();

    if (HeadwaterOnly) return;
    for (int k = 1; k <= StationCount; ++k) {
        double d = StationDepth[k];
        SectionProperties(d);
        StationVelocity[k] = Div(Q, XsArea);
    }
}

void Engine::ComputeDischarge()
{
    const double D = prj.CulvertRise;
    CulvertSlope = Div(prj.UsInvertElev - prj.DsInvertElev, prj.CulvertLength);
    NormalDepthSolve();
    CriticalDepthSolve();
    Warnings = 0;
    FullReachLength = 0;
    const bool steep = Tailwater() <= prj.UsInvertElev + D && NormalDepth < CriticalDepth;
    if (Tailwater() > prj.UsInvertElev + D)
        FullFlowRun();
    else if (steep)
        SteepSlopeRun();
    else
        MildSlopeRun();
    HeadwaterChecks(steep);
    HeadLoss = HeadwaterElev - Tailwater();
    if (HeadLoss < 0) HeadLoss = 0;
    Freeboard = (prj.UsInvertElev + D) - HeadwaterElev;
}

void Engine::ComputeDischargeAt(double Q, double tw)
{
    CurrentQIndex = 1;
    prj.Discharge[1] = Q;
    prj.TailwaterElev[1] = tw;
    ComputeDischarge();
}

void Engine::StoreDischargeResults(int i, RunResults& res) const
{
    res.ResFlowDescription[i] = FlowDescription;
    res.ResHeadwaterElev[i] = HeadwaterElev;
    res.ResFreeboard[i] = Freeboard;
    res.ResHeadLoss[i] = HeadLoss;
    res.ResNormalDepth[i] = NormalDepth;
    res.ResCriticalDepth[i] = CriticalDepth;
    res.ResStationCount[i] = StationCount;
    res.ResWarnings[i] = Warnings;
    for (int j = 1; j <= MaxStations; ++j) {
        res.ResStationX(i, j) = StationX[j];
        res.ResStationDepth(i, j) = StationDepth[j];
        res.ResStationVelocity(i, j) = StationVelocity[j];
    }
}

}  // namespace pm
