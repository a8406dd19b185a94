#pragma once
// Where a scene object is: its place relative to its parent, and in the world.

#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

enum class Space : std::int32_t { Self = 0, World = 1 };

class Transform : public Trackable {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return *owner_; }

  // The hierarchy (kept by the scene objects; these are conveniences).
  Transform* Parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const;
  Transform& Child(std::size_t index) const;
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  // A descendant by a path of names separated by '/', or nullptr.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  Vec3 LocalPosition() const { return localPosition_; }
  void LocalPosition(Vec3 position);
  Quat LocalRotation() const { return localRotation_; }
  void LocalRotation(Quat rotation);
  Vec3 LocalScale() const { return localScale_; }
  void LocalScale(Vec3 scale);
  Vec3 LocalEulerAngles() const { return engine::EulerAngles(localRotation_); }
  void LocalEulerAngles(Vec3 degrees) { LocalRotation(EulerRotation(degrees)); }

  Vec3 Position() const;
  void Position(Vec3 position);
  Quat Rotation() const;
  void Rotation(Quat rotation);
  Vec3 EulerAngles() const { return engine::EulerAngles(Rotation()); }
  void EulerAngles(Vec3 degrees) { Rotation(EulerRotation(degrees)); }
  void SetPositionAndRotation(Vec3 position, Quat rotation);
  // The world scale as far as a scale can be read off a matrix that may be skewed.
  Vec3 LossyScale() const;

  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }

  void Translate(Vec3 offset, Space relativeTo = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
  void LookAt(Vec3 target, Vec3 worldUp = kUp);

  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  Vec3 TransformPoint(Vec3 point) const { return Vec3(LocalToWorld() * Vec4(point, 1.0f)); }
  Vec3 InverseTransformPoint(Vec3 point) const { return Vec3(WorldToLocal() * Vec4(point, 1.0f)); }
  Vec3 TransformDirection(Vec3 direction) const { return Rotation() * direction; }
  Vec3 InverseTransformDirection(Vec3 direction) const {
    return glm::inverse(Rotation()) * direction;
  }

  // Grows whenever this transform or one of its parents moves; lets systems that mirror
  // transforms (physics) skip what has not moved.
  std::uint64_t ChangeStamp() const { return changeStamp_; }

 private:
  friend class SceneObject;
  friend class Scene;
  void MarkMoved();

  SceneObject* owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = IdentityRotation();
  Vec3 localScale_{1.0f};
  mutable Mat4 localToWorld_{1.0f};
  mutable bool worldDirty_ = true;
  std::uint64_t changeStamp_ = 0;
};

}  // namespace engine
