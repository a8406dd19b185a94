#pragma once
// The dashboard display: every 0.04 s of game time it copies the bus's km/h reading into a
// sink the game wires (its shared speed value), and it formats speeds in the chosen unit.
// Without a vehicle of its own it reads the first VehicleController of the scene.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

class Dashboard : public Component {
 public:
  static constexpr float kInterval = 0.04f;

  using Sink = std::function<void(float kmh)>;
  void SpeedSink(Sink sink) { sink_ = std::move(sink); }

  VehicleController* Vehicle() const;
  void Vehicle(VehicleController* vehicle) { vehicle_ = vehicle; }

  // The last reading copied, km/h.
  float Reading() const { return reading_; }

  // "100 km/h" or "62 mph", rounded, by the global unit.
  static std::string Format(float kmh);

  void OnUpdate() override;

 private:
  Ref<VehicleController> vehicle_;
  Sink sink_;
  float reading_ = 0.0f;
  float sinceCopy_ = kInterval;  // the first frame copies at once
};

}  // namespace engine
