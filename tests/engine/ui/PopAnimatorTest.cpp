/*
 * Drives a panel's pop animation by trigger name and follows it through its states by running
 * engine frames. A show trigger leads through Showing to Shown, a hide trigger through Hiding to
 * Hidden, and the result is read from the panel's local scale.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/PopAnimator.h"

using engine::PopAnimator;
using engine::PopState;

namespace {

class PopAnimatorTest : public ui_testing::UiFixture {
 protected:
  PopAnimatorTest() {
    panel = &Box("dialog", {0.0f, 0.0f}, {600.0f, 400.0f}).Object();
    pop = &panel->AddComponent<PopAnimator>();
  }
  // Reads x alone as the measure of the panel's size.
  float Scale() const { return panel->GetTransform().LocalScale().x; }

  engine::SceneObject* panel = nullptr;
  PopAnimator* pop = nullptr;
};

TEST_F(PopAnimatorTest, ShowOvershootsThenSettlesAtFullSizeAndHideShrinksToNothing) {
  pop->SetTrigger("showPop");
  // Read before a frame has run: the trigger itself must zero the scale, or the panel would flash
  // at full size first.
  EXPECT_EQ(Scale(), 0.0f) << "starts from nothing at once";
  float largest = 0.0f;
  while (pop->State() == PopState::Showing) {
    engine.RunFrame(kFrame);
    // The peak has to be caught frame by frame, since the scale is back at 1 once the state is
    // Shown.
    largest = std::max(largest, Scale());
  }
  EXPECT_GT(largest, 1.05f) << "a pop, not a plain grow";
  EXPECT_EQ(pop->State(), PopState::Shown);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FLOAT_EQ(panel->GetComponent<engine::UiRect>()->ScreenRect().width, 600.0f);

  pop->SetTrigger("hidePop");
  // The extra 0.05 s is three frames, so rounding in the frame steps cannot leave the animation
  // just short of its end.
  engine.RunFor(pop->HideSeconds() + 0.05f, kFrame);
  EXPECT_EQ(pop->State(), PopState::Hidden);
  EXPECT_FLOAT_EQ(Scale(), 0.0f);

  // Shown again after the panel was switched off, as the dialogs do.
  panel->SetActive(false);
  panel->SetActive(true);
  pop->SetTrigger("showPop");
  engine.RunFor(pop->ShowSeconds() + 0.05f, kFrame);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(PopAnimatorTest, RunsOnRealTimeWhilePlayIsFrozenUnlessSetToGameTime) {
  engine.GetTime().TimeScale(engine::Time::kFrozen);
  pop->SetTrigger("showPop");
  engine.RunFor(1.0f, kFrame);
  EXPECT_EQ(pop->State(), PopState::Shown) << "the pause panel pops in while frozen";

  pop->UnscaledTime(false);
  pop->SetTrigger("hidePop");
  engine.RunFor(1.0f, kFrame);
  // On game time a whole real second makes no progress while frozen; the same hide finishes once
  // the time scale is back at 1.
  EXPECT_EQ(pop->State(), PopState::Hiding);
  engine.GetTime().TimeScale(1.0f);
  engine.RunFor(1.0f, kFrame);
  EXPECT_EQ(pop->State(), PopState::Hidden);
}

TEST_F(PopAnimatorTest, UnknownTriggersAreReportedAndChangeNothing) {
  engine::Console::Clear();
  pop->SetTrigger("spin");
  EXPECT_TRUE(engine::Console::Contains("spin"));
  // A fresh animator already counts as Shown at full scale, so that is the state an unknown name
  // must leave alone.
  EXPECT_EQ(pop->State(), PopState::Shown);
  EXPECT_EQ(Scale(), 1.0f);
}

}  // namespace
