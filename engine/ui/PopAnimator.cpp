/*
 * Plays a scale animation as a small state machine. SetTrigger picks the direction and restarts
 * the clock, OnUpdate advances it and settles in Shown or Hidden, and Apply multiplies the scale
 * stored by OnCreate. That scale has to be the panel's full size, since every run is measured
 * against it.
 */
#include "engine/ui/PopAnimator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The back-easing curves' overshoot.
constexpr float kOvershoot = 1.70158f;

// 0 to 1, passing about 10 % beyond 1 before settling.
float EaseOutBack(float t) {
  const float u = t - 1.0f;
  return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
}

// 0 to 1, first dipping a little below 0.
float EaseInBack(float t) { return (kOvershoot + 1.0f) * t * t * t - kOvershoot * t * t; }

}  // namespace

void PopAnimator::OnCreate() { restScale_ = GetTransform().LocalScale(); }

void PopAnimator::SetTrigger(std::string_view trigger) {
  if (trigger == kShowTrigger) {
    state_ = PopState::Showing;
  } else if (trigger == kHideTrigger) {
    state_ = PopState::Hiding;
  } else {
    LogWarning("{}: no animation trigger named \"{}\"", Object().Name(), trigger);
    return;
  }
  elapsed_ = 0.0f;
  // Applied at once, so that the panel does not keep its previous scale until the next update.
  Apply(state_ == PopState::Showing ? 0.0f : 1.0f);
}

void PopAnimator::OnUpdate() {
  if (state_ != PopState::Showing && state_ != PopState::Hiding) return;
  const Time& time = GetEngine().GetTime();
  elapsed_ += unscaledTime_ ? time.UnscaledDeltaTime() : time.DeltaTime();
  const bool showing = state_ == PopState::Showing;
  const float duration = showing ? showSeconds_ : hideSeconds_;
  // A duration of zero or less finishes on the first update instead of dividing by it.
  const float t = duration > 0.0f ? std::min(elapsed_ / duration, 1.0f) : 1.0f;
  // Both curves end exactly where the state settles, at 1 for showing and 0 for hiding. The dip in
  // EaseInBack makes a hiding panel swell slightly before it shrinks.
  Apply(showing ? EaseOutBack(t) : 1.0f - EaseInBack(t));
  if (t >= 1.0f) state_ = showing ? PopState::Shown : PopState::Hidden;
}

void PopAnimator::Apply(float factor) {
  GetTransform().LocalScale(Vec3(restScale_.x * factor, restScale_.y * factor, restScale_.z));
}

}  // namespace engine
