#pragma once
// Shows the control selector's three choices while its animator plays the opened clip
// ("GameplayControls") and folds them away for the default clip.

#include "engine/core/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ControlSelectorLook : public engine::Component {
 public:
  void OnUpdate() override;

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SceneObject> choices;
};

}  // namespace game
