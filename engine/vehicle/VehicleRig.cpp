/*
 * Completes a bus object so that it can be driven. Each part is looked up first and made only when
 * absent, so a second call on the same bus adds nothing. The controller comes last, once the body,
 * the chassis box and the wheel points it works with are in place.
 */
#include "engine/vehicle/VehicleRig.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

bool HasChildNamed(const SceneObject& object, const char* name) {
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    if (object.Child(i).Name() == name) return true;
  }
  return false;
}

// One object with the prefix anywhere in the hierarchy is enough to keep the four default wheels
// from being made; the folder name alone does not count.
bool HasWheels(const SceneObject& bus) {
  bool found = false;
  bus.ForEachInHierarchy([&](const SceneObject& object) {
    if (object.Name().rfind("Wheel", 0) == 0 && object.Name() != "Wheels") found = true;
  });
  return found;
}

void AddPoint(SceneObject& parent, const char* name, Vec3 at) {
  if (!HasChildNamed(parent, name)) parent.CreateChild(name).GetTransform().LocalPosition(at);
}

}  // namespace

VehicleController& VehicleRig::Equip(SceneObject& bus, const VehicleTuning& tuning,
                                     const BusShape& shape) {
  if (bus.GetComponent<Rigidbody>() == nullptr) {
    Rigidbody& body = bus.AddComponent<Rigidbody>();
    // A tuning mass of 0 means keeping the body's own, but a body made here has none yet, so it
    // takes 12000.
    body.Mass(tuning.mass > 0.0f ? tuning.mass : 12000.0f);
    body.AngularDrag(0.5f);
  }
  if (!HasChildNamed(bus, "Chassis")) {
    SceneObject& chassis = bus.CreateChild("Chassis");
    const float boxHeight = shape.height - shape.bodyBottom;
    // The box is placed by its centre. With the default shape it is 3.3 - 0.55 = 2.75 high and
    // centred at 0.55 + 1.375 = 1.925, so it reaches from 0.55 to 3.3 and stays clear of the
    // ground.
    chassis.GetTransform().LocalPosition({0.0f, shape.bodyBottom + boxHeight * 0.5f, 0.0f});
    chassis.AddComponent<BoxCollider>().Size({shape.width, boxHeight, shape.length});
  }
  if (!HasWheels(bus)) {
    SceneObject& wheels = bus.CreateChild("Wheels");
    const float y = tuning.wheelRadius;
    AddPoint(wheels, "WheelFrontLeft", {-shape.wheelX, y, shape.frontAxleZ});
    AddPoint(wheels, "WheelFrontRight", {shape.wheelX, y, shape.frontAxleZ});
    AddPoint(wheels, "WheelRearLeft", {-shape.wheelX, y, shape.rearAxleZ});
    AddPoint(wheels, "WheelRearRight", {shape.wheelX, y, shape.rearAxleZ});
  }
  // Camera points for the fixed views: behind, to each side and ahead, at eye height.
  const float halfLength = shape.length * 0.5f;
  AddPoint(bus, "Back", {0.0f, shape.height + 1.5f, -halfLength - 7.0f});
  AddPoint(bus, "Left", {-shape.width * 0.5f - 7.0f, 2.5f, 1.0f});
  AddPoint(bus, "Right", {shape.width * 0.5f + 7.0f, 2.5f, 1.0f});
  AddPoint(bus, "Front", {0.0f, shape.height + 0.5f, halfLength + 8.0f});
  // A controller already on the bus keeps its own tuning; the one passed in reaches only a new
  // controller.
  if (auto* existing = bus.GetComponent<VehicleController>()) return *existing;
  return bus.AddComponent<VehicleController>(tuning);
}

}  // namespace engine
