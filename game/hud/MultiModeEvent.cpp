/*
 * Deactivates the wired panel; without one the call does nothing.
 */
#include "game/hud/MultiModeEvent.h"

#include "engine/core/SceneObject.h"

namespace game {

void MultiModeEvent::_HideMultiPanel_() {
  if (auto* panel = MultiPanel.Get()) panel->SetActive(false);
}

}  // namespace game
