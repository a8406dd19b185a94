/*
 * Presses and releases the mouse around one button and checks its click count, pressed state and
 * tint. The button sits on the same object as an image, which it colours to show its state. Clicks
 * reach a listener that the fixture adds before any test adds its own, so the count is raised even
 * when a later listener hides the button.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using engine::Button;
using engine::Image;
using engine::Vec2;
using engine::Vec4;

namespace {

class ButtonTest : public ui_testing::UiFixture {
 protected:
  ButtonTest() {
    image = &Box("button", {0.0f, 0.0f}, {200.0f, 100.0f}).Object().AddComponent<Image>();
    button = &image->Object().AddComponent<Button>();
    button->OnClick().AddListener([this] { ++clicks; });
    engine.RunFrame(kFrame);
  }
  // The default sound is shared by all buttons, and a test may leave one that refers to its own
  // local variables, so it must be cleared before the next test.
  ~ButtonTest() override { Button::DefaultClickSound(nullptr); }

  static constexpr Vec2 kCentre{960.0f, 540.0f};
  // The button spans 490 to 590 in y, so 700 is well clear of it.
  static constexpr Vec2 kOutside{960.0f, 700.0f};

  Image* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhenReleasedOverItself) {
  MouseDown(kCentre);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(image->Tint(), button->Colors().pressed);
  EXPECT_EQ(clicks, 0) << "a press alone is no click";
  MouseUp(kCentre + Vec2(5.0f, 5.0f));  // moved a little: still a tap
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->Tint(), button->Colors().normal);

  MouseDown(kCentre);
  MouseUp(kOutside);  // slid off before letting go
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->IsPressed());

  MouseDown(kOutside);
  MouseUp(kCentre);  // pressed elsewhere, released here
  EXPECT_EQ(clicks, 1);

  // Both events come before the frame runs; looking only at the mouse's state at the end of the
  // frame would miss this click.
  Frame(Mouse(SDL_MOUSEBUTTONDOWN, kCentre), Mouse(SDL_MOUSEBUTTONUP, kCentre));  // within a frame
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ANonInteractableButtonShowsItAndIgnoresTaps) {
  button->Interactable(false);
  EXPECT_EQ(image->Tint(), button->Colors().disabled);
  // The image keeps its default colour, so what is drawn is the disabled tint alone.
  EXPECT_EQ(image->DrawnColor(), Vec4(0.78f, 0.78f, 0.78f, 0.5f));
  Tap(kCentre);
  // A press from code is held to the same rule as a tap.
  button->Press();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->IsPressed());

  button->Interactable(true);
  EXPECT_EQ(image->Tint(), Vec4(1.0f));
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ClicksPlayTheClickSoundFirst) {
  std::vector<std::string> heard;
  Button::DefaultClickSound([&] { heard.push_back("default"); });
  button->OnClick().AddListener([&] { heard.push_back("listener"); });
  Tap(kCentre);
  // The button's own sound replaces the default one instead of adding to it, so the second click
  // records "own" and no further "default".
  button->ClickSound([&] { heard.push_back("own"); });
  button->Press();
  EXPECT_EQ(heard, (std::vector<std::string>{"default", "listener", "own", "listener"}));
}

TEST_F(ButtonTest, ListenersCanBeRemovedAndMayHideTheirPanel) {
  // This listener switches off the very object whose click is being handled, so the click must
  // survive that.
  const auto id = button->OnClick().AddListener([this] { button->Object().SetActive(false); });
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->Object().ActiveSelf());
  button->Object().SetActive(true);
  // The id removes just this listener; the fixture's goes on counting and the button stays active.
  button->OnClick().RemoveListener(id);
  Tap(kCentre);
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(button->Object().ActiveSelf());
}

}  // namespace
