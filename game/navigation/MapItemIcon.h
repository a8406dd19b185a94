#pragma once
// A marker placed by hand in a scene (a landmark on the minimap). It behaves as a trip
// marker does, without a kind, and carries a free text for the designer.

#include <string>

#include "engine/minimap/MinimapMarker.h"
#include "game/navigation/ItemEffect.h"

namespace game {

class MapItemIcon : public engine::MinimapMarker {
 public:
  std::string InfoItem = "Info Icon here";
};

}  // namespace game
