#include "engine/vehicle/Dashboard.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSettings.h"

namespace engine {

VehicleController* Dashboard::Vehicle() const {
  if (VehicleController* vehicle = vehicle_.Get()) return vehicle;
  Scene* scene = Object().GetScene();
  return scene != nullptr ? scene->FindObjectOfType<VehicleController>() : nullptr;
}

std::string Dashboard::Format(float kmh) {
  const long shown = std::lround(VehicleSettings::InUnit(kmh));
  return std::to_string(shown) + " " + VehicleSettings::UnitName();
}

void Dashboard::OnUpdate() {
  // A little slack, so that two 0.02 s frames make a whole interval despite rounding.
  constexpr float kSlack = 1e-5f;
  sinceCopy_ += GetEngine().GetTime().DeltaTime();
  if (sinceCopy_ + kSlack < kInterval) return;
  // Keep the remainder so that the copies keep their pace whatever the frame length.
  sinceCopy_ -= kInterval * std::floor((sinceCopy_ + kSlack) / kInterval);
  const VehicleController* vehicle = Vehicle();
  reading_ = vehicle != nullptr ? vehicle->Speed() : 0.0f;
  if (sink_) sink_(reading_);
}

}  // namespace engine
