#pragma once
// A door volume of a bus: a trigger volume below the bus root, normally under the door
// assembly. A passenger without a boarding mark that walks into it boards the bus.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class BusManager;

class BusDoor : public engine::Component {
 public:
  BusDoor() = default;
  BusDoor(const BusDoor& other);

  // The bus this door belongs to, found among the door's ancestors on its first frame.
  game::BusManager* BusManager() const { return _busManager.Get(); }

  void OnFirstFrame() override;

 private:
  engine::Ref<game::BusManager> _busManager;
};

}  // namespace game
