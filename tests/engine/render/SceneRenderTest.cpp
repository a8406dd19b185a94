#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace render_test {
namespace {

using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Vec4 kBackground{0.1f, 0.1f, 0.1f, 1.0f};

class SceneRenderTest : public RenderFixture {};

// +X is right and +Y up on screen for a camera looking along +Z: a mirrored projection or
// culled front faces would show here.
TEST_F(SceneRenderTest, BoxesAppearWhereTheLeftHandedAxesPutThem) {
  AddCamera({0.0f, 0.0f, -10.0f}, Vec3(0.0f));
  AddBox(Vec3(0.0f), Unlit(kRed));
  AddBox({3.0f, 0.0f, 0.0f}, Unlit(kGreen));
  AddBox({0.0f, 3.0f, 0.0f}, Unlit(kBlue));
  const engine::Image image = Draw();
  image.WritePng("scene_axes.png");
  const int cx = kWidth / 2;
  const int cy = kHeight / 2;
  EXPECT_TRUE(Near(image.AtTopDown(cx, cy), kRed));
  EXPECT_TRUE(Near(image.AtTopDown(cx + 35, cy), kGreen)) << "+X must be on the right";
  EXPECT_TRUE(Near(image.AtTopDown(cx, cy - 35), kBlue)) << "+Y must be up";
  EXPECT_TRUE(Near(image.AtTopDown(cx - 35, cy), kBackground)) << "nothing on the left";
  EXPECT_TRUE(Near(image.AtTopDown(2, 2), kBackground));
}

}  // namespace
}  // namespace render_test
