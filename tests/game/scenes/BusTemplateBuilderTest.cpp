/*
 * Checks the vehicle templates built from the bus catalogue on disk, first standing alone and then
 * as a clone running under physics. One test builds a template straight from each entry and
 * compares its body, doors, cameras, markers and wheel points with that entry's authored numbers.
 * The other attaches templates to the catalogue, selects a bus, lets the spawner place it above a
 * ground box and runs frames before it looks at wheels and doors. Expected values come from the
 * loaded catalogue, so editing an entry moves the expectations with it.
 */
#include "game/scenes/BusTemplateBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "game/director/VehicalsInstanceManager.h"
#include "game/state/ContentFile.h"
#include "game/stops/BusDoor.h"
#include "game/stops/BusManager.h"
#include "game/stops/VehicalDirectionOnPlateform.h"

namespace game {
namespace {

using engine::Vec3;

// Loads a new catalogue on each call, so a test can attach templates or change the selection
// without another test seeing it. The deserialize hook is called by hand once the entries are
// read.
SharedVehicalInfo ShippedCatalogue() {
  SharedVehicalInfo catalogue;
  catalogue.ReadAuthored(
      ContentFile::Load(std::filesystem::path(QUARROWEN_CONTENT_DIR) / "buses" / "catalogue.json"));
  catalogue.OnAfterDeserialize();
  return catalogue;
}

// A null object gives a null box, so the result of a child lookup can be passed straight in; a
// missing object and a missing box then look the same to the caller.
const engine::BoxCollider* BoxOn(const engine::SceneObject* object) {
  return object != nullptr ? object->GetComponent<engine::BoxCollider>() : nullptr;
}

TEST(BusTemplateBuilder, EveryCatalogueBusIsBuiltFromItsEntry) {
  const SharedVehicalInfo catalogue = ShippedCatalogue();
  for (const auto& entry : catalogue.VehicalList()) {
    SCOPED_TRACE(entry.Name());
    const auto& build = entry.Build();
    // No engine or scene exists in this test and no frame runs, so everything checked below must
    // already be in place when Build returns.
    const auto bus = BusTemplateBuilder::Build(entry);
    EXPECT_FALSE(bus->ActiveSelf()) << "shown by the director when placed";

    const auto* body = bus->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Mass(), build.mass);
    const auto* box = BoxOn(bus.get());
    ASSERT_NE(box, nullptr) << "the bays see the bus by a collider on the cabin's own object";
    EXPECT_FALSE(box->IsTrigger());
    EXPECT_FLOAT_EQ(box->Size().x, build.width);
    EXPECT_FLOAT_EQ(box->Size().z, build.length);
    // Centre plus half the size is the box's top, so the authored height is measured from the
    // bus's origin: a box centred at 1.75 and 2.5 high matches a height of 3.0. Its underside may
    // therefore sit above the origin.
    EXPECT_FLOAT_EQ(box->Center().y + box->Size().y * 0.5f, build.height);

    const auto* controller = bus->GetComponent<engine::VehicleController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->SpeedRating(), static_cast<float>(entry.Speed()));
    EXPECT_EQ(controller->BrakeRating(), static_cast<float>(entry.Brake()));
    EXPECT_EQ(controller->HandlingRating(), static_cast<float>(entry.Control()));

    auto* cabin = bus->GetComponent<BusManager>();
    ASSERT_NE(cabin, nullptr);
    // Stops the test before the fixed indexing below could run past the end of the list.
    ASSERT_EQ(cabin->BusDoor().size(), 2u);
    const engine::SceneObject* assembly = cabin->BusDoorParent.Get();
    ASSERT_NE(assembly, nullptr);
    const BusDoor* doors[] = {cabin->BusDoor()[0].Get(), cabin->BusDoor()[1].Get()};
    // Pairs doors with entries by index: 0 is the front door, 1 the rear. The spawning test relies
    // on the same order when it takes door 0 as the front one.
    const SharedVehicalInfo::VehicalBuild::Door* authored[] = {&build.frontDoor, &build.rearDoor};
    for (int i = 0; i < 2; ++i) {
      ASSERT_NE(doors[i], nullptr);
      const engine::SceneObject& door = doors[i]->Object();
      // The local position compared next means the authored one only if the door hangs directly
      // below the assembly.
      EXPECT_EQ(door.Parent(), assembly);
      EXPECT_EQ(door.GetTransform().LocalPosition(), authored[i]->position);
      const auto* volume = BoxOn(&door);
      ASSERT_NE(volume, nullptr);
      EXPECT_TRUE(volume->IsTrigger());
      EXPECT_EQ(volume->Size(), authored[i]->volume);
    }
    ASSERT_NE(cabin->PassengerDropTransform(), nullptr);
    EXPECT_EQ(cabin->PassengerDropTransform()->GetTransform().LocalPosition(),
              build.passengerPoint);

    const std::pair<const char*, Vec3> cameras[] = {{"Back", build.cameraBack},
                                                    {"Left", build.cameraLeft},
                                                    {"Right", build.cameraRight},
                                                    {"Front", build.cameraFront}};
    for (const auto& [name, at] : cameras) {
      const engine::SceneObject* point = bus->FindChild(name);
      ASSERT_NE(point, nullptr) << name;
      EXPECT_EQ(point->GetTransform().LocalPosition(), at) << name;
    }
    EXPECT_NE(bus->FindChild("All Audio Sources"), nullptr);
    for (const auto& [name, side] : {std::pair{"Left Marker", PlateFormOnDirection::Left},
                                     std::pair{"Right Marker", PlateFormOnDirection::Right}}) {
      const engine::SceneObject* marker = bus->FindChild(name);
      ASSERT_NE(marker, nullptr) << name;
      if (const auto* sideMarker = marker->GetComponent<VehicalDirectionOnPlateform>()) {
        EXPECT_EQ(sideMarker->PlateformLocationOnSide(), side);
      } else {
        // Records the failure without returning, so the marker's box and the remaining catalogue
        // entries are still checked; an ASSERT would end the whole test here.
        ADD_FAILURE() << name << " has no side marker";
      }
      EXPECT_TRUE(BoxOn(marker) != nullptr && BoxOn(marker)->IsTrigger());
    }
    EXPECT_TRUE(BoxOn(bus->FindChild("Route Trigger")) != nullptr);

    // The controller takes every object named "Wheel..." (but "Wheels") for a wheel point:
    // the catalogue's points only, the model's own wheels renamed out of the way.
    std::vector<std::string> wheelNames;
    bus->ForEachInHierarchy([&](const engine::SceneObject& object) {
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test: "Wheel Front" is taken, "Front Wheel" is not.
      if (object.Name().rfind("Wheel", 0) == 0 && object.Name() != "Wheels")
        wheelNames.push_back(object.Name());
    });
    ASSERT_EQ(wheelNames.size(), build.wheels.size());
    for (std::size_t i = 0; i < build.wheels.size(); ++i) {
      // Names are gathered in hierarchy order and compared by index, so wheel points must follow
      // the catalogue's order. "Front" must be in the name exactly when that wheel steers.
      EXPECT_EQ(wheelNames[i].find("Front") != std::string::npos, build.wheels[i].steers)
          << wheelNames[i];
    }
    EXPECT_FALSE(bus->GetComponentsInChildren<engine::MeshRenderer>(true).empty())
        << "the coach model";
  }
}

TEST(BusTemplateBuilder, TheChosenBusSpawnsDrivableWithItsDoorsTurningToThePlatform) {
  SharedVehicalInfo catalogue = ShippedCatalogue();  // holds the templates: outlives the clones
  BusTemplateBuilder::AttachTemplates(catalogue);
  catalogue.SelectedIndexVehical(3);
  engine::Engine engine;
  engine::PhysicsWorld physics{engine};
  engine::SceneObject& ground = engine.ActiveScene().CreateObject("Ground");
  ground.GetTransform().Position({0, -0.5f, 0});
  // One unit thick and centred at -0.5, so its top lies at y = 0.
  ground.AddComponent<engine::BoxCollider>().Size({200, 1, 200});
  auto& spawner =
      engine.ActiveScene().CreateObject("Vehicles").AddComponent<VehicalsInstanceManager>();
  // Must be set before the first frame, after which the spawner is expected to have its bus.
  spawner._vehicalInfo = &catalogue;
  engine.RunFrame(1.0f / 60.0f);

  BusManager* bus = spawner.CurrentVehical();
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(bus->Object().Name(), catalogue.AtPosition(3)->Name() + "(Clone)");
  // The clone comes from an inactive template, so the test switches it on and then gives it a
  // second of physics to come down on its wheels.
  bus->Object().SetActive(true);
  engine.RunFor(1.0f, 1.0f / 60.0f);

  engine::VehicleController* controller = bus->PlayerVehical();
  ASSERT_NE(controller, nullptr);
  EXPECT_NE(controller->BulletVehicle(), nullptr) << "built on its physics body";
  EXPECT_EQ(controller->WheelCount(),
            static_cast<int>(catalogue.AtPosition(3)->Build().wheels.size()));
  for (int i = 0; i < controller->WheelCount(); ++i) EXPECT_TRUE(controller->WheelGrounded(i)) << i;
  ASSERT_EQ(bus->BusDoor().size(), 2u);
  const BusDoor* door = bus->BusDoor()[0].Get();
  if (door == nullptr) {
    ADD_FAILURE() << "the front door is gone";
    return;
  }
  EXPECT_EQ(door->BusManager(), bus) << "a cloned door finds its own bus";
  // Compared in world x, which tells right from left only while the bus faces roughly along +Z.
  EXPECT_GT(door->GetTransform().Position().x, bus->GetTransform().Position().x)
      << "authored on the right flank";
  // The side is chosen first and then applied. The door pointer taken earlier is used again, so
  // the same door object has to move across.
  bus->PlateFormOnDirection(PlateFormOnDirection::Left);
  bus->SetDirectionOfDoors();
  EXPECT_LT(door->GetTransform().Position().x, bus->GetTransform().Position().x)
      << "now on the left flank";
}

}  // namespace
}  // namespace game
