#pragma once
// Hides a panel from a scene control.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class MultiModeEvent : public engine::Component {
 public:
  // The scene binds this to its control (the name's leading underscore and capital are
  // reserved in C++, hence the trailing one).
  void _HideMultiPanel_();

  engine::Ref<engine::SceneObject> MultiPanel;
};

}  // namespace game
