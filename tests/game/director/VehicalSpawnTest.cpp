/*
 * Checks which bus the spawner puts into a scene, that road traffic is told about it, and that a
 * truck's collider group is resized after a delay. The fixture reads the shipped catalogue and
 * gives each bus an inactive template; a spawner clones the selected one in its first frame. The
 * selected position lives in the catalogue, which outlasts the engines made inside a test, and a
 * spawn can write it, so the looping tests set it again before each spawn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/director/ResizeTruckCollders.h"
#include "game/director/RoadTrafficPlayer.h"
#include "game/director/VehicalsInstanceManager.h"
#include "game/state/ContentFile.h"
#include "game/state/SharedVehicalInfo.h"
#include "game/stops/BusManager.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Stands in for the traffic and only records the transform it is handed; player_ stays null until
// the spawner calls.
class TrafficProbe : public RoadTrafficPlayer {
 public:
  void Player(engine::Transform& player) override { player_ = &player; }
  engine::Transform* player_ = nullptr;
};

// The shipped catalogue with a small template per bus, named after it; bus 2's template has
// no cabin.
class VehicalSpawnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Console::Clear();
    catalogue_.ReadAuthored(ContentFile::Load(std::filesystem::path(QUARROWEN_CONTENT_DIR) /
                                              "buses" / "catalogue.json"));
    catalogue_.OnAfterDeserialize();
    for (auto& bus : catalogue_.VehicalList()) {
      auto object = engine::SceneObject::CreateTemplate(bus.Name());
      // Without a BusManager the clone has no cabin for CurrentVehical() to return, which gives
      // the failing tests a bus that exists but can't be used.
      if (bus.VechicalId() != 2) object->AddComponent<BusManager>();
      // Done before the template is handed over: the move below gives it to the catalogue, and
      // `object` must not be used afterwards.
      object->SetActive(false);
      bus.AttachVechicalObject(std::move(object));
    }
  }

  VehicalsInstanceManager& Spawner(int fallback = 1) {
    auto& spawner =
        engine_.ActiveScene().CreateObject("Vehicles").AddComponent<VehicalsInstanceManager>();
    // Both fields have to be set before the first frame, because that is when the spawner reads
    // them.
    spawner._vehicalInfo = &catalogue_;
    spawner.VehicalSelect = fallback;
    return spawner;
  }

  static bool LoggedAnError() {
    for (const auto& line : engine::Console::Lines()) {
      if (line.level == engine::LogLevel::Error) return true;
    }
    return false;
  }

  engine::Engine engine_;
  SharedVehicalInfo catalogue_;
};

TEST_F(VehicalSpawnTest, SpawnsTheChosenBusOrTheFallbackWithoutAChoice) {
  struct Case {
    int selected;
    int fallback;
    int spawned;  // catalogue position
  };
  // -1 means that no bus was chosen. The first and last case differ only in the fallback, so the
  // spawned bus must follow it; in the middle one the choice of 3 wins over the fallback of 1.
  for (const Case c : {Case{-1, 1, 1}, Case{3, 1, 3}, Case{-1, 4, 4}}) {
    SCOPED_TRACE(c.selected);
    engine::Engine engine;
    catalogue_.SelectedIndexVehical(c.selected);
    auto& spawner =
        engine.ActiveScene().CreateObject("Vehicles").AddComponent<VehicalsInstanceManager>();
    spawner._vehicalInfo = &catalogue_;
    spawner.VehicalSelect = c.fallback;
    EXPECT_EQ(spawner.CurrentVehical(), nullptr);
    engine.RunFrame(kFrame);
    ASSERT_NE(spawner.CurrentVehical(), nullptr);
    const auto& bus = spawner.CurrentVehical()->Object();
    EXPECT_EQ(bus.Name(), catalogue_.AtPosition(c.spawned)->Name() + "(Clone)");
    EXPECT_FALSE(bus.IsTemplate());
    EXPECT_FALSE(bus.ActiveSelf())
        << "the clone keeps the template's state; the director activates it";
    // The fallback is written back as the choice: after the last case the catalogue holds 4 where
    // it held -1.
    EXPECT_EQ(catalogue_.SelectedIndexVehical(), c.spawned);
  }
}

TEST_F(VehicalSpawnTest, NoBusWhereTheCatalogueCannotGiveOne) {
  // Catalogue positions count from 1, so 0 lies before the first bus and, unlike -1, brings no bus
  // here.
  for (int selected : {0, 7, 2}) {  // before the list, after it, a template without a cabin
    SCOPED_TRACE(selected);
    engine::Engine engine;
    // Clears the errors of the round before, so that each selection has to log its own.
    engine::Console::Clear();
    catalogue_.SelectedIndexVehical(selected);
    auto& spawner =
        engine.ActiveScene().CreateObject("Vehicles").AddComponent<VehicalsInstanceManager>();
    spawner._vehicalInfo = &catalogue_;
    engine.RunFrame(kFrame);
    EXPECT_EQ(spawner.CurrentVehical(), nullptr);
    // The one root is the spawner's own object. For position 2 this also shows that no clone
    // without a cabin is left behind in the scene.
    EXPECT_EQ(engine.ActiveScene().RootCount(), 1u);
    EXPECT_TRUE(LoggedAnError());
  }
}

TEST_F(VehicalSpawnTest, RoadTrafficHearsOfThePlayerWhenThereIsOne) {
  auto& traffic = engine_.ActiveScene().CreateObject("Traffic").AddComponent<TrafficProbe>();
  VehicalsInstanceManager& spawner = Spawner();
  engine_.RunFrame(kFrame);
  ASSERT_NE(spawner.CurrentVehical(), nullptr);
  // Compares addresses, so the traffic must have been given the spawned clone's own transform and
  // not the template's.
  EXPECT_EQ(traffic.player_, &spawner.CurrentVehical()->GetTransform());
}

TEST(ResizeTruckColliders, ScalesTheColliderGroupHalfASecondAfterTheStart) {
  engine::Engine engine;
  engine::SceneObject& truck = engine.ActiveScene().CreateObject("Truck");
  engine::SceneObject& colliders = truck.CreateChild("Colliders");
  auto& resize = truck.AddComponent<ResizeTruckCollders>();
  resize.resizeTo = {1.2f, 1.0f, 0.8f};
  engine::SceneObject& van = engine.ActiveScene().CreateObject("Van");
  // The group is looked for among the direct children only. One level deeper it isn't found, and
  // the component must then leave the scale alone.
  van.CreateChild("Body").CreateChild("Colliders");  // not a direct child
  van.AddComponent<ResizeTruckCollders>().resizeTo = {2.0f, 2.0f, 2.0f};

  engine.RunFrame(0.1f);
  EXPECT_EQ(colliders.GetTransform().LocalScale(), engine::Vec3(1.0f));
  // Brings the total to five frames of 0.1 s, the first of them being the frame the component
  // starts in, and the scale is still 1. The two frames after that take it to 0.7 s, past the
  // delay.
  engine.RunFor(0.4f, 0.1f);
  EXPECT_EQ(colliders.GetTransform().LocalScale(), engine::Vec3(1.0f))
      << "not before half a second";
  engine.RunFor(0.2f, 0.1f);
  EXPECT_EQ(colliders.GetTransform().LocalScale(), engine::Vec3(1.2f, 1.0f, 0.8f));
  EXPECT_EQ(van.FindChild("Body/Colliders")->GetTransform().LocalScale(), engine::Vec3(1.0f));
}

}  // namespace
}  // namespace game
