// The gameplay scene as the game builds it, drawn in a real window: the route in the world
// and on the minimap with the pick-up marker held at the map's rim, and the HUD the moment
// the opening instruction is confirmed. The pictures are kept as artefacts.

#include <gtest/gtest.h>

#include <cmath>

#include "GameVisualFixture.h"
#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/minimap/MinimapMarker.h"
#include "engine/minimap/MinimapView.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/DrivingPanel.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInput.h"
#include "game/director/GameController.h"
#include "game/director/Level.h"
#include "game/director/Point.h"
#include "game/director/VehicalsInstanceManager.h"
#include "game/hud/MessageDialogGamePlay.h"
#include "game/hud/MessagePanel.h"
#include "game/hud/UIController.h"
#include "game/menu/MainController.h"
#include "game/navigation/MapItem.h"
#include "game/scenes/GameplaySceneBuilder.h"
#include "game/state/GameMode.h"
#include "game/stops/BusManager.h"
#include "game/stops/BusPlateForm.h"

namespace {

using visual_testing::CountPixels;
using visual_testing::GameVisualTest;
using visual_testing::Must;

// The route line's pure green, lit or not, and nothing else the scene draws (the fuel bar's
// green is darker, the trees' and the grass's much darker).
bool RouteGreen(glm::u8vec4 p) { return p.g > 180 && p.r < 90 && p.b < 90; }
// The pick-up marker's amber.
bool MarkerAmber(glm::u8vec4 p) { return visual_testing::Near(p, {1.0f, 0.72f, 0.1f}, 45); }

class GameplayVisualTest : public GameVisualTest {
 protected:
  void Build(game::GameMode mode) {
    game::SharedGlobalVariables::Instance().GamePlayingMode(mode);
    game::SharedGlobalVariables::Instance().LevelNo(1);
    built = game::GameplaySceneBuilder::Build(engine_.ActiveScene());
    ASSERT_NE(built.director, nullptr);
    ASSERT_TRUE(RunUntil([&] { return InstructionUp(); }, 3.0f)) << "no opening instruction";
  }
  bool InstructionUp() const {
    return built.hud.pickPanel != nullptr && built.hud.pickPanel->Object().ActiveInHierarchy() &&
           built.director->CurrentLevel() != nullptr;
  }
  void PressPlay() {
    auto* play = Must(built.hud.pickPanel).Object().GetComponentInChildren<engine::Button>();
    ASSERT_NE(play, nullptr);
    play->Press();
  }
  game::BusManager& Bus() const { return Must(Must(built.vehicals).CurrentVehical()); }
  const game::BusPlateForm& Pick() const {
    const game::Point& point = Must(Must(built.director->CurrentLevel()).CurrentPoint.get());
    return Must(point.Pick.at(static_cast<std::size_t>(point.CurrentPickPoint())).Get());
  }
  game::MapItem* PickMarker() {
    for (auto* item : engine_.ActiveScene().FindObjectsOfType<game::MapItem>(true)) {
      if (item->_iconType == game::IconType::Pick && !item->Object().IsTemplate() &&
          item->SubObject() != nullptr) {
        return item;
      }
    }
    return nullptr;
  }
  // Drives by the bus's own controls, the player's devices left out, for `metres`.
  bool Drive(float metres, float throttle) {
    auto& vehicle = Must(Bus().Object().GetComponent<engine::VehicleController>());
    Must(Bus().Object().GetComponent<engine::VehicleInput>()).Enabled(false);
    const engine::Vec3 start = Bus().GetTransform().Position();
    return RunUntil(
        [&] {
          vehicle.HandbrakeInput(0.0f);
          vehicle.BrakeInput(0.0f);
          vehicle.SteerInput(0.0f);
          vehicle.ThrottleInput(throttle);
          return engine::Distance(Bus().GetTransform().Position(), start) > metres;
        },
        12.0f);
  }

  game::GameplayScene built;
};

TEST_F(GameplayVisualTest, TheRouteShowsInTheWorldAndOnTheMinimapWithTheFarTargetOnTheMapsRim) {
  // Free mode draws its pick-up platform from the whole town; this draw lies far up the
  // street the bus starts on.
  engine::Random::Seed(2);
  Build(game::GameMode::FreeMode);
  PressPlay();
  ASSERT_TRUE(
      RunUntil([&] { return !Must(built.hud.pickPanel).Object().ActiveInHierarchy(); }, 2.5f));
  ASSERT_TRUE(Drive(12.0f, 0.8f)) << "the bus did not get going";
  engine::LineRenderer& line = Must(built.routeLine);
  ASSERT_TRUE(RunUntil([&] { return line.PositionCount() >= 2; }, 3.0f)) << "no route drawn";

  // Look down the street from well above the bus, over the route on the road.
  engine::ChaseCamera& chase = Must(built.chase);
  chase.Height(70.0f);
  chase.Distance(80.0f);
  chase.LookHeight(0.0f);
  chase.Snap();
  auto& vehicle = Must(Bus().Object().GetComponent<engine::VehicleController>());
  vehicle.ThrottleInput(0.0f);
  vehicle.BrakeInput(1.0f);
  engine_.RunFrames(20, kFrame);

  engine::MinimapView& minimap = Must(built.minimap);
  const engine::Vec2 area = minimap.AreaSize();
  const engine::Vec2 target = minimap.WorldToArea(Pick().GetTransform().Position());
  ASSERT_TRUE(std::abs(target.x) > area.x * 0.5f || std::abs(target.y) > area.y * 0.5f)
      << "the pick-up platform lies inside the map's view; the shot needs one beyond it";

  const engine::PixelImage screen = DrawAndKeep("route-and-minimap.png");
  ASSERT_FALSE(screen.Empty());
  const engine::Rect map = Must(minimap.MapImage()).ScreenRect();
  // On the map: the wide copy of the route.
  EXPECT_GT(CountPixels(screen, map, RouteGreen), 150) << "no route on the minimap";
  // In the world: the chevrons on the road (the line 30 m up only feeds the minimap's copy),
  // between the minimap's column and the right-hand buttons, above the bottom row of controls.
  const float w = static_cast<float>(screen.width);
  const float h = static_cast<float>(screen.height);
  const engine::Rect world{map.Max().x + 10.0f, h * 0.3f, w * 0.7f - map.Max().x, h * 0.55f};
  EXPECT_GT(CountPixels(screen, world, RouteGreen), 250)
      << "no route on the road in the world view";

  // The marker sits on the map's rim, in its border size, and shows there in amber.
  game::MapItem* marker = PickMarker();
  ASSERT_NE(marker, nullptr);
  const engine::Rect icon =
      Must(Must(marker->SubObject()).GetComponent<engine::UiRect>()).ScreenRect();
  const engine::Vec2 c = icon.Center();
  const float gap = std::min({std::abs(c.x - map.x), std::abs(c.x - map.Max().x),
                              std::abs(c.y - map.y), std::abs(c.y - map.Max().y)});
  EXPECT_LT(gap, 3.0f) << "the marker is not on the minimap's border";
  const engine::Rect core{c.x - icon.width * 0.25f, c.y - icon.height * 0.25f, icon.width * 0.5f,
                          icon.height * 0.5f};
  EXPECT_GT(CountPixels(screen, core, MarkerAmber),
            static_cast<int>(core.width * core.height * 0.6f))
      << "the marker's icon does not show at the rim";
}

// The map turns with the bus: its arrow points up the screen and the "N" on the rim lies
// where north is from the bus's heading.
TEST_F(GameplayVisualTest, TheHeadingUpMinimapShowsTheBusArrowUpAndNorthOnTheRim) {
  engine::Random::Seed(2);
  Build(game::GameMode::FreeMode);
  PressPlay();
  ASSERT_TRUE(
      RunUntil([&] { return !Must(built.hud.pickPanel).Object().ActiveInHierarchy(); }, 2.5f));
  ASSERT_TRUE(Drive(12.0f, 0.8f)) << "the bus did not get going";
  // A turn off the street's line, so that north is no longer straight up the map.
  auto& vehicle = Must(Bus().Object().GetComponent<engine::VehicleController>());
  const float startYaw = Bus().GetTransform().EulerAngles().y;
  ASSERT_TRUE(RunUntil(
      [&] {
        vehicle.ThrottleInput(0.5f);
        vehicle.SteerInput(-1.0f);
        const float turned =
            std::remainder(Bus().GetTransform().EulerAngles().y - startYaw, 360.0f);
        return std::abs(turned) > 35.0f;
      },
      10.0f))
      << "the bus did not turn";
  vehicle.SteerInput(0.0f);
  vehicle.ThrottleInput(0.0f);
  vehicle.BrakeInput(1.0f);
  engine_.RunFor(1.0f, kFrame);

  engine::MinimapView& minimap = Must(built.minimap);
  ASSERT_TRUE(minimap.CompassRotation());
  const engine::PixelImage screen = DrawAndKeep("minimap-heading-up.png");
  ASSERT_FALSE(screen.Empty());
  const auto white = [](glm::u8vec4 p) { return p.r > 220 && p.g > 220 && p.b > 220; };

  // The arrow: its wide back below its tip, so about twice as much of it in the lower half
  // as in the upper (half as much pointing down, as much pointing sideways).
  auto& busIcon = Must(Bus().Object().GetComponent<engine::MinimapMarker>());
  const engine::Rect icon =
      Must(Must(busIcon.cacheItem.Get()).GetComponent<engine::UiRect>()).ScreenRect();
  const float half = icon.height / 2.0f;
  const int upper = CountPixels(screen, {icon.x, icon.y + half, icon.width, half}, white);
  const int lower = CountPixels(screen, {icon.x, icon.y, icon.width, half}, white);
  EXPECT_GT(static_cast<float>(lower), static_cast<float>(upper) * 1.3f)
      << "the bus's arrow does not point up the screen";
  EXPECT_GT(upper, 0) << "no arrow on the map";

  // The "N": on the rim in north's direction from the heading, its letter showing.
  const engine::Rect map = Must(minimap.MapImage()).ScreenRect();
  const engine::Rect north = Must(minimap.NorthMarker()).ScreenRect();
  const float yaw = glm::radians(Bus().GetTransform().EulerAngles().y);
  const engine::Vec2 towards = glm::normalize(north.Center() - map.Center());
  EXPECT_GT(glm::dot(towards, glm::normalize(engine::Vec2(-std::sin(yaw), std::cos(yaw)))), 0.99f);
  EXPECT_GT(CountPixels(screen, north, white), 15) << "no N to read";
}

}  // namespace

namespace {

TEST_F(GameplayVisualTest, ConfirmingTheOpeningInstructionBringsTheHudInUnderTheMessage) {
  Build(game::GameMode::LevelsMode);
  game::MessagePanel& message = Must(built.hud.pickPanel);
  game::UIController& display = Must(built.hud.display);
  EXPECT_FALSE(Must(display._gamePlayPanel.Get()).ActiveSelf())
      << "the HUD waits for the instruction";
  engine_.RunFor(3.0f, kFrame);  // the fade from black and the pop-up have played
  // "Play" brings the dashboard and the driving buttons in at once; the panel leaves 0.1 s later.
  PressPlay();
  engine_.RunFrame(kFrame);
  ASSERT_TRUE(message.Object().ActiveInHierarchy());
  ASSERT_TRUE(Must(display._gamePlayPanel.Get()).ActiveInHierarchy());

  const engine::PixelImage screen = DrawAndKeep("hud-message.png");
  ASSERT_FALSE(screen.Empty());
  // A point of a control's face clear of its caption: a tenth in from its left edge.
  const auto face = [&](const engine::Component& control) {
    const engine::Rect r = Must(control.GetComponent<engine::UiRect>()).ScreenRect();
    return screen.At(static_cast<int>(r.x + r.width * 0.12f), static_cast<int>(r.Center().y));
  };
  using visual_testing::Near;
  auto& play = Must(message.Object().GetComponentInChildren<engine::Button>());
  EXPECT_TRUE(Near(face(play), {0.16f, 0.66f, 0.35f})) << "the message's Play button";
  EXPECT_TRUE(Near(face(Must(built.hud.sosButton)), {0.84f, 0.24f, 0.22f})) << "the SOS button";
  EXPECT_TRUE(Near(face(Must(built.hud.hornButton)), {0.20f, 0.46f, 0.84f})) << "the horn button";
  // The minimap shows, with the pick-up marker on it.
  const engine::Rect map = Must(Must(built.minimap).MapImage()).ScreenRect();
  EXPECT_GT(CountPixels(screen, map, MarkerAmber), 100) << "no minimap with its marker";
  // The dashboard's speed reads in white inside its gauge.
  const engine::Rect gauge =
      Must(Must(display._speedoView.Get()).GetComponent<engine::UiRect>()).ScreenRect();
  EXPECT_GT(
      CountPixels(screen, gauge, [](glm::u8vec4 p) { return p.r > 230 && p.g > 230 && p.b > 230; }),
      80)
      << "no speed reading on the dashboard";
}

}  // namespace

namespace {

// The sky the set-up gives the main camera, as drawn: blue by day, dark by night, above the
// town's roofs along the top of the screen.
TEST_F(GameplayVisualTest, TheSetUpsNightSkyDrawsDarkWhereTheDaySkyWasBlue) {
  Build(game::GameMode::LevelsMode);
  game::MainController& setUp = Must(built.setUp);
  engine_.RunFor(3.0f, kFrame);  // the fade from black has played
  const auto skyBlue = [](glm::u8vec4 p) { return p.b > 150 && p.b > p.r + 40; };
  const auto nightDark = [](glm::u8vec4 p) {
    return p.r < 40 && p.g < 45 && p.b < 80 && p.b >= p.r;
  };
  const engine::PixelImage day = DrawAndKeep("sky-day.png");
  ASSERT_FALSE(day.Empty());
  const float w = static_cast<float>(day.width);
  const float h = static_cast<float>(day.height);
  const engine::Rect top{0.0f, h * 0.85f, w, h * 0.15f};
  // The sky shows in the gap the street leaves between the buildings.
  const int blueByDay = CountPixels(day, top, skyBlue);
  EXPECT_GT(blueByDay, static_cast<int>(top.width * top.height * 0.03f)) << "no blue day sky";
  const int darkByDay = CountPixels(day, top, nightDark);

  setUp.My_Settings(2, 0);
  const engine::PixelImage night = DrawAndKeep("sky-night.png");
  ASSERT_FALSE(night.Empty());
  EXPECT_GT(CountPixels(night, top, nightDark) - darkByDay, blueByDay * 3 / 4)
      << "the night sky is not drawn where the day's was";
  EXPECT_LT(CountPixels(night, top, skyBlue), blueByDay / 4);
}

}  // namespace
