#pragma once
// What the spawn needs of the scene's road traffic, when there is one: to be told which
// transform is the player it works around. A traffic system takes part by being a component
// that implements this; a scene without one spawns the bus all the same.

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class RoadTrafficPlayer : public engine::Component {
 public:
  virtual void Player(engine::Transform& player) = 0;
};

}  // namespace game
