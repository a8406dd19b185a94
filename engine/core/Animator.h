#pragma once
// An animation controller: the parameters the game sets on an animated object (triggers,
// booleans, integers) and the clip it plays by name. How the object looks while it
// animates is up to the components that read it each frame: a passenger's standing or
// walking pose, a panel popping in. A trigger stays set until one of them consumes it.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
 public:
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // True once for each time the trigger was set, clearing it.
  bool ConsumeTrigger(std::string_view name);

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  // Starts a clip from its beginning; ClipTime counts the seconds it has played.
  void Play(std::string_view clip);
  const std::string& CurrentClip() const { return clip_; }
  float ClipTime() const { return clipTime_; }
  // Animation speed; 0 holds the pose.
  float Speed() const { return speed_; }
  void Speed(float speed) { speed_ = speed; }

  // Grows with every change of a parameter or clip, for readers that redo work on change.
  std::uint64_t ChangeCount() const { return changes_; }

  void OnUpdate() override;

 private:
  std::map<std::string, bool, std::less<>> triggers_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> integers_;
  std::string clip_;
  float clipTime_ = 0.0f;
  float speed_ = 1.0f;
  std::uint64_t changes_ = 0;
};

}  // namespace engine
