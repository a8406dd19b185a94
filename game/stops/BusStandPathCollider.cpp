#include "game/stops/BusStandPathCollider.h"

#include "engine/physics/Collider.h"
#include "game/navigation/GraphNode.h"

namespace game {

BusStandPathCollider::BusStandPathCollider(const BusStandPathCollider& other) = default;

void BusStandPathCollider::SetStandPathCollider(engine::SphereCollider* collider) {
  _collider = collider;
}

// The platform stores every node on the first step the sphere is on and picks the nearest
// on the second: the step a node comes in counts as a step it is inside.
void BusStandPathCollider::OnTriggerEnter(engine::Collider& other) { Report(other); }

void BusStandPathCollider::OnTriggerStay(engine::Collider& other) { Report(other); }

void BusStandPathCollider::Report(engine::Collider& other) {
  GraphNode* node = other.Object().GetComponent<GraphNode>();
  if (node == nullptr) return;
  if (PlateFormPathInterface* listener = _plateFormPathInterface.Get()) {
    listener->OnPathNodeTriggered(node);
  }
}

}  // namespace game
