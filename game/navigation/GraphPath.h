#pragma once
// A lane path: one lane of the road, its points the children of this object in driving
// order. Authoring numbers and links them; the links are stored with the map.

#include "engine/core/Component.h"

namespace game {

class GraphPath : public engine::Component {
 public:
  // Names the points 1, 2, ... and links them to their lane neighbours, and the lane's ends
  // to the roundabouts within 50 units.
  void AssignNodes();
  // Clears the links of every road node of the scene, not just this lane's.
  void ClearNodes();
};

}  // namespace game
