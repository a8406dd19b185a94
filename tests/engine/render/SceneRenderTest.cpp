#include <gtest/gtest.h>

#include <filesystem>

#include <stb_image.h>

#include <cstdio>
#include <string>

#include "RenderFixture.h"
#include "engine/render/BlobShadow.h"

namespace render_test {
namespace {

using engine::Vec3;
using engine::Vec4;

inline Vec3 kForward3() { return engine::kForward; }

class SceneRenderTest : public RenderFixture {};

// +X is right and +Y up on screen for a camera looking along +Z: a mirrored projection or
// culled front faces would show here.
TEST_F(SceneRenderTest, BoxesAppearWhereTheLeftHandedAxesPutThem) {
  AddCamera({0.0f, 0.0f, -10.0f}, Vec3(0.0f));
  AddBox(Vec3(0.0f), Unlit(kRed));
  AddBox({3.0f, 0.0f, 0.0f}, Unlit(kGreen));
  AddBox({0.0f, 3.0f, 0.0f}, Unlit(kBlue));
  const engine::PixelImage image = Draw();
  image.WritePng((std::filesystem::temp_directory_path() / "quarrowen-scene-axes.png")
                     .string());  // to look at
  const int cx = kWidth / 2;
  const int cy = kHeight / 2;
  EXPECT_TRUE(Near(image.AtTopDown(cx, cy), kRed));
  EXPECT_TRUE(Near(image.AtTopDown(cx + 35, cy), kGreen)) << "+X must be on the right";
  EXPECT_TRUE(Near(image.AtTopDown(cx, cy - 35), kBlue)) << "+Y must be up";
  EXPECT_TRUE(Near(image.AtTopDown(cx - 35, cy), kBackground)) << "nothing on the left";
  EXPECT_TRUE(Near(image.AtTopDown(2, 2), kBackground));
}

// The same scene through an OpenGL ES 3.0 context: the renderer keeps to what both offer.
class EsSceneRenderTest : public RenderFixture {
 protected:
  bool UseOpenGlEs() const override { return true; }
};

TEST_F(EsSceneRenderTest, BoxesDrawTheSameThroughOpenGlEs) {
  AddCamera({0.0f, 0.0f, -10.0f}, Vec3(0.0f));
  AddBox(Vec3(0.0f), Unlit(kRed));
  AddBox({3.0f, 0.0f, 0.0f}, Unlit(kGreen));
  const engine::PixelImage image = Draw();
  EXPECT_TRUE(Near(image.AtTopDown(kWidth / 2, kHeight / 2), kRed));
  EXPECT_TRUE(Near(image.AtTopDown(kWidth / 2 + 35, kHeight / 2), kGreen));
}

// A white lit plane seen from above shows ambient plus the sun by the angle it comes in at.
TEST_F(SceneRenderTest, LitSurfacesTakeAmbientAndSunByAngle) {
  struct Case {
    float pitch;  // the sun's pitch: 90 shines straight down
    float expected;
  };
  const Case cases[] = {{90.0f, 0.2f + 0.5f}, {30.0f, 0.2f + 0.5f * 0.5f}, {-90.0f, 0.2f}};
  engine::Camera& camera = AddCamera({0.0f, 10.0f, 0.0f}, Vec3(0.0f));
  camera.GetTransform().EulerAngles({90.0f, 0.0f, 0.0f});
  engine::SceneObject& plane = Scene().CreateObject("Plane");
  plane.GetTransform().LocalScale(Vec3(50.0f));
  plane.AddComponent<engine::MeshRenderer>(engine::MeshFactory::UnitPlane(),
                                           std::make_shared<engine::Material>("white"));
  engine::SceneObject& sunObject = Scene().CreateObject("Sun");
  auto& sun = sunObject.AddComponent<engine::Light>();
  sun.Color({0.5f, 0.5f, 0.5f, 1.0f});
  sun.AmbientColor({0.2f, 0.2f, 0.2f, 1.0f});
  for (const Case& c : cases) {
    sunObject.GetTransform().EulerAngles({c.pitch, 0.0f, 0.0f});
    const engine::PixelImage image = Draw();
    EXPECT_TRUE(Near(image.AtTopDown(kWidth / 2, kHeight / 2), Vec4(Vec3(c.expected), 1.0f)))
        << "sun pitch " << c.pitch;
  }
  // Pointing the light straight down by its direction is the first case again.
  sun.Direction({0.0f, -1.0f, 0.0f});
  EXPECT_LT(glm::length(sun.Direction() - Vec3(0.0f, -1.0f, 0.0f)), 1e-5f);
  EXPECT_TRUE(Near(Draw().AtTopDown(kWidth / 2, kHeight / 2), Vec4(Vec3(0.7f), 1.0f)));
}

TEST_F(SceneRenderTest, SkyShowsItsGradientByDayAndByNight) {
  struct Case {
    engine::SkyColors sky;
    float pitch;  // the camera's: -90 looks straight up
    Vec4 expected;
  };
  const Case cases[] = {
      {engine::SkyColors::Day(), -90.0f, engine::SkyColors::Day().zenith},
      {engine::SkyColors::Day(), 0.0f, engine::SkyColors::Day().horizon},
      {engine::SkyColors::Night(), -90.0f, engine::SkyColors::Night().zenith},
      {engine::SkyColors::Night(), 0.0f, engine::SkyColors::Night().horizon},
      {engine::SkyColors::Day(), 90.0f, engine::SkyColors::Day().ground},
      {engine::SkyColors::Day(), 20.0f, engine::SkyColors::Day().ground},
  };
  engine::Camera& camera = AddCamera(Vec3(0.0f), kForward3());
  camera.ClearFlags(engine::CameraClearFlags::Skybox);
  for (const Case& c : cases) {
    camera.Sky(c.sky);
    camera.GetTransform().EulerAngles({c.pitch, 0.0f, 0.0f});
    const engine::PixelImage image = Draw();
    EXPECT_TRUE(Near(image.AtTopDown(kWidth / 2, kHeight / 2), c.expected, 8))
        << "pitch " << c.pitch;
  }
  // Above the horizon the sky runs towards the zenith colour.
  camera.Sky(engine::SkyColors::Day());
  camera.GetTransform().EulerAngles({0.0f, 0.0f, 0.0f});
  const engine::PixelImage image = Draw();
  EXPECT_LT(image.AtTopDown(kWidth / 2, 2).r, image.AtTopDown(kWidth / 2, kHeight / 2).r);
}

// Fog goes by each pixel's distance ahead of the camera: a huge floor whose corners lie far
// past the fog's end is clear near the camera and fogged far off.
TEST_F(SceneRenderTest, FogBlendsByEachPixelsDistance) {
  AddCamera({0.0f, 2.0f, 0.0f}, {0.0f, 2.0f, 10.0f});
  engine::SceneObject& floor = Scene().CreateObject("Floor");
  floor.GetTransform().LocalScale(Vec3(1000.0f));
  floor.AddComponent<engine::MeshRenderer>(engine::MeshFactory::UnitPlane(), Unlit(kRed));
  auto& sun = Scene().CreateObject("Sun").AddComponent<engine::Light>();
  sun.Fog(true);
  sun.FogColor(kBlue);
  sun.FogStart(0.0f);
  sun.FogEnd(100.0f);
  const engine::PixelImage image = Draw();
  // The centre of the pixel 20 rows below the middle lies 20.5 rows down: its view meets
  // the floor 2 / (20.5 / 60 * tan 30) = 10.1 ahead.
  EXPECT_TRUE(Near(image.AtTopDown(kWidth / 2, kHeight / 2 + 20), {0.9f, 0.0f, 0.1f, 1.0f}, 8));
  // One row below the middle it is 139 ahead: past the end.
  EXPECT_TRUE(Near(image.AtTopDown(kWidth / 2, kHeight / 2 + 1), kBlue));
}

TEST_F(SceneRenderTest, BlobShadowDarkensTheGroundUnderneathOnly) {
  engine::Camera& camera = AddCamera({0.0f, 10.0f, 0.0f}, Vec3(0.0f));
  camera.GetTransform().EulerAngles({90.0f, 0.0f, 0.0f});
  engine::SceneObject& ground = Scene().CreateObject("Ground");
  ground.GetTransform().LocalScale(Vec3(50.0f));
  ground.AddComponent<engine::MeshRenderer>(engine::MeshFactory::UnitPlane(),
                                            Unlit({0.8f, 0.8f, 0.8f, 1.0f}));
  Scene().CreateObject("Caster").AddComponent<engine::BlobShadow>(engine::Vec2(3.0f), 0.5f);
  const engine::PixelImage image = Draw();
  EXPECT_TRUE(Near(image.AtTopDown(kWidth / 2, kHeight / 2), {0.4f, 0.4f, 0.4f, 1.0f}, 8));
  EXPECT_TRUE(Near(image.AtTopDown(5, 5), {0.8f, 0.8f, 0.8f, 1.0f}));
}

// Shots are written top row first, the way the window shows them.
TEST_F(SceneRenderTest, ScreenshotIsWrittenTheRightWayUp) {
  AddCamera({0.0f, 0.0f, -10.0f}, Vec3(0.0f));
  AddBox({0.0f, 3.0f, 0.0f}, Unlit(kBlue));
  const std::string path = ::testing::TempDir() + "render_screenshot.png";
  std::remove(path.c_str());
  renderer_->CaptureScreenshot(path);
  engine_->RunFrame(1.0f / 60.0f);
  renderer_->Render();
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr) << "no PNG at " << path;
  EXPECT_EQ(width, kWidth);
  EXPECT_EQ(height, kHeight);
  const auto at = [&](int x, int y) {
    const unsigned char* p = pixels + (static_cast<std::ptrdiff_t>(y) * width + x) * 4;
    return glm::u8vec4(p[0], p[1], p[2], p[3]);
  };
  EXPECT_TRUE(Near(at(kWidth / 2, kHeight / 2 - 35), kBlue));
  EXPECT_TRUE(Near(at(kWidth / 2, kHeight / 2 + 35), kBackground));
  stbi_image_free(pixels);
}

}  // namespace
}  // namespace render_test
