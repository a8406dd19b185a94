/*
 * Places an object by its local position, rotation and scale, and derives world values through the
 * chain of parents. Setters that take world values convert them to local ones first, then end in
 * MarkMoved, which leaves the cached matrices of the subtree to be rebuilt on the next read. The
 * hierarchy itself is held by the scene objects, so calls about parents and children go through
 * the owner.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"

namespace engine {
namespace {
// One counter for all transforms, so a later move has a higher stamp than any earlier one.
std::uint64_t lastStamp = 0;
}

Transform* Transform::Parent() const {
  SceneObject* parent = owner_->Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_->SetParent(parent ? &parent->Object() : nullptr, worldPositionStays);
}

std::size_t Transform::ChildCount() const { return owner_->ChildCount(); }

Transform& Transform::Child(std::size_t index) const { return owner_->Child(index).GetTransform(); }

std::size_t Transform::SiblingIndex() const {
  const SceneObject* parent = owner_->Parent();
  if (parent == nullptr) {
    Scene* scene = owner_->GetScene();
    if (scene == nullptr) return 0;
    for (std::size_t i = 0; i < scene->RootCount(); ++i) {
      if (&scene->Root(i) == owner_) return i;
    }
    return 0;
  }
  for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
    if (&parent->Child(i) == owner_) return i;
  }
  return 0;
}

// `index` counts in the list without the moved entry: in A B C D, moving A to 2 leaves B C D, then
// gives B C A D. An index past the end means last. An object without a parent must be in a scene.
void Transform::SetSiblingIndex(std::size_t index) {
  auto& siblings =
      owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->SiblingsOf(nullptr);
  const std::size_t from = SiblingIndex();
  if (index >= siblings.size()) index = siblings.size() - 1;
  auto moved = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(moved));
}

Transform* Transform::Find(std::string_view path) const {
  SceneObject* found = owner_->FindChild(path);
  return found ? &found->GetTransform() : nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->Parent()) {
    if (t == &ancestor) return true;
  }
  return false;
}

// Walks the whole subtree even where it is already dirty, since each move must also raise the
// stamps below it.
void Transform::MarkMoved() {
  worldDirty_ = true;
  changeStamp_ = ++lastStamp;
  for (std::size_t i = 0; i < owner_->ChildCount(); ++i) {
    owner_->Child(i).GetTransform().MarkMoved();
  }
}

void Transform::LocalPosition(Vec3 position) {
  localPosition_ = position;
  MarkMoved();
}

void Transform::LocalRotation(Quat rotation) {
  localRotation_ = glm::normalize(rotation);
  MarkMoved();
}

void Transform::LocalScale(Vec3 scale) {
  localScale_ = scale;
  MarkMoved();
}

const Mat4& Transform::LocalToWorld() const {
  // Its own flag is enough to check: MarkMoved dirties children along with their parent.
  if (worldDirty_) {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    const Transform* parent = Parent();
    localToWorld_ = parent ? parent->LocalToWorld() * local : local;
    worldDirty_ = false;
  }
  return localToWorld_;
}

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

void Transform::Position(Vec3 position) {
  const Transform* parent = Parent();
  // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2. The
  // parent's matrix must be invertible.
  LocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quat Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::Rotation(Quat rotation) {
  const Transform* parent = Parent();
  LocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

// Writes both values before a single MarkMoved, so the subtree is walked once instead of twice.
void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
  const Transform* parent = Parent();
  if (parent) {
    localPosition_ = parent->InverseTransformPoint(position);
    localRotation_ = glm::normalize(glm::inverse(parent->Rotation()) * rotation);
  } else {
    localPosition_ = position;
    localRotation_ = glm::normalize(rotation);
  }
  MarkMoved();
}

// Multiplies axis by axis and ignores rotations between the levels.
Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? parent->LossyScale() * localScale_ : localScale_;
}

void Transform::Translate(Vec3 offset, Space relativeTo) {
  // A Self offset is turned but not scaled, so its length is in world units.
  Position(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vec3 eulerDegrees, Space relativeTo) {
  const Quat turn = EulerRotation(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    LocalRotation(localRotation_ * turn);
  } else {
    Rotation(turn * Rotation());
  }
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
  Rotation(LookRotation(target - Position(), worldUp));
}

}  // namespace engine
