#pragma once
// The marker the director puts on the minimap for a trip's target: a copy of the pick-up or
// the drop-off marker template, pointed at the platform. Its kind lets the director clear
// every marker of one kind once that stop is served. Placement, icons and removal are the
// minimap's marker behaviour.

#include "engine/minimap/MinimapMarker.h"
#include "game/navigation/IconType.h"
#include "game/navigation/ItemEffect.h"

namespace game {

class MapItem : public engine::MinimapMarker {
 public:
  IconType _iconType = IconType::None;

  // The icon's copy on the minimap; none before the first frame.
  engine::SceneObject* SubObject() const { return cacheItem.Get(); }
};

}  // namespace game
