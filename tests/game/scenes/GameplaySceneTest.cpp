// The gameplay scene as the game builds it from the shipped content, headless: the director
// starts the first level, "Play" starts the trip towards the pick-up platform with a route
// and a minimap marker, and the bus drives.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/minimap/MinimapLine.h"
#include "engine/minimap/MinimapMarker.h"
#include "engine/minimap/MinimapSprites.h"
#include "engine/minimap/MinimapView.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInput.h"
#include "game/director/GameController.h"
#include "game/director/Level.h"
#include "game/director/VehicalsInstanceManager.h"
#include "game/hud/Fps_Script.h"
#include "game/hud/MessageDialogGamePlay.h"
#include "game/hud/MessagePanel.h"
#include "game/hud/UIController.h"
#include "game/hud/rotateparkingarea.h"
#include "game/menu/MainController.h"
#include "game/navigation/GraphNode.h"
#include "game/navigation/MapItem.h"
#include "game/navigation/Minimap.h"
#include "game/navigation/NavigationGraph.h"
#include "game/navigation/PlayerTransform.h"
#include "game/navigation/RoadRoute.h"
#include "game/scenes/GameplaySceneBuilder.h"
#include "game/scenes/ShippedCityFixture.h"
#include "game/state/SharedPref.h"
#include "game/stops/BusManager.h"
#include "game/stops/BusPlateForm.h"

namespace {

using hud_test::Live;

class GameplaySceneTest : public scenes_test::ShippedCityFixture {
 protected:
  void SetUp() override {
    ShippedCityFixture::SetUp();
    built =
        game::GameplaySceneBuilder::Build(scene(), {&timer, &distance, &speed, &globals, nullptr});
  }

  bool InstructionShown() const {
    const game::MessageDialogGamePlay& dialog = Live(built.hud.dialog);
    return dialog.LastMessegeData().TitleMessege == "Instruction" &&
           Live(built.hud.pickPanel).Object().ActiveInHierarchy();
  }
  game::BusManager& Bus() const { return Live(Live(built.vehicals).CurrentVehical()); }
  std::size_t PickMarkersOnMap() {
    std::size_t count = 0;
    for (auto* item : scene().FindObjectsOfType<game::MapItem>(true)) {
      if (item->_iconType == game::IconType::Pick && !item->Object().IsTemplate() &&
          item->SubObject() != nullptr) {
        ++count;
      }
    }
    return count;
  }
  // "Play" on the opening instruction, pressed as the player does.
  void PressPlay() {
    auto* play = Live(built.hud.pickPanel).Object().GetComponentInChildren<engine::Button>();
    Live(play).Press();
  }

  game::GameplayScene built;
};

TEST_F(GameplaySceneTest, BuildsWiredAndTheDirectorOpensTheFirstLevelWithItsInstruction) {
  ASSERT_NE(built.director, nullptr);
  EXPECT_GE(Live(built.city.graph).Nodes().size(), 2u);
  ASSERT_TRUE(RunUntil([&] { return InstructionShown(); }, 3.0f)) << "no opening instruction";
  EXPECT_FALSE(LoggedAnError());

  const game::Level& level = Live(built.director->CurrentLevel());
  const game::Point& point = Live(level.CurrentPoint.get());
  EXPECT_EQ(built.hud.dialog->LastMessegeData().Messege, point.PickMessage);
  // The spawned bus stands at the level's start, tracking the road and bound to the views.
  game::BusManager& bus = Bus();
  EXPECT_TRUE(bus.Object().ActiveInHierarchy());
  EXPECT_LT(engine::Distance(bus.GetTransform().Position(), Live(level.StartPoint).Position()),
            1.0f);
  EXPECT_NE(bus.Object().GetComponent<game::PlayerTransform>(), nullptr);
  EXPECT_NE(bus.Object().GetComponent<engine::VehicleInput>(), nullptr);
  EXPECT_EQ(Live(built.chase).Target(), &bus.Object());
  EXPECT_EQ(Live(built.minimap).Target(), &bus.GetTransform());
  // The pick-up platform is the target; its node sphere hands the route its road node.
  EXPECT_TRUE(Live(point.Pick.front().Get()).IsLocationSelectedForTarget());
  const auto& tracker = Live(bus.Object().GetComponent<game::PlayerTransform>());
  EXPECT_TRUE(RunUntil([&] { return tracker.TargetNode() != nullptr; }, 0.5f))
      << "the route has no target";
  EXPECT_GT(Live(built.city.graph).CurrentPathDestance(), 0.0f);
}

TEST_F(GameplaySceneTest, PlayStartsTheTripWithARouteAndAMarkerAndTheBusDrives) {
  ASSERT_TRUE(RunUntil([&] { return InstructionShown(); }, 3.0f));
  PressPlay();
  EXPECT_TRUE(RunUntil([&] { return !InstructionShown(); }, 2.5f)) << "the instruction stays up";
  EXPECT_TRUE(Live(built.hud.display->_gamePlayPanel.Get()).ActiveSelf());
  EXPECT_EQ(PickMarkersOnMap(), 1u);
  game::BusManager& bus = Bus();

  // Driven by the controller's own inputs, not the player's devices; the start brake lasts 2 s.
  auto& vehicle = Live(bus.Object().GetComponent<engine::VehicleController>());
  Live(bus.Object().GetComponent<engine::VehicleInput>()).Enabled(false);
  const engine::Vec3 start = bus.GetTransform().Position();
  ASSERT_TRUE(RunUntil(
      [&] {
        vehicle.HandbrakeInput(0.0f);
        vehicle.ThrottleInput(1.0f);
        return engine::Distance(bus.GetTransform().Position(), start) > 10.0f;
      },
      8.0f))
      << "the bus did not get going";
  EXPECT_GT(vehicle.Speed(), 5.0f);
  // The tracker takes its start node once the nodes under the bus change, that is, as soon
  // as it rolls; the route runs to the pick-up platform's road node, and the map copies it.
  engine::LineRenderer& line = Live(built.routeLine);
  ASSERT_TRUE(RunUntil([&] { return line.PositionCount() >= 2; }, 2.5f)) << "no route line drawn";
  const auto& tracker = Live(bus.Object().GetComponent<game::PlayerTransform>());
  const engine::Vec3 node = Live(tracker.TargetNode()).GetTransform().Position();
  const engine::Vec3 end = line.Positions().back();
  EXPECT_LT(engine::Distance(engine::Vec3(end.x, 0.0f, end.z), engine::Vec3(node.x, 0.0f, node.z)),
            0.01f);
  Frame();
  EXPECT_EQ(Live(Live(built.mapLine).Copy()).PositionCount(), line.PositionCount());
  // The dashboard's distance is the route still to drive from where the bus is now. This
  // route runs straight down the street the bus is on, so that is the way to the target node.
  const auto& roadNodes = Live(built.roadRoute).NodeLine().Points();
  ASSERT_GE(roadNodes.size(), 2u);
  for (const engine::Vec3& p : roadNodes) ASSERT_NEAR(p.x, node.x, 0.01f) << "the route turns";
  Frame();
  const engine::Vec3 at = bus.GetTransform().Position();
  EXPECT_NEAR(distance.Value(), std::hypot(node.x - at.x, node.z - at.z), 0.1f);
  EXPECT_EQ(Live(built.hud.display->_distanceView).Content(),
            game::UIController::FormatDistance(distance.Value()));
  EXPECT_FALSE(LoggedAnError());
}

// The scene's smaller pieces: the minimap's camera glided over the bus by the game's one
// follower, the frame-time readout switched from the pause panel, and the bay markers spun.
TEST_F(GameplaySceneTest, TheMinimapFollowerTheFrameTimeAndTheBayMarkersArePlaced) {
  game::Minimap& follower = Live(built.minimapFollower);
  engine::MinimapView& view = Live(built.minimap);
  EXPECT_FALSE(view.FollowsTarget()) << "one follower, not two";
  EXPECT_EQ(&follower.Object(), &Live(view.MapCamera()).Object());
  ASSERT_TRUE(RunUntil([&] { return InstructionShown(); }, 3.0f));
  EXPECT_EQ(follower.player.Get(), &Bus().Object());
  const auto overTheBus = [&] {
    const engine::Vec3 bus = Bus().GetTransform().Position();
    const engine::Vec3 camera = follower.GetTransform().Position();
    return engine::Distance(engine::Vec3(camera.x, 0.0f, camera.z),
                            engine::Vec3(bus.x, 0.0f, bus.z)) < 0.5f;
  };
  EXPECT_TRUE(RunUntil(overTheBus, 2.0f)) << "the map's camera glides over the bus";
  EXPECT_GT(follower.GetTransform().Position().y, Bus().GetTransform().Position().y + 50.0f)
      << "the map looks down from above";

  game::Fps_Script& frameTime = Live(built.hud.frameTime);
  EXPECT_FALSE(frameTime.Enabled()) << "hidden until asked for";
  // F3 in play, held for a few frames: one switch per press.
  engine::Input input;
  const auto pressF3 = [&] {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_F3;
    input.NewFrame(kFrame);
    input.HandleEvent(event);
    Frame();
    for (int i = 0; i < 3; ++i) {
      input.NewFrame(kFrame);
      Frame();
    }
    event.type = SDL_KEYUP;
    input.NewFrame(kFrame);
    input.HandleEvent(event);
  };
  pressF3();
  EXPECT_TRUE(frameTime.Enabled()) << "F3 shows it";
  pressF3();
  EXPECT_FALSE(frameTime.Enabled()) << "and F3 hides it";
  Live(built.hud.pauseButton).Press();
  Frame();
  pressF3();
  EXPECT_TRUE(frameTime.Enabled()) << "F3 works on the frozen pause panel too";
  Live(built.hud.frameTimeButton).Press();
  EXPECT_FALSE(frameTime.Enabled());
  Live(built.hud.frameTimeButton).Press();
  Frame();
  EXPECT_TRUE(frameTime.Enabled());
  EXPECT_GT(frameTime.deltaTime, 0.0f);
  Live(built.hud.frameTimeButton).Press();
  EXPECT_FALSE(frameTime.Enabled());

  // The pick-up platform's indicator shows; its marker turns 3 degrees a frame.
  const game::Point& point = Live(Live(built.director->CurrentLevel()).CurrentPoint.get());
  engine::SceneObject& platform = Live(point.Pick.front().Get()).Object();
  engine::SceneObject& marker = Live(platform.FindChild("Stop Indicator/Bay Marker"));
  EXPECT_TRUE(marker.ActiveInHierarchy());
  EXPECT_NE(marker.GetComponent<game::rotateparkingarea>(), nullptr);
  const engine::Vec3 forward = marker.GetTransform().Forward();
  Frame();
  const engine::Vec3 turned = marker.GetTransform().Forward();
  const float degrees = glm::degrees(std::acos(std::clamp(glm::dot(forward, turned), -1.0f, 1.0f)));
  EXPECT_NEAR(degrees, 3.0f, 0.05f);
  EXPECT_FALSE(LoggedAnError());
}

// The scene set-up: on its first frame only the daylight setup stays on, and the sky the main
// camera clears to turns to night and back as asked.
TEST_F(GameplaySceneTest, TheSetUpKeepsTheDaylightAndSwitchesTheCamerasSky) {
  game::MainController& setUp = Live(built.setUp);
  ASSERT_GE(setUp.effects.size(), 2u);
  engine::SceneObject& night = Live(setUp.effects[0].Get());
  engine::SceneObject& day = Live(setUp.effects[1].Get());
  ASSERT_NE(night.GetComponent<engine::Light>(), nullptr);
  ASSERT_NE(day.GetComponent<engine::Light>(), nullptr);
  // Built on, as any object is: it is the set-up that chooses.
  EXPECT_TRUE(night.ActiveSelf());
  Frame();
  EXPECT_FALSE(night.ActiveSelf());
  EXPECT_TRUE(day.ActiveSelf());
  EXPECT_EQ(engine::Light::Sun(), day.GetComponent<engine::Light>())
      << "the daylight lights the town";

  // A blue day sky and a dark night one.
  const auto brightness = [](engine::Vec4 c) { return c.r + c.g + c.b; };
  EXPECT_GT(setUp.sbox_day.zenith.b, setUp.sbox_day.zenith.r + 0.3f);
  EXPECT_LT(brightness(setUp.sbox_Night.zenith), 0.3f * brightness(setUp.sbox_day.zenith));
  EXPECT_LT(brightness(setUp.sbox_Night.horizon), 0.3f * brightness(setUp.sbox_day.horizon));

  engine::Camera& camera = Live(built.camera);
  ASSERT_EQ(camera.ClearFlags(), engine::CameraClearFlags::Skybox);
  EXPECT_EQ(camera.Sky(), setUp.sbox_day) << "the game starts by day";
  setUp.My_Settings(2, 0);
  EXPECT_EQ(camera.Sky(), setUp.sbox_Night);
  setUp.My_Settings(3, 1);
  EXPECT_EQ(camera.Sky(), setUp.sbox_Night) << "other values keep the sky";
  setUp.My_Settings(1, 0);
  EXPECT_EQ(camera.Sky(), setUp.sbox_day);
  EXPECT_TRUE(day.ActiveSelf()) << "the sky alone changes";
}

// The map turns with the bus, drawn as an arrow, unless the player stored north up; the
// choice is read as the scene is built.
TEST_F(GameplaySceneTest, TheMinimapTurnsWithTheBusUnlessNorthUpIsStored) {
  EXPECT_TRUE(Live(built.minimap).CompassRotation()) << "heading up on a fresh store";
  ASSERT_TRUE(RunUntil([&] { return InstructionShown(); }, 3.0f));
  const auto* icon = Bus().Object().GetComponent<engine::MinimapMarker>();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(Live(icon->Graphic.Get()).Sprite(), engine::HeadingArrowSprite())
      << "an arrow, not a dot";
  const engine::Vec3 heading = Bus().GetTransform().Forward();
  const engine::Vec2 ahead =
      Live(built.minimap).WorldToArea(Bus().GetTransform().Position() + heading * 10.0f) -
      Live(built.minimap).WorldToArea(Bus().GetTransform().Position());
  EXPECT_NEAR(glm::normalize(ahead).y, 1.0f, 1e-3f) << "the bus heads up the screen";

  game::SharedPref::Instance().SetBool(game::PrefKeys::MinimapNorthUp, true);
  EXPECT_TRUE(Live(built.minimap).CompassRotation()) << "a running scene keeps its map";
  scene().Clear("", -1);
  built =
      game::GameplaySceneBuilder::Build(scene(), {&timer, &distance, &speed, &globals, nullptr});
  EXPECT_FALSE(Live(built.minimap).CompassRotation()) << "north up from the next scene on";
}

}  // namespace
