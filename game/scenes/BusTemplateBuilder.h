#pragma once
// A drivable bus template from its catalogue entry's build, origin on the ground under the
// middle of the bus, +Z forward. The root is inactive (the director shows the bus when it
// places it) and carries the Rigidbody, the solid body box (the collider the platforms' bays
// see the bus by), the VehicleController with the entry's ratings, and the BusManager:
//
//   Door Assembly/Front Door, Rear Door   door volumes (BusDoor) on the right flank at yaw 0
//   Passenger Point                        where boarded passengers are parked
//   Left Marker, Right Marker              side markers (VehicalDirectionOnPlateform)
//   Route Trigger                          the box that touches the road nodes driven over
//   Axles/WheelFront1, WheelRear3 ...      wheel centres at rest ("Front": the wheel steers);
//                                          the controller takes every object named "Wheel..."
//   Back, Left, Right, Front               camera points
//   All Audio Sources                      the engine sound
//   Model                                  the coach model, stretched to the entry's size
//
// The route tracker (PlayerTransform, from route guidance) goes on the root beside the
// BusManager once route guidance exists; the Route Trigger is its volume.

#include <memory>

#include "game/state/SharedVehicalInfo.h"

namespace engine {
class SceneObject;
}

namespace game {

class BusTemplateBuilder {
 public:
  static std::shared_ptr<engine::SceneObject> Build(const SharedVehicalInfo::Vehical& entry);
  // Builds and attaches the template of every catalogue entry that has none yet.
  static void AttachTemplates(SharedVehicalInfo& catalogue);
};

}  // namespace game
