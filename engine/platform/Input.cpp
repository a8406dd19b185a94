/*
 * Turns SDL events into per-frame input state that the game polls. Each frame starts with
 * NewFrame, which clears the one-frame values (downs, ups, deltas, typed text) and keeps what is
 * held; HandleEvent then adds the events that follow. Keyboard axes are moved lazily, at the first
 * read of a frame or else when the next one starts. With a source set, only the events it feeds
 * from within NewFrame count, and real ones are dropped. Handled events are also passed to
 * Observe, pads under their instance id.
 */
#include "engine/platform/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

// The newest Input. Each one remembers its predecessor in previous_ and puts it back when
// destroyed, so Inputs must be destroyed in the reverse order of their making.
Input* current = nullptr;

// How the keyboard axes move, in units a second.
constexpr float kAxisSensitivity = 3.0f;
// The speed back to 0 with no key held: a full axis takes a third of a second.
constexpr float kAxisGravity = 3.0f;
// Sticks rest a little off centre.
constexpr float kStickDeadZone = 0.19f;
constexpr float kMouseAxisPerPixel = 0.1f;

// Stops at the target instead of passing it: from 0.98 towards 1 with a step of 0.05 gives 1. The
// step must not be negative.
float MoveTowards(float value, float target, float step) {
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}

// True only if every subsystem in `flags` is running.
bool SdlSubsystem(Uint32 flags) { return SDL_WasInit(flags) == flags; }

// A window point (top-left origin, y down) in screen pixels (bottom-left origin, y up).
Vec2 FromPoints(int x, int y) {
  // On a screen 800 pixels high with 2 pixels a point, y = 100 becomes 800 - 200 = 600.
  const float scale = Screen::PixelsPerPoint();
  return {static_cast<float>(x) * scale,
          static_cast<float>(Screen::Height()) - static_cast<float>(y) * scale};
}

// SDL numbers the middle button before the right one; here right is 1 and middle is 2. Other
// buttons give -1 and are ignored.
int MouseIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

// The three ranges need KeyCode to list its letters, digits and function keys without gaps, in
// SDL's order: SDLK_c becomes A + 2.
KeyCode KeyCodeFromSdl(std::int32_t key) {
  if (key >= SDLK_a && key <= SDLK_z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  }
  if (key >= SDLK_0 && key <= SDLK_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  }
  switch (key) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    // Android's back key reads as Escape, which BackKeyDown relies on.
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_INSERT:
      return KeyCode::Insert;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      return KeyCode::None;
  }
}

// FindKeyAxis relies on this order: horizontal first, vertical second.
Input::Input()
    : keyAxes_{{
          {{KeyCode::LeftArrow, KeyCode::A},
           {KeyCode::RightArrow, KeyCode::D},
           GamepadAxis::LeftX,
           1.0f},
          // SDL's stick reads negative when pushed up; "Vertical" is positive up.
          {{KeyCode::DownArrow, KeyCode::S},
           {KeyCode::UpArrow, KeyCode::W},
           GamepadAxis::LeftY,
           -1.0f},
      }},
      previous_(current) {
  current = this;
}

Input::~Input() {
  for (Pad& pad : pads_) {
    // Pads known only from fed events have no SDL controller to close.
    if (pad.controller != nullptr) {
      SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    }
  }
  if (accelerometer_ != nullptr) SDL_SensorClose(static_cast<SDL_Sensor*>(accelerometer_));
  if (cursorLocked_) CursorLocked(false);
  if (current == this) current = previous_;
}

Input& Input::Current() {
  if (current != nullptr) return *current;
  // Making `idle` sets `current` to it, so later calls return above until a newer Input takes
  // over.
  static Input idle;
  return idle;
}

void Input::NewFrame() {
  // Without an engine no time passes, so the keyboard axes stay where they are.
  NewFrame(Engine::HasCurrent() ? Engine::Current().GetTime().UnscaledDeltaTime() : 0.0f);
}

// The order matters: the old frame's axes are settled with its own length before frameSeconds_
// changes, and the source feeds last so that its events aren't cleared.
void Input::NewFrame(float deltaSeconds) {
  SettleAxes();  // the frame that ends, if nobody read its axes
  keyDown_.fill(false);
  keyUp_.fill(false);
  keyPresses_.clear();
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  mouseDelta_ = Vec2(0.0f);
  scrollDelta_ = Vec2(0.0f);
  inputString_.clear();
  for (Pad& pad : pads_) pad.down.fill(false);
  // Finished touches stay readable for the frame they ended in and go only now.
  std::erase_if(touches_, [](const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vec2(0.0f);
  }
  // A negative time would push the axes away from their targets.
  frameSeconds_ = std::max(deltaSeconds, 0.0f);
  axesSettled_ = false;
  if (source_ != nullptr) {
    // Lets HandleEvent accept the source's events while others are refused.
    feeding_ = true;
    source_->FeedFrame(*this);
    feeding_ = false;
  }
}

// Moves the axes at most once a frame, however often they are read. Keys that change after the
// first read count from the next frame on. At 60 frames a second a held key adds 3 / 60 = 0.05 a
// frame, so full deflection takes 20 frames.
void Input::SettleAxes() const {
  if (axesSettled_) return;
  axesSettled_ = true;
  for (KeyAxis& axis : keyAxes_) {
    const float direction = KeyDirection(axis);
    if (direction == 0.0f) {
      axis.value = MoveTowards(axis.value, 0.0f, kAxisGravity * frameSeconds_);
      continue;
    }
    // From -0.6 with the positive key now held, the value goes to 0 and then up by one step,
    // instead of first crawling back.
    if (axis.value * direction < 0.0f) axis.value = 0.0f;  // snap through zero on reversal
    axis.value = MoveTowards(axis.value, direction, kAxisSensitivity * frameSeconds_);
  }
}

void Input::OnKey(const SDL_Event& event) {
  const SDL_KeyboardEvent& key = event.key;
  const bool pressed = event.type == SDL_KEYDOWN;
  const KeyCode code = KeyCodeFromSdl(key.keysym.sym);
  if (code == KeyCode::None) return;
  Observe(event);
  const auto index = static_cast<std::size_t>(code);
  if (pressed) {
    // Key repeats are listed here too, unlike in keyDown_, which marks only the first press.
    keyPresses_.push_back(code);
    if (key.repeat != 0 || keyHeld_[index]) return;
    keyHeld_[index] = true;
    keyDown_[index] = true;
  } else if (keyHeld_[index]) {
    // A release counts only for a held key, so one that arrives after ReleaseAll isn't reported
    // twice.
    keyHeld_[index] = false;
    keyUp_[index] = true;
  }
}

// SDL gives finger positions as 0 to 1 from the top left. On a 1000 x 800 screen, (0.5, 0.25)
// becomes (500, 600).
Vec2 Input::ToScreen(float normalizedX, float normalizedY) const {
  const auto width = static_cast<float>(Screen::Width());
  const auto height = static_cast<float>(Screen::Height());
  return {normalizedX * width, (1.0f - normalizedY) * height};
}

void Input::OnFinger(const SDL_Event& event, TouchPhase phase) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  const Vec2 position = ToScreen(finger.x, finger.y);
  Observe(event);
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& touch) {
    // An ended touch stays in the list until the next frame, and its id may come back before that.
    // Skipping it gives the new touch an entry of its own.
    return touch.fingerId == finger.fingerId && touch.phase != TouchPhase::Ended &&
           touch.phase != TouchPhase::Canceled;
  });
  if (phase == TouchPhase::Began || it == touches_.end()) {
    if (phase != TouchPhase::Began) return;  // a finger we never saw come down
    touches_.push_back(Touch{finger.fingerId, position, Vec2(0.0f), TouchPhase::Began});
    return;
  }
  // Adds up, since several motions can arrive in one frame; NewFrame sets it back to zero.
  it->deltaPosition += position - it->position;
  it->position = position;
  // A touch that began this frame reads as begun until the next one.
  if (phase == TouchPhase::Moved && it->phase == TouchPhase::Began) return;
  // An end does replace Began, so a tap that fits into one frame reads as Ended.
  it->phase = phase;
}

// Makes an empty record for an unknown id, so a button or axis event counts even if no add event
// came before it.
Input::Pad& Input::PadFor(std::int32_t instanceId) {
  for (Pad& pad : pads_) {
    if (pad.instanceId == instanceId) return pad;
  }
  pads_.push_back(Pad{});
  pads_.back().instanceId = instanceId;
  return pads_.back();
}

void Input::RemovePad(std::int32_t instanceId) {
  std::erase_if(pads_, [&](const Pad& pad) {
    if (pad.instanceId != instanceId) return false;
    if (pad.controller != nullptr) {
      SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    }
    return true;
  });
}

void Input::OnPadAdded(const SDL_Event& event) {
  // With SDL's controller subsystem running, `which` is a device index to open; fed
  // events (headless, a replay) name the pad directly.
  if (!SdlSubsystem(SDL_INIT_GAMECONTROLLER) || feeding_) {
    PadFor(event.cdevice.which);
    Observe(event);
    return;
  }
  SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
  if (controller == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  Pad& pad = PadFor(id);
  // SDL counts how often a controller is opened. Closing the extra handle below only lowers that
  // count, and the stored one stays usable.
  if (pad.controller == nullptr) {
    pad.controller = controller;
  } else {
    SDL_GameControllerClose(controller);  // already open: the add was seen twice
  }
  // Observers get the instance id instead of the device index, because fed add events are read as
  // ids and the pad's later events carry the same id.
  SDL_Event named = event;
  named.cdevice.which = id;
  Observe(named);
}

void Input::HandleEvent(const SDL_Event& event) {
  if (source_ != nullptr && !feeding_) return;  // the source plays the player
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(event);
      break;
    case SDL_TEXTINPUT:
      Observe(event);
      inputString_ += event.text.text;
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // touches come as touches
      Observe(event);
      mousePresent_ = true;
      mousePosition_ = FromPoints(event.motion.x, event.motion.y);
      // SDL's y grows downwards, so the vertical motion is negated to match mousePosition_.
      mouseDelta_ +=
          Vec2(static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)) *
          Screen::PixelsPerPoint();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const int index = MouseIndex(event.button.button);
      if (index < 0) break;
      Observe(event);
      const auto slot = static_cast<std::size_t>(index);
      mousePresent_ = true;
      mousePosition_ = FromPoints(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        // A second down without an up between them isn't a new press.
        if (!mouseHeld_[slot]) mouseDown_[slot] = true;
        mouseHeld_[slot] = true;
      } else if (mouseHeld_[slot]) {
        mouseHeld_[slot] = false;
        mouseUp_[slot] = true;
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      Observe(event);
      // Undoes a flipped wheel: a y of -1 marked as flipped scrolls by +1.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      scrollDelta_ +=
          Vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip;
      break;
    }
    case SDL_FINGERDOWN:
      OnFinger(event, TouchPhase::Began);
      break;
    case SDL_FINGERMOTION:
      OnFinger(event, TouchPhase::Moved);
      break;
    case SDL_FINGERUP:
      OnFinger(event, TouchPhase::Ended);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OnPadAdded(event);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Observe(event);
      // The record goes with what it held, so a button still down on the pad no longer reads as
      // held.
      RemovePad(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto button = static_cast<std::size_t>(event.cbutton.button);
      // Guards the fixed-size arrays against buttons they have no slot for.
      if (button >= kButtonCount) break;
      Observe(event);
      Pad& pad = PadFor(event.cbutton.which);
      const bool pressed = event.type == SDL_CONTROLLERBUTTONDOWN;
      if (pressed && !pad.held[button]) pad.down[button] = true;
      pad.held[button] = pressed;
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto axis = static_cast<std::size_t>(event.caxis.axis);
      if (axis >= kAxisCount) break;
      Observe(event);
      // SDL's range is -32768 to 32767, so the lowest value would fall just below -1 without the
      // clamp.
      PadFor(event.caxis.which).axes[axis] =
          std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
      break;
    }
    case SDL_SENSORUPDATE: {
      // Our accelerometer, or (no sensor subsystem, or a source: fed events) any sensor.
      const bool ours =
          feeding_ || (accelerometer_ != nullptr ? event.sensor.which == accelerometerId_
                                                 : !SdlSubsystem(SDL_INIT_SENSOR));
      if (!ours) break;
      Observe(event);
      accelerometerSeen_ = true;
      // SDL reports the reaction to gravity in m/s²; the game reads the pull in g.
      acceleration_ = -Vec3(event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]) /
                      SDL_STANDARD_GRAVITY;
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) break;
      Observe(event);
      // Releases that happen while another window has the focus never arrive here, and keys would
      // stay held.
      ReleaseAll();
      break;
    default:
      break;
  }
}

// Picks up devices that are already connected. Pads take the same path as a hot-plugged one, so
// with a source set they are ignored here too.
void Input::OpenDevices() {
  if (SdlSubsystem(SDL_INIT_GAMECONTROLLER)) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (!SDL_IsGameController(i)) continue;
      SDL_Event added{};
      added.cdevice.type = SDL_CONTROLLERDEVICEADDED;
      added.cdevice.which = i;
      HandleEvent(added);
    }
  }
  // A second call keeps the sensor that is already open.
  if (SdlSubsystem(SDL_INIT_SENSOR) && accelerometer_ == nullptr) {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
      if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
      SDL_Sensor* sensor = SDL_SensorOpen(i);
      // One that can't be opened is passed over for the next accelerometer.
      if (sensor == nullptr) continue;
      accelerometer_ = sensor;
      accelerometerId_ = SDL_SensorGetInstanceID(sensor);
      break;
    }
  }
}

// Reports an up for each held key and mouse button before clearing them. Touches and pads are left
// alone.
void Input::ReleaseAll() {
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    if (keyHeld_[i]) keyUp_[i] = true;
  }
  keyHeld_.fill(false);
  for (std::size_t i = 0; i < mouseHeld_.size(); ++i) {
    if (mouseHeld_[i]) mouseUp_[i] = true;
  }
  mouseHeld_.fill(false);
}

bool Input::BackKeyDown() const {
  return GetKeyDown(KeyCode::Escape) || GetGamepadButtonDown(GamepadButton::Back);
}

bool Input::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && mouseHeld_[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && mouseDown_[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && mouseUp_[static_cast<std::size_t>(button)];
}

bool Input::GetGamepadButton(GamepadButton button) const {
  const auto index = static_cast<std::size_t>(button);
  // The button counts if it is held on at least one pad; without pads the answer is false.
  return index < kButtonCount &&
         std::any_of(pads_.begin(), pads_.end(), [&](const Pad& pad) { return pad.held[index]; });
}

bool Input::GetGamepadButtonDown(GamepadButton button) const {
  const auto index = static_cast<std::size_t>(button);
  return index < kButtonCount &&
         std::any_of(pads_.begin(), pads_.end(), [&](const Pad& pad) { return pad.down[index]; });
}

float Input::GetGamepadAxis(GamepadAxis axis) const {
  const auto index = static_cast<std::size_t>(axis);
  float furthest = 0.0f;
  if (index >= kAxisCount) return furthest;
  for (const Pad& pad : pads_) {
    // The stick furthest from its centre wins and keeps its sign: -0.8 on one pad beats 0.5 on
    // another.
    if (std::fabs(pad.axes[index]) > std::fabs(furthest)) furthest = pad.axes[index];
  }
  return furthest;
}

const Input::KeyAxis* Input::FindKeyAxis(std::string_view name) const {
  if (name == "Horizontal") return &keyAxes_[0];
  if (name == "Vertical") return &keyAxes_[1];
  return nullptr;
}

float Input::KeyDirection(const KeyAxis& axis) const {
  const bool negative = GetKey(axis.negative[0]) || GetKey(axis.negative[1]);
  const bool positive = GetKey(axis.positive[0]) || GetKey(axis.positive[1]);
  // Opposite keys held together cancel out to 0.
  return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

// A raw value of 0.595 gives (0.595 - 0.19) / 0.81 = 0.5. Without the rescaling the value would
// jump from 0 to 0.19 at the edge.
float Input::StickValue(const KeyAxis& axis) const {
  const float raw = GetGamepadAxis(axis.stick) * axis.stickSign;
  if (std::fabs(raw) < kStickDeadZone) return 0.0f;
  // Rescaled so that the stick starts from 0 at the dead zone's edge.
  const float magnitude = (std::fabs(raw) - kStickDeadZone) / (1.0f - kStickDeadZone);
  return std::copysign(std::min(magnitude, 1.0f), raw);
}

float Input::GetAxis(std::string_view name) const {
  if (name == "Mouse X") return mouseDelta_.x * kMouseAxisPerPixel;
  if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisPerPixel;
  const KeyAxis* axis = FindKeyAxis(name);
  if (axis == nullptr) return 0.0f;
  // Must come before axis->value is read, or it would still be last frame's.
  SettleAxes();
  const float stick = StickValue(*axis);
  // The larger deflection wins; they aren't added, so the result stays within -1 to 1.
  return std::fabs(stick) > std::fabs(axis->value) ? stick : axis->value;
}

// Keys give -1, 0 or 1 at once, without the ramp. Sticks still go through the dead zone.
float Input::GetAxisRaw(std::string_view name) const {
  if (name == "Mouse X" || name == "Mouse Y") return GetAxis(name);
  const KeyAxis* axis = FindKeyAxis(name);
  if (axis == nullptr) return 0.0f;
  const float keys = KeyDirection(*axis);
  const float stick = StickValue(*axis);
  return std::fabs(stick) > std::fabs(keys) ? stick : keys;
}

Vec3 Input::Acceleration() const {
  if (accelerometerSeen_) return acceleration_;
  // Until a sensor has reported, the horizontal axis stands in for sideways tilt, with the pull of
  // a device lying flat.
  return {GetAxis("Horizontal"), 0.0f, -1.0f};
}

void Input::TextEntry(bool on) {
  if (textEntry_ == on) return;
  // Remembered even without video, where SDL isn't called.
  textEntry_ = on;
  if (!SdlSubsystem(SDL_INIT_VIDEO)) return;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void Input::CursorLocked(bool locked) {
  // Stored before the video check; the destructor reads it to unlock the cursor.
  cursorLocked_ = locked;
  if (!SdlSubsystem(SDL_INIT_VIDEO)) return;
  SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

}  // namespace engine
