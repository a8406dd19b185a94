#pragma once
// A frame-time readout in the top-left corner, smoothed over about ten frames.

#include <string>

#include "engine/core/Component.h"

namespace game {

class Fps_Script : public engine::Component {
 public:
  // "16.6 ms (60 fps)" for a smoothed frame time of 0.0166 s.
  static std::string Format(float frameSeconds);

  void OnUpdate() override;
  void OnLateUpdate() override;

  float deltaTime = 0.0f;
};

}  // namespace game
