#pragma once
// The pop-up animation of the game's dialogs, driven by two triggers: "showPop" scales the
// panel in from nothing to its size with a small overshoot, "hidePop" scales it back out to
// nothing (the panel's own code deactivates it afterwards). It runs on real time by
// default, so that panels shown while play is frozen (pause, failure) still pop in; game
// time is a setting.

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class PopState : std::int32_t { Shown = 0, Showing = 1, Hiding = 2, Hidden = 3 };

class PopAnimator : public Component {
 public:
  static constexpr std::string_view kShowTrigger = "showPop";
  static constexpr std::string_view kHideTrigger = "hidePop";

  // Unknown triggers are logged and ignored.
  void SetTrigger(std::string_view trigger);
  PopState State() const { return state_; }
  bool UnscaledTime() const { return unscaledTime_; }
  void UnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
  float ShowSeconds() const { return showSeconds_; }
  void ShowSeconds(float seconds) { showSeconds_ = seconds; }
  float HideSeconds() const { return hideSeconds_; }
  void HideSeconds(float seconds) { hideSeconds_ = seconds; }

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Apply(float factor);

  Vec3 restScale_{1.0f};
  PopState state_ = PopState::Shown;
  float elapsed_ = 0.0f;
  bool unscaledTime_ = true;
  float showSeconds_ = 0.35f;
  float hideSeconds_ = 0.25f;
};

}  // namespace engine
