#pragma once
// The recovery button: while the bus drives it records the bus's pose about every 30 m,
// keeping the last five, and a press puts the bus back on the oldest of them, adds 500 to
// the stored "sos_cost" tally and locks the button for 10 s. The lock is a routine of this
// component: keep it on an object that stays active when the button's panel is hidden.

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

class SOS : public engine::Component {
 public:
  struct Data {
    engine::Vec3 Position{0.0f};
    engine::Quat rotation = engine::IdentityRotation();
  };

  static constexpr float kRecordEvery = 30.0f;
  static constexpr std::size_t kPoses = 5;
  static constexpr int kCharge = 500;
  static constexpr float kCooldown = 10.0f;

  // Bound to the SOS button.
  void respwan();
  void AddPos();
  engine::Routine offff();

  const std::deque<Data>& Poses() const { return data; }

  void OnFirstFrame() override;
  void OnUpdate() override;

  engine::Ref<engine::Button> SOS_BUTTON;
  int sos_cost = 0;

 protected:
  // The player's bus: the scene's first vehicle controller.
  engine::VehicleController* Bus();
  // Its speed in km/h (tests set one without physics).
  virtual float BusSpeed();

 private:
  std::deque<Data> data;
  float Temp = 0.0f;
  engine::Ref<engine::VehicleController> bus_;
};

}  // namespace game
