/*
 * Keeps the driving settings in one set of values shared by the whole process, made on first use
 * and held only in memory. The steering scheme is not stored: it is worked out from the two
 * switches on each read.
 */
#include "engine/vehicle/VehicleSettings.h"

namespace engine {

namespace {

struct Values {
  bool tilt = false;
  bool wheel = false;
  SpeedUnit unit = SpeedUnit::Kmh;
};

Values& Current() {
  static Values values;
  return values;
}

}  // namespace

bool VehicleSettings::UseTilt() { return Current().tilt; }
void VehicleSettings::UseTilt(bool on) { Current().tilt = on; }
bool VehicleSettings::UseSteeringWheel() { return Current().wheel; }
void VehicleSettings::UseSteeringWheel(bool on) { Current().wheel = on; }

ControlScheme VehicleSettings::Scheme() {
  if (Current().tilt) return ControlScheme::Tilt;
  if (Current().wheel) return ControlScheme::SteeringWheel;
  return ControlScheme::Arrows;
}

// Sets both switches together, so at most one is on afterwards; Arrows turns both off.
void VehicleSettings::Scheme(ControlScheme scheme) {
  Current().tilt = scheme == ControlScheme::Tilt;
  Current().wheel = scheme == ControlScheme::SteeringWheel;
}

SpeedUnit VehicleSettings::Unit() { return Current().unit; }
void VehicleSettings::Unit(SpeedUnit unit) { Current().unit = unit; }

// Expects km/h: 100 gives 62 in mph and stays 100 otherwise.
float VehicleSettings::InUnit(float kmh) {
  return Unit() == SpeedUnit::Mph ? kmh * kMphPerKmh : kmh;
}
const char* VehicleSettings::UnitName() { return Unit() == SpeedUnit::Mph ? "mph" : "km/h"; }

void VehicleSettings::Reset() { Current() = Values{}; }

}  // namespace engine
