#pragma once
// A platform's node-detection sphere: a sphere trigger volume on an object of its own that
// tells its listener, every physics step, about each road node inside it, from the step the
// node enters (or the sphere is switched on around it) onwards. The
// platform switches it off on its first frame; the director switches it on while the
// platform is a target.

#include "engine/core/Component.h"
#include "engine/core/ListenerRef.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class SphereCollider;
}  // namespace engine

namespace game {

class GraphNode;

class BusStandPathCollider : public engine::Component {
 public:
  class PlateFormPathInterface {
   public:
    virtual ~PlateFormPathInterface() = default;
    virtual void OnPathNodeTriggered(GraphNode* graphNode) = 0;
  };

  BusStandPathCollider() = default;
  BusStandPathCollider(const BusStandPathCollider& other);

  // Authored: the detection volume.
  engine::SphereCollider* StandPathCollider() const { return _collider.Get(); }
  void SetStandPathCollider(engine::SphereCollider* collider);

  // The platform installs itself here on its first frame.
  PlateFormPathInterface* PathListener() const { return _plateFormPathInterface.Get(); }
  void SetPathListener(PlateFormPathInterface* listener) { _plateFormPathInterface = listener; }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  void Report(engine::Collider& other);

  engine::Ref<engine::SphereCollider> _collider;
  engine::ListenerRef<PlateFormPathInterface> _plateFormPathInterface;
};

}  // namespace game
