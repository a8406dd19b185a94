#pragma once
// The gameplay scene's control selector: three buttons switch steering between the arrow
// buttons (0), tilting (1) and the steering wheel (2). The choice is stored, restored when
// the scene starts, applied to the driving package and shown by the buttons' images.

#include <array>

#include "engine/core/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSprite.h"

namespace game {

class SharedPref;

class ControlSelectionGameplay : public engine::Component {
 public:
  static constexpr int kArrows = 0;
  static constexpr int kTilt = 1;
  static constexpr int kSteer = 2;

  // Bound to the selector's buttons.
  void ArrowButtonFunc();
  void TiltButtonFunc();
  void SteerButtonFunc();
  void PlayAnim();

  void SetGameControls();
  void Game_Controllers();

  void OnFirstFrame() override;

  // Wired by the scene builder.
  engine::Ref<engine::Animator> Anim;
  bool PlayBack = false;
  // Index 0 normal, 1 selected.
  std::array<engine::UiSprite, 2> ControlsTilt;
  std::array<engine::UiSprite, 2> ControlsSteer;
  std::array<engine::UiSprite, 2> ControlsButton;
  engine::Ref<engine::Button> TiltButton;
  engine::Ref<engine::Button> SteerButton;
  engine::Ref<engine::Button> ArrowButton;
  int CurrentControl = kArrows;
  game::SharedPref* _prefVariables = nullptr;

 private:
  void Select(int mode);
  int StoredMode() const;
};

}  // namespace game
