#pragma once
// The horn button: the horn sounds while its object is active, for 0.2 s after a press.
// The silencing is a routine of this component: keep it on an object that stays active
// when the button's panel is hidden.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class horn_Ui : public engine::Component {
 public:
  static constexpr float kHornSeconds = 0.2f;

  // Bound to the horn button.
  void Clicked_Horn();
  engine::Routine waitnext();

  engine::Ref<engine::SceneObject> audio_horn;
};

}  // namespace game
