/*
 * Draws line ribbons offscreen and samples single pixels to check their colour, facing, width and
 * point count. Most views are top-down and orthographic, so a world position on the ground turns
 * into a pixel by plain arithmetic. Each test puts a camera and lines in the fixture's scene,
 * calls Draw, and compares pixels on and off the ribbon with the line's colour and the background.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"

namespace render_test {
namespace {

using engine::Vec3;
using engine::Vec4;

class LineRenderTest : public RenderFixture {
 protected:
  // A top-down orthographic view: 12 pixels a unit, +X right and +Z up on screen.
  engine::Camera& TopDown() {
    engine::Camera& camera = AddCamera({0.0f, 50.0f, 0.0f}, Vec3(0.0f));
    // The target lies straight below, along the up axis, so the angles are set outright to fix +Z
    // as up on screen.
    camera.GetTransform().EulerAngles({90.0f, 0.0f, 0.0f});
    camera.Orthographic(true);
    // Size 5 is half the view's height: 120 pixels / 10 units gives the 12 pixels a unit that
    // Pixel counts on.
    camera.OrthographicSize(5.0f);
    return camera;
  }
  engine::LineRenderer& AddLine(std::vector<Vec3> points,
                                std::shared_ptr<engine::Material> material, float width = 1.0f) {
    auto& line = Scene().CreateObject("Line").AddComponent<engine::LineRenderer>();
    line.SetPositions(points);
    line.StartWidth(width);
    line.EndWidth(width);
    line.SharedMaterial(std::move(material));
    return line;
  }
  static glm::ivec2 Pixel(float x, float z) {
    // Rows count downwards, so z is subtracted: Pixel(4, 3) is (80 + 48, 60 - 36) = (128, 24).
    return {kWidth / 2 + static_cast<int>(x * 12.0f), kHeight / 2 - static_cast<int>(z * 12.0f)};
  }
};

// The route line's colour is the shared material's: setting it recolours every line using it.
TEST_F(LineRenderTest, SharedMaterialColourRecoloursEveryLine) {
  TopDown();
  auto material = std::make_shared<engine::Material>("route", Vec4(1.0f, 0.0f, 0.0f, 1.0f),
                                                     engine::Shading::Unlit);
  AddLine({{-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}}, material);
  AddLine({{-5.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 3.0f}, {5.0f, 0.0f, 3.0f}}, material);
  // The colour changes after both lines hold the material, so they must pick it up when drawn.
  material->SetColor("_Color", kGreen);
  const engine::PixelImage image = Draw();
  for (const glm::ivec2 p :
       {Pixel(-3.0f, 0.0f), Pixel(2.0f, 0.0f), Pixel(0.0f, 3.0f), Pixel(4.0f, 3.0f)}) {
    EXPECT_TRUE(Near(image.AtTopDown(p.x, p.y), kGreen)) << p.x << ", " << p.y;
  }
  // The ribbons are 1 wide and cover z from -0.5 to 0.5 and from 2.5 to 3.5, so 1.5 is clear of
  // both.
  const glm::ivec2 between = Pixel(0.0f, 1.5f);
  EXPECT_TRUE(Near(image.AtTopDown(between.x, between.y), kBackground));
}

// The ribbon turns to face the camera, so a line seen edge-on from the side still shows.
TEST_F(LineRenderTest, RibbonFacesPerspectiveCameraFromAnySide) {
  for (const Vec3 eye :
       {Vec3(0.0f, 0.0f, -10.0f), Vec3(0.0f, 10.0f, -0.01f), Vec3(0.0f, -10.0f, -0.01f)}) {
    AddCamera(eye, Vec3(0.0f));
    AddLine({{-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}},
            std::make_shared<engine::Material>("line", kGreen, engine::Shading::Unlit), 0.6f);
    const engine::PixelImage image = Draw();
    EXPECT_TRUE(Near(image.AtTopDown(kWidth / 2 + 20, kHeight / 2), kGreen)) << "eye y " << eye.y;
    EXPECT_TRUE(Near(image.AtTopDown(kWidth / 2, kHeight / 2 - 20), kBackground))
        << "eye y " << eye.y;
    // A new engine drops this eye's camera and line, so the next eye draws alone.
    engine_ = std::make_unique<engine::Engine>();
  }
}

TEST_F(LineRenderTest, WidthRunsFromStartToEnd) {
  TopDown();
  auto& line = AddLine({{-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}},
                       std::make_shared<engine::Material>("line", kGreen, engine::Shading::Unlit));
  line.StartWidth(0.2f);
  line.EndWidth(3.0f);
  const engine::PixelImage image = Draw();
  // Both samples lie 0.6 off the middle line. At x = -3.5 the width is about 0.2 + 2.8 / 16 =
  // 0.375, too thin to reach; at 3.5 it is about 2.8, reaching 1.4.
  const glm::ivec2 thinEdge = Pixel(-3.5f, 0.6f);
  const glm::ivec2 thickEdge = Pixel(3.5f, 0.6f);
  EXPECT_TRUE(Near(image.AtTopDown(thinEdge.x, thinEdge.y), kBackground));
  EXPECT_TRUE(Near(image.AtTopDown(thickEdge.x, thickEdge.y), kGreen));
}

TEST_F(LineRenderTest, FewerThanTwoPointsDrawNothing) {
  TopDown();
  auto& line = AddLine({{-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}},
                       std::make_shared<engine::Material>("line", kGreen, engine::Shading::Unlit));
  // Seeing the line first proves that the background found below comes from the point count and
  // not from a wrong view.
  EXPECT_TRUE(Near(Draw().AtTopDown(kWidth / 2, kHeight / 2), kGreen));
  for (const int count : {1, 0}) {
    line.PositionCount(count);
    EXPECT_TRUE(Near(Draw().AtTopDown(kWidth / 2, kHeight / 2), kBackground)) << count << " points";
  }
  EXPECT_EQ(line.GetPosition(3), Vec3(0.0f)) << "a point past the end reads as the origin";
}

}  // namespace
}  // namespace render_test
