// Route guidance on the HUD: the arrow at the screen's edge toward an off-screen target, and
// the cue to slow down in the last stretch before the bay.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "HudFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicle/Dashboard.h"
#include "game/hud/SlowDownCue.h"
#include "game/hud/TargetEdgeArrow.h"
#include "game/hud/UIController.h"
#include "game/stops/BusPlateForm.h"

namespace hud_test {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::TargetEdgeArrow;

class GuidanceHudTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    BuildHud();
    // The driving panel, which holds both, is shown once the opening instruction is confirmed.
    Live(hud.display->_gamePlayPanel).SetActive(true);
    camera = &scene().CreateObject("Camera").AddComponent<engine::Camera>();
    engine::SceneObject& platforms = scene().CreateObject("Platforms");
    target = &scene().CreateObject("Platform", &platforms).AddComponent<game::BusPlateForm>();
    scene().CreateObject("Other Platform", &platforms).AddComponent<game::BusPlateForm>();
    arrow = &Live(hud.edgeArrow);
    arrow->_camera = camera;
    arrow->_platforms = platforms;
    arrow->OnFirstFrame();
  }

  engine::Camera* camera = nullptr;
  game::BusPlateForm* target = nullptr;
  TargetEdgeArrow* arrow = nullptr;
};

TEST_F(GuidanceHudTest, TheEdgeArrowStandsOnTheBorderTowardATargetOffScreenTurnedToIt) {
  const Vec2 size = Live(arrow->_area).Size();
  ASSERT_GT(size.x, size.y);
  const Vec2 border = size * 0.5f - Vec2(TargetEdgeArrow::kEdgeInset);
  engine::UiRect& icon = Live(arrow->_arrow);
  // The camera at the origin looks along +Z; the marker stands kMarkerHeight over the platform.
  constexpr float down = -TargetEdgeArrow::kMarkerHeight;
  struct Case {
    const char* where;
    Vec3 platform;
    bool shown;
    Vec2 position;  // where the arrow stands, from the screen's centre
    Vec2 points;    // the way it points
  };
  const Case cases[] = {
      {"ahead, in view", {5, down, 50}, false, {}, {}},
      {"ahead, above the top edge", {0, 200, 30}, true, {0, border.y}, {0, 1}},
      {"straight behind", {0, down, -50}, true, {0, -border.y}, {0, -1}},
      {"far to the left", {-300, down, 20}, true, {-border.x, 0}, {-1, 0}},
      {"far to the right", {300, down, 20}, true, {border.x, 0}, {1, 0}},
      {"behind, to the right", {40, down, -50}, true, {border.x, 0}, {1, 0}},
  };
  target->IsLocationSelectedForTarget(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    target->GetTransform().Position(c.platform);
    Frame();
    ASSERT_EQ(icon.Object().ActiveSelf(), c.shown);
    if (!c.shown) continue;
    EXPECT_NEAR(icon.AnchoredPosition().x, c.position.x, 0.5f);
    EXPECT_NEAR(icon.AnchoredPosition().y, c.position.y, 0.5f);
    const Vec3 pointing = icon.GetTransform().LocalRotation() * Vec3(1, 0, 0);
    EXPECT_NEAR(pointing.x, c.points.x, 1e-3f);
    EXPECT_NEAR(pointing.y, c.points.y, 1e-3f);
  }
  // A corner: up and to the left, it meets the border where the way to it leaves the screen.
  const TargetEdgeArrow::Placement corner = TargetEdgeArrow::Place({-1.0f, 2.0f, 10.0f}, size);
  EXPECT_TRUE(corner.shown);
  const Vec2 past = glm::abs(corner.position) - border;
  EXPECT_NEAR(std::max(past.x, past.y), 0.0f, 1e-3f);
  EXPECT_NEAR(corner.position.y / corner.position.x, (1.5f * size.y) / (-1.5f * size.x), 1e-4f);

  // No target any more: no arrow, wherever the platform is.
  target->IsLocationSelectedForTarget(false);
  Frame();
  EXPECT_FALSE(icon.Object().ActiveSelf());
}

TEST_F(GuidanceHudTest, SlowDownShowsOnlyWhenTooFastInTheLast40Metres) {
  engine::SceneObject& cue = Live(Live(hud.slowDown)._cue);
  // No bus here: the dashboard's own speed feed stays out of it.
  Live(Live(hud.canvas).GetComponent<engine::Dashboard>()).Enabled(false);
  EXPECT_EQ(Live(cue.GetComponentInChildren<engine::Text>(true)).Content(), "SLOW DOWN");
  struct Case {
    float metres;
    float kmh;
    bool shown;
  };
  const Case cases[] = {
      {30, 25, true},  {40, 16, true},  {3, 20, true},  // closing in too fast
      {30, 10, false}, {40, 15, false},                 // slow enough
      {60, 25, false},                                  // still far off
      {0, 25, false},                                   // no route
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} m at {} km/h", c.metres, c.kmh));
    distance.Value(c.metres);
    speed.Value(c.kmh);
    Frame();
    EXPECT_EQ(cue.ActiveSelf(), c.shown);
  }
}

}  // namespace
}  // namespace hud_test
