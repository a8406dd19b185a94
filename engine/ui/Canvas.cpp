#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"

namespace engine {

float Canvas::ScaleFactor(Vec2 screenPixels) const {
  if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) return 1.0f;
  if (screenPixels.x <= 0.0f || screenPixels.y <= 0.0f) return 1.0f;
  // Blended in log space, so that a screen twice as wide and half as high keeps scale 1.
  const float widthLog = std::log2(screenPixels.x / referenceResolution_.x);
  const float heightLog = std::log2(screenPixels.y / referenceResolution_.y);
  return std::exp2(widthLog + (heightLog - widthLog) * match_);
}

float Canvas::ScaleFactor() const {
  return ScaleFactor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
}

UiPlacement Canvas::PlacementOn(Vec2 screenPixels) const {
  const float factor = ScaleFactor(screenPixels);
  const Vec2 size = screenPixels / factor;
  UiPlacement placement;
  placement.position = screenPixels * 0.5f;
  placement.scale = Vec2(factor);
  placement.rect = Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  return placement;
}

bool Canvas::IsRoot() const {
  for (const SceneObject* up = Object().Parent(); up != nullptr; up = up->Parent()) {
    if (up->GetComponent<Canvas>() != nullptr) return false;
  }
  return true;
}

void Canvas::OnFirstFrame() {
  // Touches need someone to route them; a scene with a canvas gets one if it has none.
  Scene* scene = Object().GetScene();
  if (scene == nullptr || scene->FindObjectOfType<EventSystem>(true) != nullptr) return;
  scene->CreateObject("EventSystem").AddComponent<EventSystem>();
}

}  // namespace engine
