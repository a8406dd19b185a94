#pragma once
// Blinks its object's image on and off every half second while the component is enabled.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class BlinkingImage : public engine::Component {
 public:
  static constexpr float kHalfPeriod = 0.5f;

  void StartBlinking();
  // Blinking stops when the component is disabled.
  void StopBlinking() {}
  engine::Routine Blink();

  void OnEnable() override;
  void OnDisable() override;

  engine::Ref<engine::Image> image;
};

}  // namespace game
