/*
 * Presses the on-screen driving controls with the mouse and reads the result from the panel's
 * buttons object. The control scheme is a shared setting that the panel picks up on the next
 * frame, so a frame is run after each change and the fixture resets the setting at the end.
 */
#include "engine/vehicle/DrivingPanel.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"
#include "engine/vehicle/DrivingButtons.h"
#include "engine/vehicle/VehicleSettings.h"

namespace vehicle_test {
namespace {

using namespace engine;

// The panel on the interface tests' 1920 x 1080 screen, pressed with the mouse.
class DrivingPanelTest : public ui_testing::UiFixture {
 protected:
  DrivingPanelTest() {
    panel = &DrivingPanel::Build(scene(), canvas->Object());
    buttons = panel->Buttons();
    // A frame without events, so the panel has been through an update before the first press.
    Frame();
  }
  ~DrivingPanelTest() override { VehicleSettings::Reset(); }

  DrivingPanel* panel = nullptr;
  DrivingButtons* buttons = nullptr;
};

TEST_F(DrivingPanelTest, PedalsAreHeldWhilePressedAndTheLeverMoves) {
  const Vec2 accelerator{1920.0f - 150.0f, 170.0f};
  MouseDown(accelerator);
  EXPECT_TRUE(buttons->Held(DrivingControl::Accelerator));
  // No new event arrives in this frame; the pedal must stay held from the earlier press alone.
  Frame();
  EXPECT_TRUE(buttons->Held(DrivingControl::Accelerator)) << "still held a frame later";
  MouseUp(accelerator);
  EXPECT_FALSE(buttons->Held(DrivingControl::Accelerator));

  const Vec2 reverse{1920.0f - 90.0f, 560.0f - 130.0f};
  MouseDown(reverse);
  MouseUp(reverse);
  // Unlike a pedal, the lever keeps its position after the mouse is released, until it is reset.
  EXPECT_EQ(buttons->GearLever(), -1);
  buttons->ResetGearLever();
  EXPECT_EQ(buttons->GearLever(), 0);
}

TEST_F(DrivingPanelTest, TheSchemeShowsArrowsOrTheWheelAndTheWheelTurnsByDragging) {
  ASSERT_NE(panel->Arrows(), nullptr);
  ASSERT_NE(panel->Wheel(), nullptr);
  const SceneObject& arrows = *panel->Arrows();
  const SceneObject& wheel = *panel->Wheel();
  EXPECT_TRUE(arrows.ActiveSelf());
  EXPECT_FALSE(wheel.ActiveSelf());
  const Vec2 left{150.0f, 150.0f};
  MouseDown(left);
  EXPECT_TRUE(buttons->Held(DrivingControl::Left));

  VehicleSettings::Scheme(ControlScheme::SteeringWheel);
  Frame();
  EXPECT_FALSE(arrows.ActiveSelf());
  EXPECT_TRUE(wheel.ActiveSelf());
  // The mouse button is still down here, so letting go comes from the arrow being hidden. Without
  // it the bus would go on steering left.
  EXPECT_FALSE(buttons->Held(DrivingControl::Left)) << "a hidden arrow lets go";
  MouseUp(left);

  const Vec2 centre{270.0f, 270.0f};
  // Starts straight above the wheel's centre and goes round to its right in two steps of 45
  // degrees at a radius of about 150. Clockwise counts as positive.
  MouseDown(centre + Vec2(0.0f, 150.0f));
  MouseMove(centre + Vec2(106.0f, 106.0f));
  MouseMove(centre + Vec2(150.0f, 0.0f));
  EXPECT_NEAR(buttons->WheelAngle(), 90.0f, 1.0f) << "a quarter turn clockwise";
  MouseUp(centre + Vec2(150.0f, 0.0f));
  EXPECT_FALSE(buttons->WheelHeld());

  VehicleSettings::Scheme(ControlScheme::Tilt);
  Frame();
  EXPECT_FALSE(arrows.ActiveSelf());
  EXPECT_FALSE(wheel.ActiveSelf());
}

}  // namespace
}  // namespace vehicle_test
