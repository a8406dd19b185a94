// Fuel: consumption, the gauge, the low-fuel warning's threshold and refuelling.

#include "HudFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/hud/Petrol_Manager.h"

namespace hud_test {
namespace {

// Drives a Petrol_Manager by calling fuel_used directly, with no bus or driving input. Each call
// burns 2 units, so the tests reach an exact level by counting calls and then read the gauge, the
// warning object and the accelerator button. SetUp wires these and plays one frame before a test
// starts.
class FuelTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    engine::SceneObject& object = scene().CreateObject("Fuel");
    fuel = &object.AddComponent<game::Petrol_Manager>();
    gauge = &scene().CreateObject("Gauge", &object).AddComponent<engine::Image>();
    gauge->FillAmount(0.5f);
    warning = &scene().CreateObject("Low Fuel", &object);
    accelerator = &scene().CreateObject("Accelerator").AddComponent<engine::Button>();
    fuel->FillImage = gauge;
    fuel->low_fuel_alert = warning;
    fuel->accel = accelerator;
    fuel->_maxFuel = 100000;
    Frame();
  }

  game::Petrol_Manager* fuel = nullptr;
  engine::Image* gauge = nullptr;
  engine::SceneObject* warning = nullptr;
  engine::Button* accelerator = nullptr;
};

TEST_F(FuelTest, StartsFullWithTheWarningHiddenAndTheAuthoredGauge) {
  EXPECT_EQ(fuel->fuel, 100000);
  EXPECT_FALSE(warning->ActiveSelf());
  EXPECT_FLOAT_EQ(gauge->FillAmount(), 0.5f);
  // The first use replaces the authored 0.5 with the real share: 99998 / 100000.
  fuel->fuel_used();
  EXPECT_FLOAT_EQ(gauge->FillAmount(), 0.99998f);
}

TEST_F(FuelTest, WarningComesOnAtTheCallThatReaches2500AndStaysOnPastEmpty) {
  // The loop makes 48749 calls: 100000 - 2 * 48749 = 2502, one call short of the threshold.
  for (int call = 1; call < 48750; ++call) fuel->fuel_used();
  EXPECT_EQ(fuel->fuel, 2502);
  EXPECT_FALSE(warning->ActiveSelf());
  fuel->fuel_used();
  EXPECT_EQ(fuel->fuel, 2500);
  EXPECT_TRUE(warning->ActiveSelf());

  // 1300 more calls burn 2600 units and end at -100; the level itself isn't held at zero, but the
  // gauge is.
  for (int call = 0; call < 1300; ++call) fuel->fuel_used();
  EXPECT_LT(fuel->fuel, 0);
  EXPECT_EQ(gauge->FillAmount(), 0.0f);
  EXPECT_TRUE(warning->ActiveSelf());
}

TEST_F(FuelTest, RefuellingFillsTheTankToItsFixedLevelAndHidesTheWarning) {
  // A maximum unlike 100000 shows that the refill doesn't take its level from this field.
  fuel->_maxFuel = 4000;
  fuel->fuel = 2504;
  fuel->fuel_used();
  fuel->fuel_used();
  ASSERT_TRUE(warning->ActiveSelf());
  fuel->Refueled();
  EXPECT_EQ(fuel->fuel, 100000);
  EXPECT_EQ(gauge->FillAmount(), 1.0f);
  EXPECT_FALSE(warning->ActiveSelf());
}

TEST_F(FuelTest, AcceleratorLockOnlyLocks) {
  fuel->accel_off();
  EXPECT_FALSE(accelerator->Interactable());
  fuel->accel_off();
  EXPECT_FALSE(accelerator->Interactable());
}

}  // namespace
}  // namespace hud_test
