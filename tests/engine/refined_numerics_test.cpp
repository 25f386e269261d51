// The refined method's numerical building blocks against answers known in closed form.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "refined_numerics.h"

namespace pm {
namespace {

// Roots of bracketed functions: the root within the width asked for, in fewer evaluations
// than bisection takes where the function is smooth, and never more than four times as
// many where the secant stalls (a function flat on one side, a root at a kink, a step).
TEST(BracketedRoot, ClosesTheBracketFasterThanBisection)
{
    struct Case {
        std::string name;
        std::function<double(double)> f;
        double a, b, root;
        int most;  // evaluations at most
    };
    const double bisections = std::ceil(std::log2(1e12));  // a bracket of width 1 closed to 1e-12
    const Case cases[] = {
        {"power", [](double x) { return std::pow(x, 1.5) - 0.3; }, 0, 1, std::pow(0.3, 2.0 / 3.0), 15},
        {"exponential", [](double x) { return std::exp(8 * x) - 20; }, 0, 1, std::log(20.0) / 8, 20},
        {"flat then steep", [](double x) { return std::pow(x, 12) - 1e-3; }, 0, 1, std::pow(1e-3, 1.0 / 12), 4 * bisections},
        {"step", [](double x) { return x < 0.3 ? -1.0 : 1e-9; }, 0, 1, 0.3, 4 * bisections},
        {"kink", [](double x) { return x < 0.7 ? x - 0.7 : 50 * (x - 0.7); }, 0, 1, 0.7, 4 * bisections},
        {"decreasing", [](double x) { return std::cos(x) - x; }, 0, 1, 0.7390851332151607, 12},
    };
    for (const Case& c : cases) {
        int evaluations = 0;
        auto f = [&](double x) {
            ++evaluations;
            return c.f(x);
        };
        const double fb = c.f(c.b);
        auto crossed = [&](double v) { return (v >= 0) == (fb >= 0); };
        const double x = BracketedRoot(f, crossed, c.a, c.f(c.a), c.b, fb,
                                       [](double, double) { return 1e-12; });
        EXPECT_NEAR(x, c.root, 1e-12) << c.name;
        EXPECT_LE(evaluations, c.most) << c.name;
    }
}

// The 15-point Kronrod rule integrates polynomials up to degree 22 exactly and its 7-point
// Gauss rule those up to degree 13; the adaptive quadrature meets its tolerance on an
// integrand with a root singularity, which needs subdivision.
TEST(GaussKronrod, ExactDegreesAndAdaptiveTolerance)
{
    for (int p = 0; p <= 24; ++p) {
        auto f = [p](double x) { return std::pow(x, p); };
        const double exact = (std::pow(3.0, p + 1) - std::pow(1.0, p + 1)) / (p + 1);
        double k, error;
        GaussKronrodPanel(f, 1, 3, k, error);
        if (p <= 22) {
            EXPECT_NEAR(k, exact, 1e-13 * exact) << "degree " << p;
        }
        if (p <= 13) {
            EXPECT_LE(error, 1e-12 * exact) << "degree " << p;
        } else if (p >= 16) {
            EXPECT_GT(error, 1e-9 * exact) << "degree " << p;  // the Gauss rule is no longer exact
        }
    }
    int evaluations = 0;
    auto root = [&](double x) {
        ++evaluations;
        return std::sqrt(x);
    };
    EXPECT_NEAR(GaussKronrodIntegrate(root, 0, 1, 1e-10), 2.0 / 3.0, 1e-10);
    EXPECT_GT(evaluations, 15);
    // Integrands that one panel cannot take, each to its tolerance: a kink, a root of a
    // low power at the end, a narrow peak.
    struct Case {
        const char* name;
        double (*f)(double);
        double a, b, eps, exact;
    };
    const Case cases[] = {
        {"kink", [](double x) { return std::abs(x - 0.3); }, 0, 1, 1e-9, (0.3 * 0.3 + 0.7 * 0.7) / 2},
        {"tenth root", [](double x) { return std::pow(x, 0.1); }, 0, 1, 1e-6, 1 / 1.1},
        {"peak", [](double x) { return std::exp(-1e4 * x * x); }, -1, 1, 1e-6, std::sqrt(std::numbers::pi) / 100},
    };
    for (const Case& c : cases) {
        auto f = c.f;
        EXPECT_NEAR(GaussKronrodIntegrate(f, c.a, c.b, c.eps), c.exact, c.eps) << c.name;
    }
}

// One Dormand-Prince step on the rotation z' = (-y, x) from (1, 0): the step's error falls
// 64-fold when the step is halved (fifth order), the continuous output's 32-fold (fourth
// order), the error estimate is of the size of the fourth-order solution's error, and the
// continuous output meets the ends of the step.
TEST(DormandPrince, OrdersOfTheStepAndOfItsContinuousOutput)
{
    auto field = [](Vec2 z, Vec2& k) { k = {-z.y, z.x}; };
    double stepError[2], denseError[2], estimate[2];
    for (int i = 0; i < 2; ++i) {
        const double h = i == 0 ? 0.2 : 0.1;
        const Vec2 z{1, 0};
        Vec2 k1;
        field(z, k1);
        const DormandPrinceStep s = DormandPrince(field, z, h, k1);
        stepError[i] = std::hypot(s.end.x - std::cos(h), s.end.y - std::sin(h));
        estimate[i] = std::hypot(s.err.x, s.err.y);
        denseError[i] = 0;
        for (double t : {0.2, 0.5, 0.8}) {
            const Vec2 d = s.DenseAt(t);
            denseError[i] = std::max(denseError[i], std::hypot(d.x - std::cos(t * h), d.y - std::sin(t * h)));
        }
        EXPECT_EQ(s.DenseAt(0).x, z.x);
        EXPECT_EQ(s.DenseAt(0).y, z.y);
        EXPECT_NEAR(s.DenseAt(1).x, s.end.x, 1e-16);
        EXPECT_NEAR(s.DenseAt(1).y, s.end.y, 1e-16);
        EXPECT_NEAR(s.kEnd.x, -s.end.y, 1e-16);
        EXPECT_NEAR(s.kEnd.y, s.end.x, 1e-16);
    }
    EXPECT_NEAR(stepError[0] / stepError[1], 64, 8);
    EXPECT_NEAR(denseError[0] / denseError[1], 32, 6);
    EXPECT_NEAR(estimate[0] / estimate[1], 32, 6);
    EXPECT_GT(estimate[1], stepError[1]);
    EXPECT_LT(stepError[1], 1e-9);
    // A step of 1e-3: the continuous output's error, of the order h^5, far below 1e-16; every
    // coefficient of the continuous output counts to the last digits there.
    const Vec2 z{1, 0};
    Vec2 k1;
    field(z, k1);
    const double h = 1e-3;
    const DormandPrinceStep s = DormandPrince(field, z, h, k1);
    for (double t : {0.2, 0.5, 0.8}) {
        const Vec2 d = s.DenseAt(t);
        EXPECT_LT(std::hypot(d.x - std::cos(t * h), d.y - std::sin(t * h)), 1e-16) << t;
    }
}

}  // namespace
}  // namespace pm
