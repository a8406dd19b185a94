/*
 * Builds interface scenes, turns them into draw lists and checks the geometry without rendering
 * anything. The fixture measures a list by the box around a command's vertices and by the summed
 * area of its triangles, which together show where a shape lies and how much it covers. The window
 * has the canvas's reference size, so one canvas unit is one pixel; canvas y runs up while the
 * list's y runs down. Filled, sliced, masked and turned images, texts and frame-long labels are
 * covered, along with layout when a font is missing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "UiFixture.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/GuiLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"

using engine::FillMethod;
using engine::Image;
using engine::ImageType;
using engine::Rect;
using engine::UiDrawList;
using engine::Vec2;

namespace {

class DrawList : public ui_testing::UiFixture {
 protected:
  // Reads the scene as it stands, without running a frame, so a test can change a widget and build
  // again at once.
  UiDrawList Build() {
    UiDrawList list;
    engine::BuildUiDrawList(scene(), {1920.0f, 1080.0f}, list);
    return list;
  }
  // The window-pixel box (y down) around the vertices of one command.
  static Rect Extent(const UiDrawList& list, const engine::UiDrawCommand& command) {
    // The box starts inside out so that the first vertex sets both corners; a command without
    // indices would leave it that way.
    Vec2 low(1e9f);
    Vec2 high(-1e9f);
    for (std::uint32_t i = 0; i < command.indexCount; ++i) {
      // Going through the indices keeps the vertices of other commands in the shared array out of
      // the box.
      const Vec2 p = list.vertices[list.indices[command.firstIndex + i]].position;
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
    return Rect::FromMinMax(low, high);
  }
  static float Area(const UiDrawList& list) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
      const Vec2 a = list.vertices[list.indices[i]].position;
      const Vec2 b = list.vertices[list.indices[i + 1]].position;
      const Vec2 c = list.vertices[list.indices[i + 2]].position;
      // Half the cross product of two edges is the triangle's area, and the absolute value makes
      // the winding irrelevant. Overlaps count twice, so a matching total also shows that no part
      // of a single shape is drawn twice.
      area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
  }
  // A 200 x 100 gauge centred on the screen: window pixels 860..1060 by 490..590.
  Image& Gauge(FillMethod method, std::int32_t origin, float amount) {
    Image& image = Box("gauge", {0.0f, 0.0f}, {200.0f, 100.0f}).Object().AddComponent<Image>();
    image.Type(ImageType::Filled);
    image.Method(method);
    image.Origin(origin);
    image.FillAmount(amount);
    return image;
  }
};

TEST_F(DrawList, FilledImagesCoverTheirFillAmount) {
  struct Case {
    const char* name;
    FillMethod method;
    std::int32_t origin;
    float amount;
    Rect extent;  // window pixels, y down
    float area;
  };
  // For bars origin 0 is the left or the bottom and 1 the right; for pies 0 is the bottom and 2
  // the top. Filling 0.3 from the bottom gives 100 x 0.3 = 30 rows, from 590 up to 560. A pie is
  // cut from the rectangle, not from a disc, so a quarter covers 20000 / 4 = 5000.
  const Case cases[] = {
      {"bar from the left", FillMethod::Horizontal, 0, 0.25f, {860, 490, 50, 100}, 5000},
      {"bar from the right", FillMethod::Horizontal, 1, 0.5f, {960, 490, 100, 100}, 10000},
      {"bar from the bottom", FillMethod::Vertical, 0, 0.3f, {860, 560, 200, 30}, 6000},
      {"pie from the top, a quarter clockwise",
       FillMethod::Radial360,
       2,
       0.25f,
       {960, 490, 100, 50},
       5000},
      {"pie from the bottom, half", FillMethod::Radial360, 0, 0.5f, {860, 490, 100, 100}, 10000},
      {"pie, whole", FillMethod::Radial360, 1, 1.0f, {860, 490, 200, 100}, 20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image& image = Gauge(c.method, c.origin, c.amount);
    const UiDrawList list = Build();
    ASSERT_EQ(list.commands.size(), 1u);
    const Rect extent = Extent(list, list.commands[0]);
    EXPECT_NEAR(extent.x, c.extent.x, 0.01f);
    EXPECT_NEAR(extent.y, c.extent.y, 0.01f);
    EXPECT_NEAR(extent.width, c.extent.width, 0.01f);
    EXPECT_NEAR(extent.height, c.extent.height, 0.01f);
    EXPECT_NEAR(Area(list), c.area, 1.0f);
    // The old gauge has to be gone before the next case, or its triangles would add to that case's
    // area.
    image.Object().Destroy();
    engine.RunFrame(kFrame);
  }
}

TEST_F(DrawList, PieFillsAnticlockwiseWhenAsked) {
  Image& image = Gauge(FillMethod::Radial360, 2, 0.25f);
  image.Clockwise(false);
  const UiDrawList list = Build();
  // The same quarter as the clockwise case, mirrored to the left of the centre line: x 860 to 960.
  EXPECT_EQ(Extent(list, list.commands[0]), (Rect{860, 490, 100, 50}));
  image.FillAmount(0.0f);
  // An empty fill leaves no command at all, not one with zero indices.
  EXPECT_TRUE(Build().commands.empty());
  image.FillAmount(3.0f);
  // Amounts above 1 are held at 1.
  EXPECT_EQ(image.FillAmount(), 1.0f);
}

TEST_F(DrawList, SlicedImagesKeepTheirBordersWhileTheMiddleStretches) {
  engine::UiSprite frame = engine::UiSprite::Solid(32, 32, {255, 255, 255, 255});
  frame.border = {8, 8, 8, 8};
  Image& image = Box("frame", {0, 0}, {200, 100}).Object().AddComponent<Image>();
  image.Sprite(frame);
  image.Type(ImageType::Sliced);
  const UiDrawList list = Build();
  // Three columns by three rows make nine quads of six indices each.
  ASSERT_EQ(list.indices.size(), 9u * 6u);
  // The first quad is the bottom-left corner: 8 x 8 whatever the image's size, showing the
  // picture's bottom-left 8 x 8 pixels.
  const engine::UiVertex& topLeft = list.vertices[0];
  // Vertices 0 and 2 are opposite corners of the first quad.
  const engine::UiVertex& bottomRight = list.vertices[2];
  EXPECT_EQ(topLeft.position, Vec2(860, 582));
  EXPECT_EQ(bottomRight.position, Vec2(868, 590));
  // The border is 8 of 32 pixels, a quarter of the picture. As v runs down, the bottom quarter is
  // 0.75 to 1.
  EXPECT_EQ(topLeft.uv, Vec2(0.0f, 0.75f));
  EXPECT_EQ(bottomRight.uv, Vec2(0.25f, 1.0f));
  // The full 200 x 100 shows that the nine pieces meet without gaps or overlaps.
  EXPECT_NEAR(Area(list), 20000.0f, 1.0f);
}

TEST_F(DrawList, TextAndPlainPanelsShareOneDrawAndSpritesBreakIt) {
  ASSERT_TRUE(engine::FontAtlas::Shared().HasFace(engine::FontStyle::Normal))
      << "fonts-dejavu-core is needed for texts";
  Box("panel", {0, 0}, {600, 300}).Object().AddComponent<Image>().Color({0, 0, 0, 0.5f});
  auto& text = Box("label", {0, 0}, {600, 300}).Object().AddComponent<engine::Text>();
  text.Content("Job Completed");
  text.FontSize(40);
  UiDrawList list = Build();
  ASSERT_EQ(list.commands.size(), 1u);
  // The panel has no sprite and is drawn with the font atlas as its texture, which is what lets it
  // join the text in one command.
  EXPECT_EQ(list.commands[0].texture, &engine::FontAtlas::Shared().Texture());
  // One quad for the panel and twelve for the letters; the space between the words draws nothing.
  EXPECT_EQ(list.commands[0].indexCount, 6u * (1u + 12u)) << "one quad a visible character";
  EXPECT_EQ(list.vertices[0].color, glm::u8vec4(0, 0, 0, 128));

  Box("icon", {0, 0}, {64, 64})
      .Object()
      .AddComponent<Image>()
      .Sprite(engine::UiSprite::Solid(2, 2, {255, 0, 0, 255}));
  Box("caption", {0, -100}, {600, 50}).Object().AddComponent<engine::Text>().Content("$ 100");
  list = Build();
  // The caption uses the atlas again but cannot join the first command, since it must be drawn
  // after the icon.
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_NE(list.commands[1].texture, list.commands[0].texture);
  EXPECT_EQ(list.commands[2].texture, list.commands[0].texture);
}

TEST_F(DrawList, TextsAlignAndWrapInTheirRectangles) {
  auto& text = Box("label", {0, 0}, {400, 200}).Object().AddComponent<engine::Text>();
  text.FontSize(40);
  text.Content("wide wide wide wide wide wide");
  text.Alignment(engine::TextAnchor::MiddleCenter);
  const engine::UiPlacement placement = text.GetComponent<engine::UiRect>()->Placement();
  const engine::TextLayout wrapped = text.Layout(placement);
  EXPECT_GT(wrapped.lineCount, 1);
  float left = 1e9f;
  float right = -1e9f;
  for (const engine::PlacedGlyph& glyph : wrapped.glyphs) {
    left = std::min(left, glyph.box.x);
    right = std::max(right, glyph.box.Max().x);
  }
  // Glyph boxes are measured from the rectangle's centre, so a width of 400 allows -200 to 200.
  EXPECT_GE(left, -200.0f);
  EXPECT_LE(right, 200.0f);
  // The sum is twice the offset from the centre, so 30 allows the text to sit 15 units to either
  // side.
  EXPECT_NEAR(left + right, 0.0f, 30.0f) << "centred";

  text.Wrap(false);
  EXPECT_EQ(text.Layout(placement).lineCount, 1);
  text.Content("a\nb\n");
  // The newline at the end opens a third, empty line.
  EXPECT_EQ(text.Layout(placement).lineCount, 3);
}

TEST_F(DrawList, MasksClipTheirChildrenAndDropWhatIsOutside) {
  engine::UiRect& view = Box("view", {0, 0}, {200, 100});
  view.Object().AddComponent<engine::RectMask>();
  Box("inside", {0, 0}, {300, 50}, &view.Object()).Object().AddComponent<Image>();
  Box("outside", {0, 400}, {50, 50}, &view.Object()).Object().AddComponent<Image>();
  const UiDrawList list = Build();
  ASSERT_EQ(list.commands.size(), 1u);
  // The clip is x, y, width and height. The inside image is 300 wide and overhangs the view by 50
  // on each side, yet its quad is kept whole and the clip does the cutting.
  EXPECT_EQ(list.commands[0].clip, glm::ivec4(860, 490, 200, 100));
  // Six indices are one quad, so the image 400 above the centre added nothing.
  EXPECT_EQ(list.commands[0].indexCount, 6u);
}

TEST_F(DrawList, LabelsLastForTheFrameTheyWereAskedIn) {
  engine.RunFrame(kFrame);
  // Asked for after the frame has run, because running another one discards it, as the end of this
  // test shows.
  engine::GuiLabel::Draw({0, 0, 1920, 21}, "16.6 ms (60 fps)", {21, {0, 0, 0.5f, 1}});
  UiDrawList list = Build();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_LT(Extent(list, list.commands[0]).y + Extent(list, list.commands[0]).height, 22.0f)
      << "at the top of the window";
  engine.RunFrame(kFrame);
  EXPECT_TRUE(Build().commands.empty());
  EXPECT_EQ(engine::GuiLabel::Count(), 0u);
}

TEST(FontAtlas, AMissingFontNamesItsFileAndTextStillTakesRoom) {
  // The console's text is shared, so it is cleared to be sure the message comes from the atlas
  // made here.
  engine::Console::Clear();
  engine::FontAtlas atlas("/nowhere/DejaVuSans.ttf", engine::FontAtlas::kBoldPath);
  EXPECT_TRUE(engine::Console::Contains("/nowhere/DejaVuSans.ttf"));
  EXPECT_FALSE(atlas.HasFace(engine::FontStyle::Normal));
  // The bold face loads or fails by itself, so the check holds with or without that font
  // installed.
  EXPECT_EQ(atlas.HasFace(engine::FontStyle::Bold),
            std::filesystem::exists(engine::FontAtlas::kBoldPath));
  engine::TextStyle style;
  style.size = 20.0f;
  const engine::TextLayout layout = engine::LayoutText(atlas, U"abc", style, {0, 0, 100, 50});
  EXPECT_TRUE(layout.glyphs.empty());
  // Caret stops still advance without any glyphs, so the text keeps a width.
  EXPECT_GT(layout.caretStops.back().x, layout.caretStops.front().x);
}

}  // namespace

namespace {

TEST_F(DrawList, TurnedRectanglesDrawTurnedAboutTheirPivotAndCarryTheirChildren) {
  // A 200 x 40 bar centred on the screen, turned a quarter: it stands 40 x 200.
  engine::UiRect& bar = Box("bar", {0.0f, 0.0f}, {200.0f, 40.0f});
  bar.Object().AddComponent<Image>();
  bar.Object().GetTransform().LocalEulerAngles({0.0f, 0.0f, 90.0f});
  // A child 60 to the bar's right goes round with it, to 60 above the centre.
  engine::UiRect& tip = Box("tip", {60.0f, 0.0f}, {10.0f, 10.0f}, &bar.Object());
  tip.Object().AddComponent<Image>();
  UiDrawList list = Build();
  ASSERT_EQ(list.commands.size(), 1u);
  const Rect all = Extent(list, list.commands[0]);
  EXPECT_NEAR(all.width, 40.0f, 0.01f);
  EXPECT_NEAR(all.height, 200.0f, 0.01f) << "the bar's own extent, the tip lying inside it";
  // Turning keeps the areas, and the tip counts on top of the bar although it lies within it: 8000
  // + 100.
  EXPECT_NEAR(Area(list), 200.0f * 40.0f + 10.0f * 10.0f, 0.5f);
  // A quarter turn anticlockwise takes the offset (60, 0) to (0, 60).
  const engine::Vec2 tipCentre = tip.Placement().position;
  EXPECT_NEAR(tipCentre.x, 960.0f, 0.01f);
  EXPECT_NEAR(tipCentre.y, 540.0f + 60.0f, 0.01f) << "screen y up: above the centre";
}

}  // namespace
