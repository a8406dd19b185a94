#include "game/hud/ImageFadeImproved.h"

#include "engine/core/Engine.h"

namespace game {

void ImageFadeImproved::OnFirstFrame() {
  switch (fadeType) {
    case game::FadeAction::FadeIn:
      StartRoutine(FadeIn());
      break;
    case game::FadeAction::FadeOut:
      StartRoutine(FadeOut());
      break;
    case game::FadeAction::FadeInAndOut:
      StartRoutine(FadeInAndOut());
      break;
    case game::FadeAction::FadeOutAndIn:
      StartRoutine(FadeOutAndIn());
      break;
  }
}

void ImageFadeImproved::Show(float alpha) {
  if (auto* image = img.Get()) image->Color(engine::Vec4(1.0f, 1.0f, 1.0f, alpha));
}

float ImageFadeImproved::FrameTime() const { return GetEngine().GetTime().DeltaTime(); }

// Each fade shows its first value, then one step a frame while the value stays in range.

engine::Routine ImageFadeImproved::FadeIn() {
  for (float i = 0.0f; i <= 1.0f; i += FrameTime()) {
    Show(i);
    co_await engine::NextFrame{};
  }
}

engine::Routine ImageFadeImproved::FadeOut() {
  for (float i = 1.0f; i >= 0.0f; i -= FrameTime()) {
    Show(i);
    co_await engine::NextFrame{};
  }
}

// The two-way patterns run the one-way fades as routines of their own and wait on them.

engine::Routine ImageFadeImproved::FadeInAndOut() {
  co_await StartRoutine(FadeIn());
  co_await engine::WaitSeconds{1.0f};
  co_await StartRoutine(FadeOut());
}

engine::Routine ImageFadeImproved::FadeOutAndIn() {
  co_await StartRoutine(FadeOut());
  co_await engine::WaitSeconds{1.0f};
  co_await StartRoutine(FadeIn());
}

}  // namespace game
