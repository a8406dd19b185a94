#include "app/DriveTest.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <string>

#include "engine/core/Core.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/TestTrack.h"
#include "engine/vehicle/VehicleRig.h"

namespace app {

namespace {

constexpr float kFrame = 0.02f;
constexpr float kReport = 0.5f;

std::string Line(float seconds, float kmh, float z, const char* phase) {
  char text[96];
  std::snprintf(text, sizeof text, "t=%6.1f s  speed=%6.1f km/h  z=%7.1f m  %s", static_cast<double>(seconds),
                static_cast<double>(kmh), static_cast<double>(z), phase);
  return text;
}

}  // namespace

int RunDriveTest(std::ostream& out) {
  engine::Engine engine;
  engine::PhysicsWorld physics{engine};
  engine::Scene& scene = engine.ActiveScene();
  engine::TestTrack::Build(scene, 40.0f, -40.0f, 1600.0f);
  engine::SceneObject& bus = scene.CreateObject("Bus");
  engine::VehicleController& controller = engine::VehicleRig::Equip(bus);
  controller.Ratings(90.0f, 100.0f, 30.0f);

  // Settle on the springs, then drive.
  engine.RunFor(1.0f, kFrame);
  float t = 0.0f;
  float nextReport = 0.0f;
  std::deque<float> lastTwoSeconds;
  bool steady = false;
  float steadyKmh = 0.0f;
  controller.ThrottleInput(1.0f);
  const char* phase = "accelerating";
  for (; t < 90.0f && !steady; t += kFrame) {
    engine.RunFrame(kFrame);
    const float kmh = controller.Speed();
    lastTwoSeconds.push_back(kmh);
    if (lastTwoSeconds.size() > 100) lastTwoSeconds.pop_front();
    if (t >= nextReport) {
      out << Line(t, kmh, bus.GetTransform().Position().z, phase) << '\n';
      nextReport += kReport;
    }
    if (lastTwoSeconds.size() == 100 && kmh > 20.0f && std::fabs(kmh - lastTwoSeconds.front()) < 0.5f) {
      steady = true;
      steadyKmh = kmh;
    }
  }
  if (!steady) {
    out << "FAIL: no steady speed within 90 s\n";
    return 1;
  }
  out << Line(t, steadyKmh, bus.GetTransform().Position().z, "steady speed") << '\n';

  controller.ThrottleInput(0.0f);
  controller.BrakeInput(1.0f);
  phase = "braking";
  const float brakeStart = bus.GetTransform().Position().z;
  float stoppedFor = 0.0f;
  for (const float end = t + 30.0f; t < end && stoppedFor < 2.0f; t += kFrame) {
    engine.RunFrame(kFrame);
    const float kmh = controller.Speed();
    stoppedFor = kmh < 0.5f ? stoppedFor + kFrame : 0.0f;
    if (t >= nextReport) {
      out << Line(t, kmh, bus.GetTransform().Position().z, stoppedFor > 0.0f ? "stopped" : phase) << '\n';
      nextReport += kReport;
    }
  }
  const float distance = bus.GetTransform().Position().z - brakeStart;
  char summary[128];
  std::snprintf(summary, sizeof summary, "steady at %.1f km/h; braked to a stop in %.1f m",
                static_cast<double>(steadyKmh), static_cast<double>(distance));
  if (stoppedFor < 2.0f) {
    out << "FAIL: still moving after 30 s of braking\n";
    return 1;
  }
  out << summary << "\nOK\n";
  return 0;
}

}  // namespace app
