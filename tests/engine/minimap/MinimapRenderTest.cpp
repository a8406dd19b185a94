// The minimap on Mesa's software renderer: the top-down camera draws the world into its
// texture, the wide copy of the route line shows on it, and the HUD shows the texture in
// its corner. Skipped where no GL context can be made.

#include <gtest/gtest.h>

#include "engine/minimap/MinimapLine.h"
#include "engine/minimap/MinimapView.h"
#include "engine/platform/Screen.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiRect.h"

namespace render_test {
namespace {

using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kGround{0.32f, 0.4f, 0.3f, 1.0f};
constexpr int kTexture = 128;  // 100 m across: 1.28 pixels a metre
constexpr int kRouteLayer = 1;

class MinimapRenderTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    // The interface lays itself out on the screen size; the test window is small.
    engine::Screen::SetSize(kWidth, kHeight);
    engine::SceneObject& hud = Scene().CreateObject("Hud");
    hud.AddComponent<engine::Canvas>();
    engine::MinimapLayout layout;
    layout.size = engine::Vec2(900.0f);
    layout.textureSize = kTexture;
    layout.orthographicSize = 50.0f;
    layout.background = kGround;
    view_ = &engine::MinimapView::Build(Scene(), hud, layout);
    engine::SceneObject& bus = Scene().CreateObject("Bus");
    view_->Target(&bus);
    // The route line as the chase camera sees it stays off the map; its wide copy is the
    // map's alone.
    view_->MapCamera()->CullingMask(~(1u << kRouteLayer));
    engine::Camera& main = AddCamera({0.0f, 5.0f, -200.0f}, {0.0f, 5.0f, -400.0f});
    main.CullingMask(~(1u << engine::MinimapView::kMapOnlyLayer));
    renderer_->UiSource([this] {
      list_.Clear();
      engine::BuildUiDrawList(Scene(), {static_cast<float>(kWidth), static_cast<float>(kHeight)},
                              list_);
      return &list_;
    });
  }

  void TearDown() override {
    RenderFixture::TearDown();
    engine::Screen::Reset();
  }

  engine::MinimapView* view_ = nullptr;
  engine::UiDrawList list_;
};

TEST_F(MinimapRenderTest, TextureShowsABoxAndTheWideRouteLine) {
  AddBox({20.0f, 0.0f, 0.0f}, Unlit(kRed), Vec3(10.0f, 1.0f, 10.0f));
  engine::SceneObject& route = Scene().CreateObject("Route");
  auto& line = route.AddComponent<engine::LineRenderer>();
  line.SharedMaterial(Unlit(kGreen));
  line.Layer(kRouteLayer);
  const Vec3 points[] = {{-30.0f, 0.1f, -40.0f}, {-30.0f, 0.1f, 40.0f}};
  line.SetPositions(points);
  line.StartWidth(1.0f);
  line.EndWidth(1.0f);
  auto& copy = route.CreateChild("MapRoute").AddComponent<engine::MinimapLine>();
  copy.Source = line;
  copy.WidthScale = 4.0f;

  const engine::PixelImage screen = Draw();
  const engine::PixelImage map = renderer_->ReadTexture(*view_->MapCamera()->TargetTexture());
  ASSERT_EQ(map.width, kTexture);
  // Rows come bottom-up: the map's bottom is south.
  EXPECT_TRUE(Near(map.At(89, 64), kRed)) << "the box east of the bus";
  EXPECT_TRUE(Near(map.At(89, 80), kGround)) << "and nothing north of it";
  EXPECT_TRUE(Near(map.At(25, 64), kGreen)) << "the line 30 m west";
  EXPECT_TRUE(Near(map.At(23, 40), kGreen)) << "1.6 m off its middle: only the wide copy is there";
  EXPECT_TRUE(Near(map.At(19, 64), kGround));
  EXPECT_TRUE(Near(map.At(25, 5), kGround)) << "the line ends 40 m south";

  // The HUD's corner shows the same picture.
  const engine::Rect rect = view_->MapImage()->ScreenRect();
  const auto onScreen = [&](float u, float v) {
    return screen.At(static_cast<int>(rect.x + u * rect.width),
                     static_cast<int>(rect.y + v * rect.height));
  };
  EXPECT_TRUE(Near(onScreen(0.7f, 0.5f), kRed, 12));
  EXPECT_TRUE(Near(onScreen(0.5f, 0.8f), kGround, 12));
  EXPECT_TRUE(Near(screen.At(4, 4), kBackground)) << "the main view outside the map";
  EXPECT_FALSE(Near(onScreen(0.2f, 0.5f), kBackground));
}

}  // namespace
}  // namespace render_test
