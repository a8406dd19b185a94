/*
 * Checks how often the dashboard copies the bus's speed to its sink, and how a speed is written in
 * each unit. The unit is a setting shared between tests, so the fixture resets it afterwards.
 */
#include "engine/vehicle/Dashboard.h"

#include <vector>

#include "engine/vehicle/DriveFixture.h"
#include "engine/vehicle/VehicleSettings.h"

namespace vehicle_test {
namespace {

class DashboardTest : public DriveFixture {
 protected:
  ~DashboardTest() override { VehicleSettings::Reset(); }
};

TEST_F(DashboardTest, CopiesTheReadingEveryFourHundredthsWhateverTheFrames) {
  VehicleController& bus = Bus();
  bus.ThrottleInput(1.0f);
  SceneObject& panel = engine.ActiveScene().CreateObject("Dashboard");
  Dashboard& dashboard = panel.AddComponent<Dashboard>();
  std::vector<float> copies;
  dashboard.SpeedSink([&](float kmh) { copies.push_back(kmh); });
  // One dashboard serves all four frame lengths and the throttle stays down, so the speed keeps
  // rising from one pass to the next.
  for (const float frame : {0.01f, 0.02f, 1.0f / 60.0f, 0.05f}) {
    copies.clear();
    engine.RunFor(2.0f, frame);
    // 0.05 s frames can only copy once each: 40 frames.
    const std::size_t expected = frame < 0.04f ? 50 : 40;
    EXPECT_NEAR(static_cast<double>(copies.size()), static_cast<double>(expected), 1.0)
        << "frame " << frame;
    ASSERT_FALSE(copies.empty());
    EXPECT_FLOAT_EQ(copies.back(), dashboard.Reading());
    EXPECT_NEAR(copies.back(), bus.Speed(), 1.0f) << "the bus's km/h, found in the scene";
    EXPECT_GT(copies.back(), copies.front()) << "rising as the bus speeds up";
  }
}

TEST_F(DashboardTest, FormatsInTheChosenUnit) {
  struct Case {
    SpeedUnit unit;
    float kmh;
    const char* text;
  };
  // Fractions are dropped, not rounded: 54 km/h is about 33.55 mph and reads 33.
  for (const Case& c :
       {Case{SpeedUnit::Kmh, 100.0f, "100 km/h"}, Case{SpeedUnit::Mph, 100.0f, "62 mph"},
        Case{SpeedUnit::Kmh, 0.4f, "0 km/h"}, Case{SpeedUnit::Mph, 54.0f, "33 mph"}}) {
    VehicleSettings::Unit(c.unit);
    EXPECT_EQ(Dashboard::Format(c.kmh), c.text);
  }
}

}  // namespace
}  // namespace vehicle_test
