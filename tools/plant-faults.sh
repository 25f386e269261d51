#!/usr/bin/env bash
# Plants faults in the engine and the number texts one at a time (an operator flipped, a
# constant nudged), rebuilds the Qt-free tests and reports every fault that no test catches.
# Not run by test.sh.
#
#   tools/plant-faults.sh                 # every fault below, 4 workers
#   JOBS=8 tools/plant-faults.sh          # more workers
#   TESTS="engine_tests test_cli" tools/plant-faults.sh   # only some test programs
#   FILTER=engine_solvers tools/plant-faults.sh           # only faults whose line matches
#   LIST=survivors.txt tools/plant-faults.sh              # only the fault lines of a file
#   TIMEOUT=60 tools/plant-faults.sh                      # seconds a test program may run (300)
#
# The source tree is copied to a scratch folder per worker ($SCRATCH, default
# /tmp/pm-plant-faults), so the working tree is never changed. A fault line is
#   FILE :: TEXT => REPLACEMENT
# where TEXT occurs exactly once in FILE; "\n" stands for a line end. Output: one line per
# fault, "caught", "SURVIVED", "no build" (the fault does not compile) or "bad fault" (TEXT
# not found once), then the survivors again. A line of the list opening with "#" is not
# planted: it names a fault that cannot change any result and says why.
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
JOBS=${JOBS:-4}
TESTS=${TESTS:-"engine_tests regression_tests test_cli test_project test_results formfields_test"}
SCRATCH=${SCRATCH:-/tmp/pm-plant-faults}
FILTER=${FILTER:-}
LIST=${LIST:-}
TIMEOUT=${TIMEOUT:-300}

read -r -d '' FAULTS <<'EOF'
project/numbers.cpp :: const bool up = rest > half || (rest == half && (below & 1) != 0); => const bool up = rest > half || (rest == half && (below & 1) == 0);
project/numbers.cpp :: const bool up = rest > half || (rest == half && (below & 1) != 0); => const bool up = rest >= half;
# project/numbers.cpp :: if (X < -4 || X > 16) { => (from 1E-04 to below 1E+17 the exponent stays within -4..16)
project/numbers.cpp :: if (last > X) { => if (last >= X) {
# project/numbers.cpp :: digits17 = Ten16;\n        ++X; => (no double from 1E-04 to below 1E+17 lies within half a unit of the 17th digit below a power of ten)
project/numbers.cpp :: for (int z = -X - 1; z > 0; --z) => for (int z = -X; z > 0; --z)
engine/engine.h :: Pi = 3.141592654; => Pi = 3.141592653;
engine/engine.h :: Gravity = 9.806; => Gravity = 9.807;
engine/engine.h :: QuarterTurn = 1.5708; => QuarterTurn = 1.5707;
engine/engine.h :: ArchPi = 3.1415; => ArchPi = 3.1416;
engine/engine.h :: UnitWeight = 9806; => UnitWeight = 9807;
engine/engine.h :: WaterDensity = 1000; => WaterDensity = 1001;
engine/engine.h :: ManningExponent = 0.6667; => ManningExponent = 0.6666;
engine/engine.h :: ProfileFrictionExp = 1.333; => ProfileFrictionExp = 1.334;
engine/engine.h :: ReachFrictionExp = 1.3333; => ReachFrictionExp = 1.3334;
engine/engine.h :: DepthStep = 0.001; => DepthStep = 0.0011;
engine/engine.h :: DepthTolerance = 0.001; => DepthTolerance = 0.0011;
engine/engine.h :: LeastDepth = 0.0000001; => LeastDepth = 0.000001;
engine/engine.h :: LeastCriticalDepth = 0.01; => LeastCriticalDepth = 0.011;
engine/engine.h :: OutletDepthFloor = 0.01; => OutletDepthFloor = 0.02;
engine/engine_math.h :: Sqrt(1 - x * x))) + QuarterTurn => Sqrt(1 - x * x))) - QuarterTurn
engine/engine_math.h :: Sqrt(1 - x * x))) + QuarterTurn => Sqrt(1 + x * x))) + QuarterTurn
engine/engine_math.h :: std::atan(Div(s, Sqrt => std::atan(Div(-s, Sqrt
engine/engine_math.h :: std::log(10.0) => std::log(10.1)
engine/engine_geometry.cpp :: if (depth > rise) depth = rise; => if (depth > rise) depth = 0.999 * rise;
engine/engine_geometry.cpp :: if (depth <= 0) depth = LeastDepth; => if (depth <= 0) depth = 2 * LeastDepth;
engine/engine_geometry.cpp :: std::abs(y - rise) < 0.001 => std::abs(y - rise) < 0.01
engine/engine_geometry.cpp :: Div(r - y, r) => Div(r - 1.01 * y, r)
engine/engine_geometry.cpp :: XsTopWidth = 2 * r * std::sin(theta); => XsTopWidth = 2.1 * r * std::sin(theta);
engine/engine_geometry.cpp :: XsArea = theta * r2 - r2 * std::sin(theta) => XsArea = theta * r2 + r2 * std::sin(theta)
engine/engine_geometry.cpp :: XsPerimeter = 2 * theta * r; => XsPerimeter = 2.1 * theta * r;
engine/engine_geometry.cpp :: (H * H + B * B) - 4 * H * R => (H * H + B * B) - 4.1 * H * R
engine/engine_geometry.cpp :: 4 * B - 8 * R => 4 * B - 8.1 * R
engine/engine_geometry.cpp :: H / 2 - Div(c.r * (R - H / 2), R - c.r) => H / 2 - Div(c.r * (R - H / 2), R + c.r)
engine/engine_geometry.cpp :: c.y2 = H - c.y1; => c.y2 = H - 0.99 * c.y1;
engine/engine_geometry.cpp :: InverseCosine(Div(R - c.y1, R)) => InverseCosine(Div(R - 1.01 * c.y1, R))
engine/engine_geometry.cpp :: c.beta = Pi / 2 - c.alpha; => c.beta = Pi / 2 - 1.01 * c.alpha;
engine/engine_geometry.cpp :: (B / 2 - c.r) * std::cos(c.alpha) => (B / 2 - c.r) * std::sin(c.alpha)
engine/engine_geometry.cpp :: std::cos(c.alpha) + c.beta * c.r2) => std::cos(c.alpha) - c.beta * c.r2)
engine/engine_geometry.cpp :: 2 * (2 * c.alpha * R + 2 * c.beta * c.r) => 2 * (2 * c.alpha * R + 2 * c.beta * R)
engine/engine_geometry.cpp :: if (y < y1) { => if (y < 0.99 * y1) {
engine/engine_geometry.cpp :: XsTopWidth = 2 * R * std::sin(phi);\n        XsArea = phi => XsTopWidth = 2.1 * R * std::sin(phi);\n        XsArea = phi
engine/engine_geometry.cpp :: XsArea = phi * R2 - R2 * std::sin(phi) => XsArea = phi * R2 + R2 * std::sin(phi)
engine/engine_geometry.cpp :: XsPerimeter = 2 * phi * R; => XsPerimeter = 2.1 * phi * R;
engine/engine_geometry.cpp :: } else if (y < y2) { => } else if (y < 1.01 * y2) {
engine/engine_geometry.cpp :: InverseSine(Div(H / 2 - y, r)) => InverseSine(Div(H / 2 - y, 1.01 * r))
engine/engine_geometry.cpp :: 2 * r * std::cos(psi) => 2 * r * std::sin(psi)
engine/engine_geometry.cpp :: Af / 2 - psi * r2 => Af / 2 + psi * r2
engine/engine_geometry.cpp :: std::cos(psi) - (B - 2 * r) * (H / 2 - y) => std::cos(psi) + (B - 2 * r) * (H / 2 - y)
engine/engine_geometry.cpp :: Pf / 2 - 2 * psi * r => Pf / 2 + 2 * psi * r
engine/engine_geometry.cpp :: std::abs(y - H) < 0.001 => std::abs(y - H) < 0.01
engine/engine_geometry.cpp :: XsArea = Af; => XsArea = 0.99 * Af;
engine/engine_geometry.cpp :: XsPerimeter = Pf; => XsPerimeter = 0.99 * Pf;
engine/engine_geometry.cpp :: Div((R - H) + y, R) => Div((R - H) + 1.01 * y, R)
engine/engine_geometry.cpp :: Af - phi * R2 + R2 => Af - phi * R2 - R2
engine/engine_geometry.cpp :: XsPerimeter = Pf - 2 * phi * R; => XsPerimeter = Pf - 2.1 * phi * R;
engine/engine_geometry.cpp :: const double hw = prj.CulvertRise - r; => const double hw = prj.CulvertRise - 0.99 * r;
engine/engine_geometry.cpp :: if (y <= hw) { => if (y <= 0.99 * hw) {
engine/engine_geometry.cpp :: XsArea = y * span;\n        XsPerimeter = span + 2 * y; => XsArea = 1.01 * y * span;\n        XsPerimeter = span + 2 * y;
engine/engine_geometry.cpp :: XsPerimeter = span + 2 * y;\n        XsTopWidth = span; => XsPerimeter = span + 2.1 * y;\n        XsTopWidth = span;
engine/engine_geometry.cpp :: XsTopWidth = span;\n        return; => XsTopWidth = 1.01 * span;\n        return;
engine/engine_geometry.cpp :: const double h = y - hw; => const double h = y - 1.01 * hw;
engine/engine_geometry.cpp :: if (s < 1) => if (s < 0.99)
engine/engine_geometry.cpp :: theta = ArchPi / 2; => theta = ArchPi / 2.01;
engine/engine_geometry.cpp :: span + 2 * hw + 2 * theta * r => span + 2 * hw + 2.1 * theta * r
engine/engine_geometry.cpp :: theta * r2 + r2 * std::cos(theta) => theta * r2 - r2 * std::cos(theta)
engine/engine_geometry.cpp :: XsTopWidth = 2 * r * std::cos(theta); => XsTopWidth = 2.1 * r * std::cos(theta);
engine/engine_geometry.cpp :: XsTopWidth = span;\n    XsArea = y * span; => XsTopWidth = 1.01 * span;\n    XsArea = y * span;
engine/engine_geometry.cpp :: XsArea = y * span;\n    XsPerimeter => XsArea = 1.01 * y * span;\n    XsPerimeter
engine/engine_geometry.cpp :: XsPerimeter = span + 2 * y;\n    // => XsPerimeter = span + 2.1 * y;\n    //
engine/engine_geometry.cpp :: XsPerimeter = XsPerimeter + span; => XsPerimeter = XsPerimeter + 0.5 * span;
engine/engine_geometry.cpp :: double perimeter = W[1]; => double perimeter = 1.01 * W[1];
engine/engine_geometry.cpp :: const double dw = (W[k] - W[k - 1]) / 2; => const double dw = (W[k] - W[k - 1]) / 2.1;
engine/engine_geometry.cpp :: area = area + d * (W[k] + W[k - 1]) / 2; => area = area + d * (W[k] + W[k - 1]) / 2.1;
engine/engine_geometry.cpp :: perimeter = perimeter + 2 * Sqrt(d * d + dw * dw); => perimeter = perimeter + 2.1 * Sqrt(d * d + dw * dw);
engine/engine_geometry.cpp :: Div(y - D[k - 1], D[k] - D[k - 1]) * (W[k] - W[k - 1]) => Div(y - D[k - 1], D[k] - D[k - 1]) * (W[k] - 1.01 * W[k - 1])
engine/engine_geometry.cpp :: const double dw = (XsTopWidth - W[k - 1]) / 2; => const double dw = (XsTopWidth - W[k - 1]) / 2.1;
engine/engine_geometry.cpp :: XsArea = area + d * (XsTopWidth + W[k - 1]) / 2; => XsArea = area + d * (XsTopWidth + W[k - 1]) / 2.1;
engine/engine_geometry.cpp :: XsPerimeter = perimeter + 2 * Sqrt => XsPerimeter = perimeter + 2.1 * Sqrt
engine/engine_geometry.cpp :: const double delta = y / 20; => const double delta = y / 21;
engine/engine_geometry.cpp :: double lower = 0 * delta; => double lower = 0.1 * delta;
engine/engine_geometry.cpp :: T1 = T2; => T1 = 1.01 * T2;
engine/engine_geometry.cpp :: double upper = i * delta; => double upper = (i + 0.1) * delta;
engine/engine_geometry.cpp :: sum = sum + ((T1 + T2) / 2) * ((y + delta / 2) => sum = sum + ((T1 + T2) / 2.1) * ((y + delta / 2)
engine/engine_geometry.cpp :: ((y + delta / 2) - i * delta) => ((y + delta / 2.1) - i * delta)
engine/engine_geometry.cpp :: XsCentroidDepth = Div(sum, XsArea); => XsCentroidDepth = Div(sum, 1.01 * XsArea);
engine/engine_geometry.cpp :: if (rise < 2.001) => if (rise < 1.901)
engine/engine_geometry.cpp :: step = 0.1; => step = 0.11;
engine/engine_geometry.cpp :: else if (rise < 4.001) => else if (rise < 3.901)
engine/engine_geometry.cpp :: step = 0.2; => step = 0.21;
engine/engine_geometry.cpp :: else if (rise < 6.001) => else if (rise < 5.901)
engine/engine_geometry.cpp :: step = 0.25; => step = 0.26;
engine/engine_geometry.cpp :: std::floor(10 * rise / 25) / 10 + 0.1 => std::floor(10 * rise / 25) / 10 + 0.2
engine/engine_geometry.cpp :: if (y >= rise) break; => if (y >= 0.99 * rise) break;
engine/engine_geometry.cpp :: table.XsTableDepth[k] = Fin(rise); => table.XsTableDepth[k] = Fin(0.99 * rise);
engine/engine_solvers.cpp :: return Fin(Discharge() - Div(A, prj.ManningN) => return Fin(1.01 * Discharge() - Div(A, prj.ManningN)
engine/engine_solvers.cpp :: ManningExponent) * rootSlope_); => ManningExponent) * 1.01 * rootSlope_);
engine/engine_solvers.cpp :: Pow(Div(A, P), ManningExponent) => Pow(Div(A, 1.01 * P), ManningExponent)
engine/engine_solvers.cpp :: rootSlope_ = Pow(CulvertSlope, 0.5); => rootSlope_ = Pow(CulvertSlope, 0.51);
engine/engine_solvers.cpp :: const double Qf = Fin(Qa * rootSlope_); => const double Qf = Fin(1.01 * Qa * rootSlope_);
engine/engine_solvers.cpp :: ratingFullCentroid_ = ybar; => ratingFullCentroid_ = 1.01 * ybar;
engine/engine_solvers.cpp :: ratingFullArea_ = A; => ratingFullArea_ = 1.01 * A;
engine/engine_solvers.cpp :: if (Discharge() >= Qf) { => if (Discharge() >= 0.99 * Qf) {
engine/engine_solvers.cpp :: NormalDepth = D;\n        return; => NormalDepth = 0.99 * D;\n        return;
engine/engine_solvers.cpp :: double y = D / 2;\n        for (int pass = 1; pass <= MaxNewtonPasses; ++pass) {\n            const double F1 = NormalDepthFunction => double y = D / 2.1;\n        for (int pass = 1; pass <= MaxNewtonPasses; ++pass) {\n            const double F1 = NormalDepthFunction
engine/engine_solvers.cpp :: double ahead = y + DepthStep; => double ahead = y + 1.1 * DepthStep;
engine/engine_solvers.cpp :: NormalDepth = Fin(y - F1 / slope); => NormalDepth = Fin(y - 0.9 * F1 / slope);
engine/engine_solvers.cpp :: if (NormalDepth >= D) NormalDepth = D - 0.001; => if (NormalDepth >= D) NormalDepth = D - 0.0011;
engine/engine_solvers.cpp :: std::abs(NormalDepth - y) < DepthTolerance => std::abs(NormalDepth - y) < 2 * DepthTolerance
engine/engine_solvers.cpp :: if (NormalDepthFunction(mid) > 0) => if (NormalDepthFunction(mid) > 0.001)
engine/engine_solvers.cpp :: while (hi - lo >= DepthTolerance) => while (hi - lo >= 2 * DepthTolerance)
engine/engine_solvers.cpp :: NormalDepth = (lo + hi) / 2; => NormalDepth = (lo + 1.01 * hi) / 2;
engine/engine_solvers.cpp :: if (NormalDepth > D - 0.002) NormalDepth = D; => if (NormalDepth > D - 0.0021) NormalDepth = D;
engine/engine_solvers.cpp :: 1 - Div(Q * Q * XsTopWidth, Gravity * (A * A * A)) => 1 - Div(Q * Q * XsTopWidth, Gravity * (A * A * 1.01 * A))
engine/engine_solvers.cpp :: CriticalDepthFunction(y + DepthStep) => CriticalDepthFunction(y + 1.1 * DepthStep)
engine/engine_solvers.cpp :: CriticalDepth = Fin(y - G1 / slope); => CriticalDepth = Fin(y - 0.9 * G1 / slope);
engine/engine_solvers.cpp :: if (CriticalDepth < LeastCriticalDepth) CriticalDepth = LeastCriticalDepth; => if (CriticalDepth < LeastCriticalDepth) CriticalDepth = 2 * LeastCriticalDepth;
engine/engine_solvers.cpp :: if (CriticalDepth >= D - 0.001) { => if (CriticalDepth >= D - 0.0011) {
engine/engine_solvers.cpp :: std::abs(CriticalDepth - y) < DepthTolerance => std::abs(CriticalDepth - y) < 2 * DepthTolerance
engine/engine_solvers.cpp :: if (CriticalDepth > D) CriticalDepth = D; => if (CriticalDepth > D) CriticalDepth = 0.99 * D;
engine/engine_solvers.cpp :: double y = D / 2;\n    bool converged = false;\n    for => double y = D / 2.1;\n    bool converged = false;\n    for
engine/engine_solvers.cpp :: (prj.ExitLossCoeff - 1) * V2 / 2 / Gravity => (prj.ExitLossCoeff - 1.01) * V2 / 2 / Gravity
engine/engine_solvers.cpp :: - prj.DsInvertElev - y); => - prj.DsInvertElev - 1.01 * y);
engine/engine_solvers.cpp :: OutletDepthFunction(y + DepthStep) => OutletDepthFunction(y + 1.1 * DepthStep)
engine/engine_solvers.cpp :: OutletDepth = Fin(y - Div(F1, slope)); => OutletDepth = Fin(y - 0.9 * Div(F1, slope));
engine/engine_solvers.cpp :: if (OutletDepth < OutletDepthFloor) OutletDepth = 0; => if (OutletDepth < OutletDepthFloor) OutletDepth = 0.005;
engine/engine_solvers.cpp :: std::abs(OutletDepth - y) < DepthTolerance => std::abs(OutletDepth - y) < 2 * DepthTolerance
engine/engine_solvers.cpp :: if (!converged) OutletDepth = 0; => if (!converged) OutletDepth = 0.005;
engine/engine_solvers.cpp :: double y = D / 2;\n        for (int pass = 1; pass <= MaxNewtonPasses; ++pass) {\n            const double F1 = OutletDepthFunction => double y = D / 2.1;\n        for (int pass = 1; pass <= MaxNewtonPasses; ++pass) {\n            const double F1 = OutletDepthFunction
engine/engine_solvers.cpp :: prj.EntranceLossCoeff - 0.04; => prj.EntranceLossCoeff - 0.05;
engine/engine_solvers.cpp :: if (excess < 0) excess = 0; => if (excess < 0) excess = 0.001;
engine/engine_solvers.cpp :: Div(1, 1 + Pow(excess, 0.5)) => Div(1, 1 + Pow(excess, 0.51))
engine/engine_solvers.cpp :: const double delta = H / 20; => const double delta = H / 21;
engine/engine_solvers.cpp :: double lower = 0 * delta; => double lower = 0.1 * delta;
engine/engine_solvers.cpp :: T1 = T2; => T1 = 1.01 * T2;
engine/engine_solvers.cpp :: double upper = k * delta; => double upper = (k + 0.1) * delta;
engine/engine_solvers.cpp :: ((T1 + T2) / 2) * delta => ((T1 + T2) / 2.1) * delta
engine/engine_solvers.cpp :: Pow((H - k * delta) + delta / 2, 0.5) => Pow((H - k * delta) + delta / 2.1, 0.5)
engine/engine_solvers.cpp :: + delta / 2, 0.5) => + delta / 2, 0.51)
engine/engine_solvers.cpp :: Fin(0.6 * Pow(2 * 9.806, 0.5) * sum) => Fin(0.61 * Pow(2 * 9.806, 0.5) * sum)
engine/engine_solvers.cpp :: Fin(0.6 * Pow(2 * 9.806, 0.5) => Fin(0.6 * Pow(2 * 9.807, 0.5)
engine/engine_solvers.cpp :: InletRatingHead[k] = (k - 1) * D / 10; => InletRatingHead[k] = (k - 1) * D / 10.1;
engine/engine_solvers.cpp :: InletRatingHead[12] = 1.5 * D; => InletRatingHead[12] = 1.51 * D;
engine/engine_solvers.cpp :: Pow(2 * 9.806 * (1.5 * D - ybar), 0.5) => Pow(2 * 9.806 * (1.51 * D - ybar), 0.5)
engine/engine_solvers.cpp :: Pow(2 * 9.806 * (1.5 * D - ybar), 0.5) => Pow(2 * 9.807 * (1.5 * D - ybar), 0.5)
engine/engine_solvers.cpp :: Fin(DischargeCoefficient() * A * => Fin(1.01 * DischargeCoefficient() * A *
engine/engine_solvers.cpp :: } else if (Q > InletRatingQAt(12)) { => } else if (Q > 0.99 * InletRatingQAt(12)) {
engine/engine_solvers.cpp :: while (ratingWeirPoints_ < k && k <= 11) { => while (ratingWeirPoints_ < k - 1 && k <= 11) {
engine/engine_solvers.cpp :: while (k < RatingPoints && !(Q <= InletRatingQAt(k))) ++k; => while (k < RatingPoints && !(Q <= InletRatingQAt(k + 1))) ++k;
engine/engine_solvers.cpp :: Div(Div(Div(Q, DischargeCoefficient()), A), Pow(2 * 9.806, 0.5)) => Div(Div(Div(Q, DischargeCoefficient()), A), Pow(2 * 9.807, 0.5))
engine/engine_solvers.cpp :: Hi = Fin(t * t + ybar); => Hi = Fin(t * t + 1.01 * ybar);
engine/engine_solvers.cpp :: Div(Q - InletRatingQ[k - 1], InletRatingQ[k] - InletRatingQ[k - 1]) => Div(Q - InletRatingQ[k - 1], InletRatingQ[k] - 0.99 * InletRatingQ[k - 1])
engine/engine_solvers.cpp :: (InletRatingHead[k] - InletRatingHead[k - 1]) => (InletRatingHead[k] - 0.99 * InletRatingHead[k - 1])
engine/engine_solvers.cpp :: Hi = Fin(InletRatingHead[k - 1] + => Hi = Fin(1.01 * InletRatingHead[k - 1] +
engine/engine_solvers.cpp :: InletControlHw = Fin(Hi + prj.UsInvertElev); => InletControlHw = Fin(1.01 * Hi + prj.UsInvertElev);
engine/engine_solvers.cpp :: if (InletControlHw > OutletControlHw) { => if (InletControlHw > OutletControlHw + 0.01) {
engine/engine_solvers.cpp :: (prj.ExitLossCoeff + prj.EntranceLossCoeff) => (prj.ExitLossCoeff + 1.01 * prj.EntranceLossCoeff)
engine/engine_solvers.cpp :: Div(2 * (n * n) * Gravity * prj.CulvertLength => Div(2.1 * (n * n) * Gravity * prj.CulvertLength
engine/engine_solvers.cpp :: Pow(R, 4.0 / 3.0) => Pow(R, 4.1 / 3.0)
engine/engine_solvers.cpp :: V2 / 2 / Gravity);\n    HeadwaterElev => V2 / 2.1 / Gravity);\n    HeadwaterElev
engine/engine_solvers.cpp :: HeadwaterElev = Fin(Tailwater() + H); => HeadwaterElev = Fin(Tailwater() + 1.01 * H);
engine/engine_solvers.cpp :: StationDepth[k] = D; => StationDepth[k] = 0.99 * D;
engine/engine_solvers.cpp :: StationVelocity[k] = V; => StationVelocity[k] = 1.01 * V;
engine/engine_solvers.cpp :: const double V = Div(Q, XsArea);\n    const double R => const double V = Div(1.01 * Q, XsArea);\n    const double R
engine/engine_channel.cpp :: ChannelArea = b * y; => ChannelArea = 1.01 * b * y;
engine/engine_channel.cpp :: ChannelPerimeter = b + 2 * y; => ChannelPerimeter = b + 2.1 * y;
engine/engine_channel.cpp :: ChannelArea = b * y + z * y * y; => ChannelArea = b * y + 1.01 * z * y * y;
engine/engine_channel.cpp :: b + 2 * Sqrt(1 + z * z) * y => b + 2 * Sqrt(1 + 1.01 * z * z) * y
engine/engine_channel.cpp :: const double dT = (W[k] - W[k - 1]) / 2; => const double dT = (W[k] - W[k - 1]) / 2.1;
engine/engine_channel.cpp :: area = area + dy * (W[k] + W[k - 1]) / 2; => area = area + dy * (W[k] + W[k - 1]) / 2.1;
engine/engine_channel.cpp :: perimeter = perimeter + 2 * Sqrt(dy * dy + dT * dT); => perimeter = perimeter + 2.1 * Sqrt(dy * dy + dT * dT);
engine/engine_channel.cpp :: double P = W[1]; => double P = 1.01 * W[1];
engine/engine_channel.cpp :: if (y > D[m]) { => if (y > 1.01 * D[m]) {
engine/engine_channel.cpp :: ChannelArea = A + W[m] * (y - D[m]); => ChannelArea = A + 1.01 * W[m] * (y - D[m]);
engine/engine_channel.cpp :: ChannelPerimeter = P + 2 * (y - D[m]); => ChannelPerimeter = P + 2.1 * (y - D[m]);
engine/engine_channel.cpp :: if (y <= D[k]) break; => if (y <= 0.99 * D[k]) break;
engine/engine_channel.cpp :: D[k] - D[k - 1]) * (W[k] - W[k - 1]); => D[k] - D[k - 1]) * (W[k] - 1.01 * W[k - 1]);
engine/engine_channel.cpp :: const double dT = (Wy - W[k - 1]) / 2; => const double dT = (Wy - W[k - 1]) / 2.1;
engine/engine_channel.cpp :: ChannelArea = A + dy * (Wy + W[k - 1]) / 2; => ChannelArea = A + dy * (Wy + W[k - 1]) / 2.1;
engine/engine_channel.cpp :: ChannelPerimeter = P + 2 * Sqrt(dy * dy + dT * dT); => ChannelPerimeter = P + 2.1 * Sqrt(dy * dy + dT * dT);
engine/engine_channel.cpp :: double y = 1.0; => double y = 1.1;
engine/engine_channel.cpp :: Pow(R1, ManningExponent) * Pow(S, 0.5) => Pow(R1, ManningExponent) * Pow(S, 0.51)
engine/engine_channel.cpp :: Pow(R2, ManningExponent) * Pow(S, 0.5) => Pow(R2, ManningExponent) * Pow(S, 0.51)
engine/engine_channel.cpp :: Fin(Q - Div(A1, n) => Fin(1.01 * Q - Div(A1, n)
engine/engine_channel.cpp :: ChannelGeometry(y + DepthStep); => ChannelGeometry(y + 1.1 * DepthStep);
engine/engine_channel.cpp :: ChannelNormalDepth = Fin(y - Div(F1, slope)); => ChannelNormalDepth = Fin(y - 0.9 * Div(F1, slope));
engine/engine_channel.cpp :: if (ChannelNormalDepth <= 0) ChannelNormalDepth = y / 2; => if (ChannelNormalDepth <= 0) ChannelNormalDepth = y / 2.1;
engine/engine_channel.cpp :: std::abs(ChannelNormalDepth - y) < DepthTolerance => std::abs(ChannelNormalDepth - y) < 2 * DepthTolerance
engine/engine_channel.cpp :: const double V = Div(Q, A2); => const double V = Div(Q, 1.01 * A2);
engine/engine_channel.cpp :: V * V / 2 / 9.806 => V * V / 2 / 9.807
engine/engine_channel.cpp :: prj.ChannelBedElev + ChannelNormalDepth => prj.ChannelBedElev + 1.01 * ChannelNormalDepth
engine/engine_profiles.cpp :: UnitWeight * XsCentroidDepth * A + WaterDensity * Q * V => UnitWeight * XsCentroidDepth * A + 1.01 * WaterDensity * Q * V
engine/engine_profiles.cpp :: Div((n * n) * (V * V), Pow(R, exponent)) => Div((n * n) * (V * V), Pow(R, 1.01 * exponent))
engine/engine_profiles.cpp :: const double R = Div(XsArea, XsPerimeter);\n    return => const double R = Div(XsArea, 1.01 * XsPerimeter);\n    return
engine/engine_profiles.cpp :: const double dy = Fin((y0 - y1) / N); => const double dy = Fin((y0 - y1) / (N + 0.1));
engine/engine_profiles.cpp :: double Eprev = Fin(y0 + V * V / 2 / Gravity); => double Eprev = Fin(y0 + V * V / 2.1 / Gravity);
engine/engine_profiles.cpp :: double SfPrev = SectionFrictionSlope(ProfileFrictionExp); => double SfPrev = 1.01 * SectionFrictionSlope(ProfileFrictionExp);
engine/engine_profiles.cpp :: const double Sf = SectionFrictionSlope(ProfileFrictionExp); => const double Sf = 1.01 * SectionFrictionSlope(ProfileFrictionExp);
engine/engine_profiles.cpp :: const double Sf = FrictionSlope(D, ProfileFrictionExp);\n        const double S0 = CulvertSlope; => const double Sf = 1.01 * FrictionSlope(D, ProfileFrictionExp);\n        const double S0 = CulvertSlope;
engine/engine_profiles.cpp :: StepDepth[k] = Fin(y0 - k * dy); => StepDepth[k] = Fin(y0 - (k + 0.01) * dy);
engine/engine_profiles.cpp :: const double E = Fin(StepDepth[k] + V * V / 2 / Gravity); => const double E = Fin(StepDepth[k] + V * V / 2.1 / Gravity);
engine/engine_profiles.cpp :: const double SfAvg = 0.5 * (Sf + SfPrev); => const double SfAvg = 0.51 * (Sf + SfPrev);
engine/engine_profiles.cpp :: if (dy < 0 && SfAvg - S0 <= 0) { => if (dy < 0 && SfAvg - S0 <= 0.0001) {
engine/engine_profiles.cpp :: const double dx = Div(E - Eprev, SfAvg - S0); => const double dx = Div(E - Eprev, SfAvg - 1.01 * S0);
engine/engine_profiles.cpp :: StepX[k] = Fin(x + dx); => StepX[k] = Fin(x + 1.01 * dx);
engine/engine_profiles.cpp :: InletProfForce[k] = SpecificForce(InletProfDepth[k]); => InletProfForce[k] = 1.01 * SpecificForce(InletProfDepth[k]);
engine/engine_profiles.cpp :: SfPrev = Sf; => SfPrev = 1.01 * Sf;
engine/engine_profiles.cpp :: Eprev = E; => Eprev = 1.0001 * E;
engine/engine_profiles.cpp :: s >= 1 ? StepX[s] : x0; => s >= 1 ? StepX[s] : x0 + 0.1;
engine/engine_profiles.cpp :: OutletProfForce[k] = SpecificForce(OutletProfDepth[k]); => OutletProfForce[k] = 1.01 * SpecificForce(OutletProfDepth[k]);
engine/engine_profiles.cpp :: StepDepth[k] = D; => StepDepth[k] = 0.99 * D;
engine/engine_profiles.cpp :: InletProfX[1] = L; => InletProfX[1] = 0.99 * L;
engine/engine_profiles.cpp :: InletProfDepth[1] = yc; => InletProfDepth[1] = 1.01 * yc;
engine/engine_profiles.cpp :: double target = 1.01 * yn; => double target = 1.02 * yn;
engine/engine_profiles.cpp :: if (1.01 * yn >= yc) target = (yn + yc) / 2; => if (1.01 * yn >= yc) target = (yn + 1.01 * yc) / 2;
engine/engine_profiles.cpp :: if (InletProfX[19] > 0) { => if (InletProfX[19] > 0.1) {
engine/engine_profiles.cpp :: InletProfX[20] = 0; => InletProfX[20] = 0.1;
engine/engine_profiles.cpp :: InletProfDepth[20] = yn; => InletProfDepth[20] = 1.01 * yn;
engine/engine_profiles.cpp :: InletForceDue = EveryProfilePoint; => InletForceDue = EveryProfilePoint & ~(1u << 20);
engine/engine_profiles.cpp :: InletProfDepth[20] = InletProfDepth[19]; => InletProfDepth[20] = InletProfDepth[18];
engine/engine_profiles.cpp :: OutletForceDue = EveryProfilePoint & ~(1u << 1); => OutletForceDue = EveryProfilePoint;
engine/engine_profiles.cpp :: if (yo > D) {\n        CentroidDepth(D); => if (yo > 1.01 * D) {\n        CentroidDepth(D);
engine/engine_profiles.cpp :: UnitWeight * (ybar + yo - D) * A => UnitWeight * (ybar + yo - 0.99 * D) * A
engine/engine_profiles.cpp :: Lf = Div(yo - D, S0 - Sf);\n        else\n            Lf = 0; => Lf = Div(yo - D, S0 - 0.99 * Sf);\n        else\n            Lf = 0;
engine/engine_profiles.cpp :: OutletForceDue = EveryProfilePoint;\n        double target => OutletForceDue = EveryProfilePoint & ~(1u << 2);\n        double target
engine/engine_profiles.cpp :: if (!(1.01 * yc < D)) target = (D + yc) / 2; => if (!(1.01 * yc < D)) target = (D + 1.01 * yc) / 2;
engine/engine_profiles.cpp :: double target = 1.01 * yc;\n        if (!(1.01 * yc < D)) => double target = 1.02 * yc;\n        if (!(1.01 * yc < D))
engine/engine_profiles.cpp :: StepProfile(Lf, D, target, 18); => StepProfile(1.01 * Lf, D, target, 18);
engine/engine_profiles.cpp :: if (InletForceDue >> k & 1u) { => if (InletForceDue >> (k + 1) & 1u) {
engine/engine_profiles.cpp :: if (OutletForceDue >> k & 1u) { => if (OutletForceDue >> (k + 1) & 1u) {
# engine/engine_profiles.cpp :: InletForceDue &= ~(1u << k); => (left due, the force is computed again to the same value: no result changes)
# engine/engine_run.cpp :: OutletForceDue = EveryProfilePoint; => (a mild run's forces: nothing reads them)
engine/engine_profiles.cpp :: const double F1 = e.InletForce(i), F2 = e.InletForce(i + 1); => const double F1 = e.InletForce(i), F2 = 1.01 * e.InletForce(i + 1);
engine/engine_profiles.cpp :: const double F1 = e.OutletForce(i), F2 = e.OutletForce(i + 1); => const double F1 = e.OutletForce(i), F2 = 1.01 * e.OutletForce(i + 1);
engine/engine_profiles.cpp :: double target = 1.01 * yc;\n        if (!(1.01 * yc < yo)) => double target = 1.02 * yc;\n        if (!(1.01 * yc < yo))
engine/engine_profiles.cpp :: if (!(1.01 * yc < yo)) target = (yo + yc) / 2; => if (!(1.01 * yc < yo)) target = (yo + 1.01 * yc) / 2;
engine/engine_profiles.cpp :: if (OutletProfX[ProfilePoints] >= prj.CulvertLength) { => if (OutletProfX[ProfilePoints] >= 0.99 * prj.CulvertLength) {
engine/engine_profiles.cpp :: OutletDepth > prj.CulvertRise ? => OutletDepth > 1.01 * prj.CulvertRise ?
engine/engine_profiles.cpp :: JumpLength = Fin(6 * (OutletProfDepthAtX - InletProfDepthAtX)); => JumpLength = Fin(6.1 * (OutletProfDepthAtX - InletProfDepthAtX));
engine/engine_profiles.cpp :: return OutletProfForceAtX > InletProfForceAtX; => return OutletProfForceAtX > 1.01 * InletProfForceAtX;
engine/engine_profiles.cpp :: const long double c1 = static_cast<long double>(o.slope) - i.slope; => const long double c1 = static_cast<long double>(o.slope) - 1.01L * i.slope;
engine/engine_profiles.cpp :: ja = steps((-eps - g0) / -c1 - 2); => ja = steps((-eps - g0) / -c1 + 2);
engine/engine_profiles.cpp :: if (k0 <= k1) { => if (k0 < k1) {
engine/engine_profiles.cpp :: JumpPosition = from - static_cast<double>(k >= 0 ? k : last); => JumpPosition = from - static_cast<double>(k >= 0 ? k + 1 : last);
engine/engine_profiles.cpp :: JumpPosition = JumpPosition - 1; => JumpPosition = JumpPosition - 1.1;
engine/engine_profiles.cpp :: if (JumpPosition - JumpLength > 0) OutletProfileAt => if (JumpPosition - JumpLength > 0.5) OutletProfileAt
engine/engine_profiles.cpp :: OutletProfileAt(JumpPosition - JumpLength); => OutletProfileAt(JumpPosition - 1.01 * JumpLength);
engine/engine_profiles.cpp :: JumpUpstreamDepth = InletProfDepthAtX; => JumpUpstreamDepth = 1.01 * InletProfDepthAtX;
engine/engine_profiles.cpp :: JumpDownstreamDepth = OutletProfDepthAtX; => JumpDownstreamDepth = 1.01 * OutletProfDepthAtX;
engine/engine_profiles.cpp :: if (x >= e.InletProfX[j]) { => if (x >= 1.01 * e.InletProfX[j]) {
engine/engine_profiles.cpp :: InletProfDepthAtX = InletProfDepth[i == 0 ? 1 : ProfilePoints]; => InletProfDepthAtX = InletProfDepth[i == 0 ? 2 : ProfilePoints];
engine/engine_profiles.cpp :: const double dx = InletProfX[i + 1] - InletProfX[i]; => const double dx = InletProfX[i + 1] - 1.01 * InletProfX[i];
engine/engine_profiles.cpp :: Fin(InletProfDepth[i] + Div => Fin(1.01 * InletProfDepth[i] + Div
engine/engine_profiles.cpp :: Div(InletProfDepth[i + 1] - InletProfDepth[i], dx) * (x - InletProfX[i]) => Div(InletProfDepth[i + 1] - InletProfDepth[i], dx) * (x - 1.01 * InletProfX[i])
engine/engine_profiles.cpp :: Fin(F1 + Div(F2 - F1, InletProfX => Fin(1.01 * F1 + Div(F2 - F1, InletProfX
engine/engine_profiles.cpp :: if (x >= e.OutletProfX[j]) return j; => if (x >= 1.01 * e.OutletProfX[j]) return j;
engine/engine_profiles.cpp :: OutletProfDepthAtX = OutletProfDepth[i == 0 ? 1 : ProfilePoints]; => OutletProfDepthAtX = OutletProfDepth[i == 0 ? 2 : ProfilePoints];
engine/engine_profiles.cpp :: const double dx = OutletProfX[i + 1] - OutletProfX[i]; => const double dx = OutletProfX[i + 1] - 1.01 * OutletProfX[i];
engine/engine_profiles.cpp :: Fin(OutletProfDepth[i] + Div => Fin(1.01 * OutletProfDepth[i] + Div
engine/engine_profiles.cpp :: Div(OutletProfDepth[i + 1] - OutletProfDepth[i], dx) * (x - OutletProfX[i]) => Div(OutletProfDepth[i + 1] - OutletProfDepth[i], dx) * (x - 1.01 * OutletProfX[i])
engine/engine_profiles.cpp :: Fin(F1 + Div(F2 - F1, OutletProfX => Fin(1.01 * F1 + Div(F2 - F1, OutletProfX
engine/engine_profiles.cpp :: const double x = Fin(L / 19); => const double x = Fin(L / 18.9);
engine/engine_profiles.cpp :: const double unit = Pow(10, e - 1); => const double unit = Pow(10.1, e - 1);
engine/engine_profiles.cpp :: else if (m < 20) => else if (m <= 20)
engine/engine_profiles.cpp :: f = 20; => f = 21;
engine/engine_profiles.cpp :: else if (m <= 25) => else if (m < 25)
engine/engine_profiles.cpp :: f = 25; => f = 26;
engine/engine_profiles.cpp :: else if (m <= 30) => else if (m < 30)
engine/engine_profiles.cpp :: f = 30; => f = 31;
engine/engine_profiles.cpp :: else if (m <= 40) => else if (m < 40)
engine/engine_profiles.cpp :: f = 40; => f = 41;
engine/engine_profiles.cpp :: else if (m <= 50) => else if (m < 50)
engine/engine_profiles.cpp :: f = 50; => f = 51;
engine/engine_profiles.cpp :: else if (m <= 60) => else if (m < 60)
engine/engine_profiles.cpp :: f = 60; => f = 61;
engine/engine_profiles.cpp :: else if (m <= 75) => else if (m < 75)
engine/engine_profiles.cpp :: f = 75; => f = 76;
engine/engine_profiles.cpp :: f = 100; => f = 101;
engine/engine_profiles.cpp :: if (q - whole > 0.1) count = count + 1; => if (q - whole > 0.11) count = count + 1;
engine/engine_profiles.cpp :: StationX[k] = (k - 1) * dx; => StationX[k] = (k - 1.01) * dx;
engine/engine_profiles.cpp :: StationX[StationCount] = L; => StationX[StationCount] = 0.99 * L;
engine/engine_profiles.cpp :: OutletDepthAt(StationX[k]); => OutletDepthAt(1.01 * StationX[k]);
engine/engine_profiles.cpp :: InletDepthAt(StationX[k]); => InletDepthAt(1.01 * StationX[k]);
engine/engine_profiles.cpp :: if (xr > JP) { => if (xr > JP + 0.1) {
engine/engine_profiles.cpp :: } else if (xr > JP - JL) { => } else if (xr > JP - 1.01 * JL) {
engine/engine_profiles.cpp :: depth = Fin(y1 + Div(y2 - y1, JL) * (JP - xr)); => depth = Fin(y1 + Div(y2 - y1, JL) * (JP - 1.01 * xr));
engine/engine_profiles.cpp :: } else if (xr > 0) { => } else if (xr > 0.1) {
engine/engine_run.cpp :: if (OutletDepth < yc) OutletDepth = yc; => if (OutletDepth < yc) OutletDepth = 1.01 * yc;
engine/engine_run.cpp :: if (yo >= D) {\n        // Submerged => if (yo >= 1.01 * D) {\n        // Submerged
engine/engine_run.cpp :: Lf = Div(yo - D, S0 - Sf);\n        else\n            Lf = L + 1; => Lf = Div(yo - D, S0 - 0.99 * Sf);\n        else\n            Lf = L + 1;
engine/engine_run.cpp :: Lf = L + 1; => Lf = L - 0.1;
engine/engine_run.cpp :: if (Lf >= L || yn >= 0.99 * D) { => if (Lf >= L || yn >= 0.98 * D) {
engine/engine_run.cpp :: StepProfile(Lf, D, 1.01 * yn, 17); => StepProfile(Lf, D, 1.02 * yn, 17);
engine/engine_run.cpp :: OutletProfX[2] = Lf; => OutletProfX[2] = 1.01 * Lf;
engine/engine_run.cpp :: OutletProfX[20] = x19 + 0.1;\n                FlowDescription = "Full - M1"; => OutletProfX[20] = x19 + 0.2;\n                FlowDescription = "Full - M1";
engine/engine_run.cpp :: } else if (yo > 1.01 * yn) { => } else if (yo > 1.02 * yn) {
engine/engine_run.cpp :: StepProfile(0, yo, 1.01 * yn, 18); => StepProfile(0, yo, 1.02 * yn, 18);
engine/engine_run.cpp :: OutletProfX[20] = x19 + 0.1;\n            FlowDescription = "M1"; => OutletProfX[20] = x19 + 0.2;\n            FlowDescription = "M1";
engine/engine_run.cpp :: } else if (yo >= 0.99 * yn) { => } else if (yo >= 0.98 * yn) {
engine/engine_run.cpp :: OutletProfX[k] = (k - 1) / 19.0 * L; => OutletProfX[k] = (k - 1) / 19.1 * L;
engine/engine_run.cpp :: OutletProfDepth[k] = yn; => OutletProfDepth[k] = 1.01 * yn;
engine/engine_run.cpp :: StepProfile(0, yo, 0.99 * yn, 18); => StepProfile(0, yo, 0.98 * yn, 18);
engine/engine_run.cpp :: if (x19 < L && yn >= 0.99 * D) { => if (x19 < L && yn >= 0.98 * D) {
engine/engine_run.cpp :: OutletProfDepth[20] = D; => OutletProfDepth[20] = 0.99 * D;
engine/engine_run.cpp :: Lr = L - x19; => Lr = L - 0.99 * x19;
engine/engine_run.cpp :: OutletProfDepth[20] = yn;\n            FlowDescription = "M2 - Normal"; => OutletProfDepth[20] = 1.01 * yn;\n            FlowDescription = "M2 - Normal";
engine/engine_run.cpp :: OutletProfX[20] = x19 + 0.1;\n            OutletProfDepth[20] = yn;\n            FlowDescription = "M2"; => OutletProfX[20] = x19 + 0.2;\n            OutletProfDepth[20] = yn;\n            FlowDescription = "M2";
engine/engine_run.cpp :: OutletProfDepth[20] = yn;\n            if (x19 < L) {\n                OutletProfX[20] = L;\n                FlowDescription = "Full - M1 - Normal"; => OutletProfDepth[20] = 1.01 * yn;\n            if (x19 < L) {\n                OutletProfX[20] = L;\n                FlowDescription = "Full - M1 - Normal";
engine/engine_run.cpp :: OutletProfDepth[20] = yn;\n        if (x19 < L) {\n            OutletProfX[20] = L;\n            FlowDescription = "M1 - Normal"; => OutletProfDepth[20] = 1.01 * yn;\n        if (x19 < L) {\n            OutletProfX[20] = L;\n            FlowDescription = "M1 - Normal";
engine/engine_run.cpp :: (1 + Ke) * (V * V) / 2 / Gravity);\n    } else { => (1.01 + Ke) * (V * V) / 2 / Gravity);\n    } else {
engine/engine_run.cpp :: Pow(R, ReachFrictionExp) => Pow(R, 1.01 * ReachFrictionExp)
engine/engine_run.cpp :: Lr * (Sf - S0) => Lr * (Sf - 1.01 * S0)
engine/engine_run.cpp :: + D + (1 + Ke) => + D + (1.01 + Ke)
engine/engine_run.cpp :: StationVelocity[k] = Div(Q, XsArea);\n    }\n}\n\nvoid Engine::SteepSlopeRun => StationVelocity[k] = Div(1.01 * Q, XsArea);\n    }\n}\n\nvoid Engine::SteepSlopeRun
engine/engine_run.cpp :: Mt = Fin(UnitWeight * (XsCentroidDepth + yo - D) * A => Mt = Fin(UnitWeight * (XsCentroidDepth + yo - 0.99 * D) * A
engine/engine_run.cpp :: if (yo >= D) {\n        CentroidDepth(D); => if (yo >= 1.01 * D) {\n        CentroidDepth(D);
engine/engine_run.cpp :: } else if (yo > yc) { => } else if (yo > 1.01 * yc) {
engine/engine_run.cpp :: Mt = SpecificForce(yo); => Mt = 1.01 * SpecificForce(yo);
engine/engine_run.cpp :: Mt = 0; => Mt = 1;
engine/engine_run.cpp :: InletProfileAt(0); => InletProfileAt(0.5);
engine/engine_run.cpp :: if (Mt < Ms) { => if (Mt < 0.99 * Ms) {
engine/engine_run.cpp :: (1 + Ke) * (V * V) / 2 / Gravity);\n\n    InletControlCheck(); => (1.01 + Ke) * (V * V) / 2 / Gravity);\n\n    InletControlCheck();
engine/engine_run.cpp :: StationVelocity[k] = Div(Q, XsArea);\n    }\n}\n\nvoid Engine::ComputeDischarge => StationVelocity[k] = Div(1.01 * Q, XsArea);\n    }\n}\n\nvoid Engine::ComputeDischarge
engine/engine_run.cpp :: Div(prj.UsInvertElev - prj.DsInvertElev, prj.CulvertLength) => Div(prj.UsInvertElev - prj.DsInvertElev, 1.01 * prj.CulvertLength)
engine/engine_run.cpp :: if (Tailwater() > prj.UsInvertElev + D) => if (Tailwater() > prj.UsInvertElev + 0.99 * D)
engine/engine_run.cpp :: && NormalDepth < CriticalDepth; => && NormalDepth < 0.99 * CriticalDepth;
engine/engine_run.cpp :: HeadLoss = HeadwaterElev - Tailwater(); => HeadLoss = HeadwaterElev - 0.9999 * Tailwater();
engine/engine_run.cpp :: if (HeadLoss < 0) HeadLoss = 0; => if (HeadLoss < 0) HeadLoss = 0.01;
engine/engine_run.cpp :: Freeboard = (prj.UsInvertElev + D) - HeadwaterElev; => Freeboard = (prj.UsInvertElev + 1.01 * D) - HeadwaterElev;
engine/engine_run.cpp :: res.ResNormalDepth[i] = NormalDepth; => res.ResNormalDepth[i] = CriticalDepth;
engine/engine_api.cpp :: out.CulvertSlope = eng.CulvertSlope; => out.CulvertSlope = 1.01 * eng.CulvertSlope;
engine/engine_api.cpp :: for (int j = 1; j <= MaxStations; ++j) out.StationX[j] = eng.StationX[j]; => for (int j = 1; j <= MaxStations; ++j) out.StationX[j] = 1.01 * eng.StationX[j];
engine/engine_api.cpp :: return Failed(CalculationErrorTitle, TailwaterErrorMessage, eng.CurrentQIndex); => return Failed(CalculationErrorTitle, TailwaterErrorMessage, 0);
engine/inlet_control.h :: InletUnitFactor = 1.811; => InletUnitFactor = 1.812;
engine/inlet_control.h :: UnsubmergedLimit = 3.5; => UnsubmergedLimit = 3.45;
engine/inlet_control.h :: SubmergedLimit = 4.0; => SubmergedLimit = 4.05;
engine/inlet_control.h :: InletSlopeTerm = -0.5; => InletSlopeTerm = -0.51;
engine/inlet_control.h :: MiteredInletSlopeTerm = 0.7; => MiteredInletSlopeTerm = 0.71;
engine/inlet_control.cpp :: (t.Mitered ? MiteredInletSlopeTerm : InletSlopeTerm) * S; => (t.Mitered ? InletSlopeTerm : MiteredInletSlopeTerm) * S;
engine/inlet_control.cpp :: return X * b.FullArea * std::sqrt(b.Rise) / InletUnitFactor; => return X * b.FullArea * std::sqrt(b.Rise) / 1.01 / InletUnitFactor;
engine/inlet_control.cpp :: if (t.Form == 2) return t.K * std::pow(X, t.M); => if (t.Form == 2) return t.K * std::pow(X, 1.01 * t.M);
engine/inlet_control.cpp :: return b.CriticalHead(Q) / b.Rise + t.K => return 1.01 * b.CriticalHead(Q) / b.Rise + t.K
engine/inlet_control.cpp :: + t.K * std::pow(X, t.M) + SlopeTerm => + 1.01 * t.K * std::pow(X, t.M) + SlopeTerm
engine/inlet_control.cpp :: std::pow(X, t.M) + SlopeTerm(t, b.Slope); => std::pow(X, t.M) - SlopeTerm(t, b.Slope);
engine/inlet_control.cpp :: return t.c * X * X + t.Y + SlopeTerm => return t.c * X * X * 1.01 + t.Y + SlopeTerm
engine/inlet_control.cpp :: t.c * X * X + t.Y + SlopeTerm(t, b.Slope); => t.c * X * X + t.Y - SlopeTerm(t, b.Slope);
engine/inlet_control.cpp :: const double X = InletUnitFactor * Q / (b.FullArea * std::sqrt(D)); => const double X = InletUnitFactor * Q / (b.FullArea * std::sqrt(1.01 * D));
# the straight line of the transition starts and ends on the curves, so at X = 3.5 or 4 exactly
# either branch gives the same headwater but for the last bit:
# engine/inlet_control.cpp :: if (X <= UnsubmergedLimit) { => if (X < UnsubmergedLimit) {
# engine/inlet_control.cpp :: } else if (X >= SubmergedLimit) { => } else if (X > SubmergedLimit) {
engine/inlet_control.cpp :: Unsubmerged(t, b, UnsubmergedLimit, DischargeAt(b, UnsubmergedLimit)); => Unsubmerged(t, b, UnsubmergedLimit, 1.01 * DischargeAt(b, UnsubmergedLimit));
engine/inlet_control.cpp :: const double hi = Submerged(t, b, SubmergedLimit); => const double hi = Submerged(t, b, 1.01 * SubmergedLimit);
engine/inlet_control.cpp :: ratio = lo + (hi - lo) * (X - UnsubmergedLimit) => ratio = lo + (hi - lo) * (X - 1.01 * UnsubmergedLimit)
engine/inlet_control.cpp :: / (SubmergedLimit - UnsubmergedLimit); => / (1.01 * SubmergedLimit - UnsubmergedLimit);
engine/inlet_control.cpp :: const double HW = ratio * D; => const double HW = ratio * 1.01 * D;
engine/inlet_control.cpp :: return HW > 0 ? HW : 0; => return HW > 0 ? HW : 0.01;
# the tailwater method is 1 or 2 in every project (reader range, default 1):
# engine/calculation.cpp :: if (prj.TailwaterMethod == 1) { => if (prj.TailwaterMethod != 2) {
engine/calculation.cpp :: if (prj.InputErrorCount == 0) ValidateProject(prj, UnitsOf(opt.Units));\n    if (prj.InputErrorCount > 0) return InputFailed(prj);\n    if (prj.TailwaterMethod == 1) => if (prj.InputErrorCount < 0) ValidateProject(prj, UnitsOf(opt.Units));\n    if (prj.InputErrorCount > 0) return InputFailed(prj);\n    if (prj.TailwaterMethod == 1)
# below 2^53 a 1 m step still moves the position: stepping from 2^53 down to 2^52 gives the same jump, only slower:
# engine/engine_profiles.cpp :: WholeMetreLimit = 9007199254740992.0; => WholeMetreLimit = 4503599627370496.0;
# lines are only taken at a step strictly inside a piece, never at a point position:
# engine/engine_profiles.cpp :: if (x >= e.InletProfX[j]) { => if (x > e.InletProfX[j]) {
engine/engine_profiles.cpp :: if (i == 0 || i == ProfilePoints) return {e.InletProfForce[i == 0 ? 1 : ProfilePoints], 0, x}; => if (i == 0 || i == ProfilePoints) return {e.InletProfForce[i == 0 ? 2 : ProfilePoints], 0, x};
engine/engine_profiles.cpp :: const double dx = e.InletProfX[i + 1] - e.InletProfX[i]; => const double dx = e.InletProfX[i + 1] - 1.01 * e.InletProfX[i];
engine/engine_profiles.cpp :: Div(e.InletProfForce[i + 1] - e.InletProfForce[i], dx) => Div(e.InletProfForce[i + 1] - 1.01 * e.InletProfForce[i], dx)
# lines are only taken at a step strictly inside a piece, never at a point position:
# engine/engine_profiles.cpp :: if (x >= e.OutletProfX[j]) { => if (x > e.OutletProfX[j]) {
# the search never goes below the outlet (x = 0 = the first outlet point), so i is never 0 here:
# engine/engine_profiles.cpp :: return {e.OutletProfForce[i == 0 ? 1 : ProfilePoints], 0, x}; => return {e.OutletProfForce[i == 0 ? 2 : ProfilePoints], 0, x};
engine/engine_profiles.cpp :: const double dx = e.OutletProfX[i + 1] - e.OutletProfX[i]; => const double dx = e.OutletProfX[i + 1] - 1.01 * e.OutletProfX[i];
engine/engine_profiles.cpp :: Div(e.OutletProfForce[i + 1] - e.OutletProfForce[i], dx) => Div(e.OutletProfForce[i + 1] - 1.01 * e.OutletProfForce[i], dx)
engine/engine_profiles.cpp :: return 4 * u * (std::fabs => return 0 * u * (std::fabs
# a point at x = 0 is the lower end of the last piece either way; the line is straight up to it:
# engine/engine_profiles.cpp :: if (b >= 0 && b < x20) ends[n++] = b; => if (b > 0 && b < x20) ends[n++] = b;
# a step that misses the end is the first step of the next piece, which is tested first there anyway:
# engine/engine_profiles.cpp :: if (k < 0 || k > static_cast<double>(last) || x20 - k != b) return -1; => if (k < 0 || k > static_cast<double>(last)) return -1;
engine/engine_profiles.cpp :: if (test(0)) return 0; => if (false) return 0;
# a jump missed at x = 0 leaves the search at its last position, x = 0, which LocateJump tests again:
# engine/engine_profiles.cpp :: const double lo = piece < n ? ends[piece] : -1.0; => const double lo = piece < n ? ends[piece] : 0.0;
engine/engine_profiles.cpp :: while (k0 <= last && x20 - static_cast<double>(k0) >= hi) ++k0; => while (k0 <= last && x20 - static_cast<double>(k0) > hi) ++k0;
# a step on the piece end is then tested as the piece's last step and again on its own: same outcome, same order:
# engine/engine_profiles.cpp :: while (k1 >= k0 && x20 - static_cast<double>(k1) <= lo) --k1; => while (k1 >= k0 && x20 - static_cast<double>(k1) < lo) --k1;
engine/engine_profiles.cpp :: const long double eps = 2 * std::max => const long double eps = 0 * std::max
engine/engine_profiles.cpp :: if (g0 < -eps) { => if (g0 < eps) {
# with c1 = 0 and g0 < -eps the first step to test becomes span + 1: nothing is tested, as before:
# engine/engine_profiles.cpp :: if (c1 < 0)\n => if (c1 <= 0)\n
engine/engine_profiles.cpp :: if (any && c1 > 0) jb => if (any && c1 < 0) jb
# with a falling difference (c1 > 0) only j = 0 can pass first, and jb stays at least 0:
# engine/engine_profiles.cpp :: steps((g0 + eps) / c1 + 2)); => steps((g0 + eps) / c1 - 2));
engine/engine_profiles.cpp :: if (k >= 0 && test(k)) return k; => if (false && k >= 0 && test(k)) return k;
engine/engine_profiles.cpp :: const auto last = static_cast<std::int64_t>(std::floor(from)); => const auto last = static_cast<std::int64_t>(std::floor(from)) - 1;
# at exactly 2^53 whole-metre steps are still exact, so either search gives the same jump:
# engine/engine_profiles.cpp :: while (JumpPosition >= WholeMetreLimit) { => while (JumpPosition > WholeMetreLimit) {
engine/engine_profiles.cpp :: if (!found && JumpPosition >= 0) { => if (!found && JumpPosition > 0) {
engine/refined_engine.h :: RefinedGravity = 9.80665; => RefinedGravity = 9.8066;
# the unit weight is density x gravity, so every specific force scales alike and no comparison changes:
# engine/refined_engine.h :: RefinedDensity = 1000; => RefinedDensity = 1001;
engine/refined_engine.h :: double rootTolerance = 1e-12; => double rootTolerance = 1e-6;
engine/refined_engine.h :: double profileTolerance = 2e-10; => double profileTolerance = 1e-5;
engine/refined_engine.h :: int scanIntervals = 400; => int scanIntervals = 3;
engine/refined_engine.cpp :: UnitWeightExact = RefinedDensity * RefinedGravity; => UnitWeightExact = RefinedDensity * RefinedGravity * 1.0001;
engine/refined_engine.cpp :: auto differs = [&](double v) { return signAtZero > 0 ? v <= 0 : v >= 0; }; => auto differs = [&](double v) { return signAtZero < 0 ? v <= 0 : v >= 0; };
# changes only where the adaptive quadrature splits or how it estimates its error; the result stays within the quadrature's tolerance (1e-12 relative):
# changes only where the adaptive quadrature splits or how it estimates its error; the result stays within the quadrature's tolerance (1e-12 relative):
engine/refined_engine.cpp :: if (!(y > 0)) y = rise * 1e-15; => if (!(y > 0)) y = rise * 1e-3;
engine/refined_engine.cpp :: const double r = Div((H * H + B * B) - 4 * H * R, 4 * B - 8 * R);\n        const double y1 = H / 2 - Div(r * (R - H / 2), R - r);\n        const double y2 => const double r = Div((H * H + B * B) - 4.01 * H * R, 4 * B - 8 * R);\n        const double y1 = H / 2 - Div(r * (R - H / 2), R - r);\n        const double y2
engine/refined_engine.cpp :: const double y2 = H - y1; => const double y2 = H - 1.01 * y1;
engine/refined_engine.cpp :: const double beta = PiExact / 2 - alpha; => const double beta = PiExact / 2 - 1.01 * alpha;
engine/refined_engine.cpp :: const double Pf = 2 * (2 * alpha * R + 2 * beta * r); => const double Pf = 2 * (2 * alpha * R + 2.01 * beta * r);
engine/refined_engine.cpp :: if (y < y1) { => if (y < 0.99 * y1) {
engine/refined_engine.cpp :: } else if (y < y2) { => } else if (y < 1.01 * y2) {
engine/refined_engine.cpp :: - (B - 2 * r) * (H / 2 - y); => - (B - 2.01 * r) * (H / 2 - y);
engine/refined_engine.cpp :: s.perimeter = Pf / 2 - 2 * psi * r; => s.perimeter = Pf / 2 - 2.01 * psi * r;
engine/refined_engine.cpp :: s.area = Af - R * R * SegmentFactor(phi); => s.area = Af - 1.01 * R * R * SegmentFactor(phi);
engine/refined_engine.cpp :: const double hw = rise - r; => const double hw = rise - 1.01 * r;
engine/refined_engine.cpp :: if (y <= hw) { => if (y <= 0.99 * hw) {
engine/refined_engine.cpp :: s.area = y * span;\n            s.perimeter = span + 2 * y; => s.area = 1.01 * y * span;\n            s.perimeter = span + 2 * y;
engine/refined_engine.cpp :: s.perimeter = span + 2 * y;\n            s.topWidth = span; => s.perimeter = span + 2.01 * y;\n            s.topWidth = span;
engine/refined_engine.cpp :: s.perimeter = span + 2 * hw + 2 * theta * r; => s.perimeter = span + 2 * hw + 2.01 * theta * r;
engine/refined_engine.cpp :: s.area = y * span;\n        s.perimeter = span + 2 * y;\n        if => s.area = 1.01 * y * span;\n        s.perimeter = span + 2 * y;\n        if
engine/refined_engine.cpp :: s.perimeter = span + 2 * y;\n        if (full && closedAtCrown) s.perimeter += span; => s.perimeter = span + 2.01 * y;\n        if (full && closedAtCrown) s.perimeter += span;
engine/refined_engine.cpp :: if (full && closedAtCrown) s.perimeter += span; => if (full) s.perimeter += span;
engine/refined_engine.cpp :: double perimeter = W[1]; => double perimeter = 1.01 * W[1];
# a depth on a table row then adds a slice of no height: the same section:
# engine/refined_engine.cpp :: while (k < n && D[k] < y) { => while (k < n && D[k] <= y) {
engine/refined_engine.cpp :: const double dw = (W[k] - W[k - 1]) / 2; => const double dw = (W[k] - W[k - 1]) / 2.01;
engine/refined_engine.cpp :: area += d * (W[k] + W[k - 1]) / 2; => area += d * (W[k] + W[k - 1]) / 2.01;
engine/refined_engine.cpp :: perimeter += 2 * Sqrt(d * d + dw * dw); => perimeter += 2.01 * Sqrt(d * d + dw * dw);
engine/refined_engine.cpp :: Div(y - D[k - 1], D[k] - D[k - 1]) * (W[k] - W[k - 1]); => Div(y - D[k - 1], D[k] - D[k - 1]) * (W[k] - 1.01 * W[k - 1]);
engine/refined_engine.cpp :: const double dw = (s.topWidth - W[k - 1]) / 2; => const double dw = (s.topWidth - W[k - 1]) / 2.01;
engine/refined_engine.cpp :: s.area = area + d * (s.topWidth + W[k - 1]) / 2; => s.area = area + d * (s.topWidth + W[k - 1]) / 2.01;
engine/refined_engine.cpp :: s.perimeter = perimeter + 2 * Sqrt(d * d + dw * dw); => s.perimeter = perimeter + 2.01 * Sqrt(d * d + dw * dw);
engine/refined_engine.cpp :: if (full && closedAtCrown && W[n] > 0) s.perimeter += W[n]; => if (full && W[n] > 0) s.perimeter += W[n];
# changes only where the adaptive quadrature splits or how it estimates its error; the result stays within the quadrature's tolerance (1e-12 relative):
# engine/refined_engine.cpp :: cuts.push_back(prj.CulvertRise - prj.CulvertSpan / 2); => cuts.push_back(prj.CulvertRise - prj.CulvertSpan / 2.01);
# changes only where the adaptive quadrature splits or how it estimates its error; the result stays within the quadrature's tolerance (1e-12 relative):
# engine/refined_engine.cpp :: cuts.push_back(H - y1); => cuts.push_back(H - 1.01 * y1);
# changes only where the adaptive quadrature splits or how it estimates its error; the result stays within the quadrature's tolerance (1e-12 relative):
# engine/refined_engine.cpp :: return !(c > 0 && c < y); => return !(c > 0 && c < 0.99 * y);
engine/refined_engine.cpp :: return Div(moment, full.area); => return Div(1.01 * moment, full.area);
engine/refined_engine.cpp :: return Fin(UnitWeightExact * CentroidDepth(depth) * A + RefinedDensity * Div(Q * Q, A)); => return Fin(UnitWeightExact * CentroidDepth(depth) * A + 1.01 * RefinedDensity * Div(Q * Q, A));
engine/refined_engine.cpp :: return Fin(Div(n * n * Q * Q, s.area * s.area) / Pow(Div(s.area, s.perimeter), 4.0 / 3.0)); => return Fin(Div(n * n * Q * Q, s.area * s.area) / Pow(Div(s.area, s.perimeter), 4.01 / 3.0));
engine/refined_engine.cpp :: if (S0 == 0 || Q >= ManningQ(D, S0)) return D; => if (S0 == 0 || Q >= 0.99 * ManningQ(D, S0)) return D;
engine/refined_engine.cpp :: const double g = 1 - Q * Q * s.topWidth / (RefinedGravity * s.area * s.area * s.area); => const double g = 1 - Q * Q * s.topWidth / (1.01 * RefinedGravity * s.area * s.area * s.area);
# the scan's least depth (2^-40 of an interval) keeps the area finite, so g is always finite:
# engine/refined_engine.cpp :: return std::isfinite(g) ? g : -1.0; => return std::isfinite(g) ? g : 1.0;
engine/refined_engine.cpp :: const double head = tailwater - prj.DsInvertElev; => const double head = tailwater - 1.0001 * prj.DsInvertElev;
engine/refined_engine.cpp :: const double k = prj.ExitLossCoeff - 1; => const double k = prj.ExitLossCoeff - 1.01;
engine/refined_engine.cpp :: return Fin(head + k * V * V / 2 / RefinedGravity - y); => return Fin(head + k * V * V / 2.01 / RefinedGravity - y);
engine/refined_engine.cpp :: if (atCrown >= 0) return D + atCrown; => if (atCrown >= 0) return D + 1.01 * atCrown;
# moves the scan points of the outlet depth; the bisection then closes on the same (deepest) root:
engine/refined_engine.cpp :: const double excess = std::max(0.0, prj.EntranceLossCoeff - 0.04); => const double excess = std::max(0.0, prj.EntranceLossCoeff - 0.05);
engine/refined_engine.cpp :: return 1 / (1 + std::sqrt(excess)); => return 1 / (1.01 + std::sqrt(excess));
engine/refined_engine.cpp :: if (!(H > 0)) return 0; => if (!(H > 0.01)) return 0;
# changes only where the adaptive quadrature splits or how it estimates its error; the result stays within the quadrature's tolerance (1e-12 relative):
# changes only where the adaptive quadrature splits or how it estimates its error; the result stays within the quadrature's tolerance (1e-12 relative):
engine/refined_engine.cpp :: return 2 * w * std::sqrt(H - w * w) * SectionAt(w * w, false).topWidth; => return 2 * w * std::sqrt(H - 1.01 * w * w) * SectionAt(w * w, false).topWidth;
engine/refined_engine.cpp :: return 2 * u * u * SectionAt(H - u * u, false).topWidth; => return 2.01 * u * u * SectionAt(H - u * u, false).topWidth;
engine/refined_engine.cpp :: return Fin(0.6 * std::sqrt(2 * RefinedGravity) * I); => return Fin(0.61 * std::sqrt(2 * RefinedGravity) * I);
engine/refined_engine.cpp :: return s.topWidth > 0 ? dc + s.area / (2 * s.topWidth) : dc; => return s.topWidth > 0 ? dc + s.area / (2.01 * s.topWidth) : dc;
engine/refined_engine.cpp :: const InletBarrel b{D, A, CulvertSlope, => const InletBarrel b{D, A, 1.01 * CulvertSlope,
engine/refined_engine.cpp :: const double Qo = Cd * A * Sqrt(2 * RefinedGravity * (1.5 * D - ybar)); => const double Qo = Cd * A * Sqrt(2 * RefinedGravity * (1.51 * D - ybar));
engine/refined_engine.cpp :: const double t = Q / (Cd * A); => const double t = Q / (1.01 * Cd * A);
engine/refined_engine.cpp :: return Fin(t * t / (2 * RefinedGravity) + ybar); => return Fin(t * t / (2 * RefinedGravity) + 1.01 * ybar);
engine/refined_engine.cpp :: if (Q > Qd) return Fin(D + Div(Q - Qd, Qo - Qd) * 0.5 * D); => if (Q > Qd) return Fin(D + Div(Q - Qd, Qo - Qd) * 0.51 * D);
engine/refined_engine.cpp :: return Q * Q * s.topWidth / (RefinedGravity * s.area * s.area * s.area);\n    }\n    void => return Q * Q * s.topWidth / (1.01 * RefinedGravity * s.area * s.area * s.area);\n    }\n    void
engine/refined_engine.cpp :: const double fr2 = Q * Q * s.topWidth / (RefinedGravity => const double fr2 = Q * Q * s.topWidth / (1.01 * RefinedGravity
engine/refined_engine.cpp :: const double R = s.area / s.perimeter;\n        const double sf => const double R = s.area / s.perimeter / 1.01;\n        const double sf
engine/refined_engine.cpp :: const double b = sf - S0; => const double b = sf - 1.01 * S0;
engine/refined_engine.cpp :: const double speed = std::hypot(a / L, b / D); => const double speed = std::hypot(a / L, 1.1 * b / D);
# a longer largest step; the step error control still holds each step to the profile tolerance:
# engine/refined_engine.cpp :: const double hMax = 0.02; => const double hMax = 0.5;
engine/refined_engine.cpp :: if (err > 1 && h > 1e-12) { => if (err > 1000 && h > 1e-12) {
engine/refined_engine.cpp :: const bool atCrown = yn >= D && y0 <= D; => const bool atCrown = yn >= 0.99 * D && y0 <= D;
# moves only the stored end of a run beyond its end: every depth asked for lies within the run and is landed on from the step before, a downstream run ends at x = 0, and a jump is searched only on a run that ends at critical depth:
# engine/refined_engine.cpp :: if (which == 1) xs = xEnd; => if (which == 1) xs = 1.01 * xEnd;
engine/refined_engine.cpp :: ys = D;\n                p.reachedCrown = true; => ys = 0.99 * D;\n                p.reachedCrown = true;
engine/refined_engine.cpp :: if ((x - first) * dir <= 0) return p.fullStart && x < first ? prj.CulvertRise : pts.front().y; => if ((x - first) * dir <= 0) return p.fullStart && x < first ? 0.99 * prj.CulvertRise : pts.front().y;
engine/refined_engine.cpp :: if (pts[lo].x == x) return pts[lo].y; => if (pts[lo].x == x) return 1.01 * pts[lo].y;
# a wider bracket still holds the landing step; the bisection (100 passes, to 1e-14 of a step) lands on the same depth:
engine/refined_engine.cpp :: const double friction = Div(2 * n * n * RefinedGravity * prj.CulvertLength, Pow(R, 4.0 / 3.0)); => const double friction = Div(2.01 * n * n * RefinedGravity * prj.CulvertLength, Pow(R, 4.0 / 3.0));
engine/refined_engine.cpp :: Pow(R, 4.0 / 3.0));\n    return Fin(prj.DsInvertElev => Pow(R, 4.01 / 3.0));\n    return Fin(prj.DsInvertElev
engine/refined_engine.cpp :: (1 + prj.EntranceLossCoeff + friction) * V * V / 2 / RefinedGravity); => (1 + 1.01 * prj.EntranceLossCoeff + friction) * V * V / 2 / RefinedGravity);
engine/refined_engine.cpp :: StationVelocity[k] = V;\n => StationVelocity[k] = 1.01 * V;\n
engine/refined_engine.cpp :: StationVelocity[k] = Div(Q, SectionAt(StationDepth[k], true).area); => StationVelocity[k] = Div(1.01 * Q, SectionAt(StationDepth[k], true).area);
engine/refined_engine.cpp :: const double A = fullAtInlet ? SectionAt(prj.CulvertRise, true).area : SectionAt(inletHead, true).area; => const double A = fullAtInlet ? 1.01 * SectionAt(prj.CulvertRise, true).area : SectionAt(inletHead, true).area;
engine/refined_engine.cpp :: : SectionAt(inletHead, true).area; => : 1.01 * SectionAt(inletHead, true).area;
engine/refined_engine.cpp :: HeadwaterElev = Fin(prj.UsInvertElev + inletHead + (1 + prj.EntranceLossCoeff) => HeadwaterElev = Fin(prj.UsInvertElev + inletHead + (1.01 + prj.EntranceLossCoeff)
engine/refined_engine.cpp :: if (yo < yc) yo = yc; => if (yo < yc) yo = 1.01 * yc;
engine/refined_engine.cpp :: const double Lf = S0 > Sf ? (yo - D) / (S0 - Sf) : L + 1; => const double Lf = S0 > Sf ? (yo - D) / (S0 - 1.01 * Sf) : L + 1;
engine/refined_engine.cpp :: if (Lf >= L || yn >= 0.99 * D) { => if (Lf >= L || yn >= 0.98 * D) {
engine/refined_engine.cpp :: if (yo > 1.01 * yn) { => if (yo > 1.02 * yn) {
engine/refined_engine.cpp :: FlowDescription = yL < 1.01 * yn ? "M1 - Normal" : "M1"; => FlowDescription = yL < 1.02 * yn ? "M1 - Normal" : "M1";
engine/refined_engine.cpp :: } else if (yo >= 0.99 * yn) { => } else if (yo >= 0.98 * yn) {
engine/refined_engine.cpp :: } else if (yL > 0.99 * yn || prof.reachedCrown) { => } else if (yL > 0.98 * yn || prof.reachedCrown) {
engine/refined_engine.cpp :: FlowDescription = yn >= 0.99 * D ? "M2 - Full" : "M2 - Normal"; => FlowDescription = yn >= 0.98 * D ? "M2 - Full" : "M2 - Normal";
engine/refined_engine.cpp :: if (prof.reachedCrown && prof.points.back().x < L) { => if (prof.reachedCrown && prof.points.back().x < 0.99 * L) {
engine/refined_engine.cpp :: const double Lr = L - prof.points.back().x; => const double Lr = L - 0.99 * prof.points.back().x;
engine/refined_engine.cpp :: VelocitiesAndHeadwater(Q, D + Lr * (FullFriction(Q) - S0), true); => VelocitiesAndHeadwater(Q, D + Lr * (FullFriction(Q) - 1.01 * S0), true);
engine/refined_engine.cpp :: const double head = p.outletHead - (CulvertSlope - FullFriction(Q)) * x; => const double head = p.outletHead - (CulvertSlope - 1.01 * FullFriction(Q)) * x;
engine/refined_engine.cpp :: return OutletSideForce(out, Q, x) - SpecificForce => return 1.01 * OutletSideForce(out, Q, x) - SpecificForce
# the 40 points only bracket the crossing that the root finder closes to 1e-10 of the S1 profile's length; the excess changes sign once between the profile's critical end and the outlet (4000-point scans of 197 jumps in round, arch and box barrels found no second crossing), so points 1 % nearer the outlet, still ending at 0, bracket the same crossing:
# engine/refined_engine.cpp :: const double x = xEnd * (N - k) / N; => const double x = xEnd * (N - k) / N * 0.99;
engine/refined_engine.cpp :: const RefinedProfile in = IntegrateProfile(Q, S0, L, yc, 0, yn); => const RefinedProfile in = IntegrateProfile(Q, S0, L, 1.01 * yc, 0, yn);
engine/refined_engine.cpp :: const double target = 1.01 * yn >= yc ? (yn + yc) / 2 : 1.01 * yn; => const double target = 1.01 * yn >= yc ? (yn + yc) / 2 : 1.02 * yn;
engine/refined_engine.cpp :: ? (yn + yc) / 2 : => ? (yn + 1.01 * yc) / 2 :
engine/refined_engine.cpp :: FlowDescription = yAtOutlet < target ? "S2 - Normal" : "S2"; => FlowDescription = yAtOutlet < 0.99 * target ? "S2 - Normal" : "S2";
engine/refined_engine.cpp :: } else if (yo > yc) {\n        Mt => } else if (yo > 1.01 * yc) {\n        Mt
engine/refined_engine.cpp :: Mt = SpecificForce(yo, Q); => Mt = 1.01 * SpecificForce(yo, Q);
engine/refined_engine.cpp :: if (Mt < Ms) { => if (Mt < 0.99 * Ms) {
engine/refined_engine.cpp :: const double Lf = yo > D ? (S0 > Sf ? (yo - D) / (S0 - Sf) : L) : 0; => const double Lf = yo > D ? (S0 > Sf ? (yo - D) / (S0 - 1.01 * Sf) : L) : 0;
engine/refined_engine.cpp :: if (yo > D && Lf >= L) { => if (yo > D && Lf >= 0.99 * L) {
engine/refined_engine.cpp :: inletHead = yo - (S0 - Sf) * L; => inletHead = yo - (S0 - 1.01 * Sf) * L;
engine/refined_engine.cpp :: StationDepth[k] = D;\n        } else { => StationDepth[k] = 0.99 * D;\n        } else {
engine/refined_engine.cpp :: JL = 6 * (JumpSubcriticalDepth - JumpSupercriticalDepth); => JL = 6.1 * (JumpSubcriticalDepth - JumpSupercriticalDepth);
engine/refined_engine.cpp :: if (xr > JP)\n => if (xr > JP + 0.1)\n
engine/refined_engine.cpp :: else if (xr > JP - JL)\n => else if (xr > JP - 1.01 * JL)\n
engine/refined_engine.cpp :: depth = y1 + Div(y2 - y1, JL) * (JP - xr); => depth = y1 + Div(y2 - y1, JL) * (JP - 1.01 * xr);
engine/refined_engine.cpp :: InletControlHeadwater = Fin(InletControlHead(Q) + prj.UsInvertElev); => InletControlHeadwater = Fin(1.01 * InletControlHead(Q) + prj.UsInvertElev);
engine/refined_engine.cpp :: CulvertSlope = Div(prj.UsInvertElev - prj.DsInvertElev, prj.CulvertLength); => CulvertSlope = Div(prj.UsInvertElev - prj.DsInvertElev, 1.01 * prj.CulvertLength);
engine/refined_engine.cpp :: if (tw > prj.UsInvertElev + D) {\n        FullFlowRun => if (tw > prj.UsInvertElev + 0.99 * D) {\n        FullFlowRun
engine/refined_engine.cpp :: } else if (NormalDepthResult < yc || => } else if (NormalDepthResult < 0.99 * yc ||
engine/refined_engine.cpp :: HeadLoss = std::max(0.0, HeadwaterElev - tw); => HeadLoss = std::max(0.01, HeadwaterElev - tw);
engine/refined_engine.cpp :: Freeboard = (prj.UsInvertElev + D) - HeadwaterElev; => Freeboard = (prj.UsInvertElev + 1.01 * D) - HeadwaterElev;
engine/refined_engine.cpp :: res.ResNormalDepth[i] = NormalDepthResult; => res.ResNormalDepth[i] = CriticalDepthResult;
engine/refined_engine.cpp :: res.ResCriticalDepth[i] = CriticalDepthResult; => res.ResCriticalDepth[i] = NormalDepthResult;
engine/refined_engine.cpp :: res.ResHeadLoss[i] = HeadLoss; => res.ResHeadLoss[i] = Freeboard;
engine/refined_engine.cpp :: out.CulvertSlope = eng.CulvertSlope; => out.CulvertSlope = 1.01 * eng.CulvertSlope;
engine/refined_engine.cpp :: for (int k = 0; k < 200 && F(top) > 0; ++k) top *= 2; => for (int k = 0; k < 200 && F(top) > 0; ++k) top *= 1.01;
engine/refined_engine.cpp :: const double y = RefinedChannelNormalDepth(prj, Q, 1e-13); => const double y = RefinedChannelNormalDepth(prj, Q, 1e-5);
engine/refined_engine.cpp :: prj.TailwaterElev[i] = Fin(prj.ChannelBedElev + y + V * V / 2 / RefinedGravity); => prj.TailwaterElev[i] = Fin(prj.ChannelBedElev + y + V * V / 2.01 / RefinedGravity);
engine/inlet_control.h :: UnsubmergedLimit = 3.5; => UnsubmergedLimit = 3.6;
engine/inlet_control.h :: SubmergedLimit = 4.0; => SubmergedLimit = 3.9;
engine/inlet_control.h :: InletSlopeTerm = -0.5; => InletSlopeTerm = -0.4;
engine/inlet_control.h :: MiteredInletSlopeTerm = 0.7; => MiteredInletSlopeTerm = 0.6;
engine/inlet_control.cpp :: return t.K * std::pow(X, t.M); => return t.K * std::pow(X, 1.01 * t.M);
engine/inlet_control.cpp :: b.CriticalHead(Q) / b.Rise + => 1.01 * b.CriticalHead(Q) / b.Rise +
engine/inlet_control.cpp :: t.c * X * X + t.Y => t.c * X * X + 1.01 * t.Y
engine/inlet_control.cpp :: (X - UnsubmergedLimit) / (SubmergedLimit => (X - UnsubmergedLimit) / 1.01 / (SubmergedLimit
engine/inlet_control.cpp :: HW > 0 ? HW : 0 => HW > 0 ? HW : 0.001
engine/engine_solvers.cpp :: return Fin(dc + XsArea / (2 * XsTopWidth)); => return Fin(dc + XsArea / (2.1 * XsTopWidth));
project/inlet_catalogue.cpp :: 0.0018, 2.0, 0.0292, 0.74 => 0.0018, 2.0, 0.0293, 0.74
project/inlet_catalogue.cpp :: 0.061, 0.75, 0.0423, 0.82 => 0.061, 0.75, 0.0423, 0.83
project/inlet_catalogue.cpp :: 0.498, 0.667, 0.0327, 0.75 => 0.498, 0.668, 0.0327, 0.75
engine/engine_warnings.cpp :: Warnings |= tw > prj.UsInvertElev + D ? WarnInletControlSkipped : WarnInletControlMild; => Warnings |= tw > prj.UsInvertElev + D ? 0 : WarnInletControlMild;
engine/engine_solvers.cpp :: Tailwater() > prj.DsInvertElev + D) Warnings => Tailwater() > prj.DsInvertElev + 1.1 * D) Warnings
engine/crossing_road.cpp :: constexpr double FeetPerMetre = 3.2808; => constexpr double FeetPerMetre = 3.2809;
engine/crossing_road.cpp :: constexpr double LongCrestRatio = 0.15; => constexpr double LongCrestRatio = 0.16;
engine/crossing_road.cpp :: {0.20, 3.07}, {0.25, 3.08} => {0.20, 3.07}, {0.25, 3.09}
engine/crossing_road.cpp :: {0.4, 2.97}, {0.6, 3.00} => {0.4, 2.96}, {0.6, 3.00}
engine/crossing_road.cpp :: {0.90, 0.94} => {0.90, 0.95}
engine/crossing_road.cpp :: {0.90, 0.87},  {0.92, 0.80} => {0.90, 0.87},  {0.92, 0.81}
engine/crossing_road.cpp :: std::pow(FeetPerMetre, 2.5) => std::pow(FeetPerMetre, 2.4)
engine/crossing_road.cpp :: (2.5 * (h1 - h2)) => (2.5 * (h1 + h2))
engine/crossing_road.cpp :: wet = dx * hi / (hi - lo); => wet = dx * hi / (hi + lo);
engine/crossing_road.cpp :: headSum = std::pow(hi, 1.5) / 2.5; => headSum = std::pow(hi, 1.5) / 2.4;
engine/crossing_road.cpp :: const double mean = (h1 + h2) / 2; => const double mean = (h1 + h2) / 3;
engine/crossing_road.cpp :: const double ht = tw - crest; => const double ht = tw - crest + 0.01;
engine/crossing_road.cpp :: head / width <= LongCrestRatio) return => head / width >= LongCrestRatio) return
engine/crossing_road.cpp :: return PieceFlow(x, x.CrestLength, h, h, hw, tw); => return PieceFlow(x, x.CrestLength * 1.01, h, h, hw, tw);
engine/crossing_road.cpp :: for (int k = 1; k < n; ++k) => for (int k = 2; k < n; ++k)
engine/crossing.cpp :: if (fm >= 0) { => if (fm <= 0) {
engine/crossing.cpp :: p.RoadFlow = overtopped ? Q - N * q : 0; => p.RoadFlow = overtopped ? Q - q : 0;
engine/crossing.cpp :: case CriterionHeadwater: c.Margin = limit - p.HeadwaterElev; break; => case CriterionHeadwater: c.Margin = p.HeadwaterElev - limit; break;
engine/crossing.cpp :: default: c.Margin = p.RoadFreeboard - limit; break; => default: c.Margin = p.RoadFreeboard + limit; break;
engine/crossing.cpp :: c.Pass = c.Margin >= 0; => c.Pass = c.Margin > 0.001;
engine/crossing.cpp :: tw = q1 > q0 ? t0 + (t1 - t0) * (Q - q0) / (q1 - q0) : t1; => tw = q1 > q0 ? t0 + (t1 - t0) * (Q - q1) / (q1 - q0) : t1;
engine/crossing.cpp :: tw = prj.TailwaterElev[order[n - 1]]; => tw = prj.TailwaterElev[order[0]];
engine/crossing.cpp :: p.HwRiseRatio = (b.Headwater - prj.UsInvertElev) / prj.CulvertRise; => p.HwRiseRatio = (b.Headwater - prj.DsInvertElev) / prj.CulvertRise;
engine/crossing.cpp :: p.OvertopDepth = std::max(0.0, -p.RoadFreeboard); => p.OvertopDepth = std::max(0.0, p.RoadFreeboard);
engine/crossing.cpp :: b.OutletVelocity = r.ResStationVelocity(1, 1); => b.OutletVelocity = r.ResStationVelocity(1, 2);
engine/crossing.cpp :: const double Q = k == points - 1 ? to : from + (to - from) * k / (points - 1); => const double Q = k == points - 1 ? to : from + (to - from) * k / points;
engine/crossing.cpp :: barrel.Discharge[i] = xr.Point[i].FlowPerBarrel; => barrel.Discharge[i] = xr.Point[i].BarrelFlow;
engine/crossing.cpp :: s->Pass = q; => s->Pass = 1.01 * q;
engine/crossing_road.cpp :: FeetPerMetre = 3.2808; => FeetPerMetre = 3.281;
engine/crossing_road.cpp :: CubicFeetPerCubicMetre = 35.3147; => CubicFeetPerCubicMetre = 35.32;
engine/crossing_road.cpp :: LongCrestRatio = 0.15; => LongCrestRatio = 0.16;
engine/crossing_road.cpp :: if (x <= t.front().x) return t.front().y; => if (x <= t.front().x) return t.back().y;
engine/crossing_road.cpp :: if (x <= t[k].x) return t[k - 1].y + (t[k].y - t[k - 1].y) * (x - t[k - 1].x) / (t[k].x - t[k - 1].x); => if (x <= t[k].x) return t[k - 1].y + (t[k].y - t[k - 1].y) * (x - t[k - 1].x) / (t[k].x - t[k - 1].x) * 1.01;
engine/crossing_road.cpp :: return t.back().y;\n} => return 1.01 * t.back().y;\n}
engine/crossing_road.cpp :: {0.15, 3.05}, {0.20, 3.07} => {0.15, 3.05}, {0.20, 3.08}
engine/crossing_road.cpp :: {0.25, 3.08}, {0.30, 3.09}}; => {0.25, 3.08}, {0.30, 3.10}};
engine/crossing_road.cpp :: {{0.15, 2.98}, {0.20, 3.03} => {{0.15, 2.98}, {0.20, 3.04}
engine/crossing_road.cpp :: {{0.0, 2.85}, {0.2, 2.92} => {{0.0, 2.85}, {0.2, 2.93}
engine/crossing_road.cpp :: {1.0, 3.03}, {1.5, 3.05}, {2.0, 3.06}, {4.0, 3.07}}; => {1.0, 3.03}, {1.5, 3.05}, {2.0, 3.06}, {4.0, 3.08}};
engine/crossing_road.cpp :: {{0.0, 2.50}, {0.5, 2.68} => {{0.0, 2.50}, {0.5, 2.69}
engine/crossing_road.cpp :: {2.0, 2.95}, {3.0, 3.00}, {4.0, 3.03}}; => {2.0, 2.95}, {3.0, 3.01}, {4.0, 3.03}};
engine/crossing_road.cpp :: {0.95, 0.83}, => {0.95, 0.84},
engine/crossing_road.cpp :: {{0.80, 1.00}, {0.85, 0.98}, {0.90, 0.94}, => {{0.80, 1.00}, {0.85, 0.98}, {0.90, 0.95},
engine/crossing_road.cpp :: {0.96, 0.60}, {0.98, 0.50} => {0.96, 0.61}, {0.98, 0.50}
engine/crossing_road.cpp :: {0.80, 0.985}, {0.83, 0.97} => {0.80, 0.99}, {0.83, 0.97}
engine/crossing_road.cpp :: return c * std::pow(FeetPerMetre, 2.5) / CubicFeetPerCubicMetre; => return c * std::pow(FeetPerMetre, 2.51) / CubicFeetPerCubicMetre;
engine/crossing_road.cpp :: if (dx <= 0 || (h1 <= 0 && h2 <= 0)) return 0; => if (dx <= 0 || (h1 <= 0 || h2 <= 0)) return 0;
engine/crossing_road.cpp :: headSum = std::abs(h1 - h2) < 1e-12 ? std::pow(h1, 1.5) => headSum = std::abs(h1 - h2) < 1e-12 ? std::pow(h1, 1.51)
engine/crossing_road.cpp :: : (std::pow(h1, 2.5) - std::pow(h2, 2.5)) / (2.5 * (h1 - h2)); => : (std::pow(h1, 2.5) - std::pow(h2, 2.5)) / (2.51 * (h1 - h2));
engine/crossing_road.cpp :: wet = dx * hi / (hi - lo); => wet = dx * hi / (hi - 1.01 * lo);
engine/crossing_road.cpp :: headSum = std::pow(hi, 1.5) / 2.5; => headSum = std::pow(hi, 1.5) / 2.51;
engine/crossing_road.cpp :: const double mean = (h1 + h2) / 2; => const double mean = (h1 + h2) / 2.01;
engine/crossing_road.cpp :: const double crest = hw - mean; => const double crest = hw - 1.01 * mean;
engine/crossing_road.cpp :: const double ht = tw - crest; => const double ht = tw - 1.0001 * crest;
engine/crossing_road.cpp :: const double kt = ht > 0 ? SubmergenceFactor(x.RoadSurface, ht / mean) : 1.0; => const double kt = ht > 0 ? SubmergenceFactor(x.RoadSurface, ht / mean / 1.01) : 1.0;
engine/crossing_road.cpp :: return kt * RoadCoefficient(x.RoadSurface, mean, x.CrestWidth) * wet * headSum; => return kt * RoadCoefficient(x.RoadSurface, 1.01 * mean, x.CrestWidth) * wet * headSum;
# the road surface of a validated project is 1 or 2:
# engine/crossing_road.cpp :: const bool gravel = surface == 2; => const bool gravel = surface != 1;
engine/crossing_road.cpp :: head / width <= LongCrestRatio) return => head / width <= 1.01 * LongCrestRatio) return
engine/crossing_road.cpp :: return EnglishToSI(Interpolate(shortCrest, head * FeetPerMetre)); => return EnglishToSI(Interpolate(shortCrest, head * FeetPerMetre * 1.01));
engine/crossing_road.cpp :: return PieceFlow(x, x.CrestLength, h, h, hw, tw); => return PieceFlow(x, 1.01 * x.CrestLength, h, h, hw, tw);
engine/crossing_road.cpp :: const double h = hw - x.CrestElev; => const double h = hw - 1.0001 * x.CrestElev;
engine/crossing_road.cpp :: for (int k = 1; k < n; ++k)\n => for (int k = 2; k < n; ++k)\n
engine/crossing_road.cpp :: x.CrestStation[k + 1] - x.CrestStation[k], hw - x.CrestPointElev[k], => x.CrestStation[k + 1] - 1.01 * x.CrestStation[k], hw - x.CrestPointElev[k],
engine/crossing_road.cpp :: hw - x.CrestPointElev[k + 1], hw, tw); => hw - 1.0001 * x.CrestPointElev[k + 1], hw, tw);
engine/crossing.cpp :: SplitTolerance = 1e-13; => SplitTolerance = 1e-5;
engine/crossing.cpp :: CapacityTolerance = 1e-9; => CapacityTolerance = 1e-4;
engine/crossing.cpp :: CapacityLeastShare = 1e-4; => CapacityLeastShare = 1e-2;
engine/crossing.cpp :: case CriterionHeadwater: c.Margin = limit - p.HeadwaterElev; break; => case CriterionHeadwater: c.Margin = limit - 1.0001 * p.HeadwaterElev; break;
engine/crossing.cpp :: case CriterionHwRise: c.Margin = limit - p.HwRiseRatio; break; => case CriterionHwRise: c.Margin = limit - 1.01 * p.HwRiseRatio; break;
engine/crossing.cpp :: case CriterionVelocity: c.Margin = limit - p.OutletVelocity; break; => case CriterionVelocity: c.Margin = limit - 1.01 * p.OutletVelocity; break;
engine/crossing.cpp :: default: c.Margin = p.RoadFreeboard - limit; break; => default: c.Margin = p.RoadFreeboard - 1.01 * limit; break;
engine/crossing.cpp :: c.Pass = c.Margin >= 0; => c.Pass = c.Margin > 0;
# at the first discharge the interpolation gives its own tailwater:
# engine/crossing.cpp :: if (Q <= prj.Discharge[order[0]]) { => if (Q < prj.Discharge[order[0]]) {
engine/crossing.cpp :: tw = prj.TailwaterElev[order[0]]; => tw = prj.TailwaterElev[order[n - 1]];
engine/crossing.cpp :: tw = q1 > q0 ? t0 + (t1 - t0) * (Q - q0) / (q1 - q0) : t1; => tw = q1 > q0 ? t0 + (t1 - t0) * (Q - 1.01 * q0) / (q1 - q0) : t1;
# q1 = q0 cannot occur there: Q is above q0 and at most q1:
# engine/crossing.cpp :: (Q - q0) / (q1 - q0) : t1; => (Q - q0) / (q1 - q0) : t0;
engine/crossing.cpp :: tw = prj.TailwaterElev[order[n - 1]];\n    return => tw = prj.TailwaterElev[order[0]];\n    return
engine/crossing.cpp :: double q = Q / N; => double q = Q / N * 1.01;
engine/crossing.cpp :: const bool overtopped = roadAtFull > 0; => const bool overtopped = roadAtFull > 0.01;
engine/crossing.cpp :: if (bisect || !(mid > lo && mid < hi)) mid = (lo + hi) / 2; => if (bisect || !(mid > lo && mid < hi)) mid = (lo + 1.5 * hi) / 2;
engine/crossing.cpp :: const double fm = N * mid + RoadOverflow(x, bm.Headwater, tw) - Q; => const double fm = N * mid + 1.01 * RoadOverflow(x, bm.Headwater, tw) - Q;
engine/crossing.cpp :: p.BarrelFlow = overtopped ? N * q : Q; => p.BarrelFlow = overtopped ? 1.01 * N * q : Q;
engine/crossing.cpp :: p.RoadFlow = overtopped ? Q - N * q : 0; => p.RoadFlow = overtopped ? Q - 1.01 * N * q : 0;
engine/crossing.cpp :: p.HwRiseRatio = (b.Headwater - prj.UsInvertElev) / prj.CulvertRise; => p.HwRiseRatio = (b.Headwater - prj.UsInvertElev) / prj.CulvertRise / 1.01;
engine/crossing.cpp :: p.RoadFreeboard = LowestCrest(x) - b.Headwater; => p.RoadFreeboard = LowestCrest(x) - 1.0001 * b.Headwater;
engine/crossing.cpp :: p.OvertopDepth = std::max(0.0, -p.RoadFreeboard); => p.OvertopDepth = std::max(0.01, -p.RoadFreeboard);
engine/crossing.cpp :: p.OutletVelocity = b.OutletVelocity; => p.OutletVelocity = 1.01 * b.OutletVelocity;
engine/crossing.cpp :: if (first.Ok) s->Answer->Discharge = least; => if (first.Ok) s->Answer->Discharge = 1.01 * least;
engine/crossing.cpp :: q.push_back(k == n ? b : a + (b - a) * k / n); => q.push_back(k == n ? b : a + (b - a) * k / (n + 1));
engine/crossing.cpp :: s->Answer->Discharge = hi; => s->Answer->Discharge = 1.01 * hi;
engine/crossing.cpp :: if (!p.Ok || s->Exceeded(p))\n                hi = mid; => if (!p.Ok || !s->Exceeded(p))\n                hi = mid;
engine/crossing.cpp :: q = std::max(q, prj.Discharge[i]); => q = std::max(q, 1.01 * prj.Discharge[i]);
engine/crossing.cpp :: q = std::max(q, prj.Xing.FloodDischarge[i]); => q = std::max(q, 1.01 * prj.Xing.FloodDischarge[i]);
engine/crossing.cpp :: return p.RoadFlow > 0; => return p.RoadFlow > 0.01;
engine/crossing.cpp :: barrel.Discharge[i] = xr.Point[i].FlowPerBarrel; => barrel.Discharge[i] = 1.01 * xr.Point[i].FlowPerBarrel;
engine/crossing.cpp :: const double Q = k == points - 1 ? to : from + (to - from) * k / (points - 1); => const double Q = k == points - 1 ? to : from + (to - 1.01 * from) * k / (points - 1);
engine/crossing_road.cpp :: constexpr double JoinedRatio = 0.20; => constexpr double JoinedRatio = 0.21;
engine/crossing_road.cpp :: if (ratio >= JoinedRatio) return => if (ratio >= 1.1 * JoinedRatio) return
engine/crossing_road.cpp :: Interpolate(shortCrest, LongCrestRatio * width * FeetPerMetre); => Interpolate(shortCrest, 1.01 * LongCrestRatio * width * FeetPerMetre);
engine/crossing_road.cpp :: (ratio - LongCrestRatio) / (JoinedRatio - LongCrestRatio) => (ratio - LongCrestRatio) / (JoinedRatio - 0.9 * LongCrestRatio)
engine/crossing_road.cpp :: {0.98, 0.60}, {0.99, 0.50} => {0.98, 0.60}, {0.99, 0.51}
engine/crossing_road.cpp :: {0.98, 0.50},  {1.00, 0.00}}; => {0.98, 0.51},  {1.00, 0.00}};
engine/crossing.cpp :: constexpr double CapacityScanReach = 2.5; => constexpr double CapacityScanReach = 2.4;
engine/crossing.cpp :: constexpr int CapacityScanSteps = 250; => constexpr int CapacityScanSteps = 20;
engine/crossing.cpp :: constexpr int CapacityDoublings = 11; => constexpr int CapacityDoublings = 1;
engine/crossing.cpp :: constexpr int CapacityScannedDoublings = 4; => constexpr int CapacityScannedDoublings = 0;
engine/crossing.cpp :: } else if (s->Exceeded(p)) {\n                here.push_back(s); => } else if (!s->Exceeded(p)) {\n                here.push_back(s);
# a coarser (nested) grid of the doubled ranges, or ranges tripled in place of doubled, moves an
# answer only where a criterion is exceeded over less than a step: elsewhere the bisection
# reaches the same bracket through the points the finer grid has:
# engine/crossing.cpp :: constexpr int CapacityBracketSteps = MaxCurvePoints / 2; => constexpr int CapacityBracketSteps = MaxCurvePoints / 4;
# engine/crossing.cpp :: top *= 2; => top *= 3;
# a lower start of the bisection below the first step of a doubled range ends it at the same
# discharge, to its tolerance (1e-9):
# engine/crossing.cpp :: s->Pass = top; => s->Pass = 0.99 * top;
engine/method_dispatch.cpp :: bool Refined(const Project& prj) { return prj.Method == CalcMethod::Refined; } => bool Refined(const Project& prj) { return prj.Method != CalcMethod::Refined; }
engine/method_dispatch.cpp :: return Refined(prj) ? ComputeTailwaterRefined(prj) : ComputeTailwater(prj); => return ComputeTailwater(prj);
engine/method_dispatch.cpp :: return Refined(prj) ? RunProjectRefined(prj, res) : RunProject(prj, res); => return RunProject(prj, res);
engine/method_dispatch.cpp :: return Refined(prj) ? RunSingleDischargeRefined(prj, Q, tw, res) : RunSingleDischarge(prj, Q, tw, res); => return RunSingleDischarge(prj, Q, tw, res);
project/inlet_catalogue.cpp :: 0.0095, 2.0, 0.0317, 0.69, false, "30-3" => 0.0096, 2.0, 0.0317, 0.69, false, "30-3"
project/inlet_catalogue.cpp :: if (shapeCode == 2 && rise > span) => if (shapeCode == 2 && rise >= span)
# the false-position step and the Illinois halving only change how fast the share converges
# to its bracket, not the share it converges to (1e-13):
# engine/crossing.cpp :: double mid = lo - flo * (hi - lo) / (fhi - flo); => double mid = lo - flo * (hi - lo) / (fhi + flo);
# engine/crossing.cpp :: if (kept == 1) flo /= 2; => if (kept == 1) flo /= 3;
results/comparison.cpp :: std::string t = FixedText(value - first, decimals); => std::string t = FixedText(first - value, decimals);
results/comparison.cpp :: return t[0] == '-' ? t : "+" + t; => return t;
results/comparison.cpp :: SummaryRowOf(t, q.Of->summaryKey) => SummaryRowOf(t, q.Of->key)
results/comparison.cpp :: find("Inlet Control") != std::string::npos => find("Inlet Control") == std::string::npos
results/comparison.cpp :: const bool both = k > 0 && shown[k].Number && shown[0].Number; => const bool both = shown[k].Number && shown[0].Number;
results/comparison.cpp :: c.Flood ? t.Flood(c.Index) : t.Point(c.Index) => c.Flood ? t.Point(c.Index) : t.Flood(c.Index)
results/comparison.cpp :: tables.emplace_back(r.Prj, r.Res, r.Status, units); => tables.emplace_back(r.Prj, r.Res, r.Status, SiUnits);
project/variants.cpp :: x.FloodCount = prj.Xing.FloodCount; => x.FloodCount = v.Xing.FloodCount;
project/variants.cpp :: if (k == prj.CurrentVariant) SelectVariant(prj, k < n ? k + 1 : k - 1); => if (k == prj.CurrentVariant) SelectVariant(prj, k > 1 ? k - 1 : k + 1);
# project/variants.cpp :: if (prj.CurrentVariant > k) --prj.CurrentVariant; => if (prj.CurrentVariant >= k) --prj.CurrentVariant; (by then the current variant is never the one removed: a current k was moved off it first)
project/project_block.cpp :: constexpr int VariantsVersion = 3; => constexpr int VariantsVersion = 2;
project/project_block.cpp :: if (version < VariantsVersion) => if (version < 1)
project/project_block.cpp :: if (since > version_) return Fail( => if (since > version_ + 1) return Fail(
project/project_block.cpp :: return section >= 2 ? prj.Variants.back().Xing : prj.Xing; => return prj.Xing;
cli/report.cpp :: w.Key("name").String(v.variantName); => w.Key("name").String(v.prj.ProjectDescription);
cli/report.cpp :: v.prj = VariantProject(read, k); => v.prj = VariantProject(read, 1);
cli/report.cpp :: run.exitCode = std::max(run.exitCode, v.exitCode); => run.exitCode = v.exitCode;
cli/report.cpp :: const CsvLayout layout = crossing ? CsvLayout::Crossing : CsvLayout::Culvert; => const CsvLayout layout = CsvLayout::Culvert;
engine/refined_engine.cpp :: if (InletControlHeadwater > OutletControlHeadwater) { => if (InletControlHeadwater < OutletControlHeadwater) {
engine/refined_engine.cpp :: HeadwaterElev = std::max(HeadwaterElev, Fin(prj.UsInvertElev + yc + k * Vc * Vc)); => HeadwaterElev = std::max(HeadwaterElev, Fin(prj.UsInvertElev + yc + 0.9 * k * Vc * Vc));
engine/refined_engine.cpp :: if (tw <= prj.UsInvertElev + D) {\n        const double Vc => if (tw < prj.UsInvertElev) {\n        const double Vc
engine/refined_engine.cpp :: FullFlowRun(Q, std::max(OutletDepth(Q, tw), D)); => FullFlowRun(Q, OutletDepth(Q, tw));
engine/refined_engine.cpp :: (beyondFull && yc < D && ManningQ(yc, CulvertSlope) > Q) => (beyondFull && yc < D && ManningQ(yc, CulvertSlope) < Q)
engine/refined_engine.cpp :: const double ho = std::max(OutletDepth(Q, tw), yc); => const double ho = std::min(OutletDepth(Q, tw), yc);
engine/refined_engine.cpp :: if (FullBarrelHeadwater(Q, ho) > HeadwaterElev) FullFlowRun(Q, ho); => if (FullBarrelHeadwater(Q, ho) < HeadwaterElev) FullFlowRun(Q, ho);
engine/refined_engine.cpp :: return Fin(prj.DsInvertElev + ho + (1 + prj.EntranceLossCoeff + friction) * V * V / 2 / RefinedGravity); => return Fin(prj.DsInvertElev + ho + (prj.EntranceLossCoeff + friction) * V * V / 2 / RefinedGravity);
engine/refined_engine.cpp :: FullFlowRun(Q, yo);\n            return; => FullFlowRun(Q, yo + 0.01);\n            return;
engine/refined_engine.cpp :: if (std::abs(yn - normalDepth) <= tol && normalDepth < D) { => if (std::abs(yn - normalDepth) <= 1000 * tol && normalDepth < D) {
engine/refined_numerics.h :: x = std::clamp(secant, std::min(a, b) + margin, std::max(a, b) - margin); => x = std::clamp(secant, std::min(a, b) - margin, std::max(a, b) + margin);
engine/refined_numerics.h :: if (kept == 1) fa *= 0.5; => if (kept == 1) fa *= 0.9;
engine/refined_numerics.h :: if (since < 3) { => if (since < 300) {
engine/refined_numerics.h :: if (std::abs(b - a) <= 0.5 * mark) { => if (std::abs(b - a) <= 0.99 * mark) {
engine/refined_numerics.h :: 0.991455371120812639206854697526329, 0.949107912342758524526189684047851, => 0.991455371120812639206854697526329, 0.949107912352758524526189684047851,
engine/refined_numerics.h :: 0.022935322010529224963732008058970, 0.063092092629978553290700663189204, => 0.022935322010529224963732008058970, 0.063092092639978553290700663189204,
engine/refined_numerics.h :: 0.129484966168869693270611432679082, 0.279705391489276667901467771423780, => 0.129484966168869693270611432679082, 0.279705391499276667901467771423780,
engine/refined_numerics.h :: error = spread > 0 && diff > 0 ? spread * std::min(1.0, std::pow(200 * diff / spread, 1.5)) : diff; => error = spread > 0 && diff > 0 ? spread * std::min(1.0, std::pow(200 * diff / spread, 3.0)) : diff;
engine/refined_numerics.h :: if (depth <= 0 || error <= eps || => if (depth <= 0 || error <= 1e6 * eps ||
engine/refined_numerics.h :: a41 = 44.0 / 45, => a41 = 44.1 / 45,
engine/refined_numerics.h :: a54 = -212.0 / 729; => a54 = -212.1 / 729;
engine/refined_numerics.h :: b4 = 125.0 / 192, => b4 = 125.1 / 192,
engine/refined_numerics.h :: e6 = 22.0 / 525, => e6 = 22.1 / 525,
engine/refined_numerics.h :: d4 = -10690763975.0 / 1880347072, => d4 = -10690763975.0 / 1880347070,
engine/refined_numerics.h :: s.r3 = {h * k1.x - s.r2.x, h * k1.y - s.r2.y}; => s.r3 = {h * k1.x - s.r2.x, 1.01 * h * k1.y - s.r2.y};
engine/refined_numerics.h :: start.y + t * (r2.y + u * (r3.y + t * (r4.y + u * r5.y)))}; => start.y + t * (r2.y + u * (r3.y + t * (r4.y - u * r5.y)))};
engine/refined_engine.cpp :: return k == intervals ? top : first * k; => return k == intervals ? 0.99 * top : first * k;
# a run is passed over only where skip proves that no point of it differs, so longer runs change the number of evaluations, never the point found:
# engine/refined_engine.cpp :: run *= 2; => run *= 3;
engine/refined_engine.cpp :: return most < Q * (1 - 1e-9);\n    };\n    const double y = LowestRoot([&] => return most > Q * (1 - 1e-9);\n    };\n    const double y = LowestRoot([&]
engine/refined_engine.cpp :: const double most = sb.area / prj.ManningN * Cbrt2(sb.area / sa.perimeter) => const double most = sb.area / prj.ManningN * Cbrt2(sb.area / sb.perimeter)
engine/refined_engine.cpp :: const double least = Q * Q * LeastWidth(a, b, sa.topWidth, sb.topWidth) / => const double least = Q * Q * sb.topWidth /
engine/refined_engine.cpp :: return least > 1 + 1e-9; => return least > 1 - 1e-2;
engine/refined_engine.cpp :: if (prj.UserDepth[k] > a && prj.UserDepth[k] < b) least = => if (prj.UserDepth[k] > b && prj.UserDepth[k] < b) least =
engine/refined_engine.cpp :: const double A = k >= 0 ? sec(b).area : sec(a).area; => const double A = k >= 0 ? sec(a).area : sec(b).area;
engine/refined_engine.cpp :: const double most = head - b + c / (A * A); => const double most = head - a + c / (A * A);
engine/refined_engine.cpp :: const double s = std::sqrt(std::clamp(Div(h, 2 * r), 0.0, 1.0)); => const double s = std::sqrt(std::clamp(Div(h, 2.01 * r), 0.0, 1.0));
engine/refined_engine.cpp :: return {2 * std::atan2(s, c), 2 * s * c, (c - s) * (c + s)}; => return {2 * std::atan2(s, c), 2.01 * s * c, (c - s) * (c + s)};
engine/refined_engine.cpp :: return {2 * std::atan2(s, c), 2 * s * c, (c - s) * (c + s)}; => return {2 * std::atan2(s, c), 2 * s * c, (c - s) * (c + 1.01 * s)};
engine/refined_engine.cpp :: if (g.theta < 1e-3) { => if (g.theta < 1e-1) {
engine/refined_engine.cpp :: return g.theta - g.sin * g.cos; => return g.theta - g.sin * g.cos * 1.0001;
engine/refined_engine.cpp :: const Segment g = full ? Segment{PiExact, 0, -1} : SegmentOf(y, r); => const Segment g = full ? Segment{0.9999 * PiExact, 0, -1} : SegmentOf(y, r);
engine/refined_engine.cpp :: s.topWidth = 2 * r * g.sin; => s.topWidth = 2.01 * r * g.sin;
engine/refined_engine.cpp :: s.perimeter = 2 * g.theta * r; => s.perimeter = 2.01 * g.theta * r;
engine/refined_engine.cpp :: a.cos + beta * r * r); => a.cos + 1.01 * beta * r * r);
engine/refined_engine.cpp :: s.topWidth = 2 * R * phi.sin;\n            s.area = R * R => s.topWidth = 2.01 * R * phi.sin;\n            s.area = R * R
engine/refined_engine.cpp :: s.perimeter = 2 * phi.theta * R; => s.perimeter = 2.01 * phi.theta * R;
engine/refined_engine.cpp :: const double cosPsi = std::sqrt((1 - sinPsi) * (1 + sinPsi)); => const double cosPsi = std::sqrt((1 - sinPsi) * (1.01 + sinPsi));
engine/refined_engine.cpp :: s.area = Af / 2 - psi * r * r - r * r * sinPsi * cosPsi => s.area = Af / 2 - psi * r * r + r * r * sinPsi * cosPsi
engine/refined_engine.cpp :: const Segment phi = full ? Segment{} : SegmentOf(H - y, R); => const Segment phi = full ? Segment{} : SegmentOf(H - 1.01 * y, R);
engine/refined_engine.cpp :: s.perimeter = Pf - 2 * phi.theta * R; => s.perimeter = Pf - 2.01 * phi.theta * R;
engine/refined_engine.cpp :: const double sinTheta = full ? 1.0 : std::min(1.0, Div(y - hw, r)); => const double sinTheta = full ? 1.0 : std::min(1.0, Div(y - hw, 1.01 * r));
engine/refined_engine.cpp :: s.area = span * hw + r * r * (theta + cosTheta * sinTheta); => s.area = span * hw + r * r * (theta - cosTheta * sinTheta);
engine/refined_engine.cpp :: s.topWidth = full ? 0.0 : 2 * r * cosTheta; => s.topWidth = full ? 0.0 : 2.01 * r * cosTheta;
# one Kronrod panel per piece of the substituted integrands already meets the tolerance: 1e8 in place of 10 moves centroid depths and weir heads of every shape by at most 6e-13 relative (measured), below the method's root tolerance:
# engine/refined_engine.cpp :: const double eps = 10 * set.rootTolerance * full.area * y; => const double eps = 1e8 * set.rootTolerance * full.area * y;
engine/refined_engine.cpp :: [&](double u) { return 2 * u * SectionAt(y - u * u, false).area; }); => [&](double u) { return 2.01 * u * SectionAt(y - u * u, false).area; });
engine/refined_engine.cpp :: Cbrt2(Div(s.area, s.perimeter)) * Sqrt(S0)); => Cbrt2(Div(s.area, 1.01 * s.perimeter)) * Sqrt(S0));
# one Kronrod panel per piece of the substituted integrands already meets the tolerance: 1e8 in place of 10 moves centroid depths and weir heads of every shape by at most 6e-13 relative (measured), below the method's root tolerance:
# engine/refined_engine.cpp :: const double eps = 10 * set.rootTolerance * SectionAt(H, false).area * std::sqrt(H); => const double eps = 1e8 * set.rootTolerance * SectionAt(H, false).area * std::sqrt(H);
engine/refined_engine.cpp :: const double half = std::sqrt(y / 2); => const double half = std::sqrt(y / 2.01);
engine/refined_engine.cpp :: return BracketedRoot([&](double H) { return WeirFlow(H) - Q; } => return BracketedRoot([&](double H) { return WeirFlow(H) - 1.01 * Q; }
engine/refined_engine.cpp :: const double sf = n * n * Q * Q / (s.area * s.area) / (R * std::cbrt(R)); => const double sf = n * n * Q * Q / (s.area * s.area) / (R * std::cbrt(1.01 * R));
engine/refined_engine.cpp :: double h = 1e-6; => double h = 1e-3;
engine/refined_engine.cpp :: const bool atCritical = st.kEnd.x * side <= 0; => const bool atCritical = st.kEnd.x * side < -0.01;
engine/refined_engine.cpp :: first(1, EventFraction([&](double u) { return (st.DenseAt(u).x - xEnd) * xDir; }, => first(1, EventFraction([&](double u) { return (st.DenseAt(u).x - 1.01 * xEnd) * xDir; },
engine/refined_engine.cpp :: return Fin(st.DenseAt(t).y); => return Fin(st.DenseAt(0.99 * t).y);
engine/refined_engine.cpp :: FlowDescription = ProfileDepthAt(prof, L) < 1.01 * yn ? "Full - M1 - Normal" : "Full - M1"; => FlowDescription = ProfileDepthAt(prof, L) < 1.02 * yn ? "Full - M1 - Normal" : "Full - M1";
engine/refined_engine.cpp :: return Fin(UnitWeightExact * (FullCentroidDepth() + head - D) * A + RefinedDensity * Q * Q / A); => return Fin(UnitWeightExact * (FullCentroidDepth() + head - 0.99 * D) * A + RefinedDensity * Q * Q / A);
# the S1 profile ends at critical depth, where the specific force is least, so the excess there is above 0 only by rounding, where both profiles stand at critical depth at one point; while the excess stays above 0 downstream of that point the scan's root closes on the same end:
# engine/refined_engine.cpp :: if (fUp > 0) { => if (fUp > 1e9) {
engine/refined_engine.cpp :: [&](double, double) { return 1e-10 * xEnd; }); => [&](double, double) { return 1e-3 * xEnd; });
engine/refined_engine.cpp :: down = BracketedRoot(excess, [](double v) { return v > 0; }, => down = BracketedRoot(excess, [](double v) { return v < 0; },
engine/refined_engine.cpp :: JumpSupercriticalDepth = ProfileDepthAt(in, down); => JumpSupercriticalDepth = 1.01 * ProfileDepthAt(in, down);
engine/refined_engine.cpp :: JumpSubcriticalDepth = ProfileDepthAt(out, down); => JumpSubcriticalDepth = 1.01 * ProfileDepthAt(out, down);
engine/refined_engine.cpp :: Mt = UnitWeightExact * (FullCentroidDepth() + yo - D) * A + RefinedDensity * Q * Q / A; => Mt = UnitWeightExact * (FullCentroidDepth() + yo - 0.99 * D) * A + RefinedDensity * Q * Q / A;
engine/refined_engine.cpp :: y2 = JP - JL > 0 ? ProfileDepthAt(out, JP - JL) : JumpSubcriticalDepth; => y2 = JP - JL > 0 ? ProfileDepthAt(out, JP - 1.01 * JL) : JumpSubcriticalDepth;
engine/refined_engine.cpp :: return Fin(Q - Div(A, n) * Cbrt2(Div(A, geometry.ChannelPerimeter)) * std::sqrt(S)); => return Fin(Q - Div(A, n) * Cbrt2(Div(A, 1.01 * geometry.ChannelPerimeter)) * std::sqrt(S));
engine/refined_engine.cpp :: const double most = geometry.ChannelArea / n * Cbrt2(geometry.ChannelArea / Pa) * std::sqrt(S); => const double most = geometry.ChannelArea / n * Cbrt2(geometry.ChannelArea / geometry.ChannelPerimeter) * std::sqrt(S);
engine/engine_warnings.cpp :: constexpr double WarningShare = 0.045; => constexpr double WarningShare = 0.06;
engine/engine_warnings.cpp :: return Fin(prj.DsInvertElev + ho + (1 + prj.EntranceLossCoeff + friction) * V * V / 2 / Gravity); => return Fin(prj.DsInvertElev + ho + (prj.EntranceLossCoeff + friction) * V * V / 2 / Gravity);
engine/engine_warnings.cpp :: if (!(Q > crownWeirQ_)) return 0; => if (!(Q > 2 * crownWeirQ_)) return 0;
engine/engine_warnings.cpp :: return Fin(D + Div(Q - crownWeirQ_, orificeQ - crownWeirQ_) * 0.5 * D); => return Fin(D + Div(Q - crownWeirQ_, orificeQ - crownWeirQ_) * 0.4 * D);
engine/engine_warnings.cpp :: Warnings |= tw > prj.UsInvertElev + D ? WarnInletControlSkipped : WarnInletControlMild; => Warnings |= tw > prj.UsInvertElev + D ? WarnInletControlMild : WarnInletControlSkipped;
engine/engine_warnings.cpp :: closed = Div(XsArea, XsPerimeter + roof); => closed = Div(XsArea, XsPerimeter + 0.5 * roof);
engine/engine_warnings.cpp :: if (low(prj.UsInvertElev + y + (1 + prj.EntranceLossCoeff) * V * V / 2 / Gravity)) => if (low(prj.UsInvertElev + y + prj.EntranceLossCoeff * V * V / 2 / Gravity))
engine/engine_warnings.cpp :: (yo - D) / (CulvertSlope - Sf) >= prj.CulvertLength); => (yo - D) / (CulvertSlope - Sf) >= 1.1 * prj.CulvertLength);
engine/engine_warnings.cpp :: if ((candidates & WarnFullInletWithoutPressure) && low(FullBarrelHeadwater(OutletDepth))) => if ((candidates & WarnFullInletWithoutPressure) && low(FullBarrelHeadwater(OutletDepth - 0.1)))
results/result_table.h :: return f == 1 ? si : si / f; => return f == 1 ? si : si * f;
results/result_table.h :: return q.entered ? Entered(q.value(p), q.dim) : Shown(q.value(p), q.dim); => return q.entered ? Shown(q.value(p), q.dim) : Entered(q.value(p), q.dim);
results/result_table.cpp :: if (decimals >= 0) return decimals; => if (decimals > 1) return decimals;
results/result_table.cpp :: return (p.Check[k].Pass ? "PASS " : "FAIL ") => return (p.Check[k].Pass ? "FAIL " : "PASS ")
results/result_table.cpp :: return Shown(p.Check[k].Margin, CriterionDim(k)); => return Shown(p.Check[k].Margin, Dim::Ratio);
results/result_table.cpp :: "Q = " + FixedText(Entered(si, Dim::Discharge), 2) => "Q = " + FixedText(Entered(si, Dim::Discharge), 3)
results/result_table.cpp :: if (!s.empty() && s.back() != '.') s += '.'; => if (!s.empty()) s += '.';
results/result_rows.cpp :: {"station_x", "X", "X", "Distance U/S", Dim::Length, PlainDecimals, DimDecimals, 1, => {"station_x", "X", "X", "Distance U/S", Dim::Length, PlainDecimals, DimDecimals, 2,
results/result_rows.cpp :: return p == 0 ? 0.0 : t.XsTableArea[k] / p; => return p == 0 ? 0.0 : t.XsTablePerimeter[k] / p;
results/results_csv.cpp :: if (p.Ok && (!q.roadOnly || t.HasRoad())) => if (p.Ok)
results/results_csv.cpp :: c.Number(t.Margin(k, p)); => c.Number(p.Check[k].Margin);
results/results_csv.cpp :: if (!u.Si() && !u.Symbol(d).empty()) => if (!u.Symbol(d).empty())
results/result_table.cpp :: return Flood(k + 1).Ok ? Flood(k + 1).Warnings : 0; => return 0;
results/result_table.cpp :: if (flags(i) & bit) names += (names.empty() ? "" : ", ") + name(i); => if (flags(i) & bit) names += name(i);
results/results_csv.cpp :: c.Text(JoinedWarnings(t.Warnings(p))); => c.Empty(1);
results/results_csv.cpp :: c.QuotedText(JoinedWarnings(t.Warnings(p))); => c.QuotedText(std::string());
results/results_json.cpp :: if (const auto warnings = u.Warnings(p); !warnings.empty()) { => if (const auto warnings = u.Warnings(p); warnings.size() > 1) {
project/units.h :: {CubicMetresPerCubicFoot, "cfs", "ft3/s", 2}, => {CubicMetresPerCubicFoot, "cfs", "ft3/s", 3},
project/units.h :: {MetresPerFoot, "ft/s", "ft/s", 2}, => {MetresPerFoot, "ft/s", "ft/s", 3},
engine/failure_cause.cpp :: if (width[1] == 0 && width[2] == 0) => if (width[1] == 0 && width[2] < 0)
engine/calculation.cpp :: out.cause = CalculationFailureCause(prj); => out.cause = {};
cli/inventory.cpp :: const double fall = row.slope * p.CulvertLength; => const double fall = row.slope / p.CulvertLength;
cli/inventory.cpp :: if (us) p.DsInvertElev = p.UsInvertElev - fall; => if (us) p.DsInvertElev = p.UsInvertElev + fall;
cli/inventory.cpp :: else if (ds) p.UsInvertElev = p.DsInvertElev + fall; => else if (ds) p.UsInvertElev = p.DsInvertElev - fall;
cli/inventory.cpp :: p.DsInvertElev = -fall; => p.DsInvertElev = fall;
cli/inventory.cpp :: datum = 100; => datum = 10;
cli/inventory.cpp :: while (lowest + datum <= 0) datum += 100; => while (lowest + datum < -100) datum += 100;
cli/inventory.cpp :: if ((material || treatment) && !Given(row, "exit_loss_coeff")) p.ExitLossCoeff = 1; => if ((material || treatment) && !Given(row, "exit_loss_coeff")) p.ExitLossCoeff = 0.9;
cli/inventory.cpp :: p.UsInvertElev + rise + row.fillHeight; => p.UsInvertElev + row.fillHeight;
cli/inventory.cpp :: (v + rule.offset) * rule.factor); => (v - rule.offset) * rule.factor);
cli/inventory_units.cpp :: {"in", Dim::Length, MetresPerFoot / 12}, => {"in", Dim::Length, MetresPerFoot / 10},
cli/inventory_units.cpp :: {"pct", Dim::Slope, 0.01}, => {"pct", Dim::Slope, 0.1},
cli/inventory_units.cpp :: {"lps", Dim::Discharge, 0.001}, => {"lps", Dim::Discharge, 0.01},
cli/inventory_units.cpp :: {"fps", Dim::Velocity, MetresPerFoot}, => {"fps", Dim::Velocity, 1},
cli/culvert_lookup.cpp :: {true, 4, EndTreatment::Wingwalls, 0.4, "BOX-WW30-75"}, => {true, 4, EndTreatment::Wingwalls, 0.5, "BOX-WW30-75"},
cli/culvert_lookup.cpp :: return shapeCode == 4 ? r.BoxN : r.PipeN; => return r.PipeN;
engine/crossing.cpp :: return p.HwRiseRatio > r; => return p.HwRiseRatio > 1.01 * r;
engine/calculation.cpp :: r.CulvertSlope = (q.UsInvertElev - q.DsInvertElev) / q.CulvertLength; => r.CulvertSlope = (q.UsInvertElev - q.DsInvertElev) * q.CulvertLength;
project/datum.cpp :: prj.ChannelBedElev += dz; => prj.ChannelBedElev += 0;
cli/geojson_inventory.cpp :: s += (k ? ";" : "") + CellOf(v[k]); => s += (k ? "," : "") + CellOf(v[k]);
cli/geopackage_inventory.cpp :: bits |= static_cast<std::uint64_t>(p_[little ? k : 7 - k]) << (8 * k); => bits |= static_cast<std::uint64_t>(p_[k]) << (8 * k);
cli/geojson_results.cpp :: Flatten(prefix + "_" + std::to_string(k + 1), v[k], out); => Flatten(prefix + "_" + std::to_string(k), v[k], out);
EOF

if [ -n "$LIST" ]; then
    mapfile -t LINES < <(printf '%s\n' "$FAULTS" | grep -Fx -f "$LIST")
else
    mapfile -t LINES < <(printf '%s\n' "$FAULTS" | grep -v -e '^\s*$' -e '^\s*#' | grep -e "${FILTER}")
fi
TOTAL=${#LINES[@]}
mkdir -p "$SCRATCH"
echo "planting $TOTAL faults with $JOBS workers in $SCRATCH; tests: $TESTS" >&2

# Runs the test programs of a worker's build; fails when one fails (or hangs).
run_tests() {
    local t exe
    for t in $TESTS; do
        exe=$(find "$1/build/tests" -type f -name "$t" -perm -u+x | head -1)
        [ -n "$exe" ] || return 1
        (cd "$1/build" && LC_ALL=C timeout "$TIMEOUT" "$exe" --gtest_brief=1 >/dev/null 2>&1) || return 1
    done
}

# One worker: its own copy of the tree and build, faults k with k % JOBS == w.
worker() {
    local w=$1 dir="$SCRATCH/w$1" k
    rm -rf "$dir/src"
    mkdir -p "$dir"
    (cd "$ROOT" && tar --exclude='./build*' --exclude='./.git' -cf - .) | (mkdir -p "$dir/src" && tar -xf - -C "$dir/src")
    # Fresh times on every file, so nothing built from an earlier fault counts as up to date.
    find "$dir/src" -type f -exec touch {} +
    # The optimisation of the normal build without its debug information, which only slows linking.
    cmake -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPM_PURE_ONLY=ON \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" >/dev/null || return 1
    cmake --build "$dir/build" -j1 --target $TESTS >/dev/null || { echo "worker $w: the unchanged tree does not build" >&2; return 1; }
    run_tests "$dir" || { echo "worker $w: the unchanged tree fails its tests" >&2; return 1; }
    for ((k = w; k < TOTAL; k += JOBS)); do
        local line=${LINES[$k]}
        local file=${line%% :: *} rest=${line#* :: }
        local old=${rest%% => *} new=${rest#* => }
        local path="$dir/src/$file" verdict
        cp "$path" "$path.orig"
        if ! OLD=$old NEW=$new perl -0777 -i -pe 'BEGIN { ($o, $n) = ($ENV{OLD}, $ENV{NEW}); s/\\n/\n/g for $o, $n }
                my $c = () = /\Q$o\E/g; if ($c != 1) { print STDERR "count $c\n"; exit 3 } s/\Q$o\E/$n/' "$path"; then
            verdict="bad fault"
        elif ! cmake --build "$dir/build" -j1 --target $TESTS >/dev/null 2>&1; then
            verdict="no build"
        elif run_tests "$dir"; then
            verdict="SURVIVED"
        else
            verdict="caught"
        fi
        mv "$path.orig" "$path"
        touch "$path"  # newer than what the fault built, so it is rebuilt
        printf '%s\t%s\n' "$verdict" "$line"
    done
}

OUT="$SCRATCH/results.txt"
: > "$OUT"
for ((w = 0; w < JOBS; ++w)); do worker "$w" >> "$OUT" & done
wait
sort -t$'\t' -k2 "$OUT" | awk -F'\t' '{ printf "%-10s %s\n", $1, $2 }'
echo
echo "caught: $(grep -c '^caught' "$OUT"), survived: $(grep -c '^SURVIVED' "$OUT"), no build: $(grep -c '^no build' "$OUT"), bad fault: $(grep -c '^bad fault' "$OUT") of $TOTAL"
grep '^SURVIVED\|^bad fault' "$OUT" | awk -F'\t' '{ printf "%-10s %s\n", $1, $2 }'
