#include "game/hud/BlinkingImage.h"

#include "engine/core/SceneObject.h"

namespace game {

void BlinkingImage::OnEnable() {
  image = GetComponent<engine::Image>();
  StartBlinking();
}

// The engine keeps a disabled component's routines; blinking must stop with it.
void BlinkingImage::OnDisable() { StopAllRoutines(); }

void BlinkingImage::StartBlinking() { StartRoutine(Blink()); }

engine::Routine BlinkingImage::Blink() {
  while (true) {
    if (auto* target = image.Get()) {
      if (target->Alpha() == 0.0f) {
        target->Alpha(1.0f);
      } else if (target->Alpha() == 1.0f) {
        target->Alpha(0.0f);
      }
    }
    co_await engine::WaitSeconds{kHalfPeriod};
  }
}

}  // namespace game
