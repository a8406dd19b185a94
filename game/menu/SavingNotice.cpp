/*
 * Decides once, on the first frame, whether the notice is shown, by asking the current
 * PreferenceStore whether it is saving.
 */
#include "game/menu/SavingNotice.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"

namespace game {

void SavingNotice::OnFirstFrame() {
  engine::SceneObject* panel = notice.Get();
  if (panel == nullptr) return;
  const engine::PreferenceStore* store = engine::PreferenceStore::Current();
  // Without a current store nothing counts as lost, and the panel is hidden.
  const bool lost = store != nullptr && !store->Saving();
  if (lost) {
    if (engine::Text* text = message.Get()) text->Content(kLead + store->Reason());
  }
  panel->SetActive(lost);
}

}  // namespace game
