#include "engine/vehicle/KeyRamp.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Frame times are not exact in floats: a step this close to its goal reaches it.
constexpr float kSlack = 1e-4f;

// Moves `value` towards `goal` at `rate` per second for up to `seconds`; takes the time used.
float Approach(float value, float goal, float rate, float& seconds) {
  const float distance = std::fabs(goal - value);
  const float reach = rate * seconds;
  if (reach < distance - kSlack) {
    seconds = 0.0f;
    return value + std::copysign(reach, goal - value);
  }
  seconds = std::max(0.0f, seconds - distance / rate);
  return goal;
}

}  // namespace

float KeyRamp::Update(float held, float seconds) {
  const float target = std::clamp(held, -1.0f, 1.0f);
  float left = std::max(seconds, 0.0f);
  // Towards rest first: all the way when the key turned round, else down to the target.
  const bool reversed = value_ * target < 0.0f;
  if (reversed || std::fabs(target) < std::fabs(value_)) {
    value_ = Approach(value_, reversed ? 0.0f : target, 1.0f / kReturnSeconds, left);
  }
  if (left > 0.0f) value_ = Approach(value_, target, 1.0f / kRiseSeconds, left);
  return value_;
}

}  // namespace engine
