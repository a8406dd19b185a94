/*
 * Holds a cover image opaque and catching raycasts from the first frame, then fades it out in a
 * routine driven by frame time.
 */
#include "game/hud/UIFader.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace game {

void UIFader::OnFirstFrame() {
  engine::Image* cover = _fadeImage.Get();
  if (cover == nullptr) return;
  currentAlphaValue = _maxValue;
  cover->Alpha(currentAlphaValue);
  cover->RaycastTarget(true);
}

void UIFader::ShowAlpha(float alpha) {
  currentAlphaValue = alpha;
  if (auto* cover = _fadeImage.Get()) cover->Alpha(alpha);
}

void UIFader::Fade() { StartRoutine(FadeOut()); }

engine::Routine UIFader::FadeOut() {
  co_await engine::WaitSeconds{kDelay};
  float alpha = 1.0f;
  ShowAlpha(alpha);
  co_await engine::NextFrame{};
  while (true) {
    alpha -= kFadePerSecond * GetEngine().GetTime().DeltaTime();
    // A 0.1 s frame takes 0.05 off. The loop leaves before drawing zero or less, so the image
    // keeps its last faint alpha until the object is switched off below.
    if (alpha <= 0.0f) break;
    ShowAlpha(alpha);
    co_await engine::NextFrame{};
  }
  if (auto* cover = _fadeImage.Get()) cover->RaycastTarget(false);
  currentAlphaValue = _minValue;
  Object().SetActive(false);
}

}  // namespace game
