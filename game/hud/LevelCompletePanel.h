#pragma once
// The level-complete panel's cash line.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class LevelCompletePanel : public engine::Component {
 public:
  // Shown as the float in its shortest general form followed by " $" (1500 shows "1500 $").
  void SetLevelCash(float value);

  engine::Ref<engine::Text> _levelCash;
};

}  // namespace game
