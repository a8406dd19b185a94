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

struct NorthCase {
  const char* name;
  float busYaw;
  bool compass;
  Vec2 north;  // where the "N" sits, icon-area units from the centre
};

// The "N" keeps to the map's edge where north lies on the screen: at the top of a north-up
// map, on the left rim for a bus heading east on a turning one. The map turns also when a
// follower of the scene's own moves the camera.
TEST_F(MinimapFixture, NorthSitsOnTheRimWhereNorthLiesAsTheMapTurns) {
  const engine::UiRect* north = view->NorthMarker();
  ASSERT_NE(north, nullptr);
  ASSERT_EQ(north->Object().Parent(), view->UiRoot());
  Frames(1);
  const float rim = north->Object().Parent()->GetComponent<engine::UiRect>()->Size().x * 0.5f;
  const float reach = north->AnchoredPosition().y;  // north-up at the start: the top
  EXPECT_GT(reach, rim - north->SizeDelta().y) << "on the edge, not inside the map";
  EXPECT_LE(reach, rim - north->SizeDelta().y * 0.5f) << "but wholly on it";
  const NorthCase cases[] = {
      {"north-up, heading east", 90.0f, false, {0.0f, reach}},
      {"turning, heading north", 0.0f, true, {0.0f, reach}},
      {"turning, heading east", 90.0f, true, {-reach, 0.0f}},
      {"turning, heading south", 180.0f, true, {0.0f, -reach}},
      {"turning, heading west", 270.0f, true, {reach, 0.0f}},
      {"turning, heading north-east", 45.0f, true, {-reach, reach}},
  };
  for (const bool follows : {true, false}) {
    view->FollowsTarget(follows);
    for (const NorthCase& c : cases) {
      bus->GetTransform().EulerAngles({0.0f, c.busYaw, 0.0f});
      view->CompassRotation(c.compass);
      Frames(1);
      EXPECT_NEAR(north->AnchoredPosition().x, c.north.x, 0.01f)
          << c.name << ", follows " << follows;
      EXPECT_NEAR(north->AnchoredPosition().y, c.north.y, 0.01f)
          << c.name << ", follows " << follows;
      // Whoever moves the camera, the map's picture agrees with the "N": north lies that way.
      const Vec2 towardsNorth =
          view->WorldToArea(bus->GetTransform().Position() + Vec3(0.0f, 0.0f, 10.0f)) -
          view->WorldToArea(bus->GetTransform().Position());
      EXPECT_NEAR(glm::dot(glm::normalize(towardsNorth), glm::normalize(c.north)), 1.0f, 1e-4f)
          << c.name << ", follows " << follows;
    }
  }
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

  // On the edge of a wide area: out along the direction to the first edge met.
  EXPECT_EQ(engine::OnAreaEdge({0.0f, 2.0f}, area, 10.0f), Vec2(0.0f, 40.0f));
  EXPECT_EQ(engine::OnAreaEdge({-1.0f, 0.0f}, area, 10.0f), Vec2(-90.0f, 0.0f));
  EXPECT_EQ(engine::OnAreaEdge({1.0f, 1.0f}, area, 10.0f), Vec2(40.0f, 40.0f));
  EXPECT_EQ(engine::OnAreaEdge({0.0f, 0.0f}, area, 10.0f), Vec2(0.0f));

  EXPECT_EQ(engine::EaseToward({0.0f, 10.0f}, {10.0f, 0.0f}, 8.0f, 0.05f), Vec2(4.0f, 6.0f));
  // On the edge of a wide area: out along the direction to the first edge met.
  EXPECT_EQ(engine::OnAreaEdge({0.0f, 2.0f}, area, 10.0f), Vec2(0.0f, 40.0f));
  EXPECT_EQ(engine::OnAreaEdge({-1.0f, 0.0f}, area, 10.0f), Vec2(-90.0f, 0.0f));
  EXPECT_EQ(engine::OnAreaEdge({1.0f, 1.0f}, area, 10.0f), Vec2(40.0f, 40.0f));
  EXPECT_EQ(engine::OnAreaEdge({0.0f, 0.0f}, area, 10.0f), Vec2(0.0f));

  EXPECT_EQ(engine::EaseToward({0.0f, 10.0f}, {10.0f, 0.0f}, 8.0f, 1.0f), Vec2(10.0f, 0.0f))
      << "a long frame lands on the goal, never past it";
}

}  // namespace
}  // namespace minimap_testing
