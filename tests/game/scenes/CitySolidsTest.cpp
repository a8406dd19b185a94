// The city is solid: a bus driven at 50 km/h into each kind of thing that stands in it stops
// on the near side, kerbs are steps it climbs slowly, and the chase camera stays outside.

#include "game/scenes/CitySolids.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRig.h"
#include "game/scenes/CityBuilder.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 50.0f;

// A small city of one item, built with physics, and a bus on its ground.
class SmallCity {
 public:
  explicit SmallCity(const CityMap& map) {
    const PlatformTemplateBuilder::Layout layout = PlatformTemplateBuilder::Load();
    world = CityBuilder::Build(engine.ActiveScene(), map, layout);
  }
  engine::VehicleController& Bus(engine::Vec3 at, float yaw) {
    engine::SceneObject& object = engine.ActiveScene().CreateObject("Bus");
    object.GetTransform().SetPositionAndRotation(at, engine::EulerRotation({0.0f, yaw, 0.0f}));
    engine::VehicleController& bus = engine::VehicleRig::Equip(object);
    engine.RunFor(1.0f, kFrame);  // settles on its springs
    return bus;
  }
  // Sets the bus going at `kmh` along its heading and drives on at `throttle`.
  void Launch(engine::VehicleController& bus, float kmh, float throttle) {
    bus.Body()->Velocity(bus.GetTransform().Forward() * (kmh / 3.6f));
    bus.ThrottleInput(throttle);
  }

  engine::Engine engine;
  engine::PhysicsWorld physics{engine};
  CityBuilder::World world;
};

float HalfLength(const engine::VehicleController& bus) {
  return bus.Object().GetComponentInChildren<engine::BoxCollider>()->Size().z / 2.0f;
}

TEST(CitySolids, ABusAt50KmhStopsOnTheNearSideOfEachKindOfThing) {
  // Each case stands across the bus's way, its near face `face` metres up the +Z axis.
  struct Case {
    const char* what;
    std::function<void(CityMap&)> place;
    float face;
  };
  const auto building = [](CityMap& map) {
    CityMap::Solid solid;
    solid.position = {0.0f, 0.0f, 43.0f};
    solid.size = {6.0f, 8.0f, 12.0f};
    solid.yaw = 90.0f;  // turned: 12 m across the way, 6 m deep
    map.buildings.push_back(solid);
  };
  const auto tree = [](CityMap& map) {
    CityMap::Tree tree;
    tree.position = {0.5f, 0.0f, 40.0f};
    map.trees.push_back(tree);
  };
  const auto lampPost = [](CityMap& map) {
    CityMap::Solid post;
    post.shape = CityMap::Shape::Cylinder;
    post.position = {-0.5f, 0.0f, 40.0f};
    post.size = {0.3f, 6.5f, 0.3f};
    map.props.push_back(post);
  };
  const auto shelter = [](CityMap& map) {
    // Turned so that its shelter wall stands across the way, its kerb behind.
    CityMap::Platform platform;
    platform.name = "Platform 1";
    platform.position = {0.0f, 0.0f, 40.0f + 4.3f + 0.125f};
    platform.yaw = 90.0f;
    map.platforms.push_back(platform);
  };
  const Case cases[] = {
      {"building", building, 40.0f},
      {"tree", tree, 40.0f - 0.18f},
      {"lamp post", lampPost, 40.0f - 0.15f},
      {"shelter", shelter, 40.0f},
      {"barrier", [](CityMap&) {}, 50.0f - CitySolids::kBarrierThickness},
  };
  for (const Case& c : cases) {
    CityMap map;
    map.size = {100.0f, 100.0f};
    c.place(map);
    SmallCity city(map);
    engine::VehicleController& bus = city.Bus({0.0f, 0.2f, 10.0f}, 0.0f);
    city.Launch(bus, 50.0f, 1.0f);
    float atContact = 0.0f;
    for (int frame = 0; frame < 250; ++frame) {
      city.engine.RunFrame(kFrame);
      const float front = bus.GetTransform().Position().z + HalfLength(bus);
      if (atContact == 0.0f && front > c.face - 1.0f) atContact = bus.Speed();
    }
    const float front = bus.GetTransform().Position().z + HalfLength(bus);
    EXPECT_GE(atContact, 45.0f) << c.what << ": reached at speed";
    EXPECT_LT(front, c.face + 0.3f) << c.what << ": it does not pass through";
    EXPECT_GT(front, c.face - 3.0f) << c.what << ": it got there";
    EXPECT_LT(bus.Speed(), 5.0f) << c.what << ": held, pressing on";
  }
}

TEST(CitySolids, KerbsAreLowStepsTheBusClimbsSlowly) {
  // A road along X; the bus crosses it straight, over its near and far kerbs, rolling in neutral.
  CityMap withRoad;
  withRoad.size = {200.0f, 200.0f};
  withRoad.roads.push_back({{{-100.0f, 0.0f, 40.0f}, {100.0f, 0.0f, 40.0f}}, 7.2f});
  const std::vector<CityMap::Solid> kerbs = CitySolids::Kerbs(withRoad, 4.0f);
  ASSERT_EQ(kerbs.size(), 2u);
  EXPECT_FLOAT_EQ(kerbs[0].size.y, CitySolids::kKerbHeight);

  const auto crossing = [](const CityMap& map, float& highest) {
    SmallCity city(map);
    engine::VehicleController& bus = city.Bus({0.0f, 0.2f, 10.0f}, 0.0f);
    const float resting = bus.GetTransform().Position().y;
    bus.Gear(0);  // rolling in neutral: no engine braking, only the kerbs and the road
    city.Launch(bus, 20.0f, 0.0f);
    highest = 0.0f;
    while (bus.GetTransform().Position().z < 70.0f && bus.Speed() > 1.0f) {
      city.engine.RunFrame(kFrame);
      const float z = bus.GetTransform().Position().z;
      if (z < 40.0f) highest = std::max(highest, bus.GetTransform().Position().y - resting);
    }
    return bus.GetTransform().Position().z >= 70.0f ? bus.Speed() : 0.0f;
  };
  float onKerb = 0.0f;
  float onFlat = 0.0f;
  const float overKerbs = crossing(withRoad, onKerb);
  CityMap flat;
  flat.size = withRoad.size;
  const float overFlat = crossing(flat, onFlat);
  EXPECT_GT(overKerbs, 5.0f) << "it gets over";
  EXPECT_LT(overKerbs, overFlat - 2.0f) << "slower than on the flat";
  EXPECT_NEAR(onKerb, CitySolids::kKerbHeight, 0.08f) << "lifted onto the near kerb";
  EXPECT_NEAR(onFlat, 0.0f, 0.03f);
}

TEST(CitySolids, KerbsStopShortOfARoundaboutsRingAndTheBarrierClosesTheEdge) {
  CityMap map;
  map.size = {400.0f, 300.0f};
  map.nodes.push_back({"Junction", CityMap::NodeKind::Roundabout, {60.0f, 0.0f, 0.0f}});
  map.roundabouts.push_back({"Roundabout 1", 0, 16.0f, 6.0f});
  map.roads.push_back({{{-60.0f, 0.0f, 0.0f}, {47.0f, 0.0f, 0.0f}}, 7.2f});
  for (const CityMap::Solid& kerb : CitySolids::Kerbs(map, 4.0f)) {
    const float end = kerb.position.x + kerb.size.z / 2.0f;
    const float across = 5.6f;
    EXPECT_NEAR(std::hypot(end - 60.0f, across), 20.0f, 0.05f) << "open onto the ring";
    EXPECT_NEAR(kerb.position.x - kerb.size.z / 2.0f, -60.2f, 1e-3f);
  }
  // The barrier runs round the whole edge, closed at the corners.
  float length = 0.0f;
  for (const CityMap::Solid& piece : CitySolids::Barrier(map)) {
    length += piece.size.z - CitySolids::kBarrierThickness;
    EXPECT_LE(piece.size.z, CitySolids::kBarrierPiece + CitySolids::kBarrierThickness);
    EXPECT_LE(std::abs(piece.position.x), 200.0f);
    EXPECT_LE(std::abs(piece.position.z), 150.0f);
  }
  EXPECT_NEAR(length, 2.0f * (400.0f + 300.0f) - 4.0f * CitySolids::kBarrierThickness, 0.1f);
}

}  // namespace
}  // namespace game
