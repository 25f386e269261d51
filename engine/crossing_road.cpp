// Road overtopping: flow over the road crest as a broad-crested weir.
//
// FHWA, Hydraulic Design of Highway Culverts (HDS-5, 2001), "Roadway overtopping",
// equation (8) and Figure III-11 "Discharge coefficients for roadway overtopping" (the
// curves of FHWA/RD-86/108, Bridge Waterways Analysis Model: Research Report, 1986,
// Figure 10; HDS-5 2012, Figure 3.11):
//     Q = Cd L HWr^1.5,   Cd = kt Cr
// HWr is the head above the crest, L the crest length across the flow, Lr the crest
// width in the direction of flow; Cr comes from HWr (for HWr/Lr <= 0.15, panel B) or from
// HWr/Lr (above 0.15, panel A), by surface, and kt, the submergence factor, from ht/HWr
// (panel C), ht being the tailwater height above the crest. The curves are read from the
// figure's English panels (Cr in ft^0.5/s against HWr in ft) and converted here; a sag
// crest is summed over its segments as the publication does for a vertical curve broken
// into straight pieces.
#include <algorithm>
#include <cmath>
#include <span>

#include "crossing.h"

namespace pm {

namespace {

constexpr double FeetPerMetre = 3.2808;
constexpr double CubicFeetPerCubicMetre = 35.3147;
constexpr double LongCrestRatio = 0.15;   // HWr/Lr above which Cr follows the ratio
constexpr double JoinedRatio = 0.20;      // HWr/Lr from which the long-crest curve is used as read

struct CurvePoint {
    double x, y;
};

// Linear interpolation in a table of increasing x, held at the end values beyond it.
double Interpolate(std::span<const CurvePoint> t, double x)
{
    if (x <= t.front().x) return t.front().y;
    for (std::size_t k = 1; k < t.size(); ++k)
        if (x <= t[k].x) return t[k - 1].y + (t[k].y - t[k - 1].y) * (x - t[k - 1].x) / (t[k].x - t[k - 1].x);
    return t.back().y;
}

// Cr (English) against HWr/Lr, for HWr/Lr > 0.15.
constexpr CurvePoint PavedLongCrest[] = {{0.15, 3.05}, {0.20, 3.07}, {0.25, 3.08}, {0.30, 3.09}};
constexpr CurvePoint GravelLongCrest[] = {{0.15, 2.98}, {0.20, 3.03}, {0.25, 3.06}, {0.30, 3.08}};
// Cr (English) against HWr in ft, for HWr/Lr <= 0.15.
constexpr CurvePoint PavedShortCrest[] = {{0.0, 2.85}, {0.2, 2.92}, {0.4, 2.97}, {0.6, 3.00},
                                          {1.0, 3.03}, {1.5, 3.05}, {2.0, 3.06}, {4.0, 3.07}};
constexpr CurvePoint GravelShortCrest[] = {{0.0, 2.50}, {0.5, 2.68}, {1.0, 2.82}, {1.5, 2.90},
                                           {2.0, 2.95}, {3.0, 3.00}, {4.0, 3.03}};
// kt against ht/HWr, down to the foot of the figure's panel C at kt = 0.5. Paved: our
// reading of the figure; its foot, (0.99, 0.50), and the gravel curve as tabulated from
// the same figure by EPA SWMM 5.1.012 (roadway weir; Rossman, Storm Water Management Model
// Reference Manual Volume II, EPA/600/R-17/111, 2017). Our earlier gravel reading,
// 0.89 / 0.76 / 0.58 at 0.90 / 0.95 / 0.98, lay 12 to 17 % above that one between 0.94 and
// 0.98, where the figure as reprinted in HDS-5 (2012) reads about 0.70 at 0.94 and 0.60 at
// 0.96; the lower reading is the one that agrees, and gives the higher headwater. The two
// readings of the paved curve agree within 0.03.
// Beyond the foot of the figure nothing is published: kt is taken to fall linearly from
// there to 0 where the tailwater reaches the headwater (no head across the road, no flow).
constexpr CurvePoint PavedSubmergence[] = {{0.80, 1.00}, {0.85, 0.98}, {0.90, 0.94}, {0.95, 0.83},
                                           {0.98, 0.60}, {0.99, 0.50}, {1.00, 0.00}};
constexpr CurvePoint GravelSubmergence[] = {{0.75, 1.00}, {0.80, 0.985}, {0.83, 0.97}, {0.86, 0.93},
                                            {0.89, 0.90}, {0.90, 0.87},  {0.92, 0.80}, {0.94, 0.70},
                                            {0.96, 0.60}, {0.98, 0.50},  {1.00, 0.00}};

// Weir coefficient ft^0.5/s to m^0.5/s: Q[ft3/s] = C L[ft] H[ft]^1.5.
double EnglishToSI(double c) { return c * std::pow(FeetPerMetre, 2.5) / CubicFeetPerCubicMetre; }

// Weir flow of one straight crest piece of length dx whose heads at its ends are h1, h2
// (m, either may be negative: that end is dry). Cd is taken at the mean head of the wetted
// part and kt at the tailwater height above that part's mean crest.
double PieceFlow(const Crossing& x, double dx, double h1, double h2, double hw, double tw)
{
    if (dx <= 0 || (h1 <= 0 && h2 <= 0)) return 0;
    double wet, headSum;  // wetted length; integral of h^1.5 along it over that length
    if (h1 > 0 && h2 > 0) {
        wet = dx;
        headSum = std::abs(h1 - h2) < 1e-12 ? std::pow(h1, 1.5)
                                            : (std::pow(h1, 2.5) - std::pow(h2, 2.5)) / (2.5 * (h1 - h2));
    } else {
        const double hi = std::max(h1, h2), lo = std::min(h1, h2);
        wet = dx * hi / (hi - lo);
        h1 = hi;
        h2 = 0;
        headSum = std::pow(hi, 1.5) / 2.5;
    }
    const double mean = (h1 + h2) / 2;
    const double crest = hw - mean;
    const double ht = tw - crest;
    const double kt = ht > 0 ? SubmergenceFactor(x.RoadSurface, ht / mean) : 1.0;
    return kt * RoadCoefficient(x.RoadSurface, mean, x.CrestWidth) * wet * headSum;
}

}  // namespace

double RoadCoefficient(int surface, double head, double width)
{
    const bool gravel = surface == 2;
    const std::span<const CurvePoint> shortCrest = gravel ? std::span<const CurvePoint>(GravelShortCrest) : PavedShortCrest;
    const std::span<const CurvePoint> longCrest = gravel ? std::span<const CurvePoint>(GravelLongCrest) : PavedLongCrest;
    if (!(width > 0) || head / width <= LongCrestRatio) return EnglishToSI(Interpolate(shortCrest, head * FeetPerMetre));
    const double ratio = head / width;
    if (ratio >= JoinedRatio) return EnglishToSI(Interpolate(longCrest, ratio));
    // The two panels meet at HWr/Lr = 0.15 without joining: at a given road width the
    // short-crest value of the head there and the long-crest value of the ratio differ (for
    // a 3 m gravel road 2.90 against 2.98), so the road flow would jump with the headwater.
    // Between 0.15 and 0.20 Cr runs linearly in HWr/Lr from the short-crest value at the
    // switch to the long-crest value at 0.20, continuous at both ends.
    const double atSwitch = Interpolate(shortCrest, LongCrestRatio * width * FeetPerMetre);
    const double joined = Interpolate(longCrest, JoinedRatio);
    return EnglishToSI(atSwitch + (joined - atSwitch) * (ratio - LongCrestRatio) / (JoinedRatio - LongCrestRatio));
}

double SubmergenceFactor(int surface, double submergence)
{
    return Interpolate(surface == 2 ? std::span<const CurvePoint>(GravelSubmergence) : PavedSubmergence, submergence);
}

double RoadOverflow(const Crossing& x, double hw, double tw)
{
    if (x.RoadKind == 1) {
        const double h = hw - x.CrestElev;
        return PieceFlow(x, x.CrestLength, h, h, hw, tw);
    }
    if (x.RoadKind != 2) return 0;
    double q = 0;
    const int n = std::min(x.CrestPointCount, MaxCrestPoints);
    for (int k = 1; k < n; ++k)
        q += PieceFlow(x, x.CrestStation[k + 1] - x.CrestStation[k], hw - x.CrestPointElev[k],
                       hw - x.CrestPointElev[k + 1], hw, tw);
    return q;
}

}  // namespace pm
