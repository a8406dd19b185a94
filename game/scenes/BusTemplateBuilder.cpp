/*
 * Assembles a bus as one tree of scene objects from the measurements in its catalogue entry. The
 * root gets the physics body, the solid box, the controller and the cabin; children then carry the
 * doors, markers, route volume, wheel points and camera points, all placed through the same small
 * helpers. The visual model comes last and is fitted to the same wheel points as the axles.
 * Attaching walks the catalogue and runs this build for entries still without an object.
 */
#include "game/scenes/BusTemplateBuilder.h"

#include <fmt/format.h>

#include <limits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BusModel.h"
#include "engine/vehicle/VehicleController.h"
#include "game/stops/BusDoor.h"
#include "game/stops/BusManager.h"
#include "game/stops/VehicalDirectionOnPlateform.h"

namespace game {
namespace {

using BusBuild = SharedVehicalInfo::VehicalBuild;

// The body box starts this far above the wheels' bottoms, clear of the road.
constexpr float kGroundClearance = 0.05f;

// The position is local to the parent, so build measurements land where they are meant only under
// the root or under a child that has not been moved, such as the door and axle groups.
engine::SceneObject& AddPoint(engine::SceneObject& parent, const char* name, engine::Vec3 at) {
  engine::SceneObject& point = parent.CreateChild(name);
  point.GetTransform().LocalPosition(at);
  return point;
}

// Only the size is set on the box; callers place it by putting its object at the volume's middle.
engine::BoxCollider& AddTriggerBox(engine::SceneObject& object, engine::Vec3 size) {
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.IsTrigger(true);
  box.Size(size);
  return box;
}

void AddMarker(engine::SceneObject& root, const char* name, const BusBuild::Box& box,
               PlateFormOnDirection side) {
  engine::SceneObject& marker = AddPoint(root, name, box.center);
  AddTriggerBox(marker, box.size);
  marker.AddComponent<VehicalDirectionOnPlateform>(side);
}

// The coach model stretched to the build; its visual wheels (renamed, so that they are not
// taken for wheel points) stand on the build's wheel points, round again.
void AddModel(engine::SceneObject& root, const BusBuild& build) {
  engine::SceneObject& model = root.CreateChild("Model");
  // Ratio of the wanted size to the model's own on each axis. The three can differ, so whatever
  // hangs below the model is stretched unevenly unless it divides the ratio out again.
  const engine::Vec3 stretch{build.width / engine::BusModel::kWidth,
                             build.height / engine::BusModel::kHeight,
                             build.length / engine::BusModel::kLength};
  model.GetTransform().LocalScale(stretch);
  const engine::BusParts parts =
      engine::BusModel::Build(model, engine::BusLook{build.bodyColor, build.stripeColor});
  for (engine::SceneObject* wheel : parts.wheels) {
    if (wheel == nullptr) continue;
    wheel->Name("Model " + wheel->Name());
    // The wheel's position is in the model's unstretched space; multiplying by the stretch makes
    // it comparable with the build's wheel points.
    const engine::Vec3 drawn = wheel->GetTransform().LocalPosition() * stretch;
    const BusBuild::Wheel* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const BusBuild::Wheel& point : build.wheels) {
      const float distance = engine::Distance(point.position, drawn);
      if (distance < nearestDistance) {
        nearest = &point;
        nearestDistance = distance;
      }
    }
    // Divided by the stretch because the model's scale multiplies it back. A build without wheel
    // points leaves the wheel where the model put it.
    if (nearest != nullptr) wheel->GetTransform().LocalPosition(nearest->position / stretch);
    // Undoes the stretch on each axis and applies the radius ratio instead: at a stretch of 1.25
    // and a ratio of 1 the local scale is 0.8, and 0.8 * 1.25 is 1 again.
    wheel->GetTransform().LocalScale(
        engine::Vec3(build.wheelRadius / engine::BusModel::kWheelRadius) / stretch);
  }
}

}  // namespace

std::shared_ptr<engine::SceneObject> BusTemplateBuilder::Build(
    const SharedVehicalInfo::Vehical& entry) {
  const BusBuild& build = entry.Build();
  std::shared_ptr<engine::SceneObject> root = engine::SceneObject::CreateTemplate(entry.Name());
  root->SetActive(false);

  auto& body = root->AddComponent<engine::Rigidbody>();
  body.Mass(build.mass);
  body.AngularDrag(0.5f);
  const float bottom = build.wheelRadius + kGroundClearance;
  auto& box = root->AddComponent<engine::BoxCollider>();
  // The box runs from `bottom` up to the full height: a wheel radius of 0.5 and a height of 3 give
  // a bottom of 0.55, a box 2.45 tall and a centre at 1.775, so its top is at 3.
  box.Center({0.0f, bottom + (build.height - bottom) * 0.5f, 0.0f});
  box.Size({build.width, build.height - bottom, build.length});

  engine::VehicleTuning tuning;
  // The controller is given the same mass as the Rigidbody above; change the two together.
  tuning.mass = build.mass;
  tuning.wheelRadius = build.wheelRadius;
  auto& controller = root->AddComponent<engine::VehicleController>(tuning);
  controller.Ratings(static_cast<float>(entry.Speed()), static_cast<float>(entry.Brake()),
                     static_cast<float>(entry.Control()));

  auto& cabin = root->AddComponent<BusManager>();
  engine::SceneObject& assembly = root->CreateChild("Door Assembly");
  std::vector<engine::Ref<BusDoor>> doors;
  const std::pair<const char*, const BusBuild::Door*> sides[] = {{"Front Door", &build.frontDoor},
                                                                 {"Rear Door", &build.rearDoor}};
  for (const auto& [name, door] : sides) {
    engine::SceneObject& object = AddPoint(assembly, name, door->position);
    AddTriggerBox(object, door->volume);
    doors.emplace_back(&object.AddComponent<BusDoor>());
  }
  // The list is handed over front door first, then rear, and is not to be used here afterwards.
  cabin.SetBusDoors(std::move(doors));
  cabin.BusDoorParent = &assembly;
  cabin.SetPassengerDropTransform(&AddPoint(*root, "Passenger Point", build.passengerPoint));

  AddMarker(*root, "Left Marker", build.leftMarker, PlateFormOnDirection::Left);
  AddMarker(*root, "Right Marker", build.rightMarker, PlateFormOnDirection::Right);
  AddTriggerBox(AddPoint(*root, "Route Trigger", build.routeTrigger.center),
                build.routeTrigger.size);

  engine::SceneObject& wheels = root->CreateChild("Axles");
  for (std::size_t i = 0; i < build.wheels.size(); ++i) {
    const auto& wheel = build.wheels[i];
    // The number counts through both kinds of wheel, so no two names clash: two steering wheels
    // followed by a fixed one become WheelFront1, WheelFront2 and WheelRear3. The formatted string
    // lives only until this call ends.
    AddPoint(wheels, fmt::format("{}{}", wheel.steers ? "WheelFront" : "WheelRear", i + 1).c_str(),
             wheel.position);
  }
  AddPoint(*root, "Back", build.cameraBack);
  AddPoint(*root, "Left", build.cameraLeft);
  AddPoint(*root, "Right", build.cameraRight);
  AddPoint(*root, "Front", build.cameraFront);
  root->CreateChild("All Audio Sources");
  AddModel(*root, build);
  return root;
}

void BusTemplateBuilder::AttachTemplates(SharedVehicalInfo& catalogue) {
  for (auto& entry : catalogue.VehicalList()) {
    // Entries that already have an object keep it, so calling this again builds only what is still
    // absent.
    if (entry.VechicalObject() == nullptr) entry.AttachVechicalObject(Build(entry));
  }
}

}  // namespace game
