#pragma once
// The full-screen cover over the gameplay scene while the level is set up. Fade() lifts it:
// a second later it fades from opaque to clear over 2 s and then switches itself off.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class UIFader : public engine::Component {
 public:
  static constexpr float kDelay = 1.0f;
  static constexpr float kFadePerSecond = 0.5f;

  void Fade();
  engine::Routine FadeOut();

  void OnFirstFrame() override;

  engine::Ref<engine::Image> _fadeImage;
  float currentAlphaValue = 1.0f;
  float _minValue = 0.0f;
  float _maxValue = 1.0f;

 private:
  void ShowAlpha(float alpha);
};

}  // namespace game
