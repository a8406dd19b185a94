/*
 * Measures how long a key's ramp takes to reach its target at several frame rates, and how one
 * long frame is divided when the direction reverses.
 */
#include "engine/vehicle/KeyRamp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vehicle_test {
namespace {

using engine::KeyRamp;

// Seconds of frames until the ramp, holding `to` after `from`, sits at `to`; -1 after 1 s.
float TimeToReach(float from, float to, float frame) {
  KeyRamp ramp;
  // Brings the ramp to its starting value first; a start of 0 needs no steps. The exact
  // comparisons here and below rely on the ramp landing on its target without overshooting.
  for (int i = 0; i < 200 && ramp.Value() != from; ++i) ramp.Update(from, frame);
  float t = 0.0f;
  while (ramp.Value() != to) {
    if (t > 1.0f) return -1.0f;
    ramp.Update(to, frame);
    t += frame;
  }
  return t;
}

TEST(KeyRampTest, KeysRiseToFullAndReturnToRestAtTheirOwnRates) {
  struct Case {
    const char* what;
    float from, to, frame;
    float seconds, within;
  };
  // Going out takes 0.15 s and coming back 0.08 s, so a full reversal takes 0.23 s. Times come in
  // whole frames: 0.15 s at 0.02 s a frame is 7.5, measured as 8 frames or 0.16 s, which the
  // tolerance covers.
  const Case cases[] = {
      {"pressed, 50 frames a second", 0.0f, 1.0f, 0.02f, 0.15f, 0.02f},
      {"pressed, 144 frames a second", 0.0f, -1.0f, 1.0f / 144.0f, 0.15f, 0.01f},
      {"let go", 1.0f, 0.0f, 0.02f, 0.08f, 0.005f},
      {"let go, 144 frames a second", -1.0f, 0.0f, 1.0f / 144.0f, 0.08f, 0.01f},
      {"turned round: back through rest, then out", 1.0f, -1.0f, 0.02f, 0.23f, 0.02f},
      {"half way back (a stick eased off)", 1.0f, 0.5f, 0.02f, 0.04f, 0.005f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(TimeToReach(c.from, c.to, c.frame), c.seconds, c.within) << c.what;
  }
}

TEST(KeyRampTest, ALongFrameAfterATurnRoundSpendsWhatIsLeftGoingOut) {
  KeyRamp ramp;
  ramp.Update(1.0f, 1.0f);
  // 0.08 s back to rest, then 0.02 s of the 0.15 s out the other way.
  EXPECT_NEAR(ramp.Update(-1.0f, 0.1f), -0.02f / 0.15f, 1e-3f);
  EXPECT_EQ(ramp.Update(0.0f, 0.0f), ramp.Value()) << "a frame of no time moves nothing";
  EXPECT_EQ(ramp.Update(3.0f, 5.0f), 1.0f) << "held beyond full, it stops at full";
}

}  // namespace
}  // namespace vehicle_test
