// The demo world drawn in a real window (under Xvfb in CI), read back, and looked at where
// the route line, the panel and the slider's fill must be. The picture is kept beside the
// build as an artefact.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "VisualFixture.h"
#include "app/DemoScene.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"

namespace {

using engine::Vec3;
using visual_testing::VisualTest;

// Whether a pixel is near a colour, each channel within a tolerance out of 255.
::testing::AssertionResult Near(glm::u8vec4 pixel, glm::vec3 expected, int tolerance = 40) {
  const glm::ivec3 want = glm::ivec3(expected * 255.0f);
  const glm::ivec3 got(pixel.r, pixel.g, pixel.b);
  const glm::ivec3 diff = glm::abs(want - got);
  if (diff.r <= tolerance && diff.g <= tolerance && diff.b <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << got.r << ", " << got.g << ", " << got.b << ") is not near (" << want.r
         << ", " << want.g << ", " << want.b << ")";
}

glm::u8vec4 PixelAt(const engine::PixelImage& image, glm::vec2 screen) {
  return image.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

TEST_F(VisualTest, DemoLinePanelAndSliderAreWhereTheyBelong) {
  app::DemoObjects demo;
  engine_.RegisterScene(0, "Demo",
                        [&demo](engine::Scene& scene) { demo = app::BuildDemoScene(scene); });
  engine_.LoadScene(0);
  engine_.RunFrames(30, 1.0f / 60.0f);
  ASSERT_NE(demo.camera, nullptr);
  const engine::PixelImage screen = DrawAndKeep("demo-scene.png");
  ASSERT_FALSE(screen.Empty());

  // The route line where it lies on the road, in front of the bus.
  const Vec3 onLine = demo.camera->WorldToScreenPoint(Vec3(-1.5f, 0.1f, -6.0f));
  EXPECT_TRUE(Near(PixelAt(screen, onLine), {0.1f, 0.85f, 0.2f})) << "the green route line";
  // The panel's own colour in its left margin, halfway up.
  const engine::Rect panel = demo.panel->ScreenRect();
  EXPECT_TRUE(Near(PixelAt(screen, {panel.x + 8.0f, panel.y + panel.height * 0.5f}),
                   {0.08f, 0.1f, 0.16f}, 30))
      << "the panel";
  // The slider's fill, at 0.6, is green; the track past it is not.
  const engine::Rect fill = demo.sliderFill->ScreenRect();
  EXPECT_NEAR(demo.slider->Value(), 0.6f, 1e-6f);
  EXPECT_TRUE(Near(PixelAt(screen, fill.Center()), {0.1f, 0.85f, 0.2f})) << "the slider's fill";
  const glm::vec2 pastFill{fill.x + fill.width / 0.6f * 0.8f, fill.Center().y};
  EXPECT_TRUE(Near(PixelAt(screen, pastFill), {0.25f, 0.28f, 0.35f})) << "the slider's empty track";
}

}  // namespace
