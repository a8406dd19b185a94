#pragma once
// The player's input devices as the game reads them each frame: keyboard, mouse, touches,
// gamepads, the tilt sensor, typed text and the named axes.
//
// The window feeds it: NewFrame() once per frame before pumping SDL events, then every
// event through HandleEvent(). Headless runs (and tests) feed fabricated events the same
// way; nothing here needs an SDL window.
//
// Screen positions (mouse, touches) are window pixels measured from the bottom-left
// corner, y up: the same space as the interface's world positions.
//
// Axes:
//   "Horizontal", "Vertical"  arrows or WASD, smoothed (3 units a second towards the held
//                             direction, 3 back towards rest, snapping through zero when
//                             reversed); a gamepad's left stick counts when it is further out.
//   "Mouse X", "Mouse Y"      mouse movement of this frame, 0.1 per pixel, Y up.
//
// Tilt: an SDL accelerometer when the device has one, in g (lying face up reads (0, 0, -1)).
// Without one (desktops) the sideways tilt x follows the "Horizontal" axis, so the arrows,
// A/D or a gamepad's left stick tip the device, which otherwise lies level.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/SdlEventSink.h"

namespace engine {

enum class KeyCode : std::int32_t {
  None = 0,
  Backspace,
  Tab,
  Return,
  Escape,
  Space,
  Delete,
  Insert,
  Home,
  End,
  PageUp,
  PageDown,
  UpArrow,
  DownArrow,
  RightArrow,
  LeftArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

// SDL's game-controller buttons and axes, in SDL's order.
enum class GamepadButton : std::int32_t {
  A = 0,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count
};
enum class GamepadAxis : std::int32_t {
  LeftX = 0,
  LeftY,
  RightX,
  RightY,
  LeftTrigger,
  RightTrigger,
  Count
};

enum class TouchPhase : std::int32_t {
  Began = 0,
  Moved = 1,
  Stationary = 2,
  Ended = 3,
  Canceled = 4
};

struct Touch {
  std::int64_t fingerId = 0;
  Vec2 position{0.0f};       // screen pixels, bottom-left origin
  Vec2 deltaPosition{0.0f};  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// Maps SDL's key symbols to ours; None for keys the game does not know.
KeyCode KeyCodeFromSdl(std::int32_t sdlKey);

class Input;

// Sees every event the input takes in, in a form that fed back through HandleEvent does the
// same again (a gamepad's arrival names the pad, not SDL's device index): a recording.
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void OnInputEvent(const SDL_Event& event) = 0;
};

// Stands in for the player (a replay, a test's script): every NewFrame asks it for the
// frame's events, and events from anywhere else (the window) are ignored while it is set.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void FeedFrame(Input& input) = 0;
};

class Input : public SdlEventSink {
 public:
  // Becomes the process's current input; the previous one returns when this one goes.
  Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  ~Input() override;

  // The current input; a process-wide idle one when none was made (headless code paths).
  static Input& Current();

  // Starts a frame of `deltaSeconds` real seconds: clears what held for the last frame only
  // and settles the axes. Without an argument, the current engine's last real frame time.
  void NewFrame(float deltaSeconds);
  void NewFrame();
  void HandleEvent(const SDL_Event& event) override;
  // Opens the gamepads and the accelerometer SDL already sees (call after SDL_Init).
  void OpenDevices();

  // Keys: held now, pressed this frame, released this frame. Key repeats are not presses.
  bool GetKey(KeyCode key) const { return Slot(keyHeld_, key); }
  bool GetKeyDown(KeyCode key) const { return Slot(keyDown_, key); }
  bool GetKeyUp(KeyCode key) const { return Slot(keyUp_, key); }
  // Every key press of this frame in order, key repeats included: text fields edit with these.
  const std::vector<KeyCode>& KeyPresses() const { return keyPresses_; }
  // The device's back key this frame: Escape (Android's back arrives as Escape) or a
  // gamepad's back button.
  bool BackKeyDown() const;

  // Mouse buttons: 0 left, 1 right, 2 middle.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vec2 MousePosition() const { return mousePosition_; }
  Vec2 MouseDelta() const { return mouseDelta_; }
  // Wheel turns of this frame; y positive away from the player.
  Vec2 MouseScrollDelta() const { return scrollDelta_; }
  bool MousePresent() const { return mousePresent_; }

  // Touches of this frame, in the order the fingers came down; an ended touch is listed
  // for the frame it ended in.
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[static_cast<std::size_t>(index)]; }

  // Gamepads: any connected pad counts.
  int GamepadCount() const { return static_cast<int>(pads_.size()); }
  bool GetGamepadButton(GamepadButton button) const;
  bool GetGamepadButtonDown(GamepadButton button) const;
  // -1 to 1 (triggers 0 to 1), the pad furthest out; up on a stick is negative, as SDL has it.
  float GetGamepadAxis(GamepadAxis axis) const;

  // Named axes (see the top of this file); unknown names read 0.
  float GetAxis(std::string_view name) const;
  // -1, 0 or 1 from the keys, or the stick unsmoothed.
  float GetAxisRaw(std::string_view name) const;

  Vec3 Acceleration() const;
  bool HasAccelerometer() const { return accelerometerSeen_; }

  // Text typed this frame (UTF-8), from SDL's text input.
  const std::string& InputString() const { return inputString_; }
  // Asks SDL for text input (the on-screen keyboard on phones) while a text field is edited.
  void TextEntry(bool on);
  bool TextEntry() const { return textEntry_; }

  // Cursor lock: hidden and held in the window, the mouse reporting only movement.
  bool CursorLocked() const { return cursorLocked_; }
  void CursorLocked(bool locked);

  // Forgets every held key and button (the window lost focus).
  void ReleaseAll();

  // Each may be null; neither is owned.
  void Observer(InputObserver* observer) { observer_ = observer; }
  void Source(InputSource* source) { source_ = source; }
  bool HasSource() const { return source_ != nullptr; }

 private:
  static constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);
  static constexpr std::size_t kButtonCount = static_cast<std::size_t>(GamepadButton::Count);
  static constexpr std::size_t kAxisCount = static_cast<std::size_t>(GamepadAxis::Count);
  static constexpr int kMouseButtons = 3;

  struct Pad {
    std::int32_t instanceId = -1;
    void* controller = nullptr;  // SDL_GameController*, when SDL opened it
    std::array<bool, kButtonCount> held{};
    std::array<bool, kButtonCount> down{};
    std::array<float, kAxisCount> axes{};
  };
  // A smoothed key axis; value moves towards the held direction each frame.
  struct KeyAxis {
    KeyCode negative[2];
    KeyCode positive[2];
    GamepadAxis stick;
    float stickSign;
    float value = 0.0f;
  };

  static bool Slot(const std::array<bool, kKeyCount>& slots, KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kKeyCount && slots[index];
  }
  const KeyAxis* FindKeyAxis(std::string_view name) const;
  float KeyDirection(const KeyAxis& axis) const;
  float StickValue(const KeyAxis& axis) const;
  void SettleAxes() const;
  Pad& PadFor(std::int32_t instanceId);
  void RemovePad(std::int32_t instanceId);
  Vec2 ToScreen(float normalizedX, float normalizedY) const;
  void OnKey(const SDL_Event& event);
  void OnFinger(const SDL_Event& event, TouchPhase phase);
  void OnPadAdded(const SDL_Event& event);
  void Observe(const SDL_Event& event) const {
    if (observer_ != nullptr) observer_->OnInputEvent(event);
  }

  std::array<bool, kKeyCount> keyHeld_{};
  std::array<bool, kKeyCount> keyDown_{};
  std::array<bool, kKeyCount> keyUp_{};
  std::vector<KeyCode> keyPresses_;
  std::array<bool, kMouseButtons> mouseHeld_{};
  std::array<bool, kMouseButtons> mouseDown_{};
  std::array<bool, kMouseButtons> mouseUp_{};
  Vec2 mousePosition_{0.0f};
  Vec2 mouseDelta_{0.0f};
  Vec2 scrollDelta_{0.0f};
  bool mousePresent_ = false;
  std::vector<Touch> touches_;
  std::vector<Pad> pads_;
  // Axes settle once per frame, after the frame's events, whenever first read (or at the
  // next NewFrame when nobody read them), so every frame moves them exactly once.
  mutable std::array<KeyAxis, 2> keyAxes_;
  mutable bool axesSettled_ = true;
  float frameSeconds_ = 0.0f;
  std::int32_t accelerometerId_ = -1;
  void* accelerometer_ = nullptr;  // SDL_Sensor*
  bool accelerometerSeen_ = false;
  Vec3 acceleration_{0.0f, 0.0f, -1.0f};
  std::string inputString_;
  bool textEntry_ = false;
  bool cursorLocked_ = false;
  InputObserver* observer_ = nullptr;
  InputSource* source_ = nullptr;
  bool feeding_ = false;  // the source is handing in its events
  Input* previous_ = nullptr;
};

}  // namespace engine
