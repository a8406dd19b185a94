#pragma once
// A frame-time readout in the top-left corner, smoothed over about ten frames.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Fps_Script : public engine::Component {
 public:
  // "16.6 ms (60 fps)" for a smoothed frame time of 0.0166 s.
  static std::string Format(float frameSeconds);

  void OnUpdate() override;
  void OnLateUpdate() override;

  float deltaTime = 0.0f;
};

// Switches a frame-time readout on and off: F3 in play, or a button that calls Flip().
class FrameTimeToggle : public engine::Component {
 public:
  engine::Ref<Fps_Script> readout;

  void Flip();
  void OnUpdate() override;
};

}  // namespace game
