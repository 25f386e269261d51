#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "calculation.h"
#include "engine.h"
#include "engine_api.h"
#include "fixture.h"
#include "inlet_control.h"
#include "refined_engine.h"

namespace pm {
namespace {

const InletType& Type(const char* code)
{
    const InletType* t = FindInletType(code);
    EXPECT_NE(t, nullptr) << code;
    static const InletType none{};
    return t ? *t : none;
}

// A barrel of rise 1.5 m, full area 2 m2 and slope 0.02 with a critical head 0.4 Q^(2/3),
// so each regime of the equations is reached at a chosen X = 1.811 Q / (A D^0.5).
// Expected headwaters worked by hand from the published equations.
TEST(InletEquations, EachRegimeAndTheTransitionAsPublished)
{
    const InletBarrel b{1.5, 2.0, 0.02, [](double q) { return 0.4 * std::cbrt(q * q); }};
    struct Case { const char* what; const char* code; double Q; double hw; };
    const Case cases[] = {
        {"form 1, unsubmerged, X 2", "RC-SQ-HW", 2.705123956690423, 0.820377443198},
        {"form 2, unsubmerged, X 2", "BOX-HW-CH", 2.705123956690423, 1.226550673289},
        {"mitered form 1, unsubmerged, X 3", "CM-MIT", 4.057685935035634, 1.174398713730},
        {"mitered, submerged, X 5", "CM-MIT", 6.762809891726058, 2.882250000000},
        {"form 2, submerged, X 4.5", "BOX-HW-CH", 6.086528902553452, 2.309062500000},
        {"form 1, transition, X 3.75", "RC-SQ-HW", 5.072107418794543, 1.619008996632},
        {"form 2, transition, X 3.6", "BOX-HW-CH", 4.8692231220427615, 1.839219844213},
        {"no discharge: the slope term does not take it below the invert", "RC-SQ-HW", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(RegressionInletHeadwater(Type(c.code), b, c.Q), c.hw, 1e-9) << c.what;

    // Continuous where the transition meets each form.
    for (const char* code : {"RC-SQ-HW", "BOX-HW-CH", "CM-MIT"}) {
        for (double X : {UnsubmergedLimit, SubmergedLimit}) {
            const double Q = X * 2.0 * std::sqrt(1.5) / 1.811;
            EXPECT_NEAR(RegressionInletHeadwater(Type(code), b, Q * (1 - 1e-9)),
                        RegressionInletHeadwater(Type(code), b, Q * (1 + 1e-9)), 1e-7)
                << code << " at X " << X;
        }
    }
}

// Between the unsubmerged and the submerged form the headwater never falls as the discharge
// rises, for every inlet type on a barrel of its shape, flat and steep, with the critical head
// of that barrel (checked from X = 3 to 4.5 in steps of 0.004).
TEST(InletEquations, TheTransitionNeverFalls)
{
    for (const InletType& t : InletCatalogue()) {
        for (double span : {0.7, 2.0}) {
            for (double S : {0.0005, 0.05}) {
                const double D = 1.5, B = t.ShapeCode == 1 ? 0 : span * D;
                Project p = fixture::OneDischargeCulvert(t.ShapeCode, D, B, 30, S * 30, 1, 0);
                p.TopRadius = 0.66 * B;
                const InletType* type = InletTypeFor(t.Code, p.ShapeCode, D, B);
                if (type != &t) continue;  // an ellipse type of the other orientation
                const RefinedEngine eng(p);
                const double A = eng.SectionAt(D).area;
                const InletBarrel b{D, A, S, [&](double q) {
                                        const double dc = eng.CriticalDepth(q);
                                        const RefinedEngine::Section s = eng.SectionAt(dc, false);
                                        return s.topWidth > 0 ? dc + s.area / (2 * s.topWidth) : dc;
                                    }};
                double last = 0;
                for (int k = 0; k <= 375; ++k) {
                    const double X = 3.0 + 0.004 * k;
                    const double hw = RegressionInletHeadwater(t, b, X * A * std::sqrt(D) / 1.811);
                    EXPECT_GE(hw, last) << t.Code << " span " << B << " S " << S << " X " << X;
                    last = hw;
                }
            }
        }
    }
}

// A culvert of the two worked examples of HDS-5 (SI), tailwater above the outlet invert 100.
Project Example(int shape, double D, double Q, double S, double L, double tw, double Ke, const char* code)
{
    Project p;
    p.ShapeCode = shape;
    p.CulvertRise = D;
    p.CulvertSpan = D;
    p.ManningN = 0.012;
    p.CulvertLength = L;
    p.DsInvertElev = 100;
    p.UsInvertElev = 100 + S * L;
    p.EntranceLossCoeff = Ke;
    p.ExitLossCoeff = 1;
    p.TailwaterMethod = 2;
    p.DischargeCount = 1;
    p.Discharge[1] = Q;
    p.TailwaterElev[1] = 100 + tw;
    p.InletCode = code;
    return p;
}

// The worked examples of HDS-5 read their headwater from the inlet-control charts
// (2.429 m and 2.926 m above the inlet invert); the regression equations of the same inlet
// types give 2.4136 m (-0.6 %) and 2.9590 m (+1.1 %), worked by hand from the published
// constants. Without an inlet type the rating gives less: 2.23 m and 2.68 m.
TEST(InletEquations, WorkedExamplesOfThePublication)
{
    struct Case { const char* what; Project prj; double published, equations, tolerance; };
    const Case cases[] = {
        {"1.372 m concrete pipe, groove end with headwall",
         Example(1, 1.372, 5.663, 0.01, 60.96, 1.067, 0.2, "RC-GR-HW"), 2.429, 2.413550521, 0.01},
        {"1.524 m box, square edge, 90 degree headwall",
         Example(4, 1.524, 8.495, 0.02, 76.2, 1.219, 0.5, "BOX-WW90-15"), 2.926, 2.958986952, 0.012},
    };
    for (const auto& c : cases) {
        // The refined method takes the same equations (its exact pi moves the area by 1e-10).
        RunResults refined;
        ASSERT_TRUE(RunProjectRefined(c.prj, refined).ok) << c.what;
        EXPECT_NEAR(refined.ResHeadwaterElev[1] - c.prj.UsInvertElev, c.equations, 2e-6) << c.what << ", refined";
        EXPECT_EQ(refined.ResFlowDescription[1], "S2 Inlet Control") << c.what << ", refined";

        RunResults res;
        ASSERT_TRUE(RunProject(c.prj, res).ok) << c.what;
        const double hw = res.ResHeadwaterElev[1] - c.prj.UsInvertElev;
        EXPECT_NEAR(hw, c.equations, 2e-6) << c.what;
        EXPECT_NEAR(hw, c.published, c.tolerance * c.published) << c.what;
        EXPECT_EQ(res.ResFlowDescription[1], "S2 Inlet Control") << c.what;

        Project rating = c.prj;
        rating.InletCode.clear();
        RunResults old;
        ASSERT_TRUE(RunProject(rating, old).ok);
        EXPECT_LT(old.ResHeadwaterElev[1] - c.prj.UsInvertElev, 0.93 * c.published) << c.what;
    }
}

// The critical head of form 1 in a box: 1.5 times the critical depth (q^2/g)^(1/3).
TEST(InletEquations, CriticalHeadOfABox)
{
    Project p = Example(4, 1.5, 3, 0.02, 30, 0, 0.5, "");
    p.CulvertSpan = 2.0;
    Engine e(p);
    for (double Q : {0.5, 3.0, 6.0}) {
        const double q = Q / 2.0;
        EXPECT_NEAR(e.CriticalHeadAt(Q), 1.5 * std::cbrt(q * q / 9.806), 1e-9) << Q;
    }
    EXPECT_NEAR(e.CriticalHeadAt(40), 1.5 + 1.5 / 2, 1e-9) << "beyond the rise: the full box";
}

// Every inlet type at X = 3 (unsubmerged, no critical head) and X = 5 (submerged) of a
// barrel of rise 1 m, area 1 m2 and slope 0.02: HW/D from its published constants.
TEST(InletCatalogue, EveryTypeGivesThePublishedCurves)
{
    const InletBarrel b{1.0, 1.0, 0.02, [](double) { return 0.0; }};
    struct Case { const char* code; double unsubmerged, submerged; };
    const Case cases[] = {
        {"RC-SQ-HW", 0.078200000000, 1.655000000000},
        {"RC-GR-HW", 0.006200000000, 1.460000000000},
        {"RC-GR-PR", 0.030500000000, 1.472500000000},
        {"CM-HW", 0.060200000000, 1.627500000000},
        {"CM-MIT", 0.104529592088, 1.921500000000},
        {"CM-PR", 0.166669182372, 1.912500000000},
        {"RND-BEV45", 0.018059223083, 1.480000000000},
        {"RND-BEV34", 0.018059223083, 1.427500000000},
        {"EL-SQ-HW", 0.080000000000, 1.655000000000},
        {"EL-GR-HW", 0.018059223083, 1.460000000000},
        {"EL-GR-PR", 0.030500000000, 1.472500000000},
        {"AR-CM-HW", 0.064700000000, 1.627500000000},
        {"AR-CM-MIT", 0.104000000000, 1.921500000000},
        {"AR-CM-PR", 0.166669182372, 1.800000000000},
        {"BOX-WW30-75", 0.068000000000, 1.667500000000},
        {"BOX-WW90-15", 0.129049930474, 1.790000000000},
        {"BOX-WW0", 0.129049930474, 1.867500000000},
        {"BOX-WW45-TB", 1.061231305858, 1.562500000000},
        {"BOX-WW18-TB", 1.011291009112, 1.442500000000},
        {"BOX-HW-CH", 1.071635534347, 1.717500000000},
        {"BOX-HW-B45", 1.030018620392, 1.595000000000},
        {"BOX-HW-B34", 1.011291009112, 1.485000000000},
        {"BOX-SK45-CH", 1.134060905280, 1.846250000000},
        {"BOX-SK30-CH", 1.109090756906, 1.757500000000},
        {"BOX-SK15-CH", 1.086201454231, 1.675000000000},
        {"BOX-SK10-45-B45", 1.036261157485, 1.557500000000},
        {"BOX-WW45-CH", 1.034180311787, 1.640500000000},
        {"BOX-WW18-CH", 1.025856928996, 1.698500000000},
        {"BOX-WW18-SK30", 1.030018620392, 1.665000000000},
        {"BOX-WW45-OF", 1.034180311787, 1.580000000000},
        {"BOX-WW34-OF", 1.030018620392, 1.501000000000},
        {"BOX-WW18-OF", 1.025856928996, 1.444500000000},
    };
    ASSERT_EQ(std::size(cases), InletCatalogue().size());
    for (const auto& c : cases) {
        EXPECT_NEAR(RegressionInletHeadwater(Type(c.code), b, 3 / 1.811), c.unsubmerged, 1e-9) << c.code;
        EXPECT_NEAR(RegressionInletHeadwater(Type(c.code), b, 5 / 1.811), c.submerged, 1e-9) << c.code;
    }
}

TEST(InletCatalogue, CodesAreUniqueAndEachTypeFitsAShapeWithPublishedConstants)
{
    std::set<std::string> codes;
    std::set<int> shapes;
    for (const InletType& t : InletCatalogue()) {
        EXPECT_TRUE(codes.insert(std::string(t.Code)).second) << t.Code;
        EXPECT_EQ(FindInletType(t.Code), &t);
        EXPECT_GE(t.ShapeCode, 1);
        EXPECT_LE(t.ShapeCode, 4) << "the user-defined section keeps the rating";
        shapes.insert(t.ShapeCode);
        EXPECT_TRUE(t.Form == 1 || t.Form == 2) << t.Code;
        EXPECT_GT(t.K, 0);
        EXPECT_GT(t.M, 0);
        EXPECT_GT(t.c, 0);
        EXPECT_GT(t.Y, 0.5);
        EXPECT_LT(t.Y, 0.9);
        EXPECT_FALSE(t.Description.empty());
    }
    EXPECT_EQ(shapes, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(FindInletType("rc-gr-hw"), nullptr);
    EXPECT_EQ(FindInletType(""), nullptr);
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// A discharge of the specified method carries a warning where its headwater is more than 5 %
// of headwater depth below the refined one, naming the cause, and none where the two agree
// within 2 %.
TEST(HeadwaterWarnings, WhereTheHeadwaterIsMateriallyBelowTheRefinedOne)
{
    const auto culvert = fixture::OneDischargeCulvert;
    Project mild = culvert(1, 1.2, 0, 30, 0.3, 4.25, 0);
    mild.InletCode = "RC-SQ-HW";
    Project fullToInlet = culvert(1, 1.64, 0, 21.3, 0.453, 9.28, 2.074);
    fullToInlet.ManningN = 0.0126;
    fullToInlet.EntranceLossCoeff = 0.2;
    // The tailwater fills the barrel for 1.03 of its length once the outlet depth meets it.
    Project dropped = culvert(1, 1.96, 0, 87.5, 1.574, 5.39, 3.408);
    dropped.ManningN = 0.0197;
    dropped.EntranceLossCoeff = 0.2;
    dropped.ExitLossCoeff = 0.314;
    auto user = [&](const std::vector<std::pair<double, double>>& rows, double L, double fall, double Q, double tw) {
        Project p = culvert(5, rows.back().first, 0, L, fall, Q, tw);
        p.UserPairCount = static_cast<int>(rows.size());
        for (int k = 1; k <= p.UserPairCount; ++k) {
            p.UserDepth[k] = rows[k - 1].first;
            p.UserTopWidth[k] = rows[k - 1].second;
        }
        return p;
    };
    // A neck whose upper normal depth the Newton iteration finds: the crown, and a headwater
    // below the inlet invert.
    Project necked = user({{0, 1.78}, {0.3, 1.91}, {0.6, 0.78}, {0.9, 1.04}, {1.2, 0}}, 145, 3.05, 0.4, 0.03);
    necked.ManningN = 0.021;
    necked.EntranceLossCoeff = 0.9;
    struct Case { const char* name; Project prj; int warnings; };
    const Case cases[] = {
        {"tailwater above the inlet crown, the full barrel governs", culvert(1, 1.5, 0, 30, 0.3, 1.0, 2.0), 0},
        {"tailwater above the inlet crown, the submerged inlet governs", culvert(4, 1.0, 1.5, 16, 0.32, 6, 1.45),
         WarnInletControlSkipped},
        {"mild barrel beyond its full capacity, the submerged inlet governs", mild, WarnInletControlMild},
        {"barrel full to a free outlet, critical depth at the crown", culvert(4, 0.75, 1.0, 115, 1.4375, 3, 0.4),
         WarnFullOutletBelowCrown},
        {"steep barrel full to its inlet", fullToInlet, WarnFullInletWithoutPressure},
        {"steep barrel full near the outlet only", culvert(1, 1.5, 0, 20, 1.0, 5.0, 1.9), 0},
        {"outlet depth dropped under a tailwater above the crown", dropped, WarnOutletDepthDropped},
        {"closed user-defined section running full", user({{0, 2}, {1.2, 2}}, 150, 0.15, 4, 1.45), WarnUserRoofLeftOut},
        {"user-defined section with a neck", necked, WarnBelowFreeInlet},
        {"free outlet", culvert(1, 1.5, 0, 20, 1.0, 2.0, 0.2), 0},
        {"mild barrel, submerged outlet", culvert(1, 1.5, 0, 30, 0.03, 2.0, 1.52), 0},
    };
    for (const auto& c : cases) {
        RunResults res, refined;
        ASSERT_TRUE(RunProject(c.prj, res).ok) << c.name;
        ASSERT_TRUE(RunProjectRefined(c.prj, refined).ok) << c.name;
        EXPECT_EQ(res.ResWarnings[1], c.warnings) << c.name << " (" << res.ResFlowDescription[1] << ")";
        const double hr = refined.ResHeadwaterElev[1] - c.prj.UsInvertElev;
        const double shortfall = (hr - (res.ResHeadwaterElev[1] - c.prj.UsInvertElev)) / hr;
        if (c.warnings)
            EXPECT_GT(shortfall, 0.05) << c.name;
        else
            EXPECT_LT(shortfall, 0.02) << c.name;
        EXPECT_EQ(HeadwaterWarningTexts(res.ResWarnings[1]).size(), c.warnings ? 1u : 0u) << c.name;
    }
    // The refined method carries none, even into results that held some.
    RunResults reused;
    ASSERT_TRUE(RunProject(cases[1].prj, reused).ok);
    ASSERT_NE(reused.ResWarnings[1], 0);
    ASSERT_TRUE(RunProjectRefined(cases[1].prj, reused).ok);
    EXPECT_EQ(reused.ResWarnings[1], 0);

    // The texts in the order of the bits, one each.
    const auto all = HeadwaterWarningTexts(127);
    ASSERT_EQ(all.size(), 7u);
    for (const auto& w : all) EXPECT_EQ(w.rfind("Headwater may be too low: ", 0), 0u) << w;
    EXPECT_NE(all[2].find("inlet control was not checked"), std::string::npos);
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// The inlet head of the checks is the refined method's inlet-control head: the regression
// equations, and the rating above the crown (straight line to 1.5 rise, orifice beyond); below
// the crown, where the rating's weir needs less than the critical energy, it is 0.
TEST(HeadwaterWarnings, TheChecksReadInletControlAsTheRefinedMethod)
{
    struct Case { const char* inlet; double Q; bool belowCrown; };
    for (const Case c : {Case{"", 1.0, true}, Case{"", 3.2, false}, Case{"", 4.25, false},
                         Case{"RC-SQ-HW", 1.0, false}, Case{"RC-SQ-HW", 4.25, false}}) {
        Project p = fixture::OneDischargeCulvert(1, 1.2, 0, 30, 0.3, c.Q, 0);
        p.InletCode = c.inlet;
        Engine specified(p);
        specified.ComputeDischarge();
        RefinedEngine refined(p);
        refined.ComputeDischarge(1);
        const double head = refined.InletControlHead(c.Q);
        if (c.belowCrown) {
            EXPECT_LT(head, 1.2) << c.Q;
            EXPECT_EQ(specified.InletCheckHead(), 0) << c.Q;
        } else {
            EXPECT_NEAR(specified.InletCheckHead(), head, 0.005 * head) << c.inlet << " " << c.Q;
        }
    }
}

// Rows of HDS-5 (FHWA, Hydraulic Design of Highway Culverts), Table A.1 "Constants for
// inlet control equations", typed from the publication: form, K, M, c, Y, Ks.
struct PublishedRow {
    const char* code;
    int form;
    double K, M, c, Y, Ks;
};
constexpr PublishedRow PublishedRows[] = {
    {"RC-SQ-HW", 1, 0.0098, 2.0, 0.0398, 0.67, -0.5},      // circular concrete, square edge w/headwall
    {"CM-MIT", 1, 0.0210, 1.33, 0.0463, 0.75, 0.7},        // circular CM, mitered to slope
    {"RND-BEV34", 1, 0.0018, 2.50, 0.0243, 0.83, -0.5},    // circular, beveled ring, 33.7 degree bevels
    {"BOX-WW90-15", 1, 0.061, 0.75, 0.0400, 0.80, -0.5},   // box, 90 and 15 degree wingwall flares
    {"BOX-HW-B34", 2, 0.486, 0.667, 0.0252, 0.865, -0.5},  // box, 90 degree headwall w/33.7 degree bevels
    {"BOX-SK45-CH", 2, 0.545, 0.667, 0.04505, 0.73, -0.5}, // box, 3/4 in chamfers, 45 degree skewed headwall
};

// The catalogue holds the published constants, and the headwater of each equation form,
// worked here from those constants for a barrel of rise 1.2 m, area 1.1 m2, slope 0.03 and
// a critical head of 0.3 Q^0.5, is what the equations give: unsubmerged (X 1 and 3.5),
// submerged (X 4 and 6), and in the transition (X 3.8) the straight line in X between the
// unsubmerged curve at 3.5 and the submerged one at 4.
TEST(InletCatalogue, PublishedRowsAndTheirEquationsByHand)
{
    const double D = 1.2, A = 1.1, S = 0.03;
    auto Hc = [](double q) { return 0.3 * std::sqrt(q); };
    const InletBarrel b{D, A, S, Hc};
    auto dischargeOf = [&](double X) { return X * A * std::sqrt(D) / 1.811; };
    for (const PublishedRow& r : PublishedRows) {
        const InletType& t = Type(r.code);
        EXPECT_EQ(t.Form, r.form) << r.code;
        EXPECT_EQ(t.K, r.K) << r.code;
        EXPECT_EQ(t.M, r.M) << r.code;
        EXPECT_EQ(t.c, r.c) << r.code;
        EXPECT_EQ(t.Y, r.Y) << r.code;
        EXPECT_EQ(t.Mitered, r.Ks > 0) << r.code;

        auto unsubmerged = [&](double X) {
            const double q = dischargeOf(X);
            return r.form == 1 ? Hc(q) / D + r.K * std::pow(X, r.M) + r.Ks * S : r.K * std::pow(X, r.M);
        };
        auto submerged = [&](double X) { return r.c * X * X + r.Y + r.Ks * S; };
        const double lo = unsubmerged(3.5), hi = submerged(4.0);
        struct Point { double X, ratio; };
        const Point points[] = {
            {1.0, unsubmerged(1.0)}, {3.5, lo}, {3.8, lo + (hi - lo) * 0.3 / 0.5}, {4.0, hi}, {6.0, submerged(6.0)},
        };
        for (const Point& p : points)
            EXPECT_NEAR(RegressionInletHeadwater(t, b, dischargeOf(p.X)), p.ratio * D, 1e-12) << r.code << " X " << p.X;
    }
    // A trickle on a steep slope: the slope term alone is below the invert, the headwater is 0.
    const InletBarrel steep{D, A, 0.5, [](double) { return 0.0; }};
    EXPECT_EQ(RegressionInletHeadwater(Type("RC-SQ-HW"), steep, 1e-6), 0.0);
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// The concrete ellipse rows of HDS-5 (2001), Table 9, typed from the publication: the
// horizontal ellipse (chart 29) and the vertical ellipse (chart 30), which differs only in
// the projecting groove end.
TEST(InletCatalogue, EllipseRowsByOrientation)
{
    struct Row {
        const char* code;
        bool vertical;
        double K, M, c, Y;
        const char* chart;
    };
    const Row rows[] = {
        {"EL-SQ-HW", false, 0.0100, 2.0, 0.0398, 0.67, "29-1"}, {"EL-GR-HW", false, 0.0018, 2.5, 0.0292, 0.74, "29-2"},
        {"EL-GR-PR", false, 0.0045, 2.0, 0.0317, 0.69, "29-3"}, {"EL-SQ-HW", true, 0.0100, 2.0, 0.0398, 0.67, "30-1"},
        {"EL-GR-HW", true, 0.0018, 2.5, 0.0292, 0.74, "30-2"},  {"EL-GR-PR", true, 0.0095, 2.0, 0.0317, 0.69, "30-3"},
    };
    for (const Row& r : rows) {
        // An ellipse taller than wide is vertical; one as wide as high or wider horizontal.
        const InletType* t = r.vertical ? InletTypeFor(r.code, 2, 1.5, 1.0) : InletTypeFor(r.code, 2, 1.0, 1.5);
        ASSERT_NE(t, nullptr) << r.code;
        EXPECT_EQ(t->Code, r.code);
        EXPECT_EQ(t->Form, 1) << r.code;
        EXPECT_EQ(t->K, r.K) << r.code << " " << r.chart;
        EXPECT_EQ(t->M, r.M) << r.code << " " << r.chart;
        EXPECT_EQ(t->c, r.c) << r.code << " " << r.chart;
        EXPECT_EQ(t->Y, r.Y) << r.code << " " << r.chart;
        EXPECT_EQ(t->Chart, r.chart);
        if (!r.vertical) {
            EXPECT_EQ(t, FindInletType(r.code));
            EXPECT_EQ(InletTypeFor(r.code, 2, 1.2, 1.2), t);
        }
    }
    // Other shapes keep their rows; an unknown code is unknown.
    EXPECT_EQ(InletTypeFor("RC-GR-PR", 1, 1.5, 1.0), FindInletType("RC-GR-PR"));
    EXPECT_EQ(InletTypeFor("NO-SUCH", 2, 1.5, 1.0), nullptr);
}

// Both methods take the row of the barrel's orientation: between the projecting groove end
// and the square edge with headwall of the same ellipse, the unsubmerged inlet-control
// headwaters differ by (K_square - K_projecting) X^2 D alone (same critical head, M = 2,
// same slope term): 0.0005 X^2 D for a vertical ellipse, 0.0055 X^2 D for a horizontal one.
TEST(InletControl, EllipseOrientationChoosesTheChart)
{
    struct Case {
        double rise, span, topRadius, dK;
    };
    const Case cases[] = {{1.5, 1.0, 0.4, 0.0100 - 0.0095}, {1.0, 1.5, 1.0, 0.0100 - 0.0045}};
    for (const Case& c : cases) {
        Project p = fixture::OneDischargeCulvert(2, c.rise, c.span, 30, 1.0, 1, 0.2);
        p.TopRadius = c.topRadius;
        p.EntranceLossCoeff = 0;  // the barrel alone needs less headwater than the inlet
        SectionTable table;
        ASSERT_TRUE(BuildSectionTable(p, table).ok);
        const double A = table.XsTableArea[table.XsTableCount];
        const double X = 3.0;  // unsubmerged
        p.Discharge[1] = X * A * std::sqrt(c.rise) / 1.811;
        for (bool refined : {false, true}) {
            double hw[2];
            int k = 0;
            for (const char* code : {"EL-SQ-HW", "EL-GR-PR"}) {
                p.InletCode = code;
                RunResults res;
                ASSERT_TRUE((refined ? RunProjectRefined(p, res) : RunProject(p, res)).ok);
                EXPECT_NE(res.ResFlowDescription[1].find("Inlet Control"), std::string::npos)
                    << code << " " << res.ResFlowDescription[1];
                hw[k++] = res.ResHeadwaterElev[1];
            }
            EXPECT_NEAR(hw[0] - hw[1], c.dK * X * X * c.rise, 2e-4) << c.rise << " x " << c.span << (refined ? " refined" : "");
        }
    }
}

}  // namespace
}  // namespace pm
