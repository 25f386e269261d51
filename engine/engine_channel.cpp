// Downstream channel geometry and the tailwater as normal flow in the channel.
#include <cmath>

#include "engine.h"
#include "engine_math.h"

namespace pm {

void Engine::ChannelGeometry(double y)
{
    switch (prj.ChannelShape) {
    case 1: RectangularChannel(y); break;
    case 2: TrapezoidalChannel(y); break;
    case 3: UserChannel(y); break;
    default: break;
    }
}

// The water surface is not wetted, so only the bed and two walls count: b = 3 and y = 1 give an
// area of 3 and a perimeter of 5.
void Engine::RectangularChannel(double y)
{
    const double b = prj.ChannelBedWidth;
    ChannelArea = b * y;
    ChannelPerimeter = b + 2 * y;
}

// The side slope z is the horizontal run per unit of rise, so each bank is y times the root of 1 +
// z². With b = 2, z = 1 and y = 1 the area is 3 and the perimeter about 4.83.
void Engine::TrapezoidalChannel(double y)
{
    const double b = prj.ChannelBedWidth;
    const double z = prj.ChannelSideSlope;
    ChannelArea = b * y + z * y * y;
    ChannelPerimeter = b + 2 * Sqrt(1 + z * z) * y;
}

// Adds the symmetric trapezoidal slice between rows k - 1 and k of the channel table.
void Engine::ChannelSlice(int k, double& area, double& perimeter) const
{
    // dT is the run of one bank, half the change in width. Depths 0 to 1 with widths 2 to 4 add an
    // area of 3 and two banks of about 1.414 each. The sums are added to, so the caller sets their
    // starting values.
    const auto& D = prj.ChannelUserDepth;
    const auto& W = prj.ChannelUserTopWidth;
    const double dy = D[k] - D[k - 1];
    const double dT = (W[k] - W[k - 1]) / 2;
    area = area + dy * (W[k] + W[k - 1]) / 2;
    perimeter = perimeter + 2 * Sqrt(dy * dy + dT * dT);
}

void Engine::UserChannel(double y)
{
    const auto& D = prj.ChannelUserDepth;
    const auto& W = prj.ChannelUserTopWidth;
    const int m = prj.ChannelUserPairCount;
    if (m < 1 || m > MaxTableRows) throw CalcFailure("the channel table is empty");
    double A = 0;
    // The bed is wetted from the start, so the perimeter begins at the bottom width. A table that
    // starts at width 0 adds nothing here.
    double P = W[1];
    if (y > D[m]) {
        // Vertical walls above the table.
        for (int k = 2; k <= m; ++k) ChannelSlice(k, A, P);
        ChannelArea = A + W[m] * (y - D[m]);
        ChannelPerimeter = P + 2 * (y - D[m]);
        return;
    }
    // Looks for the first row, from row 2 on, at or above y, adding each full slice passed on the
    // way. As y is at most D[m] here, a table of two or more rows ends the search by row m.
    int k = 1;
    for (;;) {
        k = k + 1;
        if (k > MaxTableRows) break;
        if (y <= D[k]) break;
        ChannelSlice(k, A, P);
    }
    if (k > MaxTableRows) k = MaxTableRows;
    // The width at the surface is interpolated within the last, partly filled slice: rows at
    // depths 1 and 2 with widths 4 and 6 give 5 at y = 1.5, which adds 0.5 * (5 + 4) / 2 = 2.25 to
    // the area.
    const double Wy = W[k - 1] + Div(y - D[k - 1], D[k] - D[k - 1]) * (W[k] - W[k - 1]);
    const double dy = y - D[k - 1];
    const double dT = (Wy - W[k - 1]) / 2;
    ChannelArea = A + dy * (Wy + W[k - 1]) / 2;
    ChannelPerimeter = P + 2 * Sqrt(dy * dy + dT * dT);
}

// Normal depth in the channel by Manning's formula, then the energy head above it.
void Engine::ComputeTailwater(Array1<double, MaxDischarges>& tw)
{
    // Index 0 marks that no discharge has been started, so a failure of the count test is not
    // blamed on one.
    CurrentQIndex = 0;
    if (prj.DischargeCount < 0 || prj.DischargeCount > MaxDischarges)
        throw CalcFailure("the number of discharges is out of range");
    const double n = prj.ChannelManningN;
    const double S = prj.ChannelSlope;
    for (int i = 1; i <= prj.DischargeCount; ++i) {
        CurrentQIndex = i;
        const double Q = prj.Discharge[i];
        // Each discharge starts again from 1 m, so its depth does not depend on the discharge
        // before it.
        double y = 1.0;
        double A2 = 0;
        bool converged = false;
        for (int pass = 1; pass <= MaxNewtonPasses; ++pass) {
            ChannelGeometry(y);
            const double A1 = ChannelArea;
            const double P1 = ChannelPerimeter;
            const double R1 = Div(A1, P1);
            // The residual is Q less the Manning flow at y, positive while the channel carries too
            // little. A rectangular bed of 4 m at y = 1 with n = 0.03 and S = 0.001 carries about
            // 3.22 m3/s, so Q = 5 leaves about 1.78 and the depth must rise.
            const double F1 = Fin(Q - Div(A1, n) * Pow(R1, ManningExponent) * Pow(S, 0.5));
            ChannelGeometry(y + DepthStep);
            A2 = ChannelArea;
            const double P2 = ChannelPerimeter;
            const double R2 = Div(A2, P2);
            const double F2 = Fin(Q - Div(A2, n) * Pow(R2, ManningExponent) * Pow(S, 0.5));
            const double slope = Fin((F2 - F1) / DepthStep);
            if (slope == 0) {
                ChannelNormalDepth = y;
                converged = true;
                break;
            }
            ChannelNormalDepth = Fin(y - Div(F1, slope));
            // Trial depths stay positive.
            if (ChannelNormalDepth <= 0) ChannelNormalDepth = y / 2;
            if (std::abs(ChannelNormalDepth - y) < DepthTolerance) {
                converged = true;
                break;
            }
            y = ChannelNormalDepth;
        }
        // Running out of passes is a failure, so an unconverged depth never reaches tw.
        if (!converged) throw CalcFailure("the channel normal depth did not converge");
        // Velocity from the last area evaluated, a step above the last trial depth.
        const double V = Div(Q, A2);
        tw[i] = Fin(prj.ChannelBedElev + ChannelNormalDepth + V * V / 2 / 9.806);
    }
}

}  // namespace pm
