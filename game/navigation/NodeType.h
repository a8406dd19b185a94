#pragma once
// How a road node takes part in the road graph's building rules.

#include <cstdint>

namespace game {

enum class NodeType : std::int32_t {
  None = 0,        // keeps whatever links were authored by hand
  LanePoint = 1,   // a point on a lane, linked to its neighbours on that lane
  Roundabout = 2,  // a junction node, linked to the lane ends near it
};

}  // namespace game
