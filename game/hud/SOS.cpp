#include "game/hud/SOS.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/VehicleController.h"
#include "game/state/SharedPref.h"

namespace game {

namespace {
constexpr float kKmhPerMs = 3.6f;
}

engine::VehicleController* SOS::Bus() {
  if (!bus_) bus_ = GetEngine().ActiveScene().FindObjectOfType<engine::VehicleController>();
  return bus_.Get();
}

float SOS::BusSpeed() {
  engine::VehicleController* bus = Bus();
  return bus != nullptr ? bus->Speed() : 0.0f;
}

void SOS::OnFirstFrame() {
  sos_cost = 0;
  data.clear();
}

void SOS::OnUpdate() {
  Temp += BusSpeed() / kKmhPerMs * GetEngine().GetTime().DeltaTime();
  if (Temp > kRecordEvery) {
    Temp = 0.0f;
    AddPos();
  }
}

void SOS::AddPos() {
  engine::VehicleController* bus = Bus();
  if (bus == nullptr) return;
  if (data.size() >= kPoses) data.pop_front();
  data.push_back({bus->GetTransform().Position(), bus->GetTransform().LocalRotation()});
}

void SOS::respwan() {
  // With no pose recorded (less than 30 m driven, or every pose used) the press takes no
  // charge, starts no cooldown and leaves the bus where it is.
  engine::VehicleController* bus = Bus();
  if (data.empty() || bus == nullptr) return;
  StartRoutine(offff());
  SharedPref& prefs = SharedPref::Instance();
  prefs.SetInt(PrefKeys::SosCost, prefs.GetInt(PrefKeys::SosCost) + kCharge);
  sos_cost += kCharge;
  const Data pose = data.front();
  data.pop_front();
  bus->GetTransform().Position(pose.Position);
  bus->GetTransform().LocalRotation(pose.rotation);
}

engine::Routine SOS::offff() {
  if (auto* button = SOS_BUTTON.Get()) button->Interactable(false);
  co_await engine::WaitSeconds{kCooldown};
  if (auto* button = SOS_BUTTON.Get()) button->Interactable(true);
}

}  // namespace game
