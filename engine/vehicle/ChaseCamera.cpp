#include "engine/vehicle/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr float kMaxLookAhead = 12.0f;  // metres

Vec3 Flat(Vec3 v, Vec3 fallback) {
  v.y = 0.0f;
  const float length = glm::length(v);
  return length > 1e-4f ? v / length : fallback;
}

}  // namespace

const char* ChaseCamera::PointName(int face) {
  switch (static_cast<CameraPoint>(face)) {
    case CameraPoint::Back: return "Back";
    case CameraPoint::Left: return "Left";
    case CameraPoint::Right: return "Right";
    case CameraPoint::Front: return "Front";
    case CameraPoint::None: break;
  }
  return nullptr;
}

void ChaseCamera::Bind(SceneObject& bus) {
  target_ = &bus;
  Snap();
}

void ChaseCamera::Mode(CameraMode mode) {
  mode_ = mode;
  if (mode_ == CameraMode::Fixed && FixedPoint() != nullptr) Place(1.0f);
}

void ChaseCamera::CurrentFace(int face) {
  face_ = face;
  if (mode_ == CameraMode::Fixed && FixedPoint() != nullptr) Place(1.0f);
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
  Place(1.0f);
}

// Moves towards the view by `blend` (1: all the way).
void ChaseCamera::Place(float blend) {
  const SceneObject* bus = target_.Get();
  if (bus == nullptr) return;
  const Transform& busTransform = bus->GetTransform();
  Transform& camera = GetTransform();
  const Vec3 busPosition = busTransform.Position();

  if (mode_ == CameraMode::Fixed) {
    if (const SceneObject* point = FixedPoint()) {
      const Vec3 at = point->GetTransform().Position();
      lookPoint_ = busPosition + kUp * lookHeight_;
      camera.SetPositionAndRotation(at, LookRotation(lookPoint_ - at));
      heading_ = Flat(busTransform.Forward(), heading_);
      placed_ = true;
      return;
    }
  }

  if (!placed_) blend = 1.0f;
  const Vec3 forward = Flat(busTransform.Forward(), heading_);
  heading_ = Flat(heading_ + (forward - heading_) * blend, forward);
  const Vec3 wanted = busPosition - heading_ * distance_ + kUp * height_;
  Vec3 ahead = BusVelocity() * lookAhead_;
  ahead.y = 0.0f;
  if (glm::length(ahead) > kMaxLookAhead) ahead = glm::normalize(ahead) * kMaxLookAhead;
  const Vec3 look = busPosition + kUp * lookHeight_ + ahead;
  const Vec3 from = placed_ ? camera.Position() : wanted;
  lookPoint_ = placed_ ? lookPoint_ + (look - lookPoint_) * blend : look;
  const Vec3 position = from + (wanted - from) * blend;
  const Vec3 view = lookPoint_ - position;
  camera.SetPositionAndRotation(position, glm::length(view) > 1e-4f ? LookRotation(view) : camera.Rotation());
  placed_ = true;
}

void ChaseCamera::OnLateUpdate() {
  const float dt = GetEngine().GetTime().DeltaTime();
  Place(1.0f - std::exp(-followRate_ * dt));
}

}  // namespace engine
