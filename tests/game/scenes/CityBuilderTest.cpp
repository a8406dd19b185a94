/*
 * Builds the shipped city from its map and a platform layout into a live scene, then holds the
 * result against the map: ground, road nodes with their links, scenery colliders, platforms, and a
 * bus standing at a start point. The map and layout are loaded once and shared by the fixture's
 * tests, while each test gets its own engine, physics world and freshly built city. A separate
 * test uses a small map of its own with a single turned building. Checks that depend on raycasts
 * or trigger contacts run frames first, so that the colliders take part.
 */
#include "game/scenes/CityBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/director/PlatformInstanceManager.h"
#include "game/navigation/GraphNode.h"
#include "game/navigation/GraphSortPaths.h"
#include "game/navigation/NavigationGraph.h"
#include "game/scenes/BusTemplateBuilder.h"
#include "game/scenes/CityMapFile.h"
#include "game/scenes/CityRoadGraph.h"
#include "game/scenes/CitySolids.h"
#include "game/state/ContentFile.h"
#include "game/state/SharedVehicalInfo.h"
#include "game/stops/BusManager.h"
#include "game/stops/BusPlateForm.h"
#include "game/stops/BusStandPathCollider.h"

namespace game {
namespace {

// A frame of 0.02 s, so the runs of 100 frames below last 2 s each.
constexpr float kFrame = 1.0f / 50.0f;

// Keeps the node last reported as the target's road node; null means nothing has been reported
// yet. The platform holds a plain pointer to it, so it has to be detached before it goes out of
// scope.
class NodeLog : public BusPlateForm::PlateFormCallback {
 public:
  void OnBusArrived(BusPlateForm&) override {}
  void OnBusLeave(BusPlateForm&) override {}
  void OnStationSelectForTarget(GraphNode& node) override { reported = &node; }
  GraphNode* reported = nullptr;
};

// The shipped city built into a scene with physics.
class CityBuilderTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite. The tests share these two objects, so a test that changed them
  // would alter what later tests build and expect.
  static void SetUpTestSuite() {
    map_ = std::make_unique<CityMap>(CityMapFile::LoadShipped());
    layout_ = std::make_unique<PlatformTemplateBuilder::Layout>(PlatformTemplateBuilder::Load());
  }
  static void TearDownTestSuite() {
    map_.reset();
    layout_.reset();
  }
  // The world's pointers lead into this test's own scene and are valid only as long as its engine.
  void SetUp() override { world_ = CityBuilder::Build(engine_.ActiveScene(), *map_, *layout_); }

  static std::unique_ptr<CityMap> map_;
  static std::unique_ptr<PlatformTemplateBuilder::Layout> layout_;
  // Templates outlive the engine's clones.
  SharedVehicalInfo catalogue_;
  // Members are destroyed in reverse order: the physics world goes before the engine it refers to,
  // and the engine with its clones before the catalogue above. Reordering these declarations would
  // break that.
  engine::Engine engine_;
  engine::PhysicsWorld physics_{engine_};
  CityBuilder::World world_;
};

std::unique_ptr<CityMap> CityBuilderTest::map_;
std::unique_ptr<PlatformTemplateBuilder::Layout> CityBuilderTest::layout_;

TEST_F(CityBuilderTest, WorldHoldsTheMapsTilesNodesBuildingsAndPlatforms) {
  const CityMap& map = *map_;
  ASSERT_NE(world_.root, nullptr);

  // Ground tiles, each a solid box whose top is at y = 0.
  EXPECT_EQ(world_.ground->ChildCount(), 15u * 15u);
  for (std::size_t i = 0; i < world_.ground->ChildCount(); ++i) {
    const engine::SceneObject& tile = world_.ground->Child(i);
    const auto* box = tile.GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(box != nullptr && !box->IsTrigger()) << tile.Name();
    // Position plus half the world scale gives the top of a box of unit size: a tile scaled to 1
    // in height has to sit at y = -0.5.
    EXPECT_FLOAT_EQ(tile.GetTransform().Position().y + 0.5f * tile.GetTransform().LossyScale().y,
                    0.0f);
  }

  // Every node of the list, named as the map names it, below its lane in lane order, with a
  // small trigger sphere and the map's links.
  const auto nodes = world_.graphObject->GetComponentsInChildren<GraphNode>();
  ASSERT_EQ(nodes.size(), map.nodes.size());
  // Leads from a scene node back to its index in the map. It is filled by place in the hierarchy
  // and not by node name, so the names can be checked independently and need not be unique.
  std::map<const GraphNode*, int> indexOf;
  for (std::size_t k = 0; k < map.lanes.size(); ++k) {
    const engine::SceneObject* lane = world_.graphObject->FindChild("Paths/" + map.lanes[k].name);
    ASSERT_NE(lane, nullptr) << map.lanes[k].name;
    ASSERT_EQ(lane->ChildCount(), map.lanes[k].nodes.size());
    for (std::size_t j = 0; j < lane->ChildCount(); ++j) {
      indexOf[lane->Child(j).GetComponent<GraphNode>()] = map.lanes[k].nodes[j];
    }
  }
  // Roundabout nodes lie outside the lanes: the junction object itself carries the node, so they
  // are entered separately.
  for (const CityMap::Roundabout& roundabout : map.roundabouts) {
    const engine::SceneObject* junction =
        world_.graphObject->FindChild("Roundabouts/" + roundabout.name);
    ASSERT_NE(junction, nullptr) << roundabout.name;
    indexOf[junction->GetComponent<GraphNode>()] = roundabout.node;
  }
  // Two entries leading to the same node would share a key and leave the sizes unequal. Without
  // this check the at() lookups below could throw for a node never entered.
  ASSERT_EQ(indexOf.size(), map.nodes.size());
  // Compares each node's links with the map, and is run once on the scene as built and again after
  // relinking; the text passed in tells which run failed.
  const auto expectMapLinks = [&](const char* when) {
    for (const GraphNode* node : nodes) {
      const CityMap::Node& authored = map.nodes[static_cast<std::size_t>(indexOf.at(node))];
      EXPECT_EQ(node->Object().Name(), authored.name) << when;
      std::vector<int> links;
      for (const auto& link : node->NodeConnections()) links.push_back(indexOf.at(link.Get()));
      // Compared as lists, so the order of the connections has to match as well as their members.
      EXPECT_EQ(links, authored.connections) << authored.name << " " << when;
      // A missing neighbour is turned into -1, the value the map is expected to hold for none; the
      // next node below is treated the same way.
      EXPECT_EQ(node->PreviousNode() ? indexOf.at(node->PreviousNode()) : -1, authored.previous)
          << when;
      EXPECT_EQ(node->NextNode() ? indexOf.at(node->NextNode()) : -1, authored.next) << when;
      EXPECT_EQ(node->FirstNode(), authored.firstNode) << when;
      EXPECT_EQ(node->LastNode(), authored.lastNode) << when;
    }
  };
  for (const GraphNode* node : nodes) {
    const CityMap::Node& authored = map.nodes[static_cast<std::size_t>(indexOf.at(node))];
    EXPECT_EQ(node->GetTransform().Position(), authored.position);
    EXPECT_EQ(static_cast<int>(node->nodeType), static_cast<int>(authored.type));
    const auto* sphere = node->GetComponent<engine::SphereCollider>();
    ASSERT_TRUE(sphere != nullptr && sphere->IsTrigger());
    EXPECT_EQ(sphere->Radius(), CityRoadGraph::kNodeRadius);
  }
  expectMapLinks("as stored");
  EXPECT_EQ(world_.graph->Nodes().size(), map.nodes.size());
  // The built scene is laid out for the authoring: linking it afresh gives the stored links.
  world_.graph->ClearNodesFromNode();
  world_.graph->AddWayNodesToNode();
  expectMapLinks("linked in the scene");

  // Scenery: a merged mesh and at most two quiet compound colliders for each block of the
  // city, one of them of the thin things the camera looks past.
  const std::size_t blocks = 6u * 6u;
  std::size_t parts = 0;
  const auto compounds = world_.blocks->GetComponentsInChildren<engine::CompoundCollider>();
  EXPECT_LE(compounds.size(), 2u * blocks);
  for (const auto* compound : compounds) {
    // Scenery must be solid, yet neither act as a trigger nor report overlaps.
    EXPECT_FALSE(compound->IsTrigger() || compound->ReportsOverlaps());
    parts += compound->Parts().size();
  }
  const std::size_t kerbs = CitySolids::Kerbs(map, 4.0f).size();
  const std::size_t barrier = CitySolids::Barrier(map).size();
  const std::size_t scenery = map.buildings.size() + map.trees.size() + map.props.size();
  // Each kerb counts as three parts, its body and two bevels. With 20 buildings, trees and props
  // together, 4 kerbs and 6 barrier pieces, the sum would be 20 + 12 + 6 = 38.
  EXPECT_EQ(parts, scenery + 3u * kerbs + barrier) << "a kerb has a bevel on each edge";
  // The limit of 36 holds for the buildings' meshes and the roads' meshes separately. It is an
  // upper bound, so a block may go without a mesh.
  for (const engine::SceneObject* merged : {world_.blocks, world_.roads}) {
    const auto renderers = merged->GetComponentsInChildren<engine::MeshRenderer>();
    EXPECT_GT(renderers.size(), 0u);
    EXPECT_LE(renderers.size(), blocks);
  }

  // The platforms, direct children in map order, where the map puts them; the pool finds all.
  ASSERT_EQ(world_.platforms->ChildCount(), map.platforms.size());
  for (std::size_t i = 0; i < map.platforms.size(); ++i) {
    const engine::SceneObject& platform = world_.platforms->Child(i);
    // Names count from 1 while children count from 0, so child 0 is "Platform 1".
    EXPECT_EQ(platform.Name(), "Platform " + std::to_string(i + 1));
    EXPECT_NE(platform.GetComponent<BusPlateForm>(), nullptr);
    EXPECT_LT(engine::Distance(platform.GetTransform().Position(), map.platforms[i].position),
              1e-3f);
  }
  // The pool joins the object that already holds the platforms, and its list is read only after a
  // frame has run.
  auto& pool = world_.platforms->AddComponent<PlatformInstanceManager>();
  engine_.RunFrame(kFrame);
  EXPECT_EQ(pool.PlatformList().size(), map.platforms.size());
}

// Uses a building whose length and depth differ widely, since a collider left unturned would
// hardly show on a square one.
TEST(CityBuilderWalls, ATurnedBuildingsWallTurnsWithIt) {
  engine::Engine engine;
  engine::PhysicsWorld physics{engine};
  CityMap map;
  map.size = {200.0f, 200.0f};
  CityMap::Solid building;
  building.position = {20.0f, 0.0f, 10.0f};
  building.size = {30.0f, 8.0f, 6.0f};
  building.yaw = 30.0f;
  map.buildings.push_back(building);
  const PlatformTemplateBuilder::Layout layout = PlatformTemplateBuilder::Load();
  CityBuilder::Build(engine.ActiveScene(), map, layout);
  engine.RunFrame(kFrame);
  // Casts from 50 units up and takes the first surface met. Open ground can also be hit, so a hit
  // alone proves nothing: its height must be above 7.9 for this building of 8.
  const auto roofAbove = [&](engine::Vec3 at) {
    engine::RaycastHit hit;
    return physics.Raycast(at + engine::Vec3(0, 50, 0), engine::Vec3(0, -1, 0), 100.0f, hit) &&
           hit.point.y > building.size.y - 0.1f;
  };
  // Near the end of its length as it is drawn, turned, and where it would end unturned.
  const engine::Vec3 end{14.0f, 0.0f, 0.0f};
  const engine::Quat turn = engine::EulerRotation({0.0f, building.yaw, 0.0f});
  // 14 units is just inside the half length of 15. Turned by 30 degrees, the point still lies on
  // the roof.
  EXPECT_TRUE(roofAbove(building.position + turn * end));
  // Seen in the turned building's own axes, this point is about 12.1 along and 7 across. The half
  // depth is only 3, so the ray must miss the roof.
  EXPECT_FALSE(roofAbove(building.position + end));
}

TEST_F(CityBuilderTest, SelectedPlatformFindsARoadNodeBesideItsBay) {
  engine_.RunFrame(kFrame);  // the platforms' first frames switch their spheres off
  // Takes a sample, platforms 1, 8, 15 and so on, since each one needs several frames.
  for (std::size_t i = 0; i < world_.platforms->ChildCount(); i += 7) {
    auto* platform = world_.platforms->Child(i).GetComponent<BusPlateForm>();
    // Each step of the lookup passes a null on, so a platform lacking any link in the chain ends
    // up in the one failure branch below and the loop goes on to the next.
    BusStandPathCollider* pathCollider =
        platform == nullptr ? nullptr : platform->BusStandPathCollider();
    engine::SphereCollider* sphere =
        pathCollider == nullptr ? nullptr : pathCollider->StandPathCollider();
    if (sphere == nullptr) {
      ADD_FAILURE() << "platform " << i + 1 << " has no node sphere";
      continue;
    }
    NodeLog log;
    // The log is attached before the platform is selected and its sphere enabled, so that no
    // report can come before there is something to receive it.
    platform->plateFormCallback = &log;
    platform->IsLocationSelectedForTarget(true);
    sphere->Enabled(true);
    // The sphere's contacts with road nodes are found by the physics step, so the report needs
    // frames to arrive.
    engine_.RunFrames(3, kFrame);
    ASSERT_NE(log.reported, nullptr) << world_.platforms->Child(i).Name();
    // Within the sphere; which of the nodes there is the platform's choice (by name).
    EXPECT_LT(engine::Distance(log.reported->GetTransform().Position(),
                               platform->GetTransform().Position()),
              layout_->nodeSphereRadius);
    EXPECT_EQ(log.reported->nodeType, NodeType::LanePoint);
    // Puts the platform back before the next one is tried; the log dies at the end of this pass,
    // so the callback must not keep pointing to it.
    platform->IsLocationSelectedForTarget(false);
    platform->plateFormCallback = nullptr;
  }
}

TEST_F(CityBuilderTest, BusStandsStillOnTheRoadAtAStartPoint) {
  catalogue_.ReadAuthored(
      ContentFile::Load(std::filesystem::path(QUARROWEN_CONTENT_DIR) / "buses" / "catalogue.json"));
  catalogue_.OnAfterDeserialize();
  // Has to come before the clone is made below, which copies the template held by the catalogue
  // entry.
  BusTemplateBuilder::AttachTemplates(catalogue_);
  const CityMap::StartPoint& start = map_->startPoints.front();

  engine_.RunFrame(kFrame);  // the static colliders join the world
  engine::RaycastHit hit;
  // Starting 10 units above the point, the ray would meet a roof or other solid overhead first.
  // Hitting a tile at y = 0 shows that the start point is open ground.
  ASSERT_TRUE(physics_.Raycast(start.position + engine::Vec3(0, 10, 0), {0, -1, 0}, 20.0f, hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  EXPECT_EQ(hit.collider->Object().Name().rfind("Tile ", 0), 0u) << hit.collider->Object().Name();

  auto* bus = engine_.ActiveScene()
                  .Instantiate(*catalogue_.AtPosition(1)->VechicalObject(),
                               start.position + engine::Vec3(0, 0.2f, 0),
                               engine::EulerRotation({0, start.yaw, 0}))
                  .GetComponent<BusManager>();
  ASSERT_NE(bus, nullptr);
  // As a clone of an inactive template the bus is switched on by hand, after being placed 0.2
  // above the road.
  bus->Object().SetActive(true);
  engine_.RunFrames(100, kFrame);  // settles on its wheels
  const engine::Vec3 settled = bus->GetTransform().Position();
  engine_.RunFrames(100, kFrame);
  const engine::Vec3 after = bus->GetTransform().Position();
  // Four seconds have passed by now. A bus that had missed the ground would be tens of units down,
  // far outside this tolerance.
  EXPECT_NEAR(after.y, 0.0f, 0.6f) << "on the road, not through it";
  // Measured over the second stretch of 2 s only, so the drop and the settling before it do not
  // count as movement.
  EXPECT_LT(engine::Distance(after, settled), 0.05f) << "standing still";
  // Height is left out here, because the bus was set down from above the start point.
  EXPECT_LT(glm::length(engine::Vec2(after.x - start.position.x, after.z - start.position.z)),
            0.5f);
}

}  // namespace
}  // namespace game
