/*
 * Sends taps and scripted presses through Press(), which ignores a button that is not interactable
 * and prefers the button's own sound to the shared default.
 */
#include "engine/ui/Button.h"

namespace engine {
namespace {

std::function<void()>& DefaultSound() {
  static std::function<void()> sound;
  return sound;
}

}  // namespace

void Button::DefaultClickSound(std::function<void()> sound) { DefaultSound() = std::move(sound); }

void Button::Press() {
  if (!IsInteractable()) return;
  if (clickSound_) {
    clickSound_();
  } else if (DefaultSound()) {
    DefaultSound()();
  }
  onClick_.Invoke();
}

void Button::OnPointerClick(const PointerEvent& /*event*/) { Press(); }

}  // namespace engine
