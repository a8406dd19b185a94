#pragma once
// A road node: one point of a lane or a roundabout of the road graph, on its own scene
// object with a static trigger volume. Platforms and the bus recognise road nodes by this
// component. The road graph fills it out with its links and node type; until then it is the
// bare marker that the stops' sensors look for.

#include "engine/core/Component.h"

namespace game {

class GraphNode : public engine::Component {};

}  // namespace game
