#include "engine/vehicle/PedalShift.h"

namespace engine {

namespace {

// Frame times add up in floats: 30 frames of 0.02 s make 0.5999999.
constexpr float kTimeSlack = 1e-4f;

}  // namespace

bool PedalShift::Update(bool pressed, bool standing, float seconds) {
  if (!standing) rearmed_ = false;
  if (!pressed) {
    if (press_ != Press::None && standing) rearmed_ = true;
    press_ = Press::None;
    stillFor_ = 0.0f;
    return false;
  }
  if (press_ == Press::None) {
    if (standing && rearmed_) return true;  // released at rest and pressed again
    press_ = standing ? Press::FromRest : Press::Braking;
  }
  if (press_ == Press::Braking) return false;
  stillFor_ = standing ? stillFor_ + seconds : 0.0f;
  return stillFor_ >= kHoldToShift - kTimeSlack;
}

}  // namespace engine
