// The warnings of a discharge: where the specified method's headwater lies materially below
// what the refined method needs, found by closed forms of each known cause evaluated with
// this engine's own depths, so that a batch of the default method stays fast.
#include <algorithm>
#include <cmath>

#include "engine.h"
#include "engine_math.h"

namespace pm {

namespace {

// A headwater is warned when a closed-form bound lies this share of its depth above it: close
// to the 5 % at which the difference matters, and well clear of the 2 % within which the two
// methods agree.
constexpr double WarningShare = 0.045;

}  // namespace

double Engine::ClosedRoofWidth() const
{
    if (prj.ShapeCode != 5 || prj.UserPairCount < 2 || prj.UserPairCount > MaxTableRows) return 0;
    return std::max(0.0, prj.UserTopWidth[prj.UserPairCount]);
}

double Engine::FullBarrelHeadwater(double ho)
{
    const double n = prj.ManningN;
    double full = prj.CulvertRise;
    SectionProperties(full);
    const double V = Div(Discharge(), XsArea);
    const double R = Div(XsArea, XsPerimeter);
    const double friction = Div(2 * (n * n) * Gravity * prj.CulvertLength, Pow(R, 4.0 / 3.0));
    return Fin(prj.DsInvertElev + ho + (1 + prj.EntranceLossCoeff + friction) * V * V / 2 / Gravity);
}

// The inlet-control head of the discharge where it can exceed the headwater of an open inlet:
// by the regression equations (their critical head from this engine's critical depth), or by
// the rating above the crown: the straight line to the orifice at 1.5 rise and the orifice
// beyond, as both methods read it. Below the crown the rating's weir, with its coefficient
// 0.6, carries more than critical flow at the same head (1.77 against 1.70 B H^1.5 in a
// rectangle), so the inlet needs less than the critical energy that any open inlet already
// needs; there it gives 0.
double Engine::InletCheckHead()
{
    const double Q = Discharge();
    const double D = prj.CulvertRise;
    if (!prj.InletCode.empty())
        return RegressionInletHead(Q, [this](double) {
            double y = CriticalDepth;
            SectionProperties(y);
            return XsTopWidth > 0 ? y + XsArea / (2 * XsTopWidth) : y;
        });
    // The weir point at the crown alone, unless the rating is built that far already.
    if (!ratingReady_) StartInletRating();
    if (!(crownWeirQ_ > 0)) crownWeirQ_ = ratingWeirPoints_ >= 11 ? InletRatingQ[11] : InletWeirFlow(InletRatingHead[11]);
    const double orificeQ = InletRatingQ[12];
    if (!(Q > crownWeirQ_)) return 0;
    if (Q > orificeQ) {
        const double t = Div(Div(Div(Q, DischargeCoefficient()), ratingFullArea_), Pow(2 * 9.806, 0.5));
        return Fin(t * t + ratingFullCentroid_);
    }
    return Fin(D + Div(Q - crownWeirQ_, orificeQ - crownWeirQ_) * 0.5 * D);
}

void Engine::HeadwaterChecks(bool inletChecked)
{
    const double D = prj.CulvertRise;
    const double tw = Tailwater();
    const int candidates = Warnings;
    Warnings = 0;
    auto low = [&](double bound) { return bound - HeadwaterElev > WarningShare * (bound - prj.UsInvertElev); };

    // A steep barrel full to its inlet carries the outlet's pressure head up to it.
    if ((candidates & WarnFullInletWithoutPressure) && low(FullBarrelHeadwater(OutletDepth)))
        Warnings |= WarnFullInletWithoutPressure;
    // An outlet submerged by the tailwater, which fills a steep barrel to its inlet.
    if (candidates & WarnOutletDepthDropped) {
        double full = D;
        SectionProperties(full);
        const double V = Div(Discharge(), XsArea);
        const double yo = tw + (prj.ExitLossCoeff - 1) * V * V / 2 / Gravity - prj.DsInvertElev;
        const double n = prj.ManningN;
        const double Sf = Div((n * n) * (V * V), Pow(Div(XsArea, XsPerimeter), 4.0 / 3.0));
        const bool fullToInlet = yo > D && (CulvertSlope <= Sf || (yo - D) / (CulvertSlope - Sf) >= prj.CulvertLength);
        if (fullToInlet && low(FullBarrelHeadwater(yo))) Warnings |= WarnOutletDepthDropped;
    }
    // A barrel full to its outlet because critical depth reaches the crown: the outlet head is
    // the crown (the outlet depth, raised to critical depth, of the mild barrel), not a lower
    // tailwater.
    if (FlowDescription == "Full Flow" && tw <= prj.UsInvertElev + D && low(FullBarrelHeadwater(OutletDepth)))
        Warnings |= WarnFullOutletBelowCrown;
    if (!inletChecked) {
        const double Hi = InletCheckHead();
        if (Hi > 0 && low(prj.UsInvertElev + Hi))
            Warnings |= tw > prj.UsInvertElev + D ? WarnInletControlSkipped : WarnInletControlMild;
    }
    // Under a tailwater below the inlet crown no barrel needs less head than its free inlet,
    // critical depth just inside it, with the entrance loss.
    if (tw <= prj.UsInvertElev + D) {
        double y = CriticalDepth;
        SectionProperties(y);
        const double V = Div(Discharge(), XsArea);
        if (low(prj.UsInvertElev + y + (1 + prj.EntranceLossCoeff) * V * V / 2 / Gravity))
            Warnings |= WarnBelowFreeInlet;
    }
    // The flat roof of a closed user-defined section, wetted where the barrel runs full.
    if (const double roof = ClosedRoofWidth(); roof > 0 && FullReachLength > 0) {
        double full = D;
        SectionProperties(full);
        const double n = prj.ManningN, V = Div(Discharge(), XsArea);
        const double open = Div(XsArea, XsPerimeter), closed = Div(XsArea, XsPerimeter + roof);
        const double extra = (n * n) * (V * V) * (1 / Pow(closed, 4.0 / 3.0) - 1 / Pow(open, 4.0 / 3.0));
        if (low(HeadwaterElev + FullReachLength * extra)) Warnings |= WarnUserRoofLeftOut;
    }
}

}  // namespace pm
