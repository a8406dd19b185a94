#pragma once
// An arrow at the screen's edge pointing to the target platform while it is off screen: the
// marker over the bay is in the world and goes out of view behind the bus, to its sides or
// above the top edge, so the HUD shows the way to it instead. The arrow lies on a border
// kEdgeInset inside the screen, in the target's direction from the centre, turned to point
// at it; it hides while the marker is inside that border. It is drawn beneath the rest of
// the HUD.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class SceneObject;
class UiRect;
}  // namespace engine

namespace game {

class BusPlateForm;

class TargetEdgeArrow : public engine::Component {
 public:
  // In HUD units from the screen's edges.
  static constexpr float kEdgeInset = 90.0f;
  // The marker over the bay, above the platform's stop indicator.
  static constexpr float kMarkerHeight = 3.4f;

  struct Placement {
    bool shown = false;
    engine::Vec2 position{0.0f};  // from the screen's centre, in HUD units
    float angle = 0.0f;           // degrees, counter-clockwise from pointing right
  };
  TargetEdgeArrow();
  TargetEdgeArrow(const TargetEdgeArrow& other);
  ~TargetEdgeArrow() override;

  // Where the arrow goes for a target at `viewport` (0 to 1 across and up; z the distance
  // ahead of the camera) on a screen of `size` HUD units.
  static Placement Place(engine::Vec3 viewport, engine::Vec2 size, float inset = kEdgeInset);

  engine::Ref<engine::Camera> _camera;
  // The platforms are gathered from below this on the first frame.
  engine::Ref<engine::SceneObject> _platforms;
  // The full-screen rectangle the arrow is placed in, and the arrow (pointing right).
  engine::Ref<engine::UiRect> _area;
  engine::Ref<engine::UiRect> _arrow;

  // The platform the player is sent to, if any.
  BusPlateForm* Target() const;

  void OnFirstFrame() override;
  void OnLateUpdate() override;

 private:
  std::vector<engine::Ref<BusPlateForm>> _targets;
};

}  // namespace game
