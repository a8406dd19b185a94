/*
 * Names the way children in order through the road-graph authoring.
 */
#include "game/navigation/GraphSortWays.h"

#include "game/navigation/RoadGraphAuthoring.h"

namespace game {

void GraphSortWays::SortWays() { RoadGraphAuthoring::NameChildren(Object(), kWayPrefix); }

}  // namespace game
