/*
 * Runs MapItem markers on the fixture's minimap and checks the icons they make: where these sit,
 * their size, turn and picture, and how they go away. A marker has no icon until a frame has run,
 * so the tests set its fields first, advance time, and then read the icon through the marker. An
 * icon's place is its target's offset from the bus times kUnitsPerMetre, with world x and z
 * becoming map x and y, turned by the bus's heading when the map rotates. Icons hang under the
 * view's icon area and not under their marker, so removing a marker and removing its icon are
 * separate matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/minimap/MinimapFixture.h"
#include "engine/minimap/MinimapIcon.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/navigation/MapItem.h"
#include "game/navigation/MapItemIcon.h"
#include "game/navigation/Minimap.h"

namespace minimap_testing {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::IconType;
using game::MapItem;

// Icon positions are measured from the middle of the map, so its borders lie at plus and minus
// this value.
constexpr float kHalf = kAreaSide / 2.0f;

// A minimap over the bus, an icon template, and trip markers as the director makes them:
// copies of a marker template pointed at a platform.
class MarkerTest : public MinimapFixture {
 protected:
  // The tests depend on all three components: sizes are read from the rect, pictures and tints
  // from the image, and the effect number from the animator.
  MarkerTest() : iconTemplate(engine::SceneObject::CreateTemplate("PickIcon")) {
    iconTemplate->AddComponent<engine::UiRect>();
    iconTemplate->AddComponent<engine::Image>().Sprite(picture);
    iconTemplate->AddComponent<engine::Animator>();
  }

  // A marker on a platform `offset` metres from the bus.
  MapItem& Marker(Vec3 offset, IconType type = IconType::Pick) {
    // The platform is an object apart from the marker, whose own transform is never placed here. A
    // correct icon position therefore has to come from Target.
    engine::SceneObject& platform = scene().CreateObject("Platform");
    platform.GetTransform().Position(kBusAt + offset);
    auto& marker = scene().CreateObject("Marker").AddComponent<MapItem>();
    marker._iconType = type;
    marker.GraphicTemplate = *iconTemplate;
    marker.Target = platform.GetTransform();
    // With no delay the icon isn't held back; the test about delays sets its own value afterwards.
    marker.RenderDelay = 0.0f;
    return marker;
  }
  // What the marker made; a missing piece fails the test.
  template <typename T>
  static T& Must(T* thing) {
    // Google Test's fatal assertions need a function that returns void, and this one returns a
    // reference. A thrown exception also ends the test as a failure.
    if (thing == nullptr) throw std::runtime_error("missing");
    return *thing;
  }
  static engine::SceneObject& Icon(const MapItem& marker) { return Must(marker.SubObject()); }
  static engine::UiRect& IconRect(const MapItem& marker) {
    return Must(Icon(marker).GetComponent<engine::UiRect>());
  }
  static engine::Image& IconImage(const MapItem& marker) { return Must(marker.Graphic.Get()); }
  static engine::UiRect& Circle(const MapItem& marker) { return Must(marker.CircleAreaRect.Get()); }
  engine::SceneObject& Area() const { return Must(view->IconArea()).Object(); }
  std::size_t IconsOnMap() const { return Area().ChildCount(); }

  engine::UiSprite picture = engine::UiSprite::Solid(2, 2, {255, 255, 0, 255});
  // The two pictures differ in colour, so comparing sprites tells which of them an image carries.
  engine::UiSprite other = engine::UiSprite::Solid(2, 2, {0, 0, 255, 255});
  std::unique_ptr<engine::SceneObject> iconTemplate;
};

// Position and size behave differently: the icon is in its place on the first frame, while its
// size eases from the template's 100 towards 20 * 1.5 = 30.
TEST_F(MarkerTest, IconSitsWhereItsTargetIsAndGrowsToItsSizeGradually) {
  view->IconMultiplier(1.5f);
  MapItem& marker = Marker({20.0f, 0.0f, 10.0f});
  marker.Size = 20.0f;
  Frames(1);
  ASSERT_NE(marker.SubObject(), nullptr);
  EXPECT_EQ(Icon(marker).Parent(), &Area());
  EXPECT_EQ(&Must(marker.RectRoot.Get()).Object(), &Area());
  const Vec2 expected(20.0f * kUnitsPerMetre, 10.0f * kUnitsPerMetre);
  EXPECT_NEAR(marker.position.x, expected.x, 1e-3f);
  EXPECT_NEAR(marker.position.y, expected.y, 1e-3f);
  EXPECT_EQ(IconRect(marker).AnchoredPosition(), marker.position);
  // One frame in, the size must lie strictly between 30 and 100, which rules out both a jump to
  // the goal and no change at all.
  const float first = IconRect(marker).SizeDelta().x;
  EXPECT_LT(first, 100.0f) << "shrinking from the template's size";
  EXPECT_GT(first, 30.0f) << "but not there at once";
  Seconds(1.5f);
  EXPECT_NEAR(IconRect(marker).SizeDelta().x, 20.0f * 1.5f, 0.01f);
  EXPECT_NEAR(IconRect(marker).SizeDelta().y, 20.0f * 1.5f, 0.01f);
  // The bus drives on; the icon keeps to the platform.
  bus->GetTransform().Position(kBusAt + Vec3(20.0f, 0.0f, 0.0f));
  // The bus has moved 20 metres along x, level with the platform, so the offset on that axis is
  // now 0.
  Frames(2);
  EXPECT_NEAR(marker.position.x, 0.0f, 1e-3f);
}

struct FarCase {
  const char* name;
  Vec3 offset;
  Vec2 clung;  // NaN: any value on that axis
};

TEST_F(MarkerTest, FarTargetsClingToTheBorderAndShrink) {
  // A clinging icon stops 0.01 short of the border.
  const float limit = kHalf - 0.01f;
  // Each axis is limited separately. The right-hand target keeps its 5 metres on y while x is cut
  // to the limit; the corner target is cut on both.
  const FarCase cases[] = {
      {"right", {1000.0f, 0.0f, 5.0f}, {limit, 5.0f * kUnitsPerMetre}},
      {"left", {-1000.0f, 0.0f, -5.0f}, {-limit, -5.0f * kUnitsPerMetre}},
      {"top", {3.0f, 0.0f, 700.0f}, {3.0f * kUnitsPerMetre, limit}},
      {"bottom", {0.0f, 0.0f, -700.0f}, {0.0f, -limit}},
      {"corner", {-900.0f, 0.0f, 900.0f}, {-limit, limit}},
  };
  view->IconMultiplier(2.0f);
  for (const FarCase& c : cases) {
    MapItem& marker = Marker(c.offset);
    marker.OffScreenSize = 10.0f;
    marker.ShowCircleArea = true;
    Seconds(1.5f);
    EXPECT_NEAR(marker.position.x, c.clung.x, 1e-3f) << c.name;
    EXPECT_NEAR(marker.position.y, c.clung.y, 1e-3f) << c.name;
    // The multiplier applies to the off-screen size as well: 10 * 2 = 20.
    EXPECT_NEAR(IconRect(marker).SizeDelta().x, 10.0f * 2.0f, 0.01f) << c.name;
    // The circle stays where the target really is, off the map.
    ASSERT_NE(marker.CircleAreaRect, nullptr) << c.name;
    const Vec2 circle = Circle(marker).AnchoredPosition();
    EXPECT_NEAR(circle.x, c.offset.x * kUnitsPerMetre, 0.05f) << c.name;
    EXPECT_NEAR(circle.y, c.offset.z * kUnitsPerMetre, 0.05f) << c.name;
    // DestroyWithObject isn't set, so the icon stays behind on the map. The next case reads its
    // own marker's icon, so leftovers don't enter its checks.
    marker.Object().Destroy();
  }

  // Without OffScreen the icon goes off the map with its target, at full size.
  MapItem& loose = Marker({1000.0f, 0.0f, 0.0f});
  loose.OffScreen = false;
  Seconds(1.5f);
  EXPECT_NEAR(loose.position.x, 1000.0f * kUnitsPerMetre, 0.05f);
  EXPECT_NEAR(IconRect(loose).SizeDelta().x, loose.Size * 2.0f, 0.01f);
}

struct CompassCase {
  const char* name;
  Vec3 offset;
  // Also picks the expected size: OffScreenSize on the rim, Size when the target is near.
  bool onRim;
  Vec2 at;
};

// A turning map: far targets cling to the compass rim in their direction, wherever that is
// (straight ahead included); near ones sit where they are.
TEST_F(MarkerTest, OnATurningMapFarTargetsClingToTheCompassRim) {
  view->CompassRotation(true);
  view->CompassSize(200.0f);
  // With east up the screen, a world offset (x, z) lands on the map at (-z, x). Ten metres north
  // becomes 10 metres to the left.
  bus->GetTransform().EulerAngles({0.0f, 90.0f, 0.0f});  // heading east
  // The rim's radius is half the compass size, 200 / 2 = 100, and rim positions carry a fixed 0.5
  // on both axes. Right is (100 + 0.5, 0.5) and behind is (0.5, -100 + 0.5).
  const CompassCase cases[] = {
      {"near, ahead", {20.0f, 0.0f, 0.0f}, false, {0.0f, 20.0f * kUnitsPerMetre}},
      {"near, to the left", {0.0f, 0.0f, 10.0f}, false, {-10.0f * kUnitsPerMetre, 0.0f}},
      {"far to the right", {0.0f, 0.0f, -500.0f}, true, {100.5f, 0.5f}},
      {"far ahead", {500.0f, 0.0f, 0.0f}, true, {0.5f, 100.5f}},
      {"far behind", {-500.0f, 0.0f, 0.0f}, true, {0.5f, -99.5f}},
  };
  for (const CompassCase& c : cases) {
    MapItem& marker = Marker(c.offset);
    Seconds(1.5f);
    EXPECT_NEAR(marker.position.x, c.at.x, 0.01f) << c.name;
    EXPECT_NEAR(marker.position.y, c.at.y, 0.01f) << c.name;
    EXPECT_NEAR(IconRect(marker).SizeDelta().x, c.onRim ? marker.OffScreenSize : marker.Size, 0.01f)
        << c.name;
    marker.Object().Destroy();
  }
}

// The gameplay scene's arrangement: the game's follower glides the camera over the bus and
// the view turns it. With the bus heading east, north is on the left: a far platform to
// the north clings to the left rim, the "N" sits there, and the bus's arrow points up the
// screen. North-up, the arrow points east and the platform clings to the top.
TEST_F(MarkerTest, HeadingUpMapTurnsWithTheBusUnderTheGamesOwnFollower) {
  // The view must stop following by itself, or it and the follower would both move the same
  // object.
  view->FollowsTarget(false);
  auto& follower = view->Object().AddComponent<game::Minimap>();
  follower.player = *bus;
  bus->GetTransform().EulerAngles({0.0f, 90.0f, 0.0f});
  view->CompassRotation(true);
  view->CompassSize(200.0f);
  MapItem& north = Marker({0.0f, 0.0f, 600.0f});
  MapItem& ahead = Marker({15.0f, 0.0f, 0.0f});
  // The arrow is a marker on the bus itself. It is given no Target, so it follows its own object
  // and takes the bus's heading.
  auto& arrow = bus->AddComponent<MapItem>();
  arrow.GraphicTemplate = *iconTemplate;
  arrow.OffScreen = false;
  arrow.RenderDelay = 0.0f;
  // Until the glide has ended the camera isn't centred on the bus, and positions measured from the
  // middle of the map would be off.
  Seconds(2.0f);  // the follower has settled over the bus
  const auto iconTurn = [&](const MapItem& marker) {
    // Turns the up vector by the icon's rotation and reads the angle of the result. An icon
    // pointing right gives (1, 0), and atan2(-1, 0) is -90 degrees.
    const engine::Vec3 up = Icon(marker).GetTransform().LocalRotation() * engine::kUp;
    return glm::degrees(std::atan2(-up.x, up.y));  // counter-clockwise from up the screen
  };
  // The platform is due north, so it lies straight left: -100 + 0.5 = -99.5 across and 0.5 up.
  EXPECT_NEAR(north.position.x, -99.5f, 0.01f) << "on the left rim";
  EXPECT_NEAR(north.position.y, 0.5f, 0.01f);
  EXPECT_NEAR(ahead.position.x, 0.0f, 0.05f);
  EXPECT_NEAR(ahead.position.y, 15.0f * kUnitsPerMetre, 0.05f) << "ahead of the bus is up";
  EXPECT_NEAR(iconTurn(arrow), 0.0f, 0.01f) << "the bus's arrow points up the screen";
  EXPECT_LT(Must(view->NorthMarker()).AnchoredPosition().x, -kHalf * 0.5f) << "N on the left";

  // Nothing in the world moves from here on; the same markers must rearrange because of the
  // setting alone. Far icons now stop at the map's border instead of the compass rim.
  view->CompassRotation(false);
  Seconds(0.5f);
  EXPECT_NEAR(north.position.y, kHalf - 0.01f, 0.01f) << "north-up: on the top border";
  EXPECT_NEAR(ahead.position.x, 15.0f * kUnitsPerMetre, 0.05f);
  EXPECT_NEAR(iconTurn(arrow), -90.0f, 0.01f) << "the arrow points east, to the right";
  EXPECT_GT(Must(view->NorthMarker()).AnchoredPosition().y, kHalf * 0.5f) << "N at the top";
}

TEST_F(MarkerTest, TargetPointIsOnTheGroundPlusTheOffsetOrTheMarkersOwnObject) {
  // The target is 35 metres up. Height plays no part on the map, so only the 10 metres along x and
  // the z offset added next remain.
  MapItem& raised = Marker({10.0f, 35.0f, 0.0f});
  raised.OffSet = {0.0f, 0.0f, 5.0f};
  auto& own = scene().CreateObject("Landmark").AddComponent<game::MapItemIcon>();
  own.GraphicTemplate = *iconTemplate;
  own.GetTransform().Position(kBusAt + Vec3(-10.0f, 0.0f, 0.0f));
  EXPECT_EQ(own.InfoItem, "Info Icon here");
  Frames(1);
  EXPECT_NEAR(raised.position.x, 10.0f * kUnitsPerMetre, 1e-3f);
  EXPECT_NEAR(raised.position.y, 5.0f * kUnitsPerMetre, 1e-3f);
  // The empty Target is filled in by the marker's first frame, so later code can read it without a
  // special case.
  EXPECT_EQ(own.Target.Get(), &own.GetTransform()) << "no target: it follows itself";
  EXPECT_NEAR(own.position.x, -10.0f * kUnitsPerMetre, 1e-3f);
}

TEST_F(MarkerTest, IconShowsAfterItsDelayTintedWithItsOwnPicture) {
  MapItem& marker = Marker({5.0f, 0.0f, 5.0f});
  marker.RenderDelay = 0.3f;
  marker.Icon = other;
  marker.IconColor = {1.0f, 0.0f, 0.0f, 0.9f};
  marker.isInteractable = false;
  marker.m_Effect = game::ItemEffect::Pulsing;
  Frames(1);
  // The picture, colour, click setting and effect are all in place after one frame, even though
  // the icon can't be seen yet.
  engine::Image& image = IconImage(marker);
  EXPECT_EQ(image.Sprite(), other);
  EXPECT_EQ(image.Color(), engine::Vec4(1.0f, 0.0f, 0.0f, 0.9f));
  EXPECT_FALSE(image.RaycastTarget());
  // The effect reaches the animator as a number: Pulsing arrives as 2, and Fade further down as 1.
  EXPECT_EQ(Must(Icon(marker).GetComponent<engine::Animator>()).GetInteger("Type"), 2);
  // The delay works through the tint's alpha. The image's own colour keeps its 0.9, so showing the
  // icon later doesn't have to restore it.
  EXPECT_EQ(image.Tint().a, 0.0f) << "hidden for its delay";
  Seconds(0.4f);
  EXPECT_GT(image.Tint().a, 0.0f);

  // Without an icon of its own the template's picture and colour stay.
  MapItem& plain = Marker({5.0f, 0.0f, 5.0f});
  plain.m_Effect = game::ItemEffect::Fade;
  Frames(1);
  EXPECT_EQ(IconImage(plain).Sprite(), picture);
  EXPECT_EQ(IconImage(plain).Color(), engine::Vec4(1.0f));
  EXPECT_EQ(Must(Icon(plain).GetComponent<engine::Animator>()).GetInteger("Type"), 1);
}

TEST_F(MarkerTest, IconTurnsWithItsTargetUnlessItAlwaysFacesFront) {
  MapItem& marker = Marker({5.0f, 0.0f, 5.0f});
  // The platform is turned, not the marker, so the icon's rotation has to be taken from the
  // target.
  Must(marker.Target.Get()).EulerAngles({0.0f, 90.0f, 0.0f});
  Frames(1);
  const engine::Transform& icon = Icon(marker).GetTransform();
  // Heading grows clockwise seen from above, while the icon's z angle grows counter-clockwise. 90
  // degrees east is therefore -90, read back as 270.
  EXPECT_NEAR(icon.LocalEulerAngles().z, 270.0f, 0.01f) << "north-up map, target heading east";
  view->IconsAlwaysFacingFront(true);
  Frames(1);
  // Compares the rotations themselves, because an unturned icon might report its angle as 0 or as
  // nearly 360.
  EXPECT_NEAR(glm::dot(icon.LocalRotation(), engine::IdentityRotation()), 1.0f, 1e-5f);
}

TEST_F(MarkerTest, ItemOperationsBeforeTheIconExistOnlySaySo) {
  MapItem& marker = Marker({5.0f, 0.0f, 5.0f});
  // No frame has run yet, so these four calls find no icon and each leaves a message. The early
  // DestroyItem doesn't stop the icon from being made on the next frame.
  marker.SetIcon(other);
  marker.HideItem();
  marker.ShowItem();
  marker.DestroyItem(true);
  EXPECT_TRUE(engine::Console::Contains("You can't set a icon before create the item."));
  EXPECT_TRUE(engine::Console::Contains("There is no item to disable."));
  EXPECT_TRUE(engine::Console::Contains("There is no item to active."));
  EXPECT_TRUE(engine::Console::Contains("Graphic Item of Marker not exist in scene"));
  Frames(1);
  EXPECT_EQ(IconImage(marker).Sprite(), picture) << "the early SetIcon changed nothing";

  marker.SetIcon(other);
  EXPECT_EQ(IconImage(marker).Sprite(), other);
  marker.HideItem();
  // Hiding deactivates the icon's object and keeps it, so ShowItem can bring the same one back.
  EXPECT_FALSE(Icon(marker).ActiveSelf());
  marker.ShowItem();
  EXPECT_TRUE(Icon(marker).ActiveSelf());
  EXPECT_EQ(IconImage(marker).Tint().a, 1.0f);

  marker.SetCircleArea(15.0f, {0.0f, 0.0f, 1.0f, 0.5f});
  ASSERT_NE(marker.CircleAreaRect, nullptr);
  // The circle is given by its radius, so its rect is twice that on each side: 15 becomes 30.
  EXPECT_EQ(Circle(marker).SizeDelta(), Vec2(30.0f));
  marker.HideItem();
  EXPECT_FALSE(Circle(marker).Object().ActiveSelf()) << "the circle hides with its icon";
  marker.ShowItem();
  EXPECT_TRUE(Circle(marker).Object().ActiveSelf());
  marker.HideCircleArea();
  EXPECT_EQ(marker.CircleAreaRect, nullptr);
}

TEST_F(MarkerTest, WithoutAMinimapNoIconIsMade) {
  view->Object().Destroy();
  // Destruction takes effect at the end of a frame, so the minimap has to be gone before the
  // marker looks for it.
  Frames(1);
  MapItem& marker = Marker({5.0f, 0.0f, 5.0f});
  Frames(2);
  EXPECT_TRUE(engine::Console::Contains("You need a MiniMap in scene for use MiniMap Items."));
  EXPECT_EQ(marker.SubObject(), nullptr);
}

TEST_F(MarkerTest, DestroyItemAtOnceOrAfterTheDeathIcon) {
  MapItem& quick = Marker({5.0f, 0.0f, 5.0f});
  MapItem& dying = Marker({-5.0f, 0.0f, 5.0f});
  dying.DeathIcon = other;
  MapItem& fading = Marker({5.0f, 0.0f, -5.0f});
  Frames(1);
  ASSERT_EQ(IconsOnMap(), 3u);
  quick.DestroyItem(true);
  dying.DestroyItem(false);
  fading.DestroyItem(false);
  Frames(1);
  EXPECT_EQ(quick.SubObject(), nullptr) << "removed at the end of the frame";
  ASSERT_NE(dying.SubObject(), nullptr);
  EXPECT_EQ(IconImage(dying).Sprite(), other) << "the death icon shows";
  Seconds(0.6f);
  EXPECT_EQ(fading.SubObject(), nullptr) << "no death icon: a short fade and gone";
  ASSERT_NE(dying.SubObject(), nullptr);
  Seconds(1.0f);
  EXPECT_EQ(dying.SubObject(), nullptr);
  EXPECT_EQ(IconsOnMap(), 0u);

  // Asked with haste even though a death icon is set: at once.
  MapItem& hasty = Marker({5.0f, 0.0f, 5.0f});
  hasty.DeathIcon = other;
  Frames(1);
  // Haste wins over the death icon, which would otherwise keep the icon up for more than half a
  // second.
  hasty.DestroyItem(true);
  Frames(1);
  EXPECT_EQ(hasty.SubObject(), nullptr);
}

// The director's way: clone the marker template for the trip's platform, and once the
// pick-up is served destroy every marker of that kind.
TEST_F(MarkerTest, DirectorClearsMarkersByKindAndTheirIconsGoWithThem) {
  auto pickTemplate = engine::SceneObject::CreateTemplate("PickMarker");
  auto& pick = pickTemplate->AddComponent<MapItem>();
  pick._iconType = IconType::Pick;
  pick.GraphicTemplate = *iconTemplate;
  // Set on this template and not on the drop-off one; the copies inherit the difference, which
  // decides what happens to their icons below.
  pick.DestroyWithObject = true;
  auto dropTemplate = engine::SceneObject::CreateTemplate("DropMarker");
  auto& drop = dropTemplate->AddComponent<MapItem>();
  drop._iconType = IconType::Drop;
  drop.GraphicTemplate = *iconTemplate;

  engine::SceneObject& pickPlatform = scene().CreateObject("PickPlatform");
  pickPlatform.GetTransform().Position(kBusAt + Vec3(0.0f, 0.0f, 30.0f));
  MapItem& pickCopy = scene().Instantiate(pick);
  // The target is set on the copy, before its first frame. The template stays without one and can
  // serve other platforms.
  pickCopy.Target = pickPlatform.GetTransform();
  MapItem& dropCopy = scene().Instantiate(drop);
  dropCopy.Target = pickPlatform.GetTransform();
  Frames(1);
  EXPECT_NEAR(pickCopy.position.y, 30.0f * kUnitsPerMetre, 1e-3f);
  ASSERT_EQ(IconsOnMap(), 2u);

  // The objects stay alive until the end of the frame, so the loop can destroy markers while it
  // walks the list.
  for (MapItem* item : scene().FindObjectsOfType<MapItem>()) {
    if (item->_iconType == IconType::Pick) item->Object().Destroy();
  }
  Frames(1);
  // Both templates still exist at this point and aren't counted: the search finds the drop-off
  // copy alone.
  EXPECT_EQ(scene().FindObjectsOfType<MapItem>().size(), 1u);
  EXPECT_EQ(IconsOnMap(), 1u) << "the pick-up icon went with its marker";

  // A marker without DestroyWithObject leaves its icon where it last stood.
  dropCopy.Object().Destroy();
  // A whole second is longer than the fade of an icon that is being removed, so one still there
  // has really been left behind.
  Seconds(1.0f);
  EXPECT_EQ(IconsOnMap(), 1u);
}

TEST_F(MarkerTest, MainPointMarkerKeepsAheadOfTheFollowedObject) {
  MapItem& marker = Marker({0.0f, 0.0f, 0.0f});
  marker.isHoofdPunt = true;
  // The helper aimed the marker at a platform. That is cleared, because this kind of marker takes
  // its place from the followed object.
  marker.Target.Reset();
  bus->GetTransform().EulerAngles({0.0f, 0.0f, 0.0f});
  Frames(1);
  const Vec3 at = marker.GetTransform().Position();
  // This reads the marker's own transform, not its icon. Heading 0 faces +Z, so 100 metres ahead
  // adds 100 to z and nothing to x.
  EXPECT_NEAR(at.x, kBusAt.x, 1e-3f);
  EXPECT_NEAR(at.z, kBusAt.z + 100.0f, 1e-3f);
}

}  // namespace
}  // namespace minimap_testing
