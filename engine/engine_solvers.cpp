// Normal, critical and outlet depth in the barrel; inlet control; full flow.
#include <cmath>

#include "engine.h"
#include "engine_math.h"
#include "inlet_control.h"

namespace pm {

// Q less the Manning discharge at y; y is clamped in place by the section.
double Engine::NormalDepthFunction(double& y)
{
    SectionProperties(y);
    const double A = XsArea;
    const double P = XsPerimeter;
    return Fin(Discharge() - Div(A, prj.ManningN) * Pow(Div(A, P), ManningExponent) * rootSlope_);
}

void Engine::NormalDepthSolve()
{
    const double D = prj.CulvertRise;
    double full = D;
    SectionProperties(full);
    // The full barrel's conveyance and the root of the slope depend on the barrel alone
    // (and on CulvertSlope, which a caller may set).
    if (!fullFlowReady_ || !(fullFlowSlope_ == CulvertSlope)) {
        fullFlowReady_ = false;
        fullConveyance_ = Div(XsArea, prj.ManningN) * Pow(Div(XsArea, XsPerimeter), ManningExponent);
        fullRootSlope_ = Pow(CulvertSlope, 0.5);
        fullFlowSlope_ = CulvertSlope;
        fullFlowReady_ = true;
    }
    const double Qa = fullConveyance_;
    rootSlope_ = fullRootSlope_;
    const double Qf = Fin(Qa * rootSlope_);
    if (Discharge() >= Qf) {
        NormalDepth = D;
        return;
    }

    bool converged = false;
    try {
        double y = D / 2;
        for (int pass = 1; pass <= MaxNewtonPasses; ++pass) {
            const double F1 = NormalDepthFunction(y);
            double ahead = y + DepthStep;
            const double F2 = NormalDepthFunction(ahead);
            const double slope = Fin((F2 - F1) / DepthStep);
            if (slope == 0) {
                NormalDepth = y;
                converged = true;
                break;
            }
            NormalDepth = Fin(y - F1 / slope);
            if (NormalDepth >= D) NormalDepth = D - 0.001;
            if (std::abs(NormalDepth - y) < DepthTolerance) {
                converged = true;
                break;
            }
            y = NormalDepth;
        }
    } catch (const CalcFailure&) {
        converged = false;
    }

    if (!converged) {
        // The iteration cycles where the conveyance peaks below the crown: bisect between
        // a dry barrel (F > 0) and the full one (F < 0).
        double lo = LeastDepth;
        double hi = D;
        for (int pass = 1; hi - lo >= DepthTolerance; ++pass) {
            double mid = (lo + hi) / 2;
            // Beyond the cap, or where no double lies between the ends, it cannot narrow.
            if (pass > MaxBisectionPasses || mid <= lo || mid >= hi)
                throw CalcFailure("the normal depth did not converge");
            if (NormalDepthFunction(mid) > 0)
                lo = mid;
            else
                hi = mid;
        }
        NormalDepth = (lo + hi) / 2;
    }

    if (NormalDepth > D - 0.002) NormalDepth = D;
}

double Engine::CriticalDepthFunction(double y)
{
    SectionProperties(y);
    const double Q = Discharge();
    const double A = XsArea;
    return Fin(1 - Div(Q * Q * XsTopWidth, Gravity * (A * A * A)));
}

void Engine::CriticalDepthSolve()
{
    const double D = prj.CulvertRise;
    double y = D / 2;
    bool converged = false;
    for (int pass = 1; pass <= MaxNewtonPasses; ++pass) {
        const double G1 = CriticalDepthFunction(y);
        const double G2 = CriticalDepthFunction(y + DepthStep);
        const double slope = (G2 - G1) / DepthStep;
        if (slope == 0 || !std::isfinite(slope))
            throw CalcFailure("the critical depth could not be found");
        CriticalDepth = Fin(y - G1 / slope);
        if (CriticalDepth < LeastCriticalDepth) CriticalDepth = LeastCriticalDepth;
        if (CriticalDepth >= D - 0.001) {
            converged = true;
            break;
        }
        if (std::abs(CriticalDepth - y) < DepthTolerance) {
            converged = true;
            break;
        }
        y = CriticalDepth;
    }
    if (!converged) throw CalcFailure("the critical depth did not converge");
    if (CriticalDepth > D) CriticalDepth = D;
}

// Tailwater head less the exit loss, less the outlet invert and the depth.
double Engine::OutletDepthFunction(double y)
{
    double c = y;
    SectionProperties(c);
    const double V = Div(Discharge(), XsArea);
    const double V2 = V * V;
    return Fin(Tailwater() + (prj.ExitLossCoeff - 1) * V2 / 2 / Gravity - prj.DsInvertElev - y);
}

// Depth just inside the outlet whose energy, less the exit loss, meets the tailwater head.
void Engine::OutletDepthSolve()
{
    const double D = prj.CulvertRise;
    bool converged = false;
    try {
        double y = D / 2;
        for (int pass = 1; pass <= MaxNewtonPasses; ++pass) {
            const double F1 = OutletDepthFunction(y);
            const double F2 = OutletDepthFunction(y + DepthStep);
            const double slope = Fin((F2 - F1) / DepthStep);
            OutletDepth = Fin(y - Div(F1, slope));
            if (OutletDepth < OutletDepthFloor) OutletDepth = 0;
            if (std::abs(OutletDepth - y) < DepthTolerance) {
                converged = true;
                break;
            }
            y = OutletDepth;
        }
    } catch (const CalcFailure&) {
        converged = false;
    }
    // No depth meets the energy balance: the tailwater does not control the outlet.
    if (!converged) OutletDepth = 0;
    // A candidate of HeadwaterChecks.
    if (OutletDepth == 0 && Tailwater() > prj.DsInvertElev + D) Warnings |= WarnOutletDepthDropped;
}

// Orifice coefficient of the submerged inlet; below 0.04 the coefficient stays 1.
double Engine::DischargeCoefficient() const
{
    double excess = prj.EntranceLossCoeff - 0.04;
    if (excess < 0) excess = 0;
    return Div(1, 1 + Pow(excess, 0.5));
}

// Discharge through the inlet opening below head H, as 20 strips under their own head.
double Engine::InletWeirFlow(double H)
{
    const double delta = H / 20;
    double sum = 0;
    // The upper edge of one strip is the lower edge of the next: each edge is evaluated once.
    double lower = 0 * delta;
    SectionProperties(lower);
    double T1 = XsTopWidth;
    for (int k = 1; k <= 20; ++k) {
        double upper = k * delta;
        SectionProperties(upper);
        const double T2 = XsTopWidth;
        sum = sum + ((T1 + T2) / 2) * delta * Pow((H - k * delta) + delta / 2, 0.5);
        T1 = T2;
    }
    return Fin(0.6 * Pow(2 * 9.806, 0.5) * sum);
}

// The heads of the rating, its first point and the orifice point beyond the weir points.
void Engine::StartInletRating()
{
    const double D = prj.CulvertRise;
    InletRatingHead[1] = 0;
    InletRatingQ[1] = 0;
    for (int k = 2; k <= 11; ++k) InletRatingHead[k] = (k - 1) * D / 10;
    CentroidDepth(D);
    const double A = XsArea;
    const double ybar = XsCentroidDepth;
    InletRatingHead[12] = 1.5 * D;
    InletRatingQ[12] = Fin(DischargeCoefficient() * A * Pow(2 * 9.806 * (1.5 * D - ybar), 0.5));
    ratingFullArea_ = A;
    ratingFullCentroid_ = ybar;
    ratingReady_ = true;
}

// The rating depends only on the culvert, and each weir point 2..11 costs a strip sum:
// they are computed in order as far as the look-ups of the discharges reach.
double Engine::InletRatingQAt(int k)
{
    if (!ratingReady_) StartInletRating();
    while (ratingWeirPoints_ < k && k <= 11) {
        ++ratingWeirPoints_;
        InletRatingQ[ratingWeirPoints_] = InletWeirFlow(InletRatingHead[ratingWeirPoints_]);
    }
    return InletRatingQ[k];
}

void Engine::BuildInletRating() { InletRatingQAt(11); }

void Engine::InletControlCheck()
{
    const double Q = Discharge();
    double Hi;
    if (!prj.InletCode.empty()) {
        Hi = RegressionInletHead(Q, [this](double q) { return CriticalHeadAt(q); });
    } else if (Q > InletRatingQAt(12)) {
        // Submerged inlet beyond the table: the orifice equation solved for the head.
        const double A = ratingFullArea_;
        const double ybar = ratingFullCentroid_;
        const double t = Div(Div(Div(Q, DischargeCoefficient()), A), Pow(2 * 9.806, 0.5));
        Hi = Fin(t * t + ybar);
    } else {
        int k = 2;
        while (k < RatingPoints && !(Q <= InletRatingQAt(k))) ++k;
        Hi = Fin(InletRatingHead[k - 1] + Div(Q - InletRatingQ[k - 1], InletRatingQ[k] - InletRatingQ[k - 1]) *
                                              (InletRatingHead[k] - InletRatingHead[k - 1]));
    }
    OutletControlHw = HeadwaterElev;
    InletControlHw = Fin(Hi + prj.UsInvertElev);
    if (InletControlHw > OutletControlHw) {
        HeadwaterElev = InletControlHw;
        FlowDescription += " Inlet Control";
    }
}

// The regression equations of the chosen inlet type in place of the rating: the head of
// discharge Q above the inlet invert.
double Engine::RegressionInletHead(double Q, const std::function<double(double)>& criticalHead)
{
    const InletType* t = InletTypeFor(prj.InletCode, prj.ShapeCode, prj.CulvertRise, prj.CulvertSpan);
    if (!t) throw CalcFailure("the inlet type is not known");
    double full = prj.CulvertRise;
    SectionProperties(full);
    const InletBarrel b{prj.CulvertRise, XsArea, CulvertSlope, criticalHead};
    return RegressionInletHeadwater(*t, b, Q);
}

// Specific head at the critical depth of discharge Q, found by bisection between a dry
// and a full barrel; a barrel that cannot carry Q critically takes its rise.
double Engine::CriticalHeadAt(double Q)
{
    const double D = prj.CulvertRise;
    auto excess = [&](double y) {  // > 0 below the critical depth
        SectionProperties(y);
        return Q * Q * XsTopWidth - Gravity * XsArea * XsArea * XsArea;
    };
    double lo = LeastDepth, hi = D;
    if (excess(hi) > 0) {
        lo = hi;
    } else {
        for (int pass = 1; pass <= MaxBisectionPasses && hi - lo > 1e-12 * D; ++pass) {
            const double mid = (lo + hi) / 2;
            if (excess(mid) > 0)
                lo = mid;
            else
                hi = mid;
        }
    }
    double dc = (lo + hi) / 2;
    SectionProperties(dc);
    if (XsTopWidth <= 0) return dc;
    return Fin(dc + XsArea / (2 * XsTopWidth));
}

// Barrel full from end to end: exit, friction and entrance losses of pressurised flow.
void Engine::FullFlowRun()
{
    const double D = prj.CulvertRise;
    const double n = prj.ManningN;
    const double Q = Discharge();
    FlowDescription = "Full Flow";
    FullReachLength = prj.CulvertLength;
    double full = D;
    SectionProperties(full);
    const double V = Div(Q, XsArea);
    const double R = Div(XsArea, XsPerimeter);
    const double V2 = V * V;
    const double H =
        Fin(((prj.ExitLossCoeff + prj.EntranceLossCoeff) + Div(2 * (n * n) * Gravity * prj.CulvertLength, Pow(R, 4.0 / 3.0))) *
            V2 / 2 / Gravity);
    HeadwaterElev = Fin(Tailwater() + H);
    BuildStations();
    for (int k = 1; k <= StationCount; ++k) {
        StationDepth[k] = D;
        StationVelocity[k] = V;
    }
}

}  // namespace pm
