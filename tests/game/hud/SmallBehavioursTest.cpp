// The small scene components: the debug camera's speeds and look limit, the spinning marker,
// the frame-time readout, the distance probe and the panel hider.

#include <SDL.h>

#include "HudFixture.h"
#include "engine/platform/Input.h"
#include "engine/ui/GuiLabel.h"
#include "game/hud/Flycam.h"
#include "game/hud/Fps_Script.h"
#include "game/hud/MultiModeEvent.h"
#include "game/hud/WrmanScript.h"
#include "game/hud/rotateparkingarea.h"

namespace hud_test {
namespace {

// Runs the small scene components one at a time and compares what they do with figures worked out
// by hand. The camera tests feed SDL events to the fixture's input object and then run an engine
// frame, so a component reads the events of the frame it is in. The other tests need no input and
// just run frames or call the component directly.
class SmallBehavioursTest : public HudFixture {
 protected:
  // One frame with these keys held (pressed on the first call that names them).
  void FrameHolding(std::initializer_list<SDL_Keycode> keys) {
    // NewFrame has to come before the events: it opens the input frame that they belong to.
    input.NewFrame(kFrame);
    for (SDL_Keycode key : keys) {
      SDL_Event event{};
      event.type = SDL_KEYDOWN;
      event.key.keysym.sym = key;
      input.HandleEvent(event);
    }
    engine.RunFrame(kFrame);
  }
  // Runs no engine frame itself, so components see the release in the next one.
  void Release(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.keysym.sym = key;
    input.NewFrame(kFrame);
    input.HandleEvent(event);
  }

  engine::Input input;
};

TEST_F(SmallBehavioursTest, DebugCameraMovesAt30UnitsASecondWithShiftAnd2Point5WithControl) {
  struct Case {
    SDL_Keycode modifier;
    float unitsPerSecond;
  };
  // The unmodified speed is 10; Shift triples it and Control quarters it. SDLK_UNKNOWN stands for
  // no modifier.
  for (const Case& c :
       {Case{SDLK_LSHIFT, 30.0f}, Case{SDLK_RCTRL, 2.5f}, Case{SDLK_UNKNOWN, 10.0f}}) {
    SCOPED_TRACE(c.unitsPerSecond);
    engine::SceneObject& camera = scene().CreateObject("Fly Camera");
    camera.AddComponent<game::Flycam>();
    for (int frame = 0; frame < 30; ++frame)
      FrameHolding({SDLK_w, c.modifier});  // the axis reaches 1
    const engine::Vec3 from = camera.GetTransform().Position();
    // 50 frames of 0.02 s make one second, so the distance covered equals the speed.
    for (int frame = 0; frame < 50; ++frame) FrameHolding({SDLK_w, c.modifier});
    EXPECT_NEAR(engine::Distance(camera.GetTransform().Position(), from), c.unitsPerSecond, 0.01f);
    EXPECT_TRUE(input.CursorLocked());
    // The same input object serves the next case, where a Shift still held would spoil the Control
    // figure.
    Release(SDLK_w);
    Release(c.modifier);
    camera.Destroy();
    Frames(20);
  }
}

TEST_F(SmallBehavioursTest, DebugCameraLookStopsAtStraightUpAndEndFreesTheCursor) {
  auto& camera = scene().CreateObject("Fly Camera").AddComponent<game::Flycam>();
  camera.rotationY = 85.0f;
  for (int frame = 0; frame < 10; ++frame) {
    input.NewFrame(kFrame);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // SDL counts y downwards, so a negative value looks up. Starting from 85, the repeated
    // movement would pass 90 and must stop exactly there.
    motion.motion.yrel = -50;
    input.HandleEvent(motion);
    engine.RunFrame(kFrame);
  }
  EXPECT_EQ(camera.rotationY, 90.0f);
  ASSERT_TRUE(input.CursorLocked());
  FrameHolding({SDLK_END});
  EXPECT_FALSE(input.CursorLocked());
}

TEST_F(SmallBehavioursTest, ParkingMarkerTurnsThreeDegreesEveryFrame) {
  for (const auto& [frameSeconds, degreesPerSecond] :
       {std::pair{1.0f / 30.0f, 90.0f}, {1.0f / 60.0f, 180.0f}}) {
    engine::SceneObject& marker = scene().CreateObject("Parking Marker");
    marker.AddComponent<game::rotateparkingarea>();
    // 10 frames at 30 fps turn 30 degrees and 20 frames at 60 fps turn 60: the turn depends on
    // frames, not on time.
    engine.RunFrames(static_cast<int>(std::lround(1.0f / frameSeconds / 3.0f)),
                     frameSeconds);  // a third of a second
    const engine::Vec3 forward = marker.GetTransform().Forward();
    const float degrees = glm::degrees(std::atan2(forward.x, forward.z));
    EXPECT_NEAR(degrees, degreesPerSecond / 3.0f, 0.01f);
    marker.Destroy();
  }
}

TEST_F(SmallBehavioursTest, FrameTimeReadout) {
  EXPECT_EQ(game::Fps_Script::Format(0.0166f), "16.6 ms (60 fps)");
  EXPECT_EQ(game::Fps_Script::Format(0.05f), "50.0 ms (20 fps)");
  auto& readout = scene().CreateObject("Frame Time").AddComponent<game::Fps_Script>();
  // The readout needs many frames before its deltaTime settles on the real frame length.
  Frames(200);
  EXPECT_NEAR(readout.deltaTime, kFrame, 1e-5f);
  EXPECT_EQ(engine::GuiLabel::Count(), 1u);
}

TEST_F(SmallBehavioursTest, DistanceProbeAndPanelHider) {
  engine::SceneObject& a = scene().CreateObject("A");
  engine::SceneObject& b = scene().CreateObject("B");
  a.GetTransform().Position({1.0f, 0.0f, 2.0f});
  b.GetTransform().Position({4.0f, 4.0f, 2.0f});
  auto& probe = scene().CreateObject("Probe").AddComponent<game::WrmanScript>();
  probe.p1 = a.GetTransform();
  probe.p2 = b.GetTransform();
  Frame();
  // The offsets are 3, 4 and 0, which gives a distance of 5.
  EXPECT_FLOAT_EQ(probe.distance, 5.0f);

  auto& hider = scene().CreateObject("Multi").AddComponent<game::MultiModeEvent>();
  hider.MultiPanel = a;
  hider._HideMultiPanel_();
  EXPECT_FALSE(a.ActiveSelf());
}

}  // namespace
}  // namespace hud_test
