/*
 * Turns a stored mode number into two steering flags and three button pictures. Every button ends
 * in Select, which stores the mode, updates the pictures and calls Game_Controllers. The start
 * applies the flags first and runs the same button path a second later.
 */
#include "game/hud/ControlSelectionGameplay.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/state/SharedPref.h"

namespace game {

namespace {

void ShowSprite(const engine::Ref<engine::Button>& button,
                const std::array<engine::UiSprite, 2>& sprites, bool selected) {
  // A button that is not wired is skipped, so a scene may leave some out.
  engine::Button* target = button.Get();
  if (target == nullptr) return;
  if (auto* image = target->Object().GetComponent<engine::Image>())
    image->Sprite(sprites[selected ? 1 : 0]);
}

}  // namespace

int ControlSelectionGameplay::StoredMode() const {
  // Without preferences the arrows are the mode, and Select stores nothing.
  if (_prefVariables == nullptr) return kArrows;
  return _prefVariables->GetInt(_prefVariables->PrefVar().VehicalControlSelected());
}

void ControlSelectionGameplay::OnFirstFrame() {
  if (auto* animation = Anim.Get()) animation->Play("GameplayControlsDefault");
  // The buttons' highlight follows a second later; steering is set at once.
  Invoke("SetGameControls", 1.0f, [this] { SetGameControls(); });
  // Game_Controllers reads CurrentControl, so it must be set first.
  CurrentControl = StoredMode();
  Game_Controllers();
}

// Each known mode writes both flags, so none is left over from the mode before. An unknown number
// changes neither.
void ControlSelectionGameplay::Game_Controllers() {
  switch (CurrentControl) {
    case kArrows:
      engine::VehicleSettings::UseTilt(false);
      engine::VehicleSettings::UseSteeringWheel(false);
      break;
    case kTilt:
      engine::VehicleSettings::UseTilt(true);
      engine::VehicleSettings::UseSteeringWheel(false);
      break;
    case kSteer:
      engine::VehicleSettings::UseTilt(false);
      engine::VehicleSettings::UseSteeringWheel(true);
      break;
    default:
      break;
  }
}

void ControlSelectionGameplay::SetGameControls() {
  // The stored mode is read again here, so with preferences wired a choice made during the delay
  // is kept.
  switch (StoredMode()) {
    case kArrows:
      ArrowButtonFunc();
      break;
    case kTilt:
      TiltButtonFunc();
      break;
    case kSteer:
      SteerButtonFunc();
      break;
    default:
      break;
  }
}

void ControlSelectionGameplay::Select(int mode) {
  if (_prefVariables != nullptr)
    _prefVariables->SetInt(_prefVariables->PrefVar().VehicalControlSelected(), mode);
  CurrentControl = mode;
  ShowSprite(ArrowButton, ControlsButton, mode == kArrows);
  ShowSprite(TiltButton, ControlsTilt, mode == kTilt);
  ShowSprite(SteerButton, ControlsSteer, mode == kSteer);
  Game_Controllers();
}

void ControlSelectionGameplay::ArrowButtonFunc() { Select(kArrows); }
void ControlSelectionGameplay::TiltButtonFunc() { Select(kTilt); }
void ControlSelectionGameplay::SteerButtonFunc() { Select(kSteer); }

void ControlSelectionGameplay::PlayAnim() {
  if (auto* animation = Anim.Get())
    animation->Play(PlayBack ? "GameplayControlsDefault" : "GameplayControls");
  // Flipped after the choice of clip: false plays the opening clip now, and the next press plays
  // the default one.
  PlayBack = !PlayBack;
}

}  // namespace game
