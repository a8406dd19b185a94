/*
 * Feeds scripted frames of a pedal and a standing or rolling bus to PedalShift and checks in which
 * frame, if at all, the gear changes. ShiftTime turns each scripted stretch into whole frames and
 * stops at the first change, so a table row is a script with one expected time. A separate test
 * covers Reset, which has to wipe what an earlier press had become.
 */
#include "engine/vehicle/PedalShift.h"

#include <gtest/gtest.h>

#include <vector>

namespace vehicle_test {
namespace {

using engine::PedalShift;

constexpr float kFrame = 0.02f;

// A stretch of frames with the pedal and the bus as given.
struct Stretch {
  bool pressed;
  bool standing;
  float seconds;
};

// The time of the first frame that changed the gear, or -1.
float ShiftTime(const std::vector<Stretch>& script) {
  PedalShift shift;
  float t = 0.0f;
  for (const Stretch& stretch : script) {
    // Half a frame is added before the cut to int, so 0.5 s gives 25 frames even if the division
    // comes out just under 25.
    const int frames = static_cast<int>(stretch.seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      t += kFrame;
      if (shift.Update(stretch.pressed, stretch.standing, kFrame)) return t;
    }
  }
  return -1.0f;
}

TEST(PedalShiftTest, BrakingNeverTurnsIntoTheOtherGearUntilPressedAgainOrHeldFromRest) {
  struct Case {
    const char* what;
    std::vector<Stretch> script;
    float shiftsAt;  // -1: never
  };
  const Case cases[] = {
      {"braked to a stop and held on", {{true, false, 3.0f}, {true, true, 5.0f}}, -1.0f},
      {"pressed while rolling, brakes only", {{true, false, 10.0f}}, -1.0f},
      {"released at the stop and pressed again",
       {{true, false, 2.0f}, {true, true, 1.0f}, {false, true, 0.1f}, {true, true, 1.0f}},
       3.12f},
      {"pressed at rest, held 0.6 s", {{false, true, 1.0f}, {true, true, 1.0f}}, 1.6f},
      {"pressed at rest, let go at 0.5 s", {{true, true, 0.5f}, {false, true, 1.0f}}, -1.0f},
      {"tapped at rest, then pressed again",
       {{true, true, 0.2f}, {false, true, 0.2f}, {true, true, 0.1f}},
       0.42f},
      {"released, rolled off, then pressed while rolling",
       {{true, false, 1.0f},
        {true, true, 0.5f},
        {false, true, 0.2f},
        {false, false, 1.0f},
        {true, false, 2.0f}},
       -1.0f},
      {"from rest, the bus rolling meanwhile restarts the wait",
       {{true, true, 0.4f}, {true, false, 0.2f}, {true, true, 1.0f}},
       1.2f},
  };
  // The tolerance is a quarter of a frame, so a shift one frame early or late fails. In the last
  // row the rolling ends at 0.6 s and a full wait of 0.6 s follows, hence 1.2 s.
  for (const Case& c : cases) EXPECT_NEAR(ShiftTime(c.script), c.shiftsAt, 0.005f) << c.what;
}

TEST(PedalShiftTest, ResetForgetsAPressThatWasBraking) {
  PedalShift shift;
  for (int i = 0; i < 50; ++i) shift.Update(true, false, kFrame);
  shift.Reset();  // the gear went the other way meanwhile
  bool shifted = false;
  // 29 frames are 0.58 s; the single update after the loop completes the 0.6 s.
  for (int i = 0; i < 29; ++i) shifted = shifted || shift.Update(true, true, kFrame);
  EXPECT_FALSE(shifted) << "counted from rest now, not yet 0.6 s";
  EXPECT_TRUE(shift.Update(true, true, kFrame));
}

}  // namespace
}  // namespace vehicle_test
