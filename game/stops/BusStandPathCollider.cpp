#include "game/stops/BusStandPathCollider.h"

#include "engine/physics/Collider.h"
#include "game/navigation/GraphNode.h"

namespace game {

BusStandPathCollider::BusStandPathCollider(const BusStandPathCollider& other) = default;

void BusStandPathCollider::SetStandPathCollider(engine::SphereCollider* collider) {
  _collider = collider;
}

void BusStandPathCollider::OnTriggerStay(engine::Collider& other) {
  GraphNode* node = other.Object().GetComponent<GraphNode>();
  if (node == nullptr) return;
  if (PlateFormPathInterface* listener = _plateFormPathInterface.Get()) {
    listener->OnPathNodeTriggered(node);
  }
}

}  // namespace game
