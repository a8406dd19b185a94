#pragma once
// The driving package's global settings: how the player steers and which unit the
// dashboard shows. The game's control selector sets the two steering switches; with both
// off the on-screen arrow buttons steer. The keyboard and gamepads steer in every scheme.

#include <cstdint>

namespace engine {

enum class ControlScheme : std::int32_t { Arrows = 0, Tilt = 1, SteeringWheel = 2 };
enum class SpeedUnit : std::int32_t { Kmh = 0, Mph = 1 };

class VehicleSettings {
 public:
  static constexpr float kMphPerKmh = 0.62f;

  // Tilting the device steers (takes the lead over the wheel when both are on).
  static bool UseTilt();
  static void UseTilt(bool on);
  // The on-screen steering wheel steers.
  static bool UseSteeringWheel();
  static void UseSteeringWheel(bool on);
  // The two switches as one scheme, either way.
  static ControlScheme Scheme();
  static void Scheme(ControlScheme scheme);

  static SpeedUnit Unit();
  static void Unit(SpeedUnit unit);
  // A km/h reading in the chosen unit, and that unit's short name.
  static float InUnit(float kmh);
  static const char* UnitName();

  // Back to arrows and km/h (tests).
  static void Reset();
};

}  // namespace engine
