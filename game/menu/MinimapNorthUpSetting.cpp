/*
 * Ties a check box to the MinimapNorthUp preference in both directions: OnEnable copies the stored
 * value into the box, and the listener added in Bind writes changes back.
 */
#include "game/menu/MinimapNorthUpSetting.h"

#include "engine/ui/Toggle.h"
#include "game/state/SharedPref.h"

namespace game {

SharedPref& MinimapNorthUpSetting::Prefs() const {
  return _prefController != nullptr ? *_prefController : SharedPref::Instance();
}

void MinimapNorthUpSetting::Bind(engine::Toggle& box) {
  toggle = box;
  engine::Ref<MinimapNorthUpSetting> self(*this);
  box.OnValueChanged().AddListener([self](bool northUp) {
    if (MinimapNorthUpSetting* setting = self.Get()) {
      setting->Prefs().SetBool(PrefKeys::MinimapNorthUp, northUp);
    }
  });
  // An OnEnable that ran before toggle was set changed nothing, so the box is filled now.
  OnEnable();
}

void MinimapNorthUpSetting::OnEnable() {
  if (engine::Toggle* box = toggle.Get()) {
    // Set without notifying, so that loading the value does not trigger the listener and store it
    // again.
    box->SetIsOnWithoutNotify(Prefs().GetBool(PrefKeys::MinimapNorthUp));
  }
}

}  // namespace game
