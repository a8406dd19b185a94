/*
 * Drives one animator through its parameters, triggers and clip playback, with the engine's frame
 * loop supplying the time that moves the clip on.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"

TEST(Animator, ParametersTriggersAndClips) {
  engine::Engine engine;
  auto& animator = engine.ActiveScene().CreateObject("passenger").AddComponent<engine::Animator>();
  EXPECT_FALSE(animator.GetBool("walk")) << "unset parameters read as their zero";
  EXPECT_EQ(animator.GetInteger("state"), 0);

  // Compared against a saved count, so the check holds whatever changes were counted earlier.
  const auto before = animator.ChangeCount();
  animator.SetBool("walk", true);
  animator.SetBool("walk", true);
  EXPECT_EQ(animator.ChangeCount(), before + 1) << "setting the same value changes nothing";
  EXPECT_TRUE(animator.GetBool("walk"));

  animator.SetTrigger("idle");
  EXPECT_TRUE(animator.IsTriggerSet("idle"));
  EXPECT_TRUE(animator.ConsumeTrigger("idle"));
  EXPECT_FALSE(animator.ConsumeTrigger("idle")) << "one set, one consume";
  animator.SetTrigger("idle");
  animator.ResetTrigger("idle");
  EXPECT_FALSE(animator.ConsumeTrigger("idle"));

  animator.Play("wave");
  // Three frames of 0.1 s bring the clip to 0.3 s; the tolerance absorbs the rounding of summed
  // floats.
  engine.RunFrames(3, 0.1f);
  EXPECT_EQ(animator.CurrentClip(), "wave");
  EXPECT_NEAR(animator.ClipTime(), 0.3f, 1e-4f);
  animator.Speed(0.0f);
  engine.RunFrames(3, 0.1f);
  EXPECT_NEAR(animator.ClipTime(), 0.3f, 1e-4f) << "speed 0 holds the pose";
}
