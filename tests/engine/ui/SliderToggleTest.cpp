/*
 * Exercises sliders and toggles through simulated mouse input and through their setters, recording
 * what their change listeners hear. A press on a slider's track becomes a fraction of the track,
 * then a value in the range, and the fill bar's right anchor follows that fraction. A tap on a
 * toggle flips it, subject to its group, and its checkmark is enabled to match.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using engine::Slider;
using engine::Toggle;
using engine::UiRect;
using engine::Vec2;

namespace {

// A 400-unit track across the middle of the screen (x 760..1160) with a fill bar.
class SliderTest : public ui_testing::UiFixture {
 protected:
  SliderTest() {
    UiRect& track = Box("slider", {0.0f, 0.0f}, {400.0f, 40.0f});
    track.Object().AddComponent<engine::Image>();
    slider = &track.Object().AddComponent<Slider>();
    fill = &UiRect::Create(scene(), &track.Object(), "fill");
    // The fill lies over the track, so it is kept out of raycasts and presses reach the slider's
    // own image.
    fill->Object().AddComponent<engine::Image>().RaycastTarget(false);
    slider->FillRect(fill);
    slider->MaxValue(200.0f);
    // Added after the maximum is set, so the list starts with changes the tests make.
    slider->OnValueChanged().AddListener([this](float value) { heard.push_back(value); });
    engine.RunFrame(kFrame);
  }
  Slider* slider = nullptr;
  UiRect* fill = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderTest, PressingAndDraggingSetTheValueAlongTheTrack) {
  MouseDown({860.0f, 540.0f});  // a quarter along
  // (860 - 760) / 400 = 0.25 of the track, and 0.25 x 200 = 50.
  EXPECT_FLOAT_EQ(slider->Value(), 50.0f);
  EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.25f);
  EXPECT_FLOAT_EQ(fill->ScreenRect().width, 100.0f);
  MouseMove({1060.0f, 600.0f});  // off the track's height still drags
  EXPECT_FLOAT_EQ(slider->Value(), 150.0f);
  MouseMove({2000.0f, 540.0f});  // past the end: held at the maximum
  EXPECT_FLOAT_EQ(slider->Value(), 200.0f);
  MouseUp({2000.0f, 540.0f});
  MouseMove({760.0f, 540.0f});  // released: moving no longer drags
  EXPECT_FLOAT_EQ(slider->Value(), 200.0f);
  // Neither the release nor the later move adds an entry, as the value stays at 200.
  EXPECT_EQ(heard, (std::vector<float>{50.0f, 150.0f, 200.0f}));
}

TEST_F(SliderTest, ValuesAreHeldToTheRange) {
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  // The rows run in order on one slider, so each starts from the value and range the row before
  // left. Whole numbers round to the nearest: 12.6 becomes 13.
  const Case cases[] = {
      {0, 200, false, -5, 0},    {0, 200, false, 250, 200}, {0, 200, false, 12.5f, 12.5f},
      {0, 200, true, 12.6f, 13}, {10, 20, false, 0, 10},
  };
  for (const Case& c : cases) {
    slider->MinValue(c.min);
    slider->MaxValue(c.max);
    slider->WholeNumbers(c.whole);
    slider->Value(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.expected) << c.set << " in " << c.min << ".." << c.max;
  }
  // A smaller maximum pulls the value in, and says so.
  slider->MinValue(0);
  slider->MaxValue(200);
  slider->WholeNumbers(false);
  slider->Value(150);
  // Drops what the table and the range resets above reported, so that the next entry can come from
  // the smaller maximum alone.
  heard.clear();
  slider->MaxValue(60);
  EXPECT_FLOAT_EQ(slider->Value(), 60.0f);
  EXPECT_EQ(heard, std::vector<float>{60.0f});
  slider->Value(60);
  slider->SetValueWithoutNotify(30);
  EXPECT_EQ(heard.size(), 1u) << "no news for the same value or a silent set";
}

TEST_F(SliderTest, ANonInteractableSliderCannotBeDragged) {
  slider->Interactable(false);
  MouseDown({860.0f, 540.0f});
  MouseMove({1060.0f, 540.0f});
  // An interactable slider would have gone to 50 on the press and 150 on the move.
  EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

class ToggleTest : public ui_testing::UiFixture {
 protected:
  // Builds a 100-unit toggle centred x units from the middle of the screen. Its checkmark image
  // ignores raycasts so that a tap in the middle hits the box beneath it.
  Toggle& MakeToggle(const std::string& name, float x) {
    UiRect& box = Box(name, {x, 0.0f}, {100.0f, 100.0f});
    box.Object().AddComponent<engine::Image>();
    Toggle& toggle = box.Object().AddComponent<Toggle>();
    UiRect& mark = UiRect::Create(scene(), &box.Object(), name + "/mark");
    auto& image = mark.Object().AddComponent<engine::Image>();
    image.RaycastTarget(false);
    toggle.Checkmark(&image);
    return toggle;
  }
};

TEST_F(ToggleTest, AClickFlipsItAndTheCheckmarkFollows) {
  Toggle& toggle = MakeToggle("privacy", 0.0f);
  std::vector<bool> heard;
  toggle.OnValueChanged().AddListener([&](bool on) { heard.push_back(on); });
  engine.RunFrame(kFrame);
  const engine::Graphic* mark = toggle.Checkmark();
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->Enabled());
  Tap({960.0f, 540.0f});
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(mark->Enabled());
  Tap({960.0f, 540.0f});
  EXPECT_FALSE(toggle.IsOn());
  toggle.Interactable(false);
  Tap({960.0f, 540.0f});
  EXPECT_FALSE(toggle.IsOn());
  // Two entries for three taps: the one on the non-interactable toggle is neither obeyed nor
  // reported.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
  auto& group = scene().CreateObject("group").AddComponent<engine::ToggleGroup>();
  Toggle& left = MakeToggle("left", -200.0f);
  Toggle& right = MakeToggle("right", 200.0f);
  // Switched on before joining, so the group starts with one toggle on and the tap on the other
  // has something to turn off.
  left.IsOn(true);
  left.Group(&group);
  right.Group(&group);
  engine.RunFrame(kFrame);
  // The right toggle is centred at 960 + 200 = 1160.
  Tap({1160.0f, 540.0f});
  EXPECT_TRUE(right.IsOn());
  EXPECT_FALSE(left.IsOn());
  const engine::Graphic* leftMark = left.Checkmark();
  ASSERT_NE(leftMark, nullptr);
  EXPECT_FALSE(leftMark->Enabled());
  Tap({1160.0f, 540.0f});
  EXPECT_TRUE(right.IsOn()) << "the one that is on cannot be clicked off";
  group.AllowSwitchOff(true);
  Tap({1160.0f, 540.0f});
  // Once switching off is allowed, the same tap that was refused above leaves the group with none
  // on.
  EXPECT_FALSE(group.AnyTogglesOn());
}

}  // namespace
