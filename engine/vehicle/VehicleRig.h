#pragma once
// Makes a bus object drivable: the Rigidbody, a solid chassis box, the wheel points, the
// chase camera's fixed points and the VehicleController, for a coach shaped like the bus
// model (origin on the ground under the middle, +Z forward). Parts the object already has
// (a body, wheels, camera points) are kept as they are.
//
//   Chassis                     the solid box of the body, clear of the ground
//   Wheels/WheelFrontLeft ...   wheel centres at rest (names starting "Wheel"; "Front" steers)
//   Back, Left, Right, Front    the chase camera's fixed points
//   All Audio Sources           the engine sound (made by the controller)

#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

struct BusShape {
  float length = 12.0f;
  float width = 2.5f;
  float height = 3.3f;
  float bodyBottom = 0.55f;  // ground clearance of the chassis box
  float wheelX = 1.05f;
  float frontAxleZ = 3.7f;
  float rearAxleZ = -3.8f;
};

class VehicleRig {
 public:
  static VehicleController& Equip(SceneObject& bus, const VehicleTuning& tuning = {},
                                  const BusShape& shape = {});
};

}  // namespace engine
