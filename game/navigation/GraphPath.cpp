/*
 * Hands linking and clearing to the road-graph authoring; clearing does nothing while the object
 * is in no scene.
 */
#include "game/navigation/GraphPath.h"

#include "engine/core/Scene.h"
#include "game/navigation/RoadGraphAuthoring.h"

namespace game {

void GraphPath::AssignNodes() { RoadGraphAuthoring::LinkLanePath(Object()); }

void GraphPath::ClearNodes() {
  if (const engine::Scene* scene = Object().GetScene()) RoadGraphAuthoring::ClearScene(*scene);
}

}  // namespace game
