/*
 * Feeds hand-built SDL events to an Input and checks the keys, axes, pointer, touches, gamepads
 * and tilt it reports, without a window or a device. Small builders fill in the event fields a
 * test needs, and the fixture's Frame starts a new frame, hands its events over in order and
 * leaves the results to be read. State builds up from one Frame call to the next, so the order of
 * steps within a test matters. Screen is shared by the whole process and sets the scale for
 * pointer and touch positions.
 */
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/platform/Screen.h"

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

namespace {

// Key axes move by 0.3 in one such frame, so a held key takes four frames to reach the end: 0.3,
// 0.6, 0.9, then 1.
constexpr float kFrame = 0.1f;

SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = key;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

// Coordinates are SDL's, with y growing downwards. `which` tells a real mouse from
// SDL_TOUCH_MOUSEID, the mark on mouse events that SDL makes up from touches.
SDL_Event Motion(int x, int y, int dx, int dy, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.xrel = dx;
  event.motion.yrel = dy;
  return event;
}

SDL_Event Button(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y downwards, not as
// pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// Device events and button events keep the id in different members of the SDL_Event union, so the
// type decides which one is filled.
SDL_Event Pad(Uint32 type, SDL_JoystickID id) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_CONTROLLERDEVICEADDED || type == SDL_CONTROLLERDEVICEREMOVED) {
    event.cdevice.which = id;
  } else {
    event.cbutton.which = id;
  }
  return event;
}

SDL_Event PadButton(SDL_JoystickID id, SDL_GameControllerButton button, bool down) {
  SDL_Event event = Pad(down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP, id);
  event.cbutton.button = static_cast<Uint8>(button);
  return event;
}

SDL_Event PadAxis(SDL_JoystickID id, SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.which = id;
  event.caxis.axis = static_cast<Uint8>(axis);
  event.caxis.value = value;
  return event;
}

class InputTest : public testing::Test {
 protected:
  void SetUp() override {
    // The expected positions below are worked out from 800 by 600.
    engine::Screen::SetSize(800, 600);
    input.NewFrame(kFrame);
  }
  // The mouse test also changes PixelsPerPoint, which would otherwise carry over into the next
  // test.
  void TearDown() override { engine::Screen::Reset(); }
  // The next frame, with its events.
  template <typename... Events>
  void Frame(const Events&... events) {
    // NewFrame comes first so that the events belong to the new frame; the comma fold then handles
    // them in argument order, which the press-then-release test needs.
    input.NewFrame(kFrame);
    (input.HandleEvent(events), ...);
  }

  Input input;
};

TEST_F(InputTest, KeysArePressedAndReleasedForOneFrameOnly) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  };
  // Several SDL keys can share one KeyCode: the Android back key reads as Escape and the keypad's
  // Enter as Return.
  const Case cases[] = {
      {SDLK_LSHIFT, KeyCode::LeftShift},
      {SDLK_RCTRL, KeyCode::RightControl},
      {SDLK_q, KeyCode::Q},
      {SDLK_e, KeyCode::E},
      {SDLK_END, KeyCode::End},
      {SDLK_AC_BACK, KeyCode::Escape},
      {SDLK_KP_ENTER, KeyCode::Return},
      {SDLK_7, KeyCode::Alpha7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    Frame(Key(c.sdl, true));
    EXPECT_TRUE(input.GetKeyDown(c.key));
    EXPECT_TRUE(input.GetKey(c.key));
    Frame(Key(c.sdl, true, /*repeat=*/true));  // held: a repeat is no new press
    EXPECT_FALSE(input.GetKeyDown(c.key));
    EXPECT_TRUE(input.GetKey(c.key));
    EXPECT_EQ(input.KeyPresses().size(), 1u) << "text fields still see the repeat";
    Frame(Key(c.sdl, false));
    EXPECT_TRUE(input.GetKeyUp(c.key));
    EXPECT_FALSE(input.GetKey(c.key));
    // A frame without events ends the release report, just as the repeat frame ended the press
    // report.
    Frame();
    EXPECT_FALSE(input.GetKeyUp(c.key));
  }
}

TEST_F(InputTest, PressAndReleaseInOneFrameStillCountsAsAPress) {
  // The key is up again by the time it is read, so only the two edge reports show that a tap
  // shorter than a frame took place.
  Frame(Key(SDLK_SPACE, true), Key(SDLK_SPACE, false));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(input.GetKey(KeyCode::Space));
}

TEST_F(InputTest, KeyAxesEaseInAndOutAndSnapWhenReversed) {
  Frame(Key(SDLK_RIGHT, true));
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3f, 1e-5f);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
  Frame();
  Frame();  // not read this frame: the axis moves all the same
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.9f, 1e-5f);
  // A fourth step would make 1.2; the axis stops at exactly 1, hence the exact comparison.
  Frame();
  EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);

  Frame(Key(SDLK_RIGHT, false));
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.7f, 1e-5f);
  // Easing alone would give 0.7 - 0.3 = 0.4. The reversal drops to 0 first and then takes its
  // step, giving -0.3 in the same frame.
  Frame(Key(SDLK_a, true));  // the other way: through zero at once
  EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-5f);
  Frame(Key(SDLK_d, true));  // both ways held: back to rest
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.0f, 1e-5f);

  Frame(Key(SDLK_w, true));
  EXPECT_NEAR(input.GetAxis("Vertical"), 0.3f, 1e-5f);
  EXPECT_EQ(input.GetAxis("NoSuchAxis"), 0.0f);
}

TEST_F(InputTest, MouseReadsInScreenSpaceWithYUp) {
  // Movements add up over the frame and are scaled by 0.1: (4 + 10) * 0.1 = 1.4, and -(-2 - 10) *
  // 0.1 = 1.2. The position is that of the last event, with y flipped: 600 - 40 = 560.
  Frame(Motion(100, 50, 4, -2), Motion(110, 40, 10, -10));
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 1.4f);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 1.2f);  // moving up the screen is positive
  EXPECT_EQ(input.MousePosition(), engine::Vec2(110.0f, 560.0f));
  engine::Screen::PixelsPerPoint(2.0f);  // a high-density desktop: points are two pixels
  // Points become pixels before the flip: 110 * 2 = 220 and 600 - 40 * 2 = 520.
  Frame(Button(SDL_BUTTON_LEFT, true, 110, 40));
  EXPECT_EQ(input.MousePosition(), engine::Vec2(220.0f, 520.0f));
  EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  Frame(Button(SDL_BUTTON_LEFT, false, 110, 40));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));

  // SDL's mouse copies of touches are not a second pointer.
  Frame(Button(SDL_BUTTON_LEFT, true, 5, 5, SDL_TOUCH_MOUSEID),
        Motion(5, 5, 30, 0, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, TouchesFollowTheirFingersThroughTheirPhases) {
  // Finger 7 lands at 0.25 * 800 = 200 and 600 - 0.5 * 600 = 300; finger 9, at y 0, is at the top
  // edge, which is 600.
  Frame(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 9, 0.5f, 0.0f));
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 7);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, engine::Vec2(200.0f, 300.0f));
  EXPECT_EQ(input.GetTouch(1).position, engine::Vec2(400.0f, 600.0f));

  // Finger 9 sends nothing this frame and so turns Stationary, while finger 7 moves from x 200 to
  // 400.
  Frame(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, engine::Vec2(200.0f, 0.0f));
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);

  Frame(Finger(SDL_FINGERUP, 9, 0.5f, 0.0f), Finger(SDL_FINGERMOTION, 42, 0.1f, 0.1f));
  ASSERT_EQ(input.TouchCount(), 2)
      << "an ended touch stays for its frame; unknown fingers are ignored";
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 7);
}

TEST_F(InputTest, GamepadsComeAndGoAndDriveTheAxes) {
  Frame(Pad(SDL_CONTROLLERDEVICEADDED, 3));
  EXPECT_EQ(input.GamepadCount(), 1);

  Frame(PadButton(3, SDL_CONTROLLER_BUTTON_BACK, true));
  EXPECT_TRUE(input.BackKeyDown());
  EXPECT_TRUE(input.GetGamepadButton(GamepadButton::Back));
  Frame();
  EXPECT_FALSE(input.BackKeyDown()) << "once per press";
  EXPECT_TRUE(input.GetGamepadButton(GamepadButton::Back));

  Frame(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 3000));  // inside the dead zone
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
  // SDL's stick y is negative when pushed up. The named axis flips the sign, while GetGamepadAxis
  // keeps SDL's.
  Frame(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767),
        PadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, -32767));
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f) << "the stick is not smoothed";
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f) << "stick up is positive";
  EXPECT_FLOAT_EQ(input.GetGamepadAxis(GamepadAxis::LeftY), -1.0f);

  // No button-up or centring event comes before the removal, so removing the pad must itself clear
  // the held Back button and the stick.
  Frame(Pad(SDL_CONTROLLERDEVICEREMOVED, 3));
  EXPECT_EQ(input.GamepadCount(), 0);
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(input.GetGamepadButton(GamepadButton::Back));
}

TEST_F(InputTest, TiltComesFromTheAccelerometerOrTheHorizontalAxis) {
  Frame(Key(SDLK_LEFT, true));
  EXPECT_FALSE(input.HasAccelerometer());
  EXPECT_NEAR(input.Acceleration().x, -0.3f, 1e-5f);
  EXPECT_EQ(input.Acceleration().z, -1.0f) << "a desktop lies level";

  SDL_Event sensor{};
  sensor.type = SDL_SENSORUPDATE;
  // Readings are divided by standard gravity and negated: -g/2 becomes 0.5, and g on the z axis
  // becomes -1, the same as the level desktop above.
  sensor.sensor.data[0] = -SDL_STANDARD_GRAVITY / 2.0f;
  sensor.sensor.data[2] = SDL_STANDARD_GRAVITY;
  Frame(sensor);
  EXPECT_TRUE(input.HasAccelerometer());
  EXPECT_NEAR(input.Acceleration().x, 0.5f, 1e-5f);
  EXPECT_NEAR(input.Acceleration().z, -1.0f, 1e-5f);
}

TEST_F(InputTest, TypedTextIsKeptForItsFrame) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The two escaped bytes are one UTF-8 character, which must come through whole when the texts of
  // two events are joined.
  std::strcpy(text.text.text, "h\xC3\xA9");
  Frame(text, text);
  EXPECT_EQ(input.InputString(), "h\xC3\xA9h\xC3\xA9");
  Frame();
  EXPECT_EQ(input.InputString(), "");
}

TEST_F(InputTest, LosingFocusReleasesHeldKeys) {
  Frame(Key(SDLK_q, true));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No key-up event arrives here; the lost focus alone must end the hold and report the release.
  Frame(focus);
  EXPECT_FALSE(input.GetKey(KeyCode::Q));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Q));
}

TEST(InputCurrent, TheLatestInputIsCurrentUntilItGoes) {
  Input outer;
  {
    // The inner Input takes over while it lives, and its destruction must hand the role back to
    // the outer one rather than leave none current.
    Input inner;
    EXPECT_EQ(&Input::Current(), &inner);
  }
  EXPECT_EQ(&Input::Current(), &outer);
}

}  // namespace
