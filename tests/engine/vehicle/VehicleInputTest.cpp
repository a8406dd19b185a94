/*
 * Runs the path from the player to the bus: SDL events go into Input, a frame of the engine lets
 * the VehicleInput component read the keys, the tilt, the on-screen buttons and the settings, and
 * the tests read what arrived at the VehicleController. Input has to begin its frame before the
 * engine runs its own, and Play and Frames keep that order. VehicleSettings is shared between
 * tests, so the fixture resets it after each one. The last test works on DrivingButtons alone,
 * without a bus.
 */
#include "engine/vehicle/VehicleInput.h"

#include <SDL.h>

#include "engine/platform/Input.h"
#include "engine/vehicle/DriveFixture.h"
#include "engine/vehicle/DrivingButtons.h"
#include "engine/vehicle/KeyRamp.h"
#include "engine/vehicle/VehicleSettings.h"

namespace vehicle_test {
namespace {

// The event starts zeroed and gets only its type and keycode, so modifiers, scancode and the
// repeat flag stay 0.
SDL_Event Key(SDL_Keycode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = key;
  return event;
}

// The player's devices, the on-screen buttons and a bus wired to them.
class VehicleInputTest : public DriveFixture {
 protected:
  // The base fixture is complete before the bus member is initialised, so Bus() and the engine can
  // be used here.
  VehicleInputTest() : bus(Bus()) {
    buttons = &engine.ActiveScene().CreateObject("Driving Panel").AddComponent<DrivingButtons>();
    bus.Object().AddComponent<VehicleInput>().Buttons(buttons);
  }
  ~VehicleInputTest() override { VehicleSettings::Reset(); }

  // Time is summed in floats, so rounding can add a frame. Tests that depend on an exact number of
  // frames call Frames instead.
  void Play(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) {
      input.NewFrame(kFrame);
      engine.RunFrame(kFrame);
    }
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      input.NewFrame(kFrame);
      engine.RunFrame(kFrame);
    }
  }
  void Press(SDL_Keycode key, bool down) { input.HandleEvent(Key(key, down)); }
  // The tilt is given in g. The z axis keeps a full g whatever the tilt, so 0 stands for a level
  // device.
  void Tilt(float sideways) {
    SDL_Event sensor{};
    sensor.type = SDL_SENSORUPDATE;
    sensor.sensor.data[0] = -SDL_STANDARD_GRAVITY * sideways;
    sensor.sensor.data[2] = SDL_STANDARD_GRAVITY;
    input.HandleEvent(sensor);
  }

  Input input;
  VehicleController& bus;
  DrivingButtons* buttons = nullptr;
};

TEST_F(VehicleInputTest, KeysWorkAsArcadePedalsAndAHeldBrakeNeverBacksTheBusUp) {
  Press(SDLK_UP, true);
  Play(3.0f);
  EXPECT_EQ(bus.Gear(), 1);
  EXPECT_GT(bus.ForwardSpeed(), 10.0f);
  Press(SDLK_UP, false);
  Press(SDLK_DOWN, true);
  Play(0.5f);
  EXPECT_EQ(bus.Gear(), 1) << "back brakes while the bus still rolls forward";
  EXPECT_EQ(bus.BrakeInput(), 1.0f);
  EXPECT_EQ(bus.ThrottleInput(), 0.0f);
  // Ends as soon as the bus has almost stopped, or after 400 frames (8 s) so that brakes that do
  // not work cannot hang the test.
  for (int frame = 0; frame < 400 && bus.Speed() > 0.5f; ++frame) Frames(1);
  const float stoppedAt = Where(bus).z;
  Play(5.0f);
  EXPECT_EQ(bus.Gear(), 1) << "held on at the stop, back is still the brake";
  // Forward is +z, so backing up would make z smaller; 1 cm is allowed for settling.
  EXPECT_GT(Where(bus).z, stoppedAt - 0.01f) << "and the bus has not backed up";
  Press(SDLK_DOWN, false);
  Frames(5);
  Press(SDLK_DOWN, true);
  Frames(1);
  // One frame is enough here, without the 0.6 s wait of a press that begins at rest, because the
  // release came after the stop.
  EXPECT_EQ(bus.Gear(), -1) << "released and pressed again, back selects reverse at once";
  Play(3.0f);
  EXPECT_LT(bus.ForwardSpeed(), -2.0f);
  EXPECT_EQ(buttons->GearLever(), -1) << "the on-screen lever shows it";

  // The same the other way: forward brakes the reversing bus, and only a second press drives.
  Press(SDLK_DOWN, false);
  // W takes the place of the up arrow here, so both keys are covered as the forward pedal.
  Press(SDLK_w, true);
  Play(0.2f);
  EXPECT_EQ(bus.Gear(), -1);
  EXPECT_EQ(bus.BrakeInput(), 1.0f);
  Play(4.0f);
  EXPECT_EQ(bus.Gear(), -1) << "held at the stop, forward is still the brake";
  EXPECT_LT(bus.Speed(), 0.5f);
  Press(SDLK_w, false);
  Frames(5);
  Press(SDLK_w, true);
  Play(3.0f);
  EXPECT_EQ(bus.Gear(), 1);
  EXPECT_GT(bus.ForwardSpeed(), 2.0f);
}

TEST_F(VehicleInputTest, BackPressedAtRestSelectsReverseOnlyWhenHeldAMoment) {
  // Two seconds are well beyond the 0.6 s after which the key would shift, so an unchanged gear
  // shows that the on-screen brake does not count as the back key.
  buttons->Hold(DrivingControl::Brake, true);
  Play(2.0f);
  buttons->Hold(DrivingControl::Brake, false);
  EXPECT_EQ(bus.Gear(), 1) << "the on-screen brake only brakes: the lever selects reverse";
  Press(SDLK_s, true);
  Frames(25);
  EXPECT_EQ(bus.Gear(), 1) << "half a second: still the brake";
  EXPECT_EQ(bus.BrakeInput(), 1.0f);
  // 25 + 6 frames make 0.62 s, one frame more than the 0.6 s needed.
  Frames(6);
  EXPECT_EQ(bus.Gear(), -1) << "0.6 s with the bus still";
}

TEST_F(VehicleInputTest, KeysEaseTheWheelAndThrottleInAndOutButTheBrakeBitesAtOnce) {
  Press(SDLK_RIGHT, true);
  Press(SDLK_UP, true);
  Frames(3);
  EXPECT_NEAR(bus.SteerInput(), 0.06f / KeyRamp::kRiseSeconds, 0.01f);
  EXPECT_NEAR(bus.ThrottleInput(), 0.06f / KeyRamp::kRiseSeconds, 0.01f);
  Frames(5);
  EXPECT_EQ(bus.SteerInput(), 1.0f) << "full after 0.16 s";
  EXPECT_EQ(bus.ThrottleInput(), 1.0f);
  Press(SDLK_RIGHT, false);
  Press(SDLK_LEFT, true);
  Press(SDLK_UP, false);
  Press(SDLK_DOWN, true);
  // From 1 to 0.5 in 0.04 s means 0.08 s back to the middle, half of the 0.16 s it took to get
  // out.
  Frames(2);
  EXPECT_NEAR(bus.SteerInput(), 0.5f, 0.01f) << "back towards the middle twice as fast";
  EXPECT_EQ(bus.BrakeInput(), 1.0f) << "the brake from the first frame";
  Frames(2);
  EXPECT_EQ(bus.ThrottleInput(), 0.0f) << "the throttle shut in 0.08 s";
  // Two pairs of frames have brought the steering from 1 to 0; eight more, 0.16 s, take it out to
  // -1. Exact equality works because the ease stops at its end value.
  Frames(8);
  EXPECT_EQ(bus.SteerInput(), -1.0f) << "and out to the other lock";

  // Frozen play (time scale near 0) freezes the ease too.
  Press(SDLK_LEFT, false);
  // With the key up, the steering would be back in the middle after four frames at normal speed.
  // At this scale ten frames add up to only 2e-9 s.
  engine.GetTime().TimeScale(1e-8f);
  Frames(10);
  EXPECT_EQ(bus.SteerInput(), -1.0f);
}

TEST_F(VehicleInputTest, HandbrakeIsWrittenEveryFrame) {
  bus.HandbrakeInput(1.0f);  // as the director's hold does, once
  Play(0.02f);
  EXPECT_EQ(bus.HandbrakeInput(), 0.0f) << "the next frame's input releases it";
  Press(SDLK_SPACE, true);
  Play(0.1f);
  EXPECT_EQ(bus.HandbrakeInput(), 1.0f);
  Press(SDLK_SPACE, false);
  buttons->Hold(DrivingControl::Handbrake, true);
  Play(0.1f);
  EXPECT_EQ(bus.HandbrakeInput(), 1.0f) << "the on-screen handbrake too";
}

TEST_F(VehicleInputTest, GearLeverResetLeavesTheBusInNeutralUntilTheAccelerator) {
  buttons->Hold(DrivingControl::Accelerator, true);
  Play(2.0f);
  EXPECT_GT(bus.ForwardSpeed(), 5.0f);
  buttons->Hold(DrivingControl::Accelerator, false);
  buttons->Hold(DrivingControl::Brake, true);
  // The brake has to stop the bus before the lever is reset, as nothing is pressed afterwards to
  // hold it.
  Play(3.0f);
  buttons->Hold(DrivingControl::Brake, false);
  buttons->ResetGearLever();
  EXPECT_EQ(buttons->GearLever(), 0);
  Play(0.5f);
  EXPECT_EQ(bus.Gear(), 0);
  EXPECT_EQ(buttons->GearLever(), 0) << "stays at 0 while nothing is pressed";

  buttons->Hold(DrivingControl::GearReverse, true);
  buttons->Hold(DrivingControl::Accelerator, true);
  Play(2.0f);
  EXPECT_EQ(bus.Gear(), -1);
  EXPECT_LT(bus.ForwardSpeed(), -2.0f) << "the accelerator drives in the lever's gear";
  // The accelerator is still held from the step above, so the lever passes through neutral
  // straight into forward, although the bus was reversing until now.
  buttons->Hold(DrivingControl::GearNeutral, true);
  Play(0.1f);
  EXPECT_EQ(bus.Gear(), 1) << "from neutral the accelerator shifts to forward";
}

TEST_F(VehicleInputTest, TheControlSchemeChoosesTheSteeringSource) {
  struct Case {
    ControlScheme scheme;
    bool arrow;   // the right arrow held
    float wheel;  // degrees on the on-screen wheel
    float tilt;   // sideways g
    float steer;  // what the bus gets
  };
  // The sources disagree on purpose, so reading the wrong one gives a wrong number. In the third
  // row the arrow would give 1, while the wheel at -135 degrees, half of its lock, gives -0.5.
  const Case cases[] = {
      {ControlScheme::Arrows, true, 0.0f, 0.0f, 1.0f},
      {ControlScheme::Arrows, false, 135.0f, -0.3f, 0.0f},
      {ControlScheme::SteeringWheel, true, -135.0f, 0.0f, -0.5f},
      {ControlScheme::Tilt, true, 135.0f, -0.245f, -0.5f},
      {ControlScheme::Tilt, false, 0.0f, 0.02f, 0.0f},  // inside the dead zone
  };
  for (const Case& c : cases) {
    VehicleSettings::Scheme(c.scheme);
    buttons->Hold(DrivingControl::Right, c.arrow);
    Tilt(c.tilt);
    Play(1.0f);                                             // the arrows ease in
    buttons->BeginWheelDrag(Vec2(0.0f), Vec2(0.0f, 1.0f));  // held where it is set
    // The angle is set while a drag is active because a wheel that is let go turns back by itself.
    // One frame is then enough to carry it to the bus.
    buttons->WheelAngle(c.wheel);
    Play(0.02f);
    buttons->EndWheelDrag();
    EXPECT_NEAR(bus.SteerInput(), c.steer, 0.02f) << "scheme " << static_cast<int>(c.scheme);
  }
  EXPECT_FALSE(VehicleSettings::UseTilt() && VehicleSettings::UseSteeringWheel());
  // Both switches are views of the one scheme: tilt, left on by the last case, is turned off and
  // the wheel takes its place.
  VehicleSettings::UseTilt(false);
  VehicleSettings::UseSteeringWheel(true);
  EXPECT_EQ(VehicleSettings::Scheme(), ControlScheme::SteeringWheel);
}

TEST(DrivingButtonsTest, WheelFollowsTheDragRoundItsCentreAndReturnsWhenLetGo) {
  Engine engine;
  DrivingButtons& buttons =
      engine.ActiveScene().CreateObject("Driving Panel").AddComponent<DrivingButtons>();
  const Vec2 centre{200.0f, 200.0f};
  buttons.BeginWheelDrag(centre, centre + Vec2(0.0f, 100.0f));  // top of the wheel
  buttons.DragWheel(centre + Vec2(100.0f, 0.0f));               // a quarter turn clockwise
  EXPECT_NEAR(buttons.WheelAngle(), 90.0f, 0.01f);
  EXPECT_NEAR(buttons.WheelSteer(), 90.0f / DrivingButtons::kMaxWheelDegrees, 1e-4f);
  // The steps are quarter turns so that the direction of each is clear. They would add up to 90 +
  // 4 * 90 = 450 degrees, beyond the lock, so the angle has to stop there.
  for (const Vec2 to :
       {Vec2(0.0f, -100.0f), Vec2(-100.0f, 0.0f), Vec2(0.0f, 100.0f), Vec2(100.0f, 0.0f)}) {
    buttons.DragWheel(centre + to);  // on round through the bottom, past the half turn
  }
  EXPECT_NEAR(buttons.WheelAngle(), DrivingButtons::kMaxWheelDegrees, 0.01f) << "held at its lock";
  engine.RunFor(1.0f, kFrame);
  EXPECT_NEAR(buttons.WheelAngle(), DrivingButtons::kMaxWheelDegrees, 0.01f) << "held, it stays";
  buttons.EndWheelDrag();
  engine.RunFor(0.25f, kFrame);
  // More than 90 degrees in a quarter of a second; the wheel eases back instead of jumping, and
  // must end on exactly 0 a second later.
  EXPECT_LT(buttons.WheelAngle(), DrivingButtons::kMaxWheelDegrees - 90.0f);
  engine.RunFor(1.0f, kFrame);
  EXPECT_EQ(buttons.WheelAngle(), 0.0f) << "back in the middle";
}

}  // namespace
}  // namespace vehicle_test
