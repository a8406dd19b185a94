#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

using engine::Button;
using engine::Image;
using engine::SceneObject;
using engine::Vec2;

namespace {

// Two overlapping buttons and a decoration over both; clicks are counted per button.
class HitTest : public ui_testing::UiFixture {
 protected:
  HitTest() {
    lower = &AddButton("lower", {0.0f, 0.0f}, &lowerClicks);
    upper = &AddButton("upper", {50.0f, 0.0f}, &upperClicks);
    auto& glow = Box("glow", {0.0f, 0.0f}, {400.0f, 400.0f}).Object().AddComponent<Image>();
    glow.RaycastTarget(false);  // drawn over both, catches nothing
    engine.RunFrame(kFrame);    // the canvas's first frame adds the event system
  }

  Button& AddButton(const std::string& name, Vec2 centre, int* clicks) {
    SceneObject& object = Box(name, centre, {200.0f, 100.0f}).Object();
    object.AddComponent<Image>();
    Button& button = object.AddComponent<Button>();
    button.OnClick().AddListener([clicks] { ++*clicks; });
    return button;
  }

  static Vec2 Screen(Vec2 canvasPoint) { return canvasPoint + Vec2(960.0f, 540.0f); }

  Button* lower = nullptr;
  Button* upper = nullptr;
  int lowerClicks = 0;
  int upperClicks = 0;
};

TEST_F(HitTest, TheTopmostTargetTakesThePressAndDecorationsLetItThrough) {
  ASSERT_NE(scene().FindObjectOfType<engine::EventSystem>(), nullptr);
  Tap(Screen({20.0f, 0.0f}));  // both buttons are here; the later one is drawn on top
  EXPECT_EQ(upperClicks, 1);
  EXPECT_EQ(lowerClicks, 0);
  Tap(Screen({-80.0f, 0.0f}));  // only the lower one
  EXPECT_EQ(lowerClicks, 1);
  Tap(Screen({0.0f, 150.0f}));  // only the glow, which blocks nothing; nothing below
  EXPECT_EQ(lowerClicks + upperClicks, 2);
}

TEST_F(HitTest, HiddenAndSwitchedOffWidgetsTakeNothing) {
  upper->Object().SetActive(false);
  Tap(Screen({20.0f, 0.0f}));
  EXPECT_EQ(lowerClicks, 1) << "an inactive panel lets touches through";

  upper->Object().SetActive(true);
  upper->Enabled(false);  // its image still blocks, but nothing there takes the press
  Tap(Screen({20.0f, 0.0f}));
  EXPECT_EQ(upperClicks + lowerClicks, 1);

  canvas->Object().SetActive(false);
  upper->Enabled(true);
  Tap(Screen({20.0f, 0.0f}));
  EXPECT_EQ(upperClicks, 0);
}

TEST_F(HitTest, PointerCoordinatesFollowTheCanvasScale) {
  engine::Screen::SetSize(960, 540);
  // The lower button's left part, (-100..-50, -50..50) in reference units, at half scale.
  Tap({480.0f - 40.0f, 270.0f + 20.0f});
  EXPECT_EQ(lowerClicks, 1);
  Tap({480.0f - 60.0f, 270.0f});  // beyond its left edge on this screen
  EXPECT_EQ(lowerClicks, 1);
}

TEST_F(HitTest, TouchesPressLikeTheMouseAndSeveralFingersAtOnce) {
  auto finger = [](Uint32 type, SDL_FingerID id, Vec2 at) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = at.x / 1920.0f;
    event.tfinger.y = 1.0f - at.y / 1080.0f;
    return event;
  };
  Frame(finger(SDL_FINGERDOWN, 1, Screen({-80.0f, 0.0f})),
        finger(SDL_FINGERDOWN, 2, Screen({120.0f, 0.0f})));
  EXPECT_TRUE(lower->IsPressed());
  EXPECT_TRUE(upper->IsPressed());
  Frame(finger(SDL_FINGERUP, 2, Screen({120.0f, 0.0f})));
  EXPECT_EQ(upperClicks, 1);
  EXPECT_TRUE(lower->IsPressed());
  Frame(finger(SDL_FINGERUP, 1, Screen({-80.0f, 0.0f})));
  EXPECT_EQ(lowerClicks, 1);
}

}  // namespace
