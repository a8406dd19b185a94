#pragma once
// Small hand-built stop scenes for the tests and the benchmark, on real physics. The road
// runs along +Z; a platform's kerb lies on the bus's right (+X) unless asked.
//
// Platform (root at `at`):
//   Bay              box trigger 3 x 3 x 14 over the bay             VehcialPlateFormTrigger
//   Kerb Sensor      box trigger 0.6 wide at x = +1.4 (or -1.4)      VehicalDirectionSenser
//   Stand            at x = +4.5, facing the road (-X); box trigger over x 3..6, z -6..6;
//                    Slots/Slot 0.. at x = +4 along z                 BusStand
//   Node Sphere      sphere trigger, radius 10                        BusStandPathCollider
//   Stop Indicator
// Bus (root at `at`, 2.5 wide, 12 long): kinematic body with a solid box on the root,
//   BusManager; side markers on the flanks (x = -/+1.2); Doors assembly with Front Door
//   (z = +3.5) and Rear Door (z = -2.5) volumes just outside the right flank; Passenger Point
//   inside by the front door.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/navigation/GraphNode.h"
#include "game/stops/BusDoor.h"
#include "game/stops/BusManager.h"
#include "game/stops/BusPlateForm.h"
#include "game/stops/BusStand.h"
#include "game/stops/BusStandPathCollider.h"
#include "game/stops/CharachterController.h"
#include "game/stops/CharactersCollector.h"
#include "game/stops/VehcialPlateFormTrigger.h"
#include "game/stops/VehicalDirectionOnPlateform.h"
#include "game/stops/VehicalDirectionSenser.h"

namespace stops_test {

using namespace engine;  // NOLINT: test scenes read better unqualified
using namespace game;    // NOLINT

constexpr float kFrame = 0.02f;

// What a test scene is known to hold; stops the run at once if it does not.
template <typename T>
T& Need(T* thing) {
  if (thing == nullptr) std::abort();
  return *thing;
}

struct Platform {
  SceneObject* root = nullptr;
  BusPlateForm* plateForm = nullptr;
  VehcialPlateFormTrigger* bay = nullptr;
  VehicalDirectionSenser* kerb = nullptr;
  SceneObject* kerbObject = nullptr;
  BusStand* stand = nullptr;
  SceneObject* slots = nullptr;
  BusStandPathCollider* nodeSphere = nullptr;
  SceneObject* indicator = nullptr;

  SceneObject& Slot(std::size_t index) const { return slots->Child(index); }
  void StandVolumes(bool on) const {
    for (const auto& box : stand->StandCollider()) box->Enabled(on);
  }
};

struct Bus {
  SceneObject* root = nullptr;
  BusManager* manager = nullptr;
  SceneObject* doors = nullptr;
  BusDoor* frontDoor = nullptr;
  BusDoor* rearDoor = nullptr;
  SceneObject* passengerPoint = nullptr;
  SceneObject* leftMarker = nullptr;
  SceneObject* rightMarker = nullptr;

  void MoveTo(Vec3 at) const { root->GetTransform().Position(at); }
  Vec3 Where() const { return root->GetTransform().Position(); }
};

struct PlatformOptions {
  PlateFormOnDirection kerbSide = PlateFormOnDirection::Right;
  int slots = 3;
  bool slotsParent = true;
};

struct BusOptions {
  bool sideMarkers = true;
  bool doorAssembly = true;
};

inline BoxCollider& TriggerBox(SceneObject& object, Vec3 center, Vec3 size) {
  auto& box = object.AddComponent<BoxCollider>();
  box.Center(center);
  box.Size(size);
  box.IsTrigger(true);
  return box;
}

inline Platform BuildPlatform(Scene& world, Vec3 at, PlatformOptions options = {}) {
  Scene::BuildBatch batch(world);
  Platform p;
  p.root = &world.CreateObject("Platform");
  p.root->GetTransform().Position(at);
  p.plateForm = &p.root->AddComponent<BusPlateForm>();

  SceneObject& bay = p.root->CreateChild("Bay");
  TriggerBox(bay, Vec3(0, 1.5f, 0), Vec3(3, 3, 14));
  p.bay = &bay.AddComponent<VehcialPlateFormTrigger>();
  p.bay->SetParentPlateForm(p.plateForm);

  p.kerbObject = &p.root->CreateChild("Kerb Sensor");
  const float kerbX = options.kerbSide == PlateFormOnDirection::Left ? -1.4f : 1.4f;
  p.kerbObject->GetTransform().LocalPosition(Vec3(kerbX, 0, 0));
  TriggerBox(*p.kerbObject, Vec3(0, 1, 0), Vec3(0.6f, 2, 12));
  p.kerb = &p.kerbObject->AddComponent<VehicalDirectionSenser>();
  p.kerb->SetParentPlateForm(p.plateForm);

  SceneObject& stand = p.root->CreateChild("Stand");
  stand.GetTransform().LocalPosition(Vec3(4.5f, 0, 0));
  stand.GetTransform().LocalEulerAngles(Vec3(0, 270, 0));  // faces the road
  TriggerBox(stand, Vec3(0, 1.5f, 0), Vec3(12, 3, 3));
  p.stand = &stand.AddComponent<BusStand>();
  p.stand->PassengerCapacity(10);
  if (options.slotsParent) {
    p.slots = &stand.CreateChild("Slots");
    for (int i = 0; i < options.slots; ++i) {
      SceneObject& slot = p.slots->CreateChild("Slot " + std::to_string(i));
      slot.GetTransform().Position(at + Vec3(4.0f, 0, -3.0f + 3.0f * static_cast<float>(i)));
    }
    p.stand->SetPessengerSlotsTransform(p.slots);
  }
  p.plateForm->SetBusStand(p.stand);

  SceneObject& sphere = p.root->CreateChild("Node Sphere");
  auto& volume = sphere.AddComponent<SphereCollider>();
  volume.Radius(10.0f);
  volume.IsTrigger(true);
  p.nodeSphere = &sphere.AddComponent<BusStandPathCollider>();
  p.nodeSphere->SetStandPathCollider(&volume);
  p.plateForm->SetBusStandPathCollider(p.nodeSphere);

  p.indicator = &p.root->CreateChild("Stop Indicator");
  p.plateForm->SetVehicalStopIndecator(p.indicator);
  return p;
}

inline Bus BuildBus(Scene& world, Vec3 at, BusOptions options = {}) {
  Scene::BuildBatch batch(world);
  Bus b;
  b.root = &world.CreateObject("Bus");
  b.root->GetTransform().Position(at);
  b.root->AddComponent<Rigidbody>().IsKinematic(true);
  auto& body = b.root->AddComponent<BoxCollider>();
  body.Center(Vec3(0, 1.6f, 0));
  body.Size(Vec3(2.5f, 3.2f, 12));
  b.manager = &b.root->AddComponent<BusManager>();

  if (options.sideMarkers) {
    auto marker = [&b](const char* name, float x, PlateFormOnDirection side) {
      SceneObject& object = b.root->CreateChild(name);
      object.GetTransform().LocalPosition(Vec3(x, 1, 0));
      TriggerBox(object, Vec3(0), Vec3(0.3f, 1, 6));
      object.AddComponent<VehicalDirectionOnPlateform>(side);
      return &object;
    };
    b.leftMarker = marker("Left Marker", -1.2f, PlateFormOnDirection::Left);
    b.rightMarker = marker("Right Marker", 1.2f, PlateFormOnDirection::Right);
  }

  SceneObject& doors = b.root->CreateChild("Doors");
  auto door = [&doors](const char* name, float z) {
    SceneObject& object = doors.CreateChild(name);
    object.GetTransform().LocalPosition(Vec3(1.7f, 1, z));
    TriggerBox(object, Vec3(0), Vec3(0.8f, 2, 1.2f));
    return &object.AddComponent<BusDoor>();
  };
  b.frontDoor = door("Front Door", 3.5f);
  b.rearDoor = door("Rear Door", -2.5f);
  b.manager->SetBusDoors({b.frontDoor, b.rearDoor});
  if (options.doorAssembly) {
    b.doors = &doors;
    b.manager->BusDoorParent = &doors;
  }

  b.passengerPoint = &b.root->CreateChild("Passenger Point");
  b.passengerPoint->GetTransform().LocalPosition(Vec3(0, 0.5f, 3.5f));
  b.manager->SetPassengerDropTransform(b.passengerPoint);
  return b;
}

// A passenger template: an object outside the scene, cloned to make passengers.
inline std::unique_ptr<SceneObject> BuildPassengerTemplate(const std::string& name,
                                                           CharacterType type = CharacterType::Man,
                                                           float speed = 2.0f) {
  std::unique_ptr<SceneObject> made = SceneObject::CreateTemplate(name);
  SceneObject& object = *made;
  auto& passenger = object.AddComponent<CharachterController>();
  passenger.SetType(type);
  passenger.MoveSpeed(speed);
  object.AddComponent<Animator>();
  auto& capsule = object.AddComponent<CapsuleCollider>();
  capsule.Center(Vec3(0, 0.9f, 0));
  capsule.Radius(0.3f);
  capsule.Height(1.8f);
  capsule.IsTrigger(true);
  return made;
}

inline GraphNode& BuildNode(Scene& world, const std::string& name, Vec3 at) {
  SceneObject& object = world.CreateObject(name);
  object.GetTransform().Position(at);
  auto& sphere = object.AddComponent<SphereCollider>();
  sphere.Radius(0.5f);
  sphere.IsTrigger(true);
  return object.AddComponent<GraphNode>();
}

}  // namespace stops_test
