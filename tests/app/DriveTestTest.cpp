/*
 * Runs the drive test into a string stream, requires code 0, then looks for report fragments that
 * stop short of most measured figures, so small changes in those pass.
 */
#include "app/DriveTest.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(DriveTestTest, ReportsTheHeldBrakeKeepingTheBusStillAndASecondPressReversing) {
  std::ostringstream out;
  ASSERT_EQ(app::RunDriveTest(out), 0) << out.str();
  const std::string report = out.str();
  for (const char* line :
       {"coasting in gear for 5 s: ", "brake held from 50.", "0.00 m driven in reverse, gear 1",
        "released and pressed again: gear -1", "\nOK\n"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
  }
}

}  // namespace
