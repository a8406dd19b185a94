#pragma once
// The settings panel's "north up" check box for the minimap. It shows the stored choice
// each time the panel opens and stores every change; the gameplay scene reads it when it
// starts (unticked, the map turns with the bus).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

namespace game {

class SharedPref;

class MinimapNorthUpSetting : public engine::Component {
 public:
  SharedPref* _prefController = nullptr;  // none: the process-wide store
  engine::Ref<engine::Toggle> toggle;

  // Wires the box to the store: its changes are stored from now on.
  void Bind(engine::Toggle& box);

  void OnEnable() override;

 private:
  SharedPref& Prefs() const;
};

}  // namespace game
