#pragma once
// A tag on a menu button that opens the bus selection: why the selection is opened.

#include "engine/core/Component.h"
#include "game/state/VehicalSelectionMode.h"

namespace game {

class PanelsComponent : public engine::Component {
 public:
  game::VehicalSelectionMode mode = game::VehicalSelectionMode::None;
};

}  // namespace game
