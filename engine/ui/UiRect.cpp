/*
 * Works out where interface objects land on the screen. PlacementOf climbs the hierarchy to a root
 * canvas, or to the topmost object, and as the recursion unwinds each UiRect's PlaceIn turns its
 * parent's placement into its own. Nothing is cached here, so a read such as WorldPosition or
 * ScreenRect repeats the climb and sees the current anchors, transforms and screen size. ToWorld
 * and ToLocal convert between a placement's units and pixels.
 */
#include "engine/ui/UiRect.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

Vec2 CurrentScreen() {
  return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

}  // namespace

Vec2 RotateAbout(Vec2 point, Vec2 center, float radians) {
  if (radians == 0.0f) return point;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const Vec2 d = point - center;
  return center + Vec2(c * d.x - s * d.y, s * d.x + c * d.y);
}

Vec2 UiPlacement::ToWorld(Vec2 local) const {
  return RotateAbout(position + scale * local, position, rotation);
}

Vec2 UiPlacement::ToLocal(Vec2 world) const {
  const Vec2 safe{scale.x == 0.0f ? 1.0f : scale.x, scale.y == 0.0f ? 1.0f : scale.y};
  // Undoes ToWorld in reverse order: turn, offset, then scale. An axis scaled to zero is divided
  // by 1 instead, which keeps the result finite.
  return (RotateAbout(world, position, -rotation) - position) / safe;
}

UiRect& UiRect::Create(Scene& scene, SceneObject* parent, std::string name) {
  SceneObject& object = scene.CreateObject(std::move(name), parent);
  UiRect& rect = object.AddComponent<UiRect>();
  rect.Stretch();
  return rect;
}

void UiRect::Stretch(float left, float bottom, float right, float top) {
  anchorMin_ = Vec2(0.0f);
  anchorMax_ = Vec2(1.0f);
  sizeDelta_ = Vec2(-(left + right), -(bottom + top));
  // Margins 10, 20, 30, 40 with a centred pivot give a size delta of (-40, -60) and an offset of
  // (-10, -10). The pivot is read here, so changing it afterwards shifts the rectangle.
  anchoredPosition_ = Vec2(left, bottom) + sizeDelta_ * pivot_;
}

UiPlacement UiRect::PlaceIn(const UiPlacement& parent) const {
  const Vec2 parentMin = parent.rect.Min();
  const Vec2 parentSize = parent.rect.Size();
  const Vec2 low = parentMin + anchorMin_ * parentSize;
  const Vec2 high = parentMin + anchorMax_ * parentSize;
  const Vec2 size = (high - low) + sizeDelta_;
  const Vec2 pivotInParent = low + (high - low) * pivot_ + anchoredPosition_;
  const Vec3 localScale = Object().GetTransform().LocalScale();
  UiPlacement placement;
  placement.position = parent.ToWorld(pivotInParent);
  placement.scale = parent.scale * Vec2(localScale.x, localScale.y);
  // The origin is the pivot: a 100 by 40 rectangle with a centred pivot starts at (-50, -20).
  placement.rect = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  // A turn about the screen's axis (roll) turns the rectangle and all below it.
  placement.rotation = parent.rotation + glm::radians(Object().GetTransform().LocalEulerAngles().z);
  return placement;
}

UiPlacement UiRect::Placement() const { return PlacementOf(Object()); }

UiPlacement PlacementOf(const SceneObject& object) { return PlacementOf(object, CurrentScreen()); }

Vec3 UiRect::WorldPosition() const {
  const UiPlacement placement = Placement();
  return {placement.position, 0.0f};
}

void UiRect::WorldPosition(Vec3 position) {
  const SceneObject* parent = Object().Parent();
  const UiPlacement parentPlacement =
      parent != nullptr ? PlacementOf(*parent, CurrentScreen()) : UiPlacement{};
  // Shifts the offset by how far the pivot is from where it should be.
  const Vec2 current = parentPlacement.ToLocal(PlaceIn(parentPlacement).position);
  // The offset is in the parent's units, so under a parent scale of 2 a move of 10 pixels changes
  // it by 5.
  anchoredPosition_ += parentPlacement.ToLocal(Vec2(position)) - current;
}

Vec3 UiRect::WorldScale() const {
  const UiPlacement placement = Placement();
  return {placement.scale, 1.0f};
}

UiPlacement PlacementOf(const SceneObject& object, Vec2 screenPixels) {
  // Tested before UiRect, so a root canvas ends the climb even if it has a rectangle of its own.
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->IsRoot()) {
    return canvas->PlacementOn(screenPixels);
  }
  const UiPlacement parent =
      object.Parent() != nullptr ? PlacementOf(*object.Parent(), screenPixels) : UiPlacement{};
  if (const UiRect* rect = object.GetComponent<UiRect>()) return rect->PlaceIn(parent);
  return parent;
}

}  // namespace engine
