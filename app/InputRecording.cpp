/*
 * Turns SDL input events into lines of text and back again. When writing, the recorder counts
 * equal empty frames as one pending run and writes that run before the next entry, so the entry
 * lands in the last frame begun. When reading, the text is parsed whole into frames with their
 * entries, or refused with one message, before any of it is played. The player hands out a frame
 * at a time: NextFrame() picks it, and FeedFrame() passes on its screens and events in recorded
 * order. EventLine() and ReadEvent() must agree on the words of each kind of line.
 */
#include "app/InputRecording.h"

#include <fmt/format.h>

#include <charconv>
#include <cstring>
#include <sstream>

#include "engine/platform/Screen.h"

namespace app {
namespace {

// One line's words, read in order; any word that does not read marks the line bad.
class Words {
 public:
  // Only a reference is kept, and Next() returns views into it, so the line must outlive this
  // reader and stay unchanged while its words are in use.
  explicit Words(const std::string& line) : line_(line) {}

  std::string_view Next() {
    while (at_ < line_.size() && line_[at_] == ' ') ++at_;
    const std::size_t start = at_;
    while (at_ < line_.size() && line_[at_] != ' ') ++at_;
    // A missing word comes back empty and marks the line bad, so callers can read all their words
    // first and check Bad() once.
    if (start == at_) bad_ = true;
    return std::string_view(line_).substr(start, at_ - start);
  }
  // The rest of the line after one space.
  std::string Rest() {
    // Skips exactly one space, so typed text that itself begins with a space keeps it: "t  a"
    // gives " a". The position stays at the start of the text, not at its end.
    if (at_ < line_.size()) ++at_;
    return line_.substr(std::min(at_, line_.size()));
  }
  template <typename T>
  T Number() {
    const std::string_view word = Next();
    T value{};
    const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be the number: "12x" stops early and is bad, and so is 300 read as a
    // Uint8, which is out of range.
    if (failure != std::errc() || end != word.data() + word.size()) bad_ = true;
    return value;
  }
  bool AtEnd() {
    while (at_ < line_.size() && line_[at_] == ' ') ++at_;
    return at_ == line_.size();
  }
  bool Bad() const { return bad_; }

 private:
  const std::string& line_;
  std::size_t at_ = 0;
  bool bad_ = false;
};

// One event line (its first word already read) into an SDL event; false when it is not one.
bool ReadEvent(std::string_view kind, Words& words, SDL_Event& event) {
  // Fields that have no word in the line stay zero, so a replayed event carries only what
  // EventLine() wrote.
  event = SDL_Event{};
  if (kind == "k") {
    event.type = words.Number<int>() != 0 ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = words.Number<SDL_Keycode>();
    event.key.repeat = words.Number<Uint8>();
  } else if (kind == "t") {
    event.type = SDL_TEXTINPUT;
    const std::string text = words.Rest();
    // The event holds its text in a fixed array; text that leaves no room for the closing zero
    // byte is refused rather than cut.
    if (text.size() >= sizeof event.text.text) return false;
    std::memcpy(event.text.text, text.c_str(), text.size() + 1);
  } else if (kind == "m") {
    event.type = SDL_MOUSEMOTION;
    event.motion.x = words.Number<Sint32>();
    event.motion.y = words.Number<Sint32>();
    event.motion.xrel = words.Number<Sint32>();
    event.motion.yrel = words.Number<Sint32>();
  } else if (kind == "b") {
    event.type = words.Number<int>() != 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = words.Number<Uint8>();
    event.button.x = words.Number<Sint32>();
    event.button.y = words.Number<Sint32>();
  } else if (kind == "w") {
    event.type = SDL_MOUSEWHEEL;
    event.wheel.x = words.Number<Sint32>();
    event.wheel.y = words.Number<Sint32>();
    const bool flipped = words.Number<int>() != 0;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  } else if (kind == "g") {
    const std::string_view phase = words.Next();
    if (phase == "d") {
      event.type = SDL_FINGERDOWN;
    } else if (phase == "m") {
      event.type = SDL_FINGERMOTION;
    } else if (phase == "u") {
      event.type = SDL_FINGERUP;
    } else {
      return false;
    }
    event.tfinger.fingerId = words.Number<SDL_FingerID>();
    event.tfinger.x = words.Number<float>();
    event.tfinger.y = words.Number<float>();
  } else if (kind == "pa" || kind == "pr") {
    event.type = kind == "pa" ? SDL_CONTROLLERDEVICEADDED : SDL_CONTROLLERDEVICEREMOVED;
    event.cdevice.which = words.Number<Sint32>();
  } else if (kind == "pb") {
    event.type = words.Number<int>() != 0 ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = words.Number<SDL_JoystickID>();
    event.cbutton.button = words.Number<Uint8>();
  } else if (kind == "px") {
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = words.Number<SDL_JoystickID>();
    event.caxis.axis = words.Number<Uint8>();
    event.caxis.value = words.Number<Sint16>();
  } else if (kind == "a") {
    event.type = SDL_SENSORUPDATE;
    for (int i = 0; i < 3; ++i) event.sensor.data[i] = words.Number<float>();
  } else if (kind == "l") {
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  } else {
    return false;
  }
  // True means only that the kind is known; a missing or malformed number shows in words.Bad(),
  // which the caller has to check.
  return true;
}

// The event as a line; empty for events a recording does not keep.
std::string EventLine(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return fmt::format("k {} {} {}", event.type == SDL_KEYDOWN ? 1 : 0, event.key.keysym.sym,
                         event.key.repeat);
    case SDL_TEXTINPUT: {
      const std::string text = event.text.text;
      // A line holds no line break; such text never comes from a keyboard.
      if (text.find_first_of("\r\n") != std::string::npos) return {};
      return "t " + text;
    }
    case SDL_MOUSEMOTION:
      return fmt::format("m {} {} {} {}", event.motion.x, event.motion.y, event.motion.xrel,
                         event.motion.yrel);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return fmt::format("b {} {} {} {}", event.type == SDL_MOUSEBUTTONDOWN ? 1 : 0,
                         event.button.button, event.button.x, event.button.y);
    case SDL_MOUSEWHEEL:
      return fmt::format("w {} {} {}", event.wheel.x, event.wheel.y,
                         event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? 1 : 0);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const char phase =
          event.type == SDL_FINGERDOWN ? 'd' : (event.type == SDL_FINGERUP ? 'u' : 'm');
      return fmt::format("g {} {} {} {}", phase, event.tfinger.fingerId, event.tfinger.x,
                         event.tfinger.y);
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      return fmt::format("{} {}", event.type == SDL_CONTROLLERDEVICEADDED ? "pa" : "pr",
                         event.cdevice.which);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return fmt::format("pb {} {} {}", event.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0,
                         event.cbutton.which, event.cbutton.button);
    case SDL_CONTROLLERAXISMOTION:
      return fmt::format("px {} {} {}", event.caxis.which, event.caxis.axis, event.caxis.value);
    case SDL_SENSORUPDATE:
      return fmt::format("a {} {} {}", event.sensor.data[0], event.sensor.data[1],
                         event.sensor.data[2]);
    case SDL_WINDOWEVENT:
      // Of the window events only the loss of focus is kept; the others give an empty line.
      return event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ? "l" : "";
    default:
      return {};
  }
}

}  // namespace

// The values follow the order of the struct's fields, which is also their order in an "s" line.
RecordedScreen RecordedScreen::Now() {
  return {engine::Screen::Width(), engine::Screen::Height(), engine::Screen::PixelsPerPoint(),
          engine::Screen::Dpi()};
}

void RecordedScreen::Apply() const {
  engine::Screen::SetSize(width, height);
  engine::Screen::PixelsPerPoint(pixelsPerPoint);
  engine::Screen::Dpi(dpi);
}

std::optional<InputRecording> InputRecording::Read(const std::filesystem::path& path,
                                                   std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = fmt::format("{}: cannot be read", path.string());
    return std::nullopt;
  }
  InputRecording recording;
  std::string line;
  int number = 0;
  // Takes the line number by reference, so the message names the line being read at the time of
  // the failure.
  auto fail = [&](const std::string& what) {
    error = fmt::format("{}:{}: {}", path.string(), number, what);
    return std::nullopt;
  };
  ++number;
  // The first line must match exactly, so a file of another version is refused here and not
  // misread further on.
  if (!std::getline(in, line) || line != fmt::format("{} {}", kRecordingMagic, kRecordingVersion)) {
    return fail(fmt::format("not an input recording of version {} (\"{} {}\" expected)",
                            kRecordingVersion, kRecordingMagic, kRecordingVersion));
  }
  ++number;
  {
    // The read needs no check of its own: with no second line, the string is empty or still holds
    // the first line, and neither starts with "seed".
    std::getline(in, line);
    Words words(line);
    const bool seedWord = words.Next() == "seed";
    recording.seed = words.Number<std::uint32_t>();
    if (!seedWord || words.Bad() || !words.AtEnd()) return fail("\"seed S\" expected");
  }
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    Words words(line);
    const std::string_view kind = words.Next();
    if (kind == "f") {
      const float seconds = words.Number<float>();
      // "f 0.02 3" gives three frames of 0.02 seconds, "f 0.02" gives one.
      const int count = words.AtEnd() ? 1 : words.Number<int>();
      // The comparison is negated so that a NaN length fails as well as a negative one.
      if (words.Bad() || !words.AtEnd() || !(seconds >= 0.0f) || count < 1) {
        return fail("\"f SECONDS [N]\" expected");
      }
      for (int i = 0; i < count; ++i) recording.frames.push_back({seconds, {}});
      continue;
    }
    // Only a screen may come before the first "f", as there is no frame yet to hold an event.
    if (recording.frames.empty() && kind != "s") return fail("an entry before the first frame");
    RecordedEntry entry;
    if (kind == "s") {
      RecordedScreen screen;
      screen.width = words.Number<int>();
      screen.height = words.Number<int>();
      screen.pixelsPerPoint = words.Number<float>();
      screen.dpi = words.Number<float>();
      if (screen.width <= 0 || screen.height <= 0) return fail("the screen has no size");
      entry.screen = screen;
    } else if (!ReadEvent(kind, words, entry.event)) {
      return fail(fmt::format("\"{}\" is not an input entry", kind));
    }
    // Typed text is exempt from the end check because Rest() does not move past what it returns.
    if (words.Bad() || (kind != "t" && !words.AtEnd())) return fail("a malformed entry");
    // Before the first frame a screen becomes the starting one, and a later "s" there replaces an
    // earlier one. After that, entries go to the newest frame, the last of an "f" line's N.
    if (recording.frames.empty()) {
      recording.startScreen = entry.screen;
    } else {
      recording.frames.back().entries.push_back(entry);
    }
  }
  return recording;
}

InputRecorder::InputRecorder(const std::filesystem::path& path, std::uint32_t seed)
    : out_(path, std::ios::out | std::ios::trunc) {
  // Writes to a stream that failed to open do nothing, so the caller learns of the failure from
  // Problem() alone.
  if (!out_) {
    problem_ = fmt::format("{}: cannot be written", path.string());
    return;
  }
  out_ << kRecordingMagic << ' ' << kRecordingVersion << '\n' << "seed " << seed << '\n';
}

// The last run is still pending here; the stream closes after this body, so the run reaches the
// file.
InputRecorder::~InputRecorder() { FlushRun(); }

// Writes the pending run, if there is one. It has to come before any entry line, because Read()
// gives entries to the last frame of the "f" line above them.
void InputRecorder::FlushRun() {
  if (runFrames_ == 0 || !out_) return;
  if (runFrames_ == 1) {
    out_ << fmt::format("f {}\n", runSeconds_);
  } else {
    out_ << fmt::format("f {} {}\n", runSeconds_, runFrames_);
  }
  runFrames_ = 0;
}

// The frame is only counted here. Three frames of 0.02 seconds followed by a key press become "f
// 0.02 3" and then the "k" line, which puts the key in the third frame.
void InputRecorder::Frame(float seconds) {
  // Frames with nothing in them, of one length, share a line.
  if (runFrames_ > 0 && seconds != runSeconds_) FlushRun();
  runSeconds_ = seconds;
  ++runFrames_;
}

// The first call writes a line whatever the size, since no screen is remembered yet. Made before
// the first Frame(), it finds no run to flush and so becomes the recording's starting screen.
void InputRecorder::Screen(const RecordedScreen& screen) {
  if (screen_ == screen) return;
  screen_ = screen;
  FlushRun();
  out_ << fmt::format("s {} {} {} {}\n", screen.width, screen.height, screen.pixelsPerPoint,
                      screen.dpi);
}

// Needs a Frame() before the first event, as Read() refuses an event ahead of the first "f" line.
void InputRecorder::OnInputEvent(const SDL_Event& event) {
  const std::string line = EventLine(event);
  if (line.empty()) return;
  FlushRun();
  out_ << line << '\n';
}

bool InputPlayer::NextFrame(float& seconds) {
  if (Finished()) {
    current_ = nullptr;
    return false;
  }
  // The pointer leads into the recording's own frame list, which must not change while the player
  // is in use.
  current_ = &recording_.frames[next_++];
  seconds = current_->seconds;
  return true;
}

void InputPlayer::FeedFrame(engine::Input& input) {
  // The starting screen is applied once, on the first call, even if no frame has been picked yet.
  if (!started_ && recording_.startScreen) recording_.startScreen->Apply();
  started_ = true;
  if (current_ == nullptr) return;
  // Screens and events are applied in file order, so each event meets the screen that was in force
  // when it was recorded.
  for (const RecordedEntry& entry : current_->entries) {
    if (entry.screen) {
      entry.screen->Apply();
    } else {
      input.HandleEvent(entry.event);
    }
  }
  current_ = nullptr;  // a frame's events come once
}

}  // namespace app
