/*
 * Draws interface lists through the real renderer and checks the pixels that come out. The fixture
 * hands the renderer a pointer to one shared draw list, so a test first fills the list, then calls
 * Draw and samples the image at points chosen to lie well inside a colour. The cases cover picture
 * orientation and re-upload, blending and clipping, commands that cannot be drawn as given, and a
 * camera whose texture is shown by the interface.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UiDrawList.h"

namespace render_test {
namespace {

using engine::UiDrawList;
using engine::UiTexture;
using engine::Vec3;
using engine::Vec4;

// Appends a textured rectangle in window pixels as one command.
void AddQuad(UiDrawList& list, const UiTexture* texture, glm::vec2 min, glm::vec2 max,
             glm::u8vec4 color = glm::u8vec4(255), glm::ivec4 clip = glm::ivec4(0)) {
  // Indices count from the start of the whole list, so a second quad must offset its corners by
  // the vertices already there: its 0, 1, 2 become 4, 5, 6.
  const auto base = static_cast<std::uint32_t>(list.vertices.size());
  const auto first = static_cast<std::uint32_t>(list.indices.size());
  list.vertices.push_back({{min.x, min.y}, {0.0f, 0.0f}, color});
  list.vertices.push_back({{max.x, min.y}, {1.0f, 0.0f}, color});
  list.vertices.push_back({{max.x, max.y}, {1.0f, 1.0f}, color});
  list.vertices.push_back({{min.x, max.y}, {0.0f, 1.0f}, color});
  for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
  // An all-zero clip leaves the quad uncut, which is why it serves as the default.
  list.commands.push_back({texture, first, 6u, clip});
}

class UiRenderTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A skip raised in the base SetUp only returns from that function, so this one must stop by
    // itself before it uses the renderer.
    if (IsSkipped()) return;
    renderer_->UiSource([this] { return &list_; });
    AddCamera({0.0f, 0.0f, -10.0f}, Vec3(0.0f));
  }
  UiDrawList list_;
};

// A 2 x 2 picture with rows top-down: red, green over blue, white.
UiTexture Quadrants() {
  UiTexture texture;
  texture.width = 2;
  texture.height = 2;
  texture.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  return texture;
}

TEST_F(UiRenderTest, PictureShowsTheRightWayUpAndReuploadsOnNewVersion) {
  UiTexture texture = Quadrants();
  AddQuad(list_, &texture, {0.0f, 0.0f}, {kWidth, kHeight});
  engine::PixelImage image = Draw();
  // Each of the four texels fills a quarter of the window, so these points fall on texel centres,
  // where filtering mixes in no neighbour.
  const int left = kWidth / 4, right = kWidth * 3 / 4, top = kHeight / 4, bottom = kHeight * 3 / 4;
  EXPECT_TRUE(Near(image.AtTopDown(left, top), kRed));
  EXPECT_TRUE(Near(image.AtTopDown(right, top), kGreen));
  EXPECT_TRUE(Near(image.AtTopDown(left, bottom), kBlue));
  EXPECT_TRUE(Near(image.AtTopDown(right, bottom), kWhite));

  texture.rgba[0] = 0;
  texture.rgba[1] = 255;
  // The command still holds the same pointer; the raised version is what marks the pixels as
  // changed.
  ++texture.version;
  image = Draw();
  EXPECT_TRUE(Near(image.AtTopDown(left, top), kGreen)) << "a new version is uploaded again";
}

TEST_F(UiRenderTest, CommandsDrawInOrderTintedAndClipped) {
  AddQuad(list_, nullptr, {0.0f, 0.0f}, {kWidth, kHeight}, {0, 0, 255, 255});
  // Half-transparent red over the blue, clipped to the top-left quarter.
  AddQuad(list_, nullptr, {0.0f, 0.0f}, {kWidth, kHeight}, {255, 0, 0, 128},
          {0, 0, kWidth / 2, kHeight / 2});
  const engine::PixelImage image = Draw();
  // Alpha 128 is about 0.5, so half the red joins half of the blue beneath.
  EXPECT_TRUE(Near(image.AtTopDown(kWidth / 4, kHeight / 4), {0.5f, 0.0f, 0.5f, 1.0f}, 8));
  EXPECT_TRUE(Near(image.AtTopDown(kWidth * 3 / 4, kHeight / 4), kBlue));
  EXPECT_TRUE(Near(image.AtTopDown(kWidth / 4, kHeight * 3 / 4), kBlue));
  EXPECT_EQ(renderer_->Stats().drawCalls, 2u) << "one draw a command, nothing in the world";
}

TEST_F(UiRenderTest, BadCommandsAreSkipped) {
  UiTexture empty;  // no pixels
  AddQuad(list_, &empty, {0.0f, 0.0f}, {kWidth, kHeight}, {0, 255, 0, 255});
  // The list holds 6 indices, so 600 to 605 lie wholly outside; the quad before must still be
  // drawn.
  list_.commands.push_back({nullptr, 600u, 6u, glm::ivec4(0)});  // past the indices
  const engine::PixelImage image = Draw();
  EXPECT_TRUE(Near(image.AtTopDown(kWidth / 2, kHeight / 2), kGreen))
      << "an empty picture draws white";
}

// The minimap's way: a top-down camera draws into a texture that the interface shows.
TEST_F(UiRenderTest, RenderTextureShowsItsCameraInsideTheInterface) {
  auto target = std::make_shared<engine::RenderTexture>(64, 64);
  engine::Camera& minimap = AddCamera({0.0f, 50.0f, 0.0f}, Vec3(0.0f), kWhite);
  // Pitched 90 degrees the camera looks straight down, which puts +Z at the top of its picture.
  minimap.GetTransform().EulerAngles({90.0f, 0.0f, 0.0f});
  minimap.Orthographic(true);
  // The size is half the view's height: z runs from 10 at row 0 to -10 at row 64. The red box
  // spans z 3 to 7, so its centre lands on row 16, while row 48 is z -5 and shows the white
  // background.
  minimap.OrthographicSize(10.0f);
  minimap.TargetTexture(target);
  minimap.Depth(-1.0f);
  // Ahead (+Z) is up on the map.
  AddBox({0.0f, 0.0f, 5.0f}, Unlit(kRed), Vec3(4.0f));
  // The main camera looks elsewhere; the box must not show on screen by itself.
  AddBox({0.0f, 0.0f, -20.0f}, Unlit(kGreen), Vec3(1.0f));

  ASSERT_NE(target->TextureId(), 0u);
  UiTexture map;
  // The map has no pixels of its own; the id points the quad at the texture the camera fills.
  map.rendererTextureId = target->TextureId();
  // Only the left half is covered, so the right half must keep the main background. Picture pixel
  // (32, 16) appears at a quarter of the window's width and height.
  AddQuad(list_, &map, {0.0f, 0.0f}, {kWidth / 2, kHeight});
  const engine::PixelImage screen = Draw();
  const engine::PixelImage picture = renderer_->ReadTexture(*target);
  ASSERT_EQ(picture.width, 64);
  EXPECT_TRUE(Near(picture.AtTopDown(32, 16), kRed));
  EXPECT_TRUE(Near(picture.AtTopDown(32, 48), kWhite));
  EXPECT_TRUE(Near(screen.AtTopDown(kWidth / 4, kHeight / 4), kRed))
      << "the map's top at the image's top";
  EXPECT_TRUE(Near(screen.AtTopDown(kWidth / 4, kHeight * 3 / 4), kWhite));
  EXPECT_TRUE(Near(screen.AtTopDown(kWidth * 3 / 4, kHeight / 4), kBackground));
}

}  // namespace
}  // namespace render_test
