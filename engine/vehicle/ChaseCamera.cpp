#include "engine/vehicle/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr float kMaxLookAhead = 12.0f;  // metres
// Never closer to the pivot than this, so that the view keeps some of the bus.
constexpr float kMinReach = 0.5f;
// Kept back from where the cast touched: the sweep's answer may lie a little past it.
constexpr float kSkin = 0.1f;

Vec3 Flat(Vec3 v, Vec3 fallback) {
  v.y = 0.0f;
  const float length = glm::length(v);
  return length > 1e-4f ? v / length : fallback;
}

}  // namespace

const char* ChaseCamera::PointName(int face) {
  switch (static_cast<CameraPoint>(face)) {
    case CameraPoint::Back:
      return "Back";
    case CameraPoint::Left:
      return "Left";
    case CameraPoint::Right:
      return "Right";
    case CameraPoint::Front:
      return "Front";
    case CameraPoint::None:
      break;
  }
  return nullptr;
}

void ChaseCamera::Bind(SceneObject& bus) {
  target_ = &bus;
  Snap();
}

void ChaseCamera::Mode(CameraMode mode) {
  mode_ = mode;
  if (mode_ == CameraMode::Fixed && FixedPoint() != nullptr) Place(1.0f, 0.0f);
}

void ChaseCamera::CurrentFace(int face) {
  face_ = face;
  if (mode_ == CameraMode::Fixed && FixedPoint() != nullptr) Place(1.0f, 0.0f);
}

SceneObject* ChaseCamera::FixedPoint() const {
  const SceneObject* bus = target_.Get();
  const char* name = PointName(face_);
  if (bus == nullptr || name == nullptr) return nullptr;
  for (std::size_t i = 0; i < bus->ChildCount(); ++i) {
    if (bus->Child(i).Name() == name) return &bus->Child(i);
  }
  return nullptr;
}

Vec3 ChaseCamera::BusVelocity() const {
  const SceneObject* bus = target_.Get();
  const Rigidbody* body = bus != nullptr ? bus->GetComponent<Rigidbody>() : nullptr;
  return body != nullptr ? body->Velocity() : Vec3(0.0f);
}

void ChaseCamera::Snap() {
  placed_ = false;
  Place(1.0f, 0.0f);
}

// Moves towards the view by `blend` (1: all the way). The camera's place is kept relative
// to the bus, so it lags only as the bus turns, never further behind as it speeds up.
// `seconds` is the frame's time for easing out from a wall; 0 puts it out at once.
void ChaseCamera::Place(float blend, float seconds) {
  const SceneObject* bus = target_.Get();
  if (bus == nullptr) return;
  const Transform& busTransform = bus->GetTransform();
  Transform& camera = GetTransform();
  const Vec3 busPosition = busTransform.Position();

  if (mode_ == CameraMode::Fixed) {
    if (const SceneObject* point = FixedPoint()) {
      const Vec3 at = point->GetTransform().Position();
      const Vec3 look = busPosition + kUp * lookHeight_;
      camera.SetPositionAndRotation(at, LookRotation(look - at));
      offset_ = at - busPosition;
      lookOffset_ = look - busPosition;
      placed_ = true;
      return;
    }
  }

  if (!placed_) blend = 1.0f;
  const Vec3 heading = Flat(busTransform.Forward(), Flat(-offset_, kForward));
  const Vec3 wanted = -heading * distance_ + kUp * height_;
  Vec3 ahead = BusVelocity() * lookAhead_;
  ahead.y = 0.0f;
  if (glm::length(ahead) > kMaxLookAhead) ahead = glm::normalize(ahead) * kMaxLookAhead;
  const Vec3 look = kUp * lookHeight_ + ahead;
  offset_ = placed_ ? offset_ + (wanted - offset_) * blend : wanted;
  lookOffset_ = placed_ ? lookOffset_ + (look - lookOffset_) * blend : look;
  const Vec3 pivot = busPosition + kUp * pivotHeight_;
  const Vec3 position = KeepClear(pivot, busPosition + offset_, seconds);
  const Vec3 view = busPosition + lookOffset_ - position;
  camera.SetPositionAndRotation(position,
                                glm::length(view) > 1e-4f ? LookRotation(view) : camera.Rotation());
  placed_ = true;
}

// The wanted place, or the nearest place to it on the way from the pivot with no wall
// between. In at once, so that no frame shows the inside of a wall; out gently.
Vec3 ChaseCamera::KeepClear(Vec3 pivot, Vec3 wanted, float seconds) {
  const Vec3 way = wanted - pivot;
  wantedReach_ = glm::length(way);
  if (wantedReach_ < 1e-3f) return wanted;
  const Vec3 along = way / wantedReach_;
  float clear = wantedReach_;
  RaycastHit hit;
  PhysicsWorld* physics = GetEngine().FindSystem<PhysicsWorld>();
  if (physics != nullptr &&
      physics->SphereCastStatic(pivot, clearance_, along, wantedReach_, hit)) {
    clear = std::min(wantedReach_, std::max(kMinReach, hit.distance - kSkin));
  }
  if (seconds <= 0.0f || clear <= reach_) {
    reach_ = clear;
  } else {
    reach_ += (clear - reach_) * (1.0f - std::exp(-returnRate_ * seconds));
    if (clear - reach_ < 0.01f) reach_ = clear;
  }
  return pivot + along * reach_;
}

void ChaseCamera::OnLateUpdate() {
  const float dt = GetEngine().GetTime().DeltaTime();
  Place(1.0f - std::exp(-followRate_ * dt), dt);
}

}  // namespace engine
