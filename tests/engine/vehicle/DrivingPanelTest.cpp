#include "engine/vehicle/DrivingPanel.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Core.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/vehicle/DrivingButtons.h"
#include "engine/vehicle/VehicleSettings.h"

namespace vehicle_test {
namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// The panel on a 1920 x 1080 screen (a reference unit a pixel), pressed with the mouse.
class DrivingPanelTest : public ::testing::Test {
 protected:
  DrivingPanelTest() {
    Screen::SetSize(1920, 1080);
    SceneObject& canvas = engine.ActiveScene().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    panel = &DrivingPanel::Build(engine.ActiveScene(), canvas);
    buttons = panel->Buttons();
    Frame(SDL_Event{});
  }
  ~DrivingPanelTest() override {
    Screen::Reset();
    VehicleSettings::Reset();
  }

  void Frame(const SDL_Event& event) {
    input.NewFrame(kFrame);
    if (event.type != 0) input.HandleEvent(event);
    engine.RunFrame(kFrame);
  }
  void Mouse(Uint32 type, Vec2 at) {
    SDL_Event event{};
    event.type = type;
    const int x = static_cast<int>(at.x);
    const int y = Screen::Height() - static_cast<int>(at.y);
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    Frame(event);
  }

  Engine engine;
  Input input;
  DrivingPanel* panel = nullptr;
  DrivingButtons* buttons = nullptr;
};

TEST_F(DrivingPanelTest, PedalsAreHeldWhilePressedAndTheLeverMoves) {
  const Vec2 accelerator{1920.0f - 150.0f, 170.0f};
  Mouse(SDL_MOUSEBUTTONDOWN, accelerator);
  EXPECT_TRUE(buttons->Held(DrivingControl::Accelerator));
  Frame(SDL_Event{});
  EXPECT_TRUE(buttons->Held(DrivingControl::Accelerator)) << "still held a frame later";
  Mouse(SDL_MOUSEBUTTONUP, accelerator);
  EXPECT_FALSE(buttons->Held(DrivingControl::Accelerator));

  const Vec2 reverse{1920.0f - 90.0f, 560.0f - 130.0f};
  Mouse(SDL_MOUSEBUTTONDOWN, reverse);
  Mouse(SDL_MOUSEBUTTONUP, reverse);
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
  Mouse(SDL_MOUSEBUTTONDOWN, left);
  EXPECT_TRUE(buttons->Held(DrivingControl::Left));

  VehicleSettings::Scheme(ControlScheme::SteeringWheel);
  Frame(SDL_Event{});
  EXPECT_FALSE(arrows.ActiveSelf());
  EXPECT_TRUE(wheel.ActiveSelf());
  EXPECT_FALSE(buttons->Held(DrivingControl::Left)) << "a hidden arrow lets go";
  Mouse(SDL_MOUSEBUTTONUP, left);

  const Vec2 centre{270.0f, 270.0f};
  Mouse(SDL_MOUSEBUTTONDOWN, centre + Vec2(0.0f, 150.0f));
  Mouse(SDL_MOUSEMOTION, centre + Vec2(106.0f, 106.0f));
  Mouse(SDL_MOUSEMOTION, centre + Vec2(150.0f, 0.0f));
  EXPECT_NEAR(buttons->WheelAngle(), 90.0f, 1.0f) << "a quarter turn clockwise";
  Mouse(SDL_MOUSEBUTTONUP, centre + Vec2(150.0f, 0.0f));
  EXPECT_FALSE(buttons->WheelHeld());

  VehicleSettings::Scheme(ControlScheme::Tilt);
  Frame(SDL_Event{});
  EXPECT_FALSE(arrows.ActiveSelf());
  EXPECT_FALSE(wheel.ActiveSelf());
}

}  // namespace
}  // namespace vehicle_test
