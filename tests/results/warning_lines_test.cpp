// The warning lines of a run: one per warning, naming its discharges in the unit shown.
#include <gtest/gtest.h>

#include "calculation.h"
#include "fixture.h"
#include "result_table.h"

namespace pm {
namespace {

TEST(WarningLines, OnePerWarningNamingItsDischarges)
{
    Project three = fixture::OneDischargeCulvert(1, 1.5, 0, 30, 0.3, 1.0, 2.0);
    three.DischargeCount = 3;
    three.Discharge[2] = 0.5;
    three.TailwaterElev[2] = 100.5;
    three.Discharge[3] = 1.25;
    three.TailwaterElev[3] = 102.5;
    RunResults res;
    ASSERT_TRUE(Calculate(three, res).ok);
    const std::string skipped = HeadwaterWarningTexts(WarnInletControlSkipped)[0];
    EXPECT_EQ(ResultTable(three, res, SucceededStatus(), SiUnits).WarningLines(),
              std::vector<std::string>{"Q = 1.00, 1.25 cms : " + skipped});
    EXPECT_EQ(ResultTable(three, res, SucceededStatus(), UsUnits).WarningLines(),
              std::vector<std::string>{"Q = 35.31, 44.14 cfs : " + skipped});
    three.DischargeCount = 2;
    EXPECT_EQ(ResultTable(three, res, SucceededStatus(), SiUnits).WarningLines(),
              std::vector<std::string>{"Q = 1.00 cms : " + skipped});
    three.TailwaterElev[1] = 100.5;
    ASSERT_TRUE(Calculate(three, res).ok);
    EXPECT_TRUE(ResultTable(three, res, SucceededStatus(), SiUnits).WarningLines().empty());
}

}  // namespace
}  // namespace pm
