// What a newcomer sees from the chase camera: the route's chevrons on the road ahead of the
// bus, and near the target the bay's outline on the ground. The picture is kept as an
// artefact (road-route.png).

#include <gtest/gtest.h>

#include "GameVisualFixture.h"
#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInput.h"
#include "game/director/GameController.h"
#include "game/director/Level.h"
#include "game/director/Point.h"
#include "game/director/VehicalsInstanceManager.h"
#include "game/hud/MessagePanel.h"
#include "game/hud/TargetEdgeArrow.h"
#include "game/navigation/RoadRoute.h"
#include "game/scenes/GameplaySceneBuilder.h"
#include "game/state/GameMode.h"
#include "game/stops/BayOutline.h"
#include "game/stops/BusManager.h"
#include "game/stops/BusPlateForm.h"

namespace {

using visual_testing::CountPixels;
using visual_testing::GameVisualTest;
using visual_testing::Must;

// The chevrons' green over the asphalt, and the outline's yellow.
bool ChevronGreen(glm::u8vec4 p) { return p.g > 170 && p.r < 120 && p.b < 150 && p.g > p.r + 80; }
bool OutlineYellow(glm::u8vec4 p) { return visual_testing::Near(p, {1.0f, 0.88f, 0.1f}, 50); }

class RoadRouteVisualTest : public GameVisualTest {};

TEST_F(RoadRouteVisualTest, TheChaseCameraSeesTheRouteOnTheRoadAndTheBayOutlined) {
  engine::Random::Seed(2);
  game::SharedGlobalVariables::Instance().GamePlayingMode(game::GameMode::FreeMode);
  game::SharedGlobalVariables::Instance().LevelNo(1);
  game::GameplayScene built = game::GameplaySceneBuilder::Build(engine_.ActiveScene());
  game::MessagePanel& message = Must(built.hud.pickPanel);
  ASSERT_TRUE(RunUntil([&] { return message.Object().ActiveInHierarchy(); }, 3.0f))
      << "no instruction";
  Must(message.Object().GetComponentInChildren<engine::Button>()).Press();
  ASSERT_TRUE(RunUntil([&] { return !message.Object().ActiveInHierarchy(); }, 2.5f));

  // Set the bus down in the pick-up platform's lane 70 m short of its bay, heading for it.
  const game::Point& point = Must(Must(built.director->CurrentLevel()).CurrentPoint.get());
  const auto pickIndex = static_cast<std::size_t>(point.CurrentPickPoint());
  const game::BusPlateForm& pick = Must(point.Pick.at(pickIndex).Get());
  game::BusManager& bus = Must(Must(built.vehicals).CurrentVehical());
  Must(bus.Object().GetComponent<engine::VehicleInput>()).Enabled(false);
  const engine::Transform& platform = pick.GetTransform();
  bus.GetTransform().Position(platform.TransformPoint({-2.0f, 0.3f, -70.0f}));
  bus.GetTransform().Rotation(platform.Rotation());
  auto* body = bus.Object().GetComponent<engine::Rigidbody>();
  if (body != nullptr) body->Velocity(engine::Vec3(0.0f));
  auto& vehicle = Must(bus.Object().GetComponent<engine::VehicleController>());
  vehicle.ThrottleInput(0.0f);
  vehicle.BrakeInput(1.0f);
  game::RoadRoute& route = Must(built.roadRoute);
  ASSERT_TRUE(RunUntil([&] { return route.Shown() && route.RemainingDistance() < 85.0f; }, 6.0f))
      << "no route laid from the bus's new place";
  Must(built.chase).Snap();
  engine_.RunFrames(60, kFrame);
  const auto* outline = pick.GetComponent<game::BayOutline>();
  ASSERT_TRUE(Must(outline).Showing()) << "the bay is not outlined with the bus 70 m short of it";
  EXPECT_FALSE(Must(Must(built.hud.edgeArrow)._arrow.Get()).Object().ActiveSelf())
      << "the target is in view: no edge arrow";

  const engine::PixelImage screen = DrawAndKeep("road-route.png");
  ASSERT_FALSE(screen.Empty());
  const float w = static_cast<float>(screen.width);
  const float h = static_cast<float>(screen.height);
  // The road ahead of the bus: above the bus's roof, below the dashboard.
  const engine::Rect road{w * 0.4f, h * 0.62f, w * 0.2f, h * 0.26f};
  EXPECT_GT(CountPixels(screen, road, ChevronGreen), 250) << "no chevrons on the road ahead";
  EXPECT_GT(CountPixels(screen, {0, 0, w, h}, OutlineYellow), 150) << "no bay outline in view";
}

}  // namespace
