// The director on the real road graph and the bus's route tracker: the platform's nearest
// node becomes the tracker's target, the route length is measured on the graph, and a
// served stop forgets the tracker's state.

#include "DirectorScene.h"
#include "game/director/NavigationRoute.h"
#include "game/navigation/NavigationGraph.h"
#include "game/navigation/PlayerTransform.h"

namespace director_test {
namespace {

class GameControllerRouteTest : public DirectorScene {
 protected:
  void SetUp() override {
    DirectorScene::SetUp();
    BuildWorld();
    AddLevel({{{0}, 1}});
    tracker = &bus.root->AddComponent<game::PlayerTransform>();
    engine::SceneObject& graphObject = scene().CreateObject("Navigation");
    graph = &graphObject.AddComponent<game::NavigationGraph>();
    navigation = &graphObject.AddComponent<game::NavigationRoute>();
    navigation->_graph = graph;
    navigation->_vehicals = vehicals;
    // A lane along -Z up to the first platform: 0 at the start point, 1, 2 at the bay.
    for (int i = 0; i < 3; ++i) {
      nodes.push_back(
          &BuildNode(scene(), std::to_string(i), {0, 0, -100.0f + 50.0f * static_cast<float>(i)}));
      graph->SetNode(nodes.back());
    }
    nodes[0]->AddConnection(*nodes[1]);
    nodes[1]->AddConnection(*nodes[2]);
    AddDirector();
    director->_navigationGraph.Set(navigation);
    StartUp();
  }

  game::PlayerTransform* tracker = nullptr;
  game::NavigationGraph* graph = nullptr;
  game::NavigationRoute* navigation = nullptr;
  std::vector<game::GraphNode*> nodes;
};

TEST_F(GameControllerRouteTest, TheTargetNodeAndRouteLengthReachTheGraphAndTheTracker) {
  EXPECT_TRUE(tracker->IsPathNeeded());
  director->OnStationSelectForTarget(*nodes[2]);
  EXPECT_EQ(tracker->TargetNode(), nodes[2]);
  EXPECT_FLOAT_EQ(graph->CurrentPathDestance(), 100.0f);
}

TEST_F(GameControllerRouteTest, AServiceStartForgetsTheTrackersTargetAndADropTurnsGuidanceOff) {
  director->OnStationSelectForTarget(*nodes[2]);
  ServeAt(0, "PickService");
  EXPECT_EQ(tracker->TargetNode(), nullptr);
  EXPECT_TRUE(tracker->IsPathNeeded());  // towards the drop now
  PressDrop();
  DriveAway();
  tracker->_collidingStates["1"] = nodes[1];
  ParkAt(1);
  ASSERT_TRUE(RunUntil([&] { return director->_isOnPlateForm; }, 4.0f));
  Frame();
  EXPECT_FALSE(tracker->IsPathNeeded());
  EXPECT_TRUE(tracker->_collidingStates.empty());
}

}  // namespace
}  // namespace director_test
