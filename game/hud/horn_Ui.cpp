/*
 * Switches the horn object on at a press and starts a routine that switches it off after the
 * delay.
 */
#include "game/hud/horn_Ui.h"

#include "engine/core/SceneObject.h"

namespace game {

void horn_Ui::Clicked_Horn() {
  if (auto* horn = audio_horn.Get()) horn->SetActive(true);
  StartRoutine(waitnext());
}

engine::Routine horn_Ui::waitnext() {
  co_await engine::WaitSeconds{kHornSeconds};
  if (auto* horn = audio_horn.Get()) horn->SetActive(false);
}

}  // namespace game
