/*
 * Points an arrow at the selected platform while that platform is out of view. OnFirstFrame
 * gathers the platforms once; each late update takes the first selected one, projects a point
 * above its marker and lets Place work out visibility, position and angle. A missing target,
 * camera or area leaves the same default placement as a target in view, which hides the arrow.
 */
#include "game/hud/TargetEdgeArrow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "game/stops/BusPlateForm.h"

namespace game {

TargetEdgeArrow::TargetEdgeArrow() = default;
TargetEdgeArrow::TargetEdgeArrow(const TargetEdgeArrow& other) = default;
TargetEdgeArrow::~TargetEdgeArrow() = default;

TargetEdgeArrow::Placement TargetEdgeArrow::Place(engine::Vec3 viewport, engine::Vec2 size,
                                                  float inset) {
  // The floor of 1 keeps the half extents positive when the inset is larger than half the area.
  const engine::Vec2 half = glm::max(size * 0.5f - engine::Vec2(inset), engine::Vec2(1.0f));
  engine::Vec2 at((viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y);
  const bool behind = viewport.z <= 0.0f;
  Placement placement;
  if (!behind && std::abs(at.x) <= half.x && std::abs(at.y) <= half.y) return placement;
  // Behind the camera the projection comes out mirrored through the centre.
  if (behind) at = -at;
  // Straight behind: turn round, down the screen.
  if (glm::length(at) < 1e-3f) at = engine::Vec2(0.0f, -1.0f);
  // The smaller ratio belongs to the edge met first. With half (900, 480) and at (1800, 480) the
  // ratios are 0.5 and 1, so the arrow lands on (900, 240). An offset of 0 gets a huge ratio
  // instead of a division by zero, leaving the choice to the other axis.
  const float reach = std::min(at.x != 0.0f ? half.x / std::abs(at.x) : 1e30f,
                               at.y != 0.0f ? half.y / std::abs(at.y) : 1e30f);
  placement.shown = true;
  placement.position = at * reach;
  // Measured from the right, counter-clockwise: straight down gives -90.
  placement.angle = glm::degrees(std::atan2(at.y, at.x));
  return placement;
}

BusPlateForm* TargetEdgeArrow::Target() const {
  for (const auto& ref : _targets) {
    BusPlateForm* platform = ref.Get();
    if (platform != nullptr && platform->IsLocationSelectedForTarget()) return platform;
  }
  return nullptr;
}

void TargetEdgeArrow::OnFirstFrame() {
  _targets.clear();
  if (engine::SceneObject* root = _platforms.Get()) {
    for (BusPlateForm* platform : root->GetComponentsInChildren<BusPlateForm>(true)) {
      _targets.emplace_back(*platform);
    }
  }
}

void TargetEdgeArrow::OnLateUpdate() {
  engine::UiRect* arrow = _arrow.Get();
  if (arrow == nullptr) return;
  const BusPlateForm* target = Target();
  const engine::Camera* camera = _camera.Get();
  const engine::UiRect* area = _area.Get();
  Placement placement;
  if (target != nullptr && camera != nullptr && area != nullptr) {
    const engine::SceneObject* marker = target->VehicalStopIndecator();
    // Without a marker the platform's own position stands in.
    const engine::Transform& under =
        marker != nullptr ? marker->GetTransform() : target->GetTransform();
    const engine::Vec3 at = under.Position() + engine::Vec3(0.0f, kMarkerHeight, 0.0f);
    placement = Place(camera->WorldToViewportPoint(at), area->Size());
  }
  engine::SceneObject& object = arrow->Object();
  if (placement.shown != object.ActiveSelf()) object.SetActive(placement.shown);
  if (!placement.shown) return;
  arrow->AnchoredPosition(placement.position);
  object.GetTransform().LocalEulerAngles({0.0f, 0.0f, placement.angle});
}

}  // namespace game
