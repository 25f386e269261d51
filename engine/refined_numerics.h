#pragma once

// The numerical building blocks of the refined method: a bracketing root finder that
// converges superlinearly and never does worse than bisection by more than a factor of
// two, an adaptive Gauss-Kronrod quadrature, and the Dormand-Prince 5(4) step with its
// continuous (dense) output. Header-only templates, so that the tests can drive them with
// functions whose answers are known.

#include <algorithm>
#include <cmath>

namespace pm {

// Cap of the iterations of every bracketed root: beyond the four evaluations per halving
// that the bisection safeguard allows for the 64 halvings that close any bracket.
constexpr int RootIterations = 300;

// Root of f in the bracket (a, b), where f(a) = fa and f(b) = fb lie on the two sides of
// zero: `crossed(v)` tells whether a value v lies on b's side. Regula falsi of the Illinois
// kind: the secant point of the bracket, with the value of an end kept twice in a row
// halved; a trial point never closer to an end than half the final width, and a bisection
// whenever three steps have not halved the bracket, so that it takes at most four
// evaluations per halving. Stops when |b - a| <= width(a, b) and returns the midpoint of
// the last bracket, as a bisection closed to that width would.
template <class F, class Crossed, class Width>
double BracketedRoot(F&& f, Crossed&& crossed, double a, double fa, double b, double fb, Width&& width)
{
    int kept = 0;                   // +1: a was kept on the last step, -1: b was kept
    double mark = std::abs(b - a);  // width when the bracket last halved
    int since = 0;                  // steps since then
    for (int it = 0; it < RootIterations; ++it) {
        const double w = std::abs(b - a);
        const double target = width(a, b);
        if (!(w > target)) break;
        double x = 0.5 * (a + b);
        if (since < 3) {
            const double denom = fb - fa;
            const double secant = b - fb * ((b - a) / denom);
            if (denom != 0 && std::isfinite(secant)) {
                // Inside, at least half the final width from either end.
                const double margin = 0.5 * target;
                x = std::clamp(secant, std::min(a, b) + margin, std::max(a, b) - margin);
            }
        }
        const double fx = f(x);
        if (crossed(fx)) {
            b = x;
            fb = fx;
            if (kept == 1) fa *= 0.5;
            kept = 1;
        } else {
            a = x;
            fa = fx;
            if (kept == -1) fb *= 0.5;
            kept = -1;
        }
        ++since;
        if (std::abs(b - a) <= 0.5 * mark) {
            mark = std::abs(b - a);
            since = 0;
        }
    }
    return 0.5 * (a + b);
}

// Gauss-Kronrod rule of 15 points with its embedded 7-point Gauss rule on [-1, 1]: the
// nodes from the end inwards (the last is the centre), every second one a Gauss node.
struct GaussKronrod15 {
    static constexpr double node[8] = {
        0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
        0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
        0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
        0.207784955007898467600689403773245, 0.0};
    static constexpr double kronrod[8] = {
        0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
        0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
        0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
        0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
    static constexpr double gauss[4] = {  // at node[1], node[3], node[5], node[7]
        0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
        0.381830050505118944950369775488975, 0.417959183673469387755102040816327};
};

// The Kronrod sum of f over [a, b] and an estimate of its error: the difference from the
// Gauss sum, which overstates the error of the Kronrod sum of a smooth integrand, scaled
// down as in QUADPACK (Piessens et al., 1983) by the power 3/2 of its ratio to the
// integral of |f - mean f|.
template <class F>
void GaussKronrodPanel(F& f, double a, double b, double& kronrod, double& error)
{
    using R = GaussKronrod15;
    const double c = 0.5 * (a + b), h = 0.5 * (b - a);
    double fv[15];
    fv[14] = f(c);
    for (int j = 0; j < 7; ++j) {
        const double d = h * R::node[j];
        fv[2 * j] = f(c - d);
        fv[2 * j + 1] = f(c + d);
    }
    double k = R::kronrod[7] * fv[14], g = R::gauss[3] * fv[14];
    for (int j = 0; j < 7; ++j) {
        const double s = fv[2 * j] + fv[2 * j + 1];
        k += R::kronrod[j] * s;
        if (j % 2 == 1) g += R::gauss[j / 2] * s;
    }
    const double mean = 0.5 * k;
    double spread = R::kronrod[7] * std::abs(fv[14] - mean);
    for (int j = 0; j < 7; ++j)
        spread += R::kronrod[j] * (std::abs(fv[2 * j] - mean) + std::abs(fv[2 * j + 1] - mean));
    kronrod = k * h;
    const double diff = std::abs((k - g) * h);
    spread *= std::abs(h);
    error = spread > 0 && diff > 0 ? spread * std::min(1.0, std::pow(200 * diff / spread, 1.5)) : diff;
}

// Adaptive quadrature of f over [a, b] to an absolute tolerance eps: the 15-point Kronrod
// sum of a panel stands where its error estimate is at most eps (or at the rounding noise
// of the sum, or at the depth limit); otherwise both halves are taken, each to half the
// tolerance. A smooth integrand takes one panel.
template <class F>
double GaussKronrodIntegrate(F& f, double a, double b, double eps, int depth = 24)
{
    if (!(b > a)) return 0;
    double k, error;
    GaussKronrodPanel(f, a, b, k, error);
    if (depth <= 0 || error <= eps || error <= 1e-14 * std::abs(k) || !std::isfinite(error)) return k;
    const double m = 0.5 * (a + b);
    return GaussKronrodIntegrate(f, a, m, eps / 2, depth - 1) + GaussKronrodIntegrate(f, m, b, eps / 2, depth - 1);
}

// A point of the plane: the state of a water-surface profile as a curve (x, y).
struct Vec2 {
    double x = 0, y = 0;
};

// One step of the Dormand-Prince 5(4) pair for the autonomous system z' = F(z), F(z, dz)
// writing the derivative at z: the fifth-order solution `end`, the difference from the
// embedded fourth-order one `err`, and the coefficients of the continuous solution over the
// step (at fraction t of the step: DenseAt). `k1` is the derivative at the start; `kEnd`
// the derivative at the end, the next step's k1 (the pair's first-same-as-last stage).
struct DormandPrinceStep {
    Vec2 start, end, err, kEnd;
    Vec2 r2, r3, r4, r5;  // dense output: start + t (r2 + (1 - t) (r3 + t (r4 + (1 - t) r5)))

    Vec2 DenseAt(double t) const
    {
        const double u = 1 - t;
        return {start.x + t * (r2.x + u * (r3.x + t * (r4.x + u * r5.x))),
                start.y + t * (r2.y + u * (r3.y + t * (r4.y + u * r5.y)))};
    }
};

template <class F>
DormandPrinceStep DormandPrince(F& field, Vec2 z, double h, const Vec2& k1)
{
    // Coefficients of Dormand and Prince (1980), dense output of Shampine (1986) as given
    // by Hairer, Norsett and Wanner, Solving Ordinary Differential Equations I, II.4.
    constexpr double a21 = 1.0 / 5;
    constexpr double a31 = 3.0 / 40, a32 = 9.0 / 40;
    constexpr double a41 = 44.0 / 45, a42 = -56.0 / 15, a43 = 32.0 / 9;
    constexpr double a51 = 19372.0 / 6561, a52 = -25360.0 / 2187, a53 = 64448.0 / 6561, a54 = -212.0 / 729;
    constexpr double a61 = 9017.0 / 3168, a62 = -355.0 / 33, a63 = 46732.0 / 5247, a64 = 49.0 / 176,
                     a65 = -5103.0 / 18656;
    constexpr double b1 = 35.0 / 384, b3 = 500.0 / 1113, b4 = 125.0 / 192, b5 = -2187.0 / 6784, b6 = 11.0 / 84;
    constexpr double e1 = 71.0 / 57600, e3 = -71.0 / 16695, e4 = 71.0 / 1920, e5 = -17253.0 / 339200,
                     e6 = 22.0 / 525, e7 = -1.0 / 40;
    constexpr double d1 = -12715105075.0 / 11282082432, d3 = 87487479700.0 / 32700410799,
                     d4 = -10690763975.0 / 1880347072, d5 = 701980252875.0 / 199316789632,
                     d6 = -1453857185.0 / 822651844, d7 = 69997945.0 / 29380423;
    auto at = [&](double cx, double cy, Vec2& k) { field(Vec2{z.x + h * cx, z.y + h * cy}, k); };
    Vec2 k2, k3, k4, k5, k6, k7;
    at(a21 * k1.x, a21 * k1.y, k2);
    at(a31 * k1.x + a32 * k2.x, a31 * k1.y + a32 * k2.y, k3);
    at(a41 * k1.x + a42 * k2.x + a43 * k3.x, a41 * k1.y + a42 * k2.y + a43 * k3.y, k4);
    at(a51 * k1.x + a52 * k2.x + a53 * k3.x + a54 * k4.x, a51 * k1.y + a52 * k2.y + a53 * k3.y + a54 * k4.y, k5);
    at(a61 * k1.x + a62 * k2.x + a63 * k3.x + a64 * k4.x + a65 * k5.x,
       a61 * k1.y + a62 * k2.y + a63 * k3.y + a64 * k4.y + a65 * k5.y, k6);
    DormandPrinceStep s;
    s.start = z;
    s.end = {z.x + h * (b1 * k1.x + b3 * k3.x + b4 * k4.x + b5 * k5.x + b6 * k6.x),
             z.y + h * (b1 * k1.y + b3 * k3.y + b4 * k4.y + b5 * k5.y + b6 * k6.y)};
    field(s.end, k7);
    s.err = {h * (e1 * k1.x + e3 * k3.x + e4 * k4.x + e5 * k5.x + e6 * k6.x + e7 * k7.x),
             h * (e1 * k1.y + e3 * k3.y + e4 * k4.y + e5 * k5.y + e6 * k6.y + e7 * k7.y)};
    s.r2 = {s.end.x - z.x, s.end.y - z.y};
    s.r3 = {h * k1.x - s.r2.x, h * k1.y - s.r2.y};
    s.r4 = {s.r2.x - h * k7.x - s.r3.x, s.r2.y - h * k7.y - s.r3.y};
    s.r5 = {h * (d1 * k1.x + d3 * k3.x + d4 * k4.x + d5 * k5.x + d6 * k6.x + d7 * k7.x),
            h * (d1 * k1.y + d3 * k3.y + d4 * k4.y + d5 * k5.y + d6 * k6.y + d7 * k7.y)};
    s.kEnd = k7;
    return s;
}

}  // namespace pm
