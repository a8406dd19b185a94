#pragma once
// A run's player input, kept so that the run can be played again to the same result frame
// for frame: the seed of the game's random draws, and for every frame its length, the
// screen the interface was laid out on and the input events the frame took in (keys,
// mouse, touches, gamepads, tilt). The on-screen buttons read the mouse and the touches,
// so their presses are in there too.
//
// The file is text, one line each:
//   quarrowen-input 1           the format and its version
//   seed S
//   s ...                       (optional) the screen before the first frame
//   f SECONDS [N]               N frames (1 when left out) of this length; the lines up to
//                               the next "f" belong to the last of them
//   s WIDTH HEIGHT SCALE DPI    the screen from this point of the frame on
//   k 1|0 SYM REPEAT            a key down or up (SDL's key symbol)
//   t TEXT                      typed text, the rest of the line
//   m X Y XREL YREL             mouse movement, window points
//   b 1|0 BUTTON X Y            a mouse button down or up
//   w X Y FLIPPED               the mouse wheel
//   g d|m|u FINGER X Y          a touch down, moving or up, 0-1 across the window
//   pa PAD | pr PAD             a gamepad arrives or goes
//   pb 1|0 PAD BUTTON           a gamepad button down or up
//   px PAD AXIS VALUE           a gamepad axis
//   a X Y Z                     the accelerometer, m/s²
//   l                           the window lost the focus
// Floats are written to the shortest text that reads back to the same value.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Input.h"

namespace app {

inline constexpr const char* kRecordingMagic = "quarrowen-input";
inline constexpr int kRecordingVersion = 1;

struct RecordedScreen {
  int width = 0;
  int height = 0;
  float pixelsPerPoint = 1.0f;
  float dpi = 96.0f;
  bool operator==(const RecordedScreen&) const = default;
  // The screen as it is now, and back into the screen.
  static RecordedScreen Now();
  void Apply() const;
};

struct RecordedEntry {
  std::optional<RecordedScreen> screen;  // a screen change; otherwise the event
  SDL_Event event{};
};

struct RecordedFrame {
  float seconds = 0.0f;
  std::vector<RecordedEntry> entries;
};

struct InputRecording {
  std::uint32_t seed = 0;
  std::optional<RecordedScreen> startScreen;  // the screen before the first frame
  std::vector<RecordedFrame> frames;

  // Nothing, with `error` naming the file and the line, when it is not a recording.
  static std::optional<InputRecording> Read(const std::filesystem::path& path, std::string& error);
};

// Writes a recording as the run goes: Frame() before each frame, the input's events through
// the observer, Screen() once the frame's screen is known. Each frame's lines are written
// when the next one begins, and the last ones when it goes.
class InputRecorder : public engine::InputObserver {
 public:
  // Check Problem() before use: empty when the file was created.
  InputRecorder(const std::filesystem::path& path, std::uint32_t seed);
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  const std::string& Problem() const { return problem_; }

  void Frame(float seconds);
  void Screen(const RecordedScreen& screen);
  void OnInputEvent(const SDL_Event& event) override;

 private:
  void FlushRun();

  std::ofstream out_;
  std::string problem_;
  float runSeconds_ = 0.0f;
  int runFrames_ = 0;  // frames of runSeconds_ with nothing in them, not yet written
  std::optional<RecordedScreen> screen_;
};

// Plays a recording back as the player: NextFrame() gives each frame's length, and the
// input asks it for the frame's events and screen.
class InputPlayer : public engine::InputSource {
 public:
  explicit InputPlayer(InputRecording recording) : recording_(std::move(recording)) {}

  std::uint32_t Seed() const { return recording_.seed; }
  // The next frame's length; false when the recording has run out.
  bool NextFrame(float& seconds);
  bool Finished() const { return next_ >= recording_.frames.size(); }
  void FeedFrame(engine::Input& input) override;

 private:
  InputRecording recording_;
  std::size_t next_ = 0;
  const RecordedFrame* current_ = nullptr;
  bool started_ = false;
};

}  // namespace app
