#include "game/hud/SOS.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/VehicleController.h"
#include "game/navigation/GraphNode.h"
#include "game/state/SharedPref.h"

namespace game {

namespace {
constexpr float kKmhPerMs = 3.6f;
// Driven on this hard but slower than this: held by something.
constexpr float kPressedInput = 0.1f;
constexpr float kStandingKmh = 2.0f;
// Tilted further than this from upright (cosine of 60 degrees): on its side.
constexpr float kUprightCosine = 0.5f;
// Every point of the road, roundabouts' rings included, lies within 16 m of a road node.
constexpr float kOffRoadMetres = 18.0f;
}  // namespace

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
  trouble_ = 0.0f;
  ShowHint(false);
}

void SOS::OnUpdate() {
  const float dt = GetEngine().GetTime().DeltaTime();
  Temp += BusSpeed() / kKmhPerMs * dt;
  if (Temp > kRecordEvery) {
    Temp = 0.0f;
    AddPos();
  }
  engine::VehicleController* bus = Bus();
  trouble_ = bus != nullptr && InTrouble(*bus) ? trouble_ + dt : 0.0f;
  ShowHint(trouble_ >= kTroubleSeconds);
}

void SOS::Hint(engine::SceneObject* hint) {
  hint_ = hint;
  ShowHint(trouble_ >= kTroubleSeconds);
}

bool SOS::HintShown() const {
  const engine::SceneObject* hint = hint_.Get();
  return hint != nullptr && hint->ActiveSelf();
}

void SOS::ShowHint(bool shown) {
  engine::SceneObject* hint = hint_.Get();
  if (hint != nullptr && hint->ActiveSelf() != shown) hint->SetActive(shown);
}

bool SOS::InTrouble(engine::VehicleController& bus) {
  const engine::Transform& transform = bus.GetTransform();
  if (transform.Up().y < kUprightCosine) return true;
  const bool drivenOn = std::abs(bus.ThrottleInput()) > kPressedInput;
  const bool held = bus.HandbrakeInput() > 0.5f;
  if (drivenOn && !held && std::abs(BusSpeed()) < kStandingKmh) return true;
  return OffTheRoad(transform.Position());
}

bool SOS::OffTheRoad(engine::Vec3 at) {
  // Gathered on first need; looked for again now and then while the scene has none yet.
  if (roadPoints_.empty() && GetEngine().GetTime().RealTimePrecise() >= nextGather_) {
    nextGather_ = GetEngine().GetTime().RealTimePrecise() + 1.0;
    for (const GraphNode* node : GetEngine().ActiveScene().FindObjectsOfType<GraphNode>()) {
      roadPoints_.push_back(node->GetTransform().Position());
    }
  }
  if (roadPoints_.empty()) return false;
  const engine::Vec2 flat{at.x, at.z};
  for (const engine::Vec3& point : roadPoints_) {
    const engine::Vec2 d = engine::Vec2(point.x, point.z) - flat;
    if (glm::dot(d, d) < kOffRoadMetres * kOffRoadMetres) return false;
  }
  return true;
}

void SOS::AddPos() {
  engine::VehicleController* bus = Bus();
  if (bus == nullptr) return;
  data.push_back({bus->GetTransform().Position(), bus->GetTransform().LocalRotation()});
}

void SOS::respwan() {
  // With no pose recorded (less than 30 m driven, or every pose used) the press takes no
  // charge, starts no cooldown and leaves the bus where it is.
  engine::VehicleController* bus = Bus();
  if (data.empty() || bus == nullptr) return;
  StartRoutine(offff());
  trouble_ = 0.0f;
  ShowHint(false);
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
