/*
 * Drives a simulated bus in fixed steps and judges it by its speed, z position and gear. One Drive
 * holds the engine, physics, input and clock and passes through the phases in order, so each
 * starts from where the last one left the bus. The first phase sets throttle and brake on the
 * controller itself; after HandOverToKeys the rest is done with made-up key events. The bus drives
 * toward rising z, so a falling z means it is backing up.
 */
#include "app/DriveTest.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <string>

#include "engine/core/Core.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/vehicle/DrivingButtons.h"
#include "engine/vehicle/TestTrack.h"
#include "engine/vehicle/VehicleInput.h"
#include "engine/vehicle/VehicleRig.h"

namespace app {

namespace {

// 50 frames to the second; SteadySpeed counts on this when it takes 100 samples for two seconds.
constexpr float kFrame = 0.02f;
constexpr float kReport = 0.5f;
constexpr float kHoldKmh = 50.0f;
constexpr float kStandstillKmh = 0.5f;
// Held after the stop, the brake must not back the bus up by more than this.
constexpr float kCreepMetres = 0.01f;

// Text beyond 159 characters is cut off, as snprintf keeps to the buffer.
std::string Format(const char* format, auto... values) {
  char text[160];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// The track, the bus and the clock, with a line every half second of driving.
class Drive {
 public:
  explicit Drive(std::ostream& out) : out_(out) {
    engine::TestTrack::Build(engine_.ActiveScene(), 40.0f, -40.0f, 2400.0f);
    bus_ = &engine::VehicleRig::Equip(engine_.ActiveScene().CreateObject("Bus"));
    bus_->Ratings(90.0f, 100.0f, 30.0f);
    // Run on the engine directly, not through Frame, so this second prints nothing and the clock
    // still starts at 0.
    engine_.RunFor(1.0f, kFrame);  // settle on the springs
  }

  engine::VehicleController& Bus() { return *bus_; }
  float Z() const { return bus_->GetTransform().Position().z; }
  float Seconds() const { return t_; }

  // One step of the test: input first, then the engine, then the report. The next report time
  // moves on by a fixed half second instead of being set from the clock, so a late line does not
  // push back those after it.
  void Frame(const char* phase) {
    input_.NewFrame(kFrame);
    engine_.RunFrame(kFrame);
    if (t_ >= nextReport_) {
      const float kmh = bus_->ForwardSpeed();
      out_ << Format("t=%6.1f s  speed=%6.1f km/h  z=%7.1f m  %s", t_, kmh, Z(),
                     std::fabs(kmh) < kStandstillKmh ? "stopped" : phase)
           << '\n';
      nextReport_ += kReport;
    }
    t_ += kFrame;
  }

  // From here on the player's keyboard drives, through the bus's own input component.
  void HandOverToKeys() { bus_->Object().AddComponent<engine::VehicleInput>(); }
  // Goes in through HandleEvent as an SDL event does. A key stays down over the following frames
  // until the matching release is sent.
  void Key(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    input_.HandleEvent(event);
  }

 private:
  std::ostream& out_;
  engine::Engine engine_;
  // Built on engine_, so it has to be declared after it; it is then also destroyed before it.
  engine::PhysicsWorld physics_{engine_};
  engine::Input input_;
  engine::VehicleController* bus_ = nullptr;
  float t_ = 0.0f;
  float nextReport_ = 0.0f;
};

// Full throttle until the speed holds within 0.5 km/h over two seconds; 0 if it never does.
float SteadySpeed(Drive& drive) {
  drive.Bus().ThrottleInput(1.0f);
  std::deque<float> lastTwoSeconds;
  for (const float end = drive.Seconds() + 90.0f; drive.Seconds() < end;) {
    drive.Frame("accelerating");
    const float kmh = drive.Bus().Speed();
    lastTwoSeconds.push_back(kmh);
    if (lastTwoSeconds.size() > 100) lastTwoSeconds.pop_front();
    // Compares the newest sample with the oldest of the last 100. The test for more than 20 km/h
    // below keeps a bus that has not yet pulled away, with its speed steady near 0, from passing
    // as settled.
    const bool settled = std::fabs(kmh - lastTwoSeconds.front()) < 0.5f;
    if (lastTwoSeconds.size() == 100 && kmh > 20.0f && settled) {
      drive.Bus().ThrottleInput(0.0f);
      return kmh;
    }
  }
  return 0.0f;
}

// Runs frames until `done` or `seconds` have passed; whether `done` came.
bool RunUntil(Drive& drive, float seconds, const char* phase, auto done) {
  // The condition is checked before each frame and once more after the last, so one that already
  // holds costs no frames and one met on the final frame still counts. A condition that returns
  // false throughout turns this into a plain wait.
  for (const float end = drive.Seconds() + seconds; drive.Seconds() < end;) {
    if (done()) return true;
    drive.Frame(phase);
  }
  return done();
}

bool Standing(Drive& drive) { return drive.Bus().Speed() < kStandstillKmh; }

// The brakes on full from steady speed, through the controller's own brake input.
bool BrakeFromSteady(Drive& drive, std::ostream& out) {
  const float steadyKmh = SteadySpeed(drive);
  if (steadyKmh <= 0.0f) {
    out << "FAIL: no steady speed within 90 s\n";
    return false;
  }
  drive.Bus().BrakeInput(1.0f);
  const float from = drive.Z();
  if (!RunUntil(drive, 30.0f, "braking", [&] { return Standing(drive); })) {
    out << "FAIL: still moving after 30 s of braking\n";
    return false;
  }
  // The brake stays on for 2 s more, and the distance is taken after that, so any creep after the
  // stop is part of the figure.
  RunUntil(drive, 2.0f, "braking", [] { return false; });
  out << Format("steady at %.1f km/h; braked to a stop in %.1f m\n", steadyKmh, drive.Z() - from);
  // Released so that the key phase does not begin with the brake still set.
  drive.Bus().BrakeInput(0.0f);
  return true;
}

// Up held until the bus reaches `kmh`.
bool DriveUpTo(Drive& drive, float kmh) {
  drive.Key(SDLK_UP, true);
  const bool reached =
      RunUntil(drive, 60.0f, "accelerating", [&] { return drive.Bus().Speed() >= kmh; });
  drive.Key(SDLK_UP, false);
  return reached;
}

// The player's keys: coasting, then the brake held to a stop, held on, and pressed again.
bool BrakeAndHold(Drive& drive, std::ostream& out) {
  drive.HandOverToKeys();
  if (!DriveUpTo(drive, kHoldKmh)) {
    out << "FAIL: the keys never brought the bus to " << kHoldKmh << " km/h\n";
    return false;
  }
  const float coastFrom = drive.Bus().Speed();
  RunUntil(drive, 5.0f, "coasting", [] { return false; });
  const float coastTo = drive.Bus().Speed();
  // Dividing by 3.6 turns km/h into m/s: a loss of 9 km/h is 2.5 m/s, over 5 s a slowdown of 0.50
  // m/s^2.
  out << Format("coasting in gear for 5 s: %.1f -> %.1f km/h (%.2f m/s^2)\n", coastFrom, coastTo,
                (coastFrom - coastTo) / 3.6f / 5.0f);

  // Coasting has cost speed, so the bus is brought back up before braking is measured.
  if (!DriveUpTo(drive, kHoldKmh)) return false;
  const float brakeFrom = drive.Bus().Speed();
  const float from = drive.Z();
  const float start = drive.Seconds();
  drive.Key(SDLK_DOWN, true);
  if (!RunUntil(drive, 30.0f, "braking", [&] { return Standing(drive); })) {
    out << "FAIL: still moving after 30 s of the brake held\n";
    return false;
  }
  out << Format("brake held from %.1f km/h: standstill in %.2f s over %.1f m\n", brakeFrom,
                drive.Seconds() - start, drive.Z() - from);

  const float stoppedAt = drive.Z();
  float backed = 0.0f;
  // The condition serves as a probe here: it notes the farthest the bus has backed up and lets the
  // full 2 s run. Stopped at z = 120.00 and later at 119.97, it keeps 0.03, which is over the 0.01
  // allowed, even if the bus rolls forward again.
  RunUntil(drive, 2.0f, "holding", [&] {
    backed = std::max(backed, stoppedAt - drive.Z());
    return false;
  });
  const int heldGear = drive.Bus().Gear();
  out << Format("brake held 2 s after the stop: %.2f m driven in reverse, gear %d\n", backed,
                heldGear);
  if (backed > kCreepMetres || heldGear < 0) {
    out << "FAIL: the held brake backed the bus up\n";
    return false;
  }

  drive.Key(SDLK_DOWN, false);
  // A frame with the key up separates the two presses; without it the release and the new press
  // would fall in the same frame.
  drive.Frame("released");
  drive.Key(SDLK_DOWN, true);
  const float pressedAt = drive.Z();
  RunUntil(drive, 3.0f, "reversing", [] { return false; });
  drive.Key(SDLK_DOWN, false);
  const float reversed = pressedAt - drive.Z();
  out << Format("released and pressed again: gear %d, %.1f m in reverse in 3 s\n",
                drive.Bus().Gear(), reversed);
  // No frame has run since the key was released, so the gear is still the one the press led to.
  if (drive.Bus().Gear() >= 0 || reversed < 1.0f) {
    out << "FAIL: pressed again at the stop, the brake did not reverse\n";
    return false;
  }
  return true;
}

}  // namespace

// The key phase runs only if the first one passed, and on the same Drive, with the bus standing
// where it stopped.
int RunDriveTest(std::ostream& out) {
  Drive drive(out);
  if (!BrakeFromSteady(drive, out) || !BrakeAndHold(drive, out)) return 1;
  out << "OK\n";
  return 0;
}

}  // namespace app
