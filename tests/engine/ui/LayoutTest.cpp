/*
 * Checks how rectangles turn anchors, pivots and size deltas into screen pixels under a scaling
 * canvas. Each test sets the screen size first, because the canvas scale follows from it, then
 * compares results with numbers worked by hand. With the fixture's 1920 x 1080 reference, a 960 x
 * 540 screen gives a scale of 0.5.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using engine::Rect;
using engine::UiRect;
using engine::Vec2;
using engine::Vec3;

namespace {

using Layout = ui_testing::UiFixture;

TEST_F(Layout, CanvasScalesTheReferenceResolutionToTheScreen) {
  struct Case {
    int width, height;
    float match;
    float scale;
  };
  // A match of 0 takes the width ratio alone and 1 the height ratio. For 3840 x 540 the ratios are
  // 2 and 0.5: blended halfway as logarithms they cancel to 1, where a plain average would give
  // 1.25.
  const Case cases[] = {
      {1920, 1080, 0.5f, 1.0f}, {960, 540, 0.5f, 0.5f},  {3840, 2160, 0.0f, 2.0f},
      {1920, 540, 0.0f, 1.0f},  {1920, 540, 1.0f, 0.5f}, {3840, 540, 0.5f, 1.0f},  // log blend
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    engine::Screen::SetSize(c.width, c.height);
    canvas->MatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
    // The canvas fills the screen whatever the scale.
    const engine::UiPlacement placement = engine::PlacementOf(
        canvas->Object(), {static_cast<float>(c.width), static_cast<float>(c.height)});
    EXPECT_NEAR(placement.WorldRect().width, static_cast<float>(c.width), 1e-3f);
    EXPECT_NEAR(placement.WorldRect().height, static_cast<float>(c.height), 1e-3f);
  }
}

TEST_F(Layout, RectanglesHangOnTheirAnchorsAndPivots) {
  engine::Screen::SetSize(960, 540);  // half the reference: everything at half size
  UiRect& panel = Box("panel", {-200.0f, 100.0f}, {400.0f, 200.0f});
  // The screen's centre is (480, 270) and the offset halves to (-100, 50), so the panel's centre
  // lands at (380, 320).
  EXPECT_EQ(panel.ScreenRect(), (Rect{380.0f - 100.0f, 320.0f - 50.0f, 200.0f, 100.0f}));
  EXPECT_EQ(panel.WorldScale(), Vec3(0.5f, 0.5f, 1.0f));
  EXPECT_EQ(panel.Size(), Vec2(400.0f, 200.0f)) << "its own size stays in reference units";

  // A bar along the panel's bottom edge, 20 units in from each side, 30 high.
  UiRect& bar = UiRect::Create(scene(), &panel.Object(), "bar");
  bar.AnchorMin({0.0f, 0.0f});
  bar.AnchorMax({1.0f, 0.0f});
  bar.Pivot({0.5f, 0.0f});
  // The delta is added to the span between the anchors: 400 - 40 = 360 wide, and 0 + 30 high
  // because both anchors share one y.
  bar.SizeDelta({-40.0f, 30.0f});
  EXPECT_EQ(bar.Size(), Vec2(360.0f, 30.0f));
  EXPECT_EQ(bar.WorldPosition(), Vec3(380.0f, 270.0f, 0.0f));

  // Stretched with margins; the object's own scale shrinks it about its pivot.
  UiRect& inset = UiRect::Create(scene(), &panel.Object(), "inset");
  inset.Stretch(10.0f, 20.0f, 30.0f, 40.0f);
  // The first and third margins come off the width (400 - 10 - 30), the second and fourth off the
  // height (200 - 20 - 40).
  EXPECT_EQ(inset.Size(), Vec2(360.0f, 140.0f));
  inset.Object().GetTransform().LocalScale({0.5f, 0.5f, 1.0f});
  const Rect shrunk = inset.ScreenRect();
  // 360 units x 0.5 for the canvas x 0.5 for the object's own scale.
  EXPECT_FLOAT_EQ(shrunk.width, 90.0f);
  EXPECT_FLOAT_EQ(shrunk.Center().x, 380.0f - 5.0f);  // the margins' offset, at half scale
}

TEST_F(Layout, ScreenRectangleOfABottomCentredBanner) {
  // A portrait phone, 1080 x 1920, laid out at one unit a pixel.
  engine::Screen::SetSize(1080, 1920);
  canvas->ReferenceResolution({1080.0f, 1920.0f});
  UiRect& banner = UiRect::Create(scene(), &canvas->Object(), "banner");
  banner.Anchor({0.5f, 0.0f});
  banner.Pivot({0.5f, 0.0f});
  banner.SizeDelta({300.0f, 150.0f});
  EXPECT_EQ(banner.WorldPosition(), Vec3(540.0f, 0.0f, 0.0f));
  EXPECT_EQ(banner.WorldScale(), Vec3(1.0f));
  // The local rectangle is measured from the pivot, so a bottom-centre pivot gives x from -150 to
  // 150 and y from 0.
  EXPECT_EQ(banner.LocalRect(), (Rect{-150.0f, 0.0f, 300.0f, 150.0f}));
  EXPECT_EQ(banner.Pivot(), Vec2(0.5f, 0.0f));
}

TEST_F(Layout, SettingTheWorldPositionMovesThePivotThere) {
  engine::Screen::SetSize(960, 540);
  UiRect& panel = Box("panel", {100.0f, 0.0f}, {400.0f, 200.0f});
  UiRect& content = Box("content", {10.0f, 20.0f}, {50.0f, 50.0f}, &panel.Object());
  const Vec3 start = content.WorldPosition();
  content.AnchoredPosition({-300.0f, 90.0f});
  // Writing the world position must work back through the parent and the canvas scale to the
  // anchored offset, so the original (10, 20) returns.
  content.WorldPosition(start);
  EXPECT_NEAR(content.AnchoredPosition().x, 10.0f, 1e-4f);
  EXPECT_NEAR(content.AnchoredPosition().y, 20.0f, 1e-4f);
}

}  // namespace
