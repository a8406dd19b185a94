/*
 * Polls the animator's clip name every frame and switches the row only when its state differs; a
 * missing reference leaves it untouched.
 */
#include "game/hud/ControlSelectorLook.h"

#include "engine/core/SceneObject.h"

namespace game {

void ControlSelectorLook::OnUpdate() {
  const engine::Animator* clips = animator.Get();
  engine::SceneObject* row = choices.Get();
  if (clips == nullptr || row == nullptr) return;
  const bool open = clips->CurrentClip() == "GameplayControls";
  if (row->ActiveSelf() != open) row->SetActive(open);
}

}  // namespace game
