#pragma once
// The recovery button: while the bus drives it records the bus's pose about every 30 m,
// keeping the last five, and a press puts the bus back on the oldest of them, adds 500 to
// the stored "sos_cost" tally and locks the button for 10 s. The lock is a routine of this
// component: keep it on an object that stays active when the button's panel is hidden.
// A bus that is stuck (driven on but standing), on its side or off the road for 5 s is
// offered the recovery: the hint beside the button shows until the trouble ends or the
// button is pressed.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RingBuffer.h"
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
  static constexpr float kTroubleSeconds = 5.0f;
  static constexpr const char* kHintText = "Press SOS to get back on the road";

  // Bound to the SOS button.
  void respwan();
  void AddPos();
  engine::Routine offff();

  const engine::RingBuffer<Data, kPoses>& Poses() const { return data; }

  void OnFirstFrame() override;
  void OnUpdate() override;

  engine::Ref<engine::Button> SOS_BUTTON;
  int sos_cost = 0;

  // The hint shown beside the button, hidden until the bus is in trouble.
  void Hint(engine::SceneObject* hint);
  bool HintShown() const;
  // Seconds the bus has been in trouble without a break.
  float TroubleSeconds() const { return trouble_; }

 protected:
  // The player's bus: the scene's first vehicle controller.
  engine::VehicleController* Bus();
  // Its speed in km/h (tests set one without physics).
  virtual float BusSpeed();

 private:
  bool InTrouble(engine::VehicleController& bus);
  bool OffTheRoad(engine::Vec3 at);
  void ShowHint(bool shown);

  engine::RingBuffer<Data, kPoses> data;
  float Temp = 0.0f;
  engine::Ref<engine::VehicleController> bus_;
  engine::Ref<engine::SceneObject> hint_;
  float trouble_ = 0.0f;
  // The road nodes' places: the road is wherever one is near.
  std::vector<engine::Vec3> roadPoints_;
  double nextGather_ = 0.0;
};

}  // namespace game
