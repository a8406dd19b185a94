/*
 * Checks that recorded input survives the trip through its file and drives the game the same way
 * again. The first tests write events with a recorder, read them back, and feed broken files to
 * the reader. The player test then steps a small recording through the input system. The last test
 * joins the parts: a scripted driver plays a level while its input is recorded, the file is
 * replayed in a new engine, and the bus's positions from both runs are compared step by step. In
 * both directions a frame is announced before its events are handled.
 */
#include "app/InputRecording.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/AppPlatform.h"
#include "app/Telemetry.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/vehicle/VehicleController.h"
#include "game/scenes/GameplaySceneBuilder.h"
#include "game/scenes/ShippedCityFixture.h"
#include "game/state/GameMode.h"
#include "game/state/SceneList.h"
#include "game/state/SharedGlobalVariables.h"
#include "tests/support/TemporaryFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The event starts zeroed, so modifiers, repeat count and window id are all 0 and only the type
// and key code carry meaning.
SDL_Event Key(bool down, SDL_Keycode sym) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = sym;
  return event;
}

SDL_Event MouseButton(bool down, int x, int y) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = x;
  event.button.y = y;
  return event;
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string Contents(const fs::path& path) {
  std::ostringstream text;
  // The temporary stream lives until the end of this statement, long enough for its buffer to be
  // copied. A file that is missing or empty gives an empty string.
  text << std::ifstream(path).rdbuf();
  return text.str();
}

class InputRecordingTest : public ::testing::Test {
 protected:
  test_support::TemporaryFolder dir_{"quarrowen-recording"};
};

// Every kind of event the input takes in comes back from the file as the input saw it, in its
// frame, with the frames' exact lengths and the screen changes where they happened.
TEST_F(InputRecordingTest, EveryEntryReadsBackInItsFrame) {
  // The vector zeroes its events, so fields not set below are 0.
  std::vector<SDL_Event> events(13);
  events[0] = Key(true, SDLK_UP);
  events[1].type = SDL_TEXTINPUT;
  // The spaces at the front and in the middle check that text is not cut or trimmed at blanks when
  // read back.
  std::snprintf(events[1].text.text, sizeof events[1].text.text, "%s", " Rhi an");
  events[2].type = SDL_MOUSEMOTION;
  // In SDL's field order the last four numbers are x, y and the relative motion: position 640,
  // 466, moved by -3, 7.
  events[2].motion = {SDL_MOUSEMOTION, 0, 0, 0, 0, 640, 466, -3, 7};
  events[3] = MouseButton(false, 12, 34);
  events[4].type = SDL_MOUSEWHEEL;
  events[4].wheel.y = -2;
  events[4].wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  events[5].type = SDL_FINGERMOTION;
  events[5].tfinger.fingerId = 7;
  // A value with no short decimal form: it compares equal later only if the file keeps enough
  // digits to restore the same float.
  events[5].tfinger.x = 0.1f / 3.0f;
  events[5].tfinger.y = 0.9f;
  events[6].type = SDL_CONTROLLERDEVICEADDED;
  events[6].cdevice.which = 4;
  events[7].type = SDL_CONTROLLERBUTTONDOWN;
  events[7].cbutton.which = 4;
  events[7].cbutton.button = SDL_CONTROLLER_BUTTON_B;
  events[8].type = SDL_CONTROLLERAXISMOTION;
  events[8].caxis.which = 4;
  events[8].caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // The lowest value a signed 16-bit axis can hold.
  events[8].caxis.value = -32768;
  events[9].type = SDL_SENSORUPDATE;
  events[9].sensor.data[0] = 1.25f;
  events[9].sensor.data[2] = -9.80665f;
  events[10].type = SDL_WINDOWEVENT;
  events[10].window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  events[11].type = SDL_CONTROLLERDEVICEREMOVED;
  events[11].cdevice.which = 4;
  events[12] = Key(false, SDLK_UP);
  const RecordedScreen wide{1920, 1080, 1.5f, 144.0f};
  const RecordedScreen narrow{800, 600, 1.0f, 96.0f};
  const fs::path path = dir_ / "input.txt";
  {
    // The seed is above 2147483647, so reading it as a signed 32-bit number would fail. The block
    // ends the recorder's life before the file is opened for reading.
    InputRecorder recorder(path, 4000000000u);
    ASSERT_TRUE(recorder.Problem().empty());
    // Given before the first frame, this screen becomes the recording's start screen and not an
    // entry of a frame.
    recorder.Screen(wide);
    for (int i = 0; i < 3; ++i) recorder.Frame(1.0f / 60.0f);  // quiet frames share a line
    recorder.Frame(0.0213f);
    // The events belong to the frame announced last, the one of 0.0213 s, which is index 3 after
    // the three quiet ones.
    for (const SDL_Event& event : events) recorder.OnInputEvent(event);
    recorder.Screen(narrow);
    recorder.Screen(narrow);  // no change, no line
    recorder.Frame(1.0f / 3.0f);
  }
  std::string error;
  const auto recording = InputRecording::Read(path, error);
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(recording->seed, 4000000000u);
  EXPECT_EQ(recording->startScreen, wide);
  // Three quiet frames, the one with the events and the closing one make five, although the quiet
  // ones share a line in the file.
  ASSERT_EQ(recording->frames.size(), 5u) << Contents(path);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(recording->frames[i].entries.empty());
  // The lengths are compared exactly, without a tolerance, because a replay has to step by the
  // very same floats.
  EXPECT_EQ(recording->frames[0].seconds, 1.0f / 60.0f);
  EXPECT_EQ(recording->frames[3].seconds, 0.0213f);
  EXPECT_EQ(recording->frames[4].seconds, 1.0f / 3.0f);
  EXPECT_TRUE(recording->frames[4].entries.empty());
  const auto& entries = recording->frames[3].entries;
  // The 13 events plus one screen change make 14 entries. The second, equal screen must not add a
  // fifteenth.
  ASSERT_EQ(entries.size(), events.size() + 1);
  EXPECT_EQ(entries.back().screen, narrow);
  for (std::size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    const SDL_Event& read = entries[i].event;
    const SDL_Event& written = events[i];
    ASSERT_FALSE(entries[i].screen);
    ASSERT_EQ(read.type, written.type);
    // A union member is meaningful only for its own event type, so the type is asserted first and
    // then picks the field to compare.
    switch (written.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        EXPECT_EQ(read.key.keysym.sym, written.key.keysym.sym);
        break;
      case SDL_TEXTINPUT:
        EXPECT_STREQ(read.text.text, written.text.text);
        break;
      case SDL_MOUSEMOTION:
        EXPECT_EQ(read.motion.x, 640);
        EXPECT_EQ(read.motion.yrel, 7);
        break;
      case SDL_MOUSEBUTTONUP:
        EXPECT_EQ(read.button.y, 34);
        break;
      case SDL_MOUSEWHEEL:
        EXPECT_EQ(read.wheel.direction, SDL_MOUSEWHEEL_FLIPPED);
        break;
      case SDL_FINGERMOTION:
        EXPECT_EQ(read.tfinger.x, written.tfinger.x);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        EXPECT_EQ(read.cbutton.button, SDL_CONTROLLER_BUTTON_B);
        break;
      case SDL_CONTROLLERAXISMOTION:
        EXPECT_EQ(read.caxis.value, -32768);
        break;
      case SDL_SENSORUPDATE:
        EXPECT_EQ(read.sensor.data[2], -9.80665f);
        break;
      case SDL_WINDOWEVENT:
        EXPECT_EQ(read.window.event, SDL_WINDOWEVENT_FOCUS_LOST);
        break;
      // What is left here is the controller being added and removed, both with device 4.
      default:
        EXPECT_EQ(read.cdevice.which, 4);
        break;
    }
  }
}

TEST_F(InputRecordingTest, AFileThatIsNoRecordingNamesItsLine) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"", ":1: not an input recording of version 1"},
      {"quarrowen-input 2\nseed 1\n", ":1: not an input recording of version 1"},
      {"quarrowen-input 1\nseed x\n", ":2: \"seed S\" expected"},
      {"quarrowen-input 1\nseed 1\nk 1 97 0\n", ":3: an entry before the first frame"},
      {"quarrowen-input 1\nseed 1\nf 0.02\nf -1\n", ":4: \"f SECONDS [N]\" expected"},
      {"quarrowen-input 1\nseed 1\nf 0.02 0\n", ":3: \"f SECONDS [N]\" expected"},
      {"quarrowen-input 1\nseed 1\nf 0.02\nq 1\n", ":4: \"q\" is not an input entry"},
      {"quarrowen-input 1\nseed 1\nf 0.02\nk 1 up 0\n", ":4: a malformed entry"},
      {"quarrowen-input 1\nseed 1\nf 0.02\nb 1 1 5\n", ":4: a malformed entry"},
      {"quarrowen-input 1\nseed 1\nf 0.02\nm 1 2 3 4 5\n", ":4: a malformed entry"},
      {"quarrowen-input 1\nseed 1\nf 0.02\ns 0 720 1 96\n", ":4: the screen has no size"},
  };
  for (const Case& c : cases) {
    const fs::path path = dir_ / "bad.txt";
    // Opening for output empties the file, so nothing of the previous case is left behind.
    Write(path, c.text);
    std::string error;
    EXPECT_FALSE(InputRecording::Read(path, error)) << c.text;
    EXPECT_NE(error.find(path.string() + c.says), std::string::npos) << c.text << " -> " << error;
  }
  std::string error;
  // No case writes this name, so the reader meets a file that does not exist and has to report
  // that instead of a line.
  EXPECT_FALSE(InputRecording::Read(dir_ / "missing.txt", error));
  EXPECT_NE(error.find("missing.txt: cannot be read"), std::string::npos) << error;
}

// A player stands in for the window: the window's own events are ignored, the recorded ones
// arrive in their frame, once.
TEST(InputPlayerTest, FeedsEachFrameOnceAndShutsOutOtherEvents) {
  InputRecording recording;
  recording.frames.push_back({0.02f, {RecordedEntry{std::nullopt, Key(true, SDLK_a)}}});
  recording.frames.push_back({0.03f, {}});
  InputPlayer player(std::move(recording));
  engine::Input input;
  input.Source(&player);
  float seconds = 0.0f;
  // NextFrame selects the frame and gives its length; the input takes that frame's events in
  // NewFrame. The order matters, since NewFrame would otherwise have no frame to draw from.
  ASSERT_TRUE(player.NextFrame(seconds));
  EXPECT_EQ(seconds, 0.02f);
  input.NewFrame(seconds);
  EXPECT_TRUE(input.GetKeyDown(engine::KeyCode::A));
  input.HandleEvent(Key(true, SDLK_b));
  EXPECT_FALSE(input.GetKey(engine::KeyCode::B)) << "the window's key reached a replay";
  input.NewFrame(seconds);  // the same frame asked for again gives nothing new
  EXPECT_FALSE(input.GetKeyDown(engine::KeyCode::A));
  ASSERT_TRUE(player.NextFrame(seconds));
  EXPECT_EQ(seconds, 0.03f);
  // Both frames have been handed out, so the third request fails and the player counts as
  // finished.
  EXPECT_FALSE(player.NextFrame(seconds));
  EXPECT_TRUE(player.Finished());
}

// --- the same drive again --------------------------------------------------------------

// Writes down the bus's position at every physics step.
class StepTrace : public engine::Component {
 public:
  // Not owned. It must be set before the first physics step and outlive the scene; Drive points it
  // at its own local vector.
  std::vector<engine::Vec3>* positions = nullptr;
  void OnPhysicsStep() override {
    const engine::Scene* scene = Object().GetScene();
    // Steps without a bus in the scene add nothing, so the trace starts with the first step that
    // finds one.
    if (const auto* bus = scene->FindObjectOfType<engine::VehicleController>()) {
      positions->push_back(bus->GetTransform().Position());
    }
  }
};

// A player who presses "Play" on the first dialog, then drives forward, steers and brakes.
class ScriptedDriver : public engine::InputSource {
 public:
  explicit ScriptedDriver(const engine::Engine& engine) : engine_(engine) {}

  // Runs in up to three stages: send a release still owed, wait for the dialog and press its
  // button, then hold keys by the time since the press. While the press is outstanding it returns
  // early, so no driving key is sent before the dialog is answered.
  void FeedFrame(engine::Input& input) override {
    const float now = engine_.GetTime().Now();
    // Handled before the rest because the press has already set pressed_. The button thus stays
    // down for one whole frame.
    if (releaseAt_) {
      input.HandleEvent(MouseButton(false, releaseAt_->first, releaseAt_->second));
      releaseAt_.reset();
    }
    if (!pressed_) {
      const auto dialog = FindWaitingDialog();
      // Only the first sighting is stored, as -1 means no dialog seen yet. The pause is measured
      // from there.
      if (dialog && seenAt_ < 0.0f) seenAt_ = now;
      // A player's pause: the panel comes up before its button takes presses.
      if (dialog && now - seenAt_ > kPressDelay) {
        const auto x = static_cast<int>(dialog->button.x);
        const auto y = static_cast<int>(dialog->button.y);
        input.HandleEvent(MouseButton(true, x, y));
        releaseAt_ = {x, y};  // the button goes up in the next frame
        pressed_ = true;
        since_ = now;
      }
      return;
    }
    // With the press at 10 s, forward is held between 10.5 and 15.5 s, left between 13 and 14.5 s,
    // and the brake after 15.5 s.
    const float driving = now - since_;
    Hold(input, SDLK_UP, driving > 0.5f && driving < 5.5f);
    Hold(input, SDLK_LEFT, driving > 3.0f && driving < 4.5f);
    Hold(input, SDLK_DOWN, driving > 5.5f);
  }
  bool Pressed() const { return pressed_; }

 private:
  void Hold(engine::Input& input, SDL_Keycode key, bool held) {
    // A key not met before is inserted as not held, so asking for it to be up sends nothing.
    // Events go out only when the state changes.
    auto& was = held_[key];
    if (was != held) input.HandleEvent(Key(held, key));
    was = held;
  }

  // In the replay test this engine is a local of Drive and is gone once Drive returns, while the
  // driver lives on. After that only Pressed() may be called, since it does not touch the engine.
  const engine::Engine& engine_;
  static constexpr float kPressDelay = 1.5f;
  bool pressed_ = false;
  float seenAt_ = -1.0f;
  std::optional<std::pair<int, int>> releaseAt_;
  float since_ = 0.0f;
  std::map<SDL_Keycode, bool> held_;
};

class ReplayDriveTest : public scenes_test::ShippedCityFixture {
 protected:
  // Level 1 from a fresh start, the input from `source` (and recorded when asked), frames of
  // the lengths `frames` gives until it gives none; the bus's positions step by step.
  std::vector<engine::Vec3> Drive(std::function<engine::InputSource&(engine::Engine&)> source,
                                  std::function<bool(float&)> frames, std::uint32_t seed,
                                  InputRecorder* recorder = nullptr) {
    // Assets, mode, level and seed are set before the scene is built, so that two runs with one
    // seed start from the same state.
    game::ReloadSharedAssets();
    game::SharedGlobalVariables::Instance().GamePlayingMode(game::GameMode::LevelsMode);
    game::SharedGlobalVariables::Instance().LevelNo(1);
    engine::Random::Seed(seed);
    // Declared before the engine, so it outlives the trace component that writes to it.
    std::vector<engine::Vec3> positions;
    engine::Engine run;
    engine::PhysicsWorld world(run);
    AppPlatform platform(run, true);
    run.RegisterScene(
        game::kGameplayScene.buildIndex, game::kGameplayScene.Name(), [&](engine::Scene& scene) {
          game::GameplaySceneBuilder::Build(scene);
          scene.CreateObject("Trace").AddComponent<StepTrace>().positions = &positions;
        });
    // The source is made by a callback because the scripted driver needs the engine, which exists
    // only inside this method.
    platform.GetInput().Source(&source(run));
    if (recorder != nullptr) platform.Record(recorder);
    run.LoadScene(2);
    float seconds = 0.0f;
    while (frames(seconds)) {
      // The frame goes into the recording before it runs, so the events it brings are filed under
      // it.
      if (recorder != nullptr) recorder->Frame(seconds);
      run.RunFrame(seconds);
    }
    // Clears the scene while the physics world and platform still exist; both are destroyed before
    // the engine.
    run.ActiveScene().Clear("", -1);
    return positions;
  }

  test_support::TemporaryFolder dir_{"quarrowen-replay"};
};

TEST_F(ReplayDriveTest, AReplayDrivesTheSameWayStepForStep) {
  const fs::path path = dir_ / "drive.txt";
  std::unique_ptr<ScriptedDriver> driver;
  std::vector<engine::Vec3> recorded;
  {
    InputRecorder recorder(path, 77);
    int frame = 0;
    // Uneven frames, as a window has them: a replay must keep each one's length.
    auto uneven = [&frame](float& seconds) {
      // Frames 0, 3, 6 and so on last 1/45 s, the others 1/70 s. The 700 frames add up to about
      // 11.9 s, room for the dialog, the drive and some braking.
      seconds = frame % 3 == 0 ? 1.0f / 45.0f : 1.0f / 70.0f;
      return ++frame <= 700;
    };
    recorded = Drive(
        [&](engine::Engine& run) -> engine::InputSource& {
          driver = std::make_unique<ScriptedDriver>(run);
          return *driver;
        },
        uneven, 77, &recorder);
  }
  ASSERT_TRUE(driver->Pressed()) << "no dialog to press";
  ASSERT_GT(recorded.size(), 400u);
  const float travelled = glm::length(recorded.back() - recorded.front());
  ASSERT_GT(travelled, 20.0f) << "the bus hardly moved, so the comparison shows nothing";

  std::string error;
  auto recording = InputRecording::Read(path, error);
  ASSERT_TRUE(recording) << error;
  InputPlayer player(std::move(*recording));
  // Another screen before the replay: the recording's must win.
  engine::Screen::SetSize(800, 600);
  // The player supplies both the events and the frame lengths, and its seed comes from the file.
  // The run ends when the player has no more frames, so it is as long as the recorded one.
  const std::vector<engine::Vec3> replayed =
      Drive([&](engine::Engine&) -> engine::InputSource& { return player; },
            [&](float& seconds) { return player.NextFrame(seconds); }, player.Seed());
  // Equal lengths are required first, as the loop indexes both traces together.
  ASSERT_EQ(replayed.size(), recorded.size());
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    // A difference of up to 0.0001 per position is accepted. The assertion stops at the first step
    // beyond it, which shows where the runs part.
    ASSERT_LE(glm::length(replayed[i] - recorded[i]), 1e-4f) << "physics step " << i;
  }
}

}  // namespace
}  // namespace app
