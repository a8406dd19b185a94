#include <gtest/gtest.h>

#include "MinimapFixture.h"
#include "engine/minimap/MinimapProjection.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"

namespace minimap_testing {
namespace {

using engine::Vec2;
using engine::Vec3;

struct ProjectionCase {
  const char* name;
  float busYaw;
  bool compass;
  Vec3 offset;  // from the bus, metres
  Vec2 area;    // expected, icon-area units from the centre
};

// North-up the map keeps +Z up whatever the bus does; with compass rotation the bus's
// heading is up and what lies to its right is right.
TEST_F(MinimapFixture, ProjectsWorldPointsIntoTheIconArea) {
  const float u = kUnitsPerMetre;
  const ProjectionCase cases[] = {
      {"the bus itself", 0.0f, false, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}},
      {"north-up, east", 0.0f, false, {25.0f, 0.0f, 0.0f}, {25.0f * u, 0.0f}},
      {"north-up, north-west", 0.0f, false, {-10.0f, 0.0f, 30.0f}, {-10.0f * u, 30.0f * u}},
      {"north-up ignores the heading", 90.0f, false, {0.0f, 0.0f, 20.0f}, {0.0f, 20.0f * u}},
      {"north-up ignores height", 0.0f, false, {5.0f, 40.0f, 0.0f}, {5.0f * u, 0.0f}},
      {"compass, ahead is up", 90.0f, true, {20.0f, 0.0f, 0.0f}, {0.0f, 20.0f * u}},
      {"compass, north is on the left", 90.0f, true, {0.0f, 0.0f, 20.0f}, {-20.0f * u, 0.0f}},
      {"compass, behind is down", 180.0f, true, {0.0f, 0.0f, 10.0f}, {0.0f, -10.0f * u}},
      {"compass, off the map", 270.0f, true, {-80.0f, 0.0f, 0.0f}, {0.0f, 80.0f * u}},
  };
  for (const ProjectionCase& c : cases) {
    bus->GetTransform().EulerAngles({0.0f, c.busYaw, 0.0f});
    view->CompassRotation(c.compass);
    Frames(1);
    const Vec2 area = view->WorldToArea(kBusAt + c.offset);
    EXPECT_NEAR(area.x, c.area.x, 0.01f) << c.name;
    EXPECT_NEAR(area.y, c.area.y, 0.01f) << c.name;
  }
}

TEST_F(MinimapFixture, CameraFollowsTheBusFromAboveAndFitsTheFrame) {
  Frames(1);
  bus->GetTransform().Position({-300.0f, 2.0f, 140.0f});
  Frames(1);
  const engine::Transform& camera = view->MapCamera()->GetTransform();
  EXPECT_NEAR(camera.Position().x, -300.0f, 1e-3f);
  EXPECT_NEAR(camera.Position().z, 140.0f, 1e-3f);
  EXPECT_GT(camera.Position().y, 2.0f + 100.0f) << "high above the bus, looking down";
  EXPECT_NEAR(glm::dot(camera.Forward(), -engine::kUp), 1.0f, 1e-4f);
  EXPECT_EQ(view->AreaSize(), Vec2(kAreaSide));
  // The icon area lies exactly over the map's picture, in the HUD's top-right corner.
  EXPECT_EQ(view->IconArea()->ScreenRect(), view->MapImage()->ScreenRect());
  const engine::Rect frame = view->IconArea()->ScreenRect();
  EXPECT_NEAR(frame.Max().x, 1920.0f - 24.0f, 1e-3f);
  EXPECT_NEAR(frame.Max().y, 1080.0f - 24.0f, 1e-3f);
  EXPECT_EQ(engine::MinimapView::Find(scene()), view);
  EXPECT_TRUE(view->HasUiRoot());

  // A follower of the scene's own may take the camera over.
  view->FollowsTarget(false);
  bus->GetTransform().Position({0.0f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_NEAR(camera.Position().x, -300.0f, 1e-3f);
}

TEST(MinimapProjectionTest, ClampsToTheBorderAndFindsTheCompassRim) {
  const Vec2 area(200.0f, 100.0f);
  EXPECT_EQ(engine::ClampToArea({500.0f, -3.0f}, area, 1.0f), Vec2(99.0f, -3.0f));
  EXPECT_EQ(engine::ClampToArea({-20.0f, -80.0f}, area, 1.0f), Vec2(-20.0f, -49.0f));
  EXPECT_TRUE(engine::OnAreaBorder({99.0f, -3.0f}, area, 1.0f));
  EXPECT_TRUE(engine::OnAreaBorder({0.0f, -49.0f}, area, 1.0f));
  EXPECT_FALSE(engine::OnAreaBorder({98.9f, 48.9f}, area, 1.0f));

  Vec2 rim;
  EXPECT_FALSE(engine::CompassRim(Vec2(0.0f), 100.0f, rim)) << "no direction, no rim";
  ASSERT_TRUE(engine::CompassRim({3.0f, 4.0f}, 100.0f, rim));
  EXPECT_NEAR(rim.x, 30.5f, 1e-4f);
  EXPECT_NEAR(rim.y, 40.5f, 1e-4f);
  EXPECT_TRUE(engine::PastCompassRim({31.0f, 41.0f}, {3.0f, 4.0f}, rim));
  EXPECT_FALSE(engine::PastCompassRim({20.0f, 27.0f}, {3.0f, 4.0f}, rim));
  // Straight ahead the x of the position says nothing; the main axis decides.
  ASSERT_TRUE(engine::CompassRim({0.0f, 1.0f}, 100.0f, rim));
  EXPECT_TRUE(engine::PastCompassRim({0.0f, 60.0f}, {0.0f, 1.0f}, rim));
  EXPECT_FALSE(engine::PastCompassRim({0.0f, 40.0f}, {0.0f, 1.0f}, rim));

  EXPECT_EQ(engine::EaseToward({0.0f, 10.0f}, {10.0f, 0.0f}, 8.0f, 0.05f), Vec2(4.0f, 6.0f));
  EXPECT_EQ(engine::EaseToward({0.0f, 10.0f}, {10.0f, 0.0f}, 8.0f, 1.0f), Vec2(10.0f, 0.0f))
      << "a long frame lands on the goal, never past it";
}

}  // namespace
}  // namespace minimap_testing
