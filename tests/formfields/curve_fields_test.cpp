// The Curve Range dialog: its fields from a range and back, and the entry each failure names.
#include <gtest/gtest.h>

#include "crossing.h"
#include "curve_fields.h"

namespace pm {
namespace {

TEST(CurveRangeFields, FillThenAcceptKeepsTheRangeInTheProject)
{
    const CurveRangeFields f = FillCurveRangeForm({0.25, 30, 40});
    EXPECT_EQ(f, (CurveRangeFields{"0.25", "30", "40"}));
    Project p;
    EXPECT_FALSE(AcceptCurveRangeForm(f, p).failed());
    EXPECT_EQ(p.InputErrorCount, 0);
    EXPECT_EQ(p.Curve, (CurveRange{0.25, 30, 40}));
    EXPECT_TRUE(p.Curve.Chosen());
}

// In US units the discharges are typed in ft3/s and kept in m3/s; they show back as typed,
// and the largest last discharge is named in ft3/s.
TEST(CurveRangeFields, UsUnitsTypedInCubicFeetPerSecond)
{
    Project p;
    EXPECT_FALSE(AcceptCurveRangeForm({"10", "350.5", "20"}, p, UsUnits).failed());
    EXPECT_DOUBLE_EQ(p.Curve.From, 10 * 0.028316846592);
    EXPECT_DOUBLE_EQ(p.Curve.To, 350.5 * 0.028316846592);
    EXPECT_EQ(FillCurveRangeForm(p.Curve, UsUnits), (CurveRangeFields{"10", "350.5", "20"}));
    EXPECT_TRUE(AcceptCurveRangeForm({"1", "40000000", "20"}, p, UsUnits).failed());
    EXPECT_EQ(p.InputErrorMessage, "The last discharge of the curve must be at most 35314666.72 cfs");
}

TEST(CurveRangeFields, AFailureNamesItsEntryAndKeepsTheRange)
{
    struct Case {
        CurveRangeFields f;
        const char* field;
        std::string message;
    };
    const Case cases[] = {
        {{"one", "30", "40"}, "TextFrom", "Entry for First Discharge is not a number"},
        {{"1", "", "40"}, "TextTo", "Entry for Last Discharge is not a number"},
        {{"1", "30", "4.5"}, "TextPoints", "Entry for Number of Points is not a whole number"},
        {{"0", "30", "40"}, "TextFrom", CurveRangeError(0, 30, 40)},
        {{"5", "5", "40"}, "TextTo", CurveRangeError(5, 5, 40)},
        {{"1", "30", "201"}, "TextPoints", CurveRangeError(1, 30, 201)},
        {{"1", "30", "1"}, "TextPoints", CurveRangeError(1, 30, 1)},
    };
    for (const Case& c : cases) {
        Project p;
        p.Curve = {2, 20, 10};
        const FailedEntry failed = AcceptCurveRangeForm(c.f, p);
        EXPECT_EQ(failed.Field, c.field) << c.message;
        EXPECT_EQ(p.InputErrorCount, 1) << c.message;
        EXPECT_EQ(p.InputErrorMessage, c.message);
        EXPECT_FALSE(c.message.empty());
        EXPECT_EQ(p.Curve, (CurveRange{2, 20, 10})) << c.message;
    }
}

}  // namespace
}  // namespace pm
