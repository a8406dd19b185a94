// The screen fader, the four image fades and the blinking image.

#include "HudFixture.h"
#include "engine/ui/Image.h"
#include "game/hud/BlinkingImage.h"
#include "game/hud/ImageFadeImproved.h"
#include "game/hud/UIFader.h"

namespace hud_test {
namespace {

using engine::Vec4;

// Times three effects that change an image's alpha, counting fixed 0.02 s frames so that 50 frames
// make one second. Each test creates a plain image, adds the effect to the same object and samples
// the alpha as frames pass. Checks one frame before and at a step pin the fader's delay and the
// blink's period, while the fade patterns are timed by their last change in alpha.
class FadeTest : public HudFixture {
 protected:
  engine::Image& ImageObject(const char* name, Vec4 colour) {
    auto& image = scene().CreateObject(name).AddComponent<engine::Image>();
    image.Color(colour);
    return image;
  }
  // Frames until `done` holds (or `limit` seconds); returns the game seconds it took.
  template <typename Done>
  float SecondsUntil(Done&& done, float limit = 10.0f) {
    const double start = engine.GetTime().NowPrecise();
    // The result is dropped: on a time-out the function returns about `limit` seconds, which the
    // caller's own range check then rejects.
    RunUntil(done, limit);
    return static_cast<float>(engine.GetTime().NowPrecise() - start);
  }
};

TEST_F(FadeTest, FaderCoversFromTheStartAndLiftsOverTwoSecondsASecondAfterFade) {
  engine::Image& cover = ImageObject("Cover", Vec4(0.1f, 0.2f, 0.3f, 1.0f));
  auto& fader = cover.Object().AddComponent<game::UIFader>();
  fader._fadeImage = cover;
  fader._maxValue = 0.7f;
  // Switched off first, so finding it on after a frame shows that the fader set it.
  cover.RaycastTarget(false);
  Frame();
  EXPECT_FLOAT_EQ(cover.Alpha(), 0.7f);
  EXPECT_EQ(cover.Color(), Vec4(0.1f, 0.2f, 0.3f, 0.7f));
  EXPECT_TRUE(cover.RaycastTarget());

  fader.Fade();
  // 49 frames are 0.98 s, still inside the one-second wait; the next frame completes it. Another
  // 50 frames reach the middle of the two-second fade, hence an alpha near 0.5.
  Frames(49);
  EXPECT_FLOAT_EQ(cover.Alpha(), 0.7f);
  Frames(1);
  EXPECT_FLOAT_EQ(cover.Alpha(), 1.0f);  // the fade itself starts opaque
  Frames(50);
  EXPECT_NEAR(cover.Alpha(), 0.5f, 0.02f);
  EXPECT_TRUE(cover.Object().ActiveSelf());
  const float rest = SecondsUntil([&] { return !cover.Object().ActiveSelf(); });
  EXPECT_NEAR(rest, 1.0f, 0.03f);
  EXPECT_FALSE(cover.RaycastTarget());
  EXPECT_EQ(fader.currentAlphaValue, 0.0f);
  EXPECT_GT(cover.Alpha(), 0.0f);  // the last alpha shown stays
}

TEST_F(FadeTest, EachFadePatternTakesItsTimeAndEndsInsideItsRange) {
  struct Case {
    game::FadeAction type;
    float seconds;
    float endAlpha;
  };
  const Case cases[] = {
      {game::FadeAction::FadeIn, 1.0f, 1.0f},
      {game::FadeAction::FadeOut, 1.0f, 0.0f},
      {game::FadeAction::FadeInAndOut, 3.0f, 0.0f},
      {game::FadeAction::FadeOutAndIn, 3.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    engine::Image& image = ImageObject("Faded", Vec4(0.2f, 0.4f, 0.6f, 0.5f));
    auto& fade = image.Object().AddComponent<game::ImageFadeImproved>();
    fade.fadeType = c.type;
    fade.ImageToFade(&image);
    // When the alpha last changed, over five seconds of play.
    const double start = engine.GetTime().NowPrecise();
    double lastChange = start;
    float last = image.Alpha();
    // 250 frames cover five seconds, longer than the slowest pattern's three, so a fade that ran
    // on too long would move lastChange past its expected time.
    for (int frame = 0; frame < 250; ++frame) {
      Frame();
      if (image.Alpha() != last) lastChange = engine.GetTime().NowPrecise();
      last = image.Alpha();
    }
    EXPECT_NEAR(lastChange - start, c.seconds, 0.06);
    EXPECT_NEAR(image.Alpha(), c.endAlpha, 0.03f);
    EXPECT_GE(image.Alpha(), 0.0f);
    EXPECT_LE(image.Alpha(), 1.0f);
    // Alpha is replaced by 1 on the left, so the comparison covers just red, green and blue.
    EXPECT_EQ(Vec4(image.Color().r, image.Color().g, image.Color().b, 1.0f),
              Vec4(1.0f));  // painted white
    image.Object().Destroy();
    Frame();
  }
}

TEST_F(FadeTest, BlinkingFlipsEveryHalfSecondWhileEnabled) {
  engine::Image& image = ImageObject("Warning", Vec4(1.0f, 0.2f, 0.2f, 1.0f));
  auto& blink = image.Object().AddComponent<game::BlinkingImage>();
  EXPECT_EQ(image.Alpha(), 0.0f);  // the first step runs as it is enabled
  Frames(24);
  EXPECT_EQ(image.Alpha(), 0.0f);
  Frames(1);
  EXPECT_EQ(image.Alpha(), 1.0f);
  Frames(25);
  EXPECT_EQ(image.Alpha(), 0.0f);
  EXPECT_EQ(image.Color().r, 1.0f);

  // Two seconds disabled would have held four flips. Enabling again flips at once, from 0 to 1,
  // and the half-second count starts afresh.
  blink.Enabled(false);
  Frames(100);
  EXPECT_EQ(image.Alpha(), 0.0f);
  blink.Enabled(true);
  EXPECT_EQ(image.Alpha(), 1.0f);
  Frames(25);
  EXPECT_EQ(image.Alpha(), 0.0f);
}

}  // namespace
}  // namespace hud_test
