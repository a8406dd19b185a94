#pragma once
// The on-screen driving panel: builds the driving controls' widgets under a canvas and
// shows the ones the control scheme uses (the arrows, the steering wheel, or neither when
// tilting steers). Layout in the canvas's reference units (1920 x 1080):
//   bottom left   "Left" and "Right" arrows, or the "Steering Wheel"
//   bottom right  "Brake" and "Accelerator" pedals, "Handbrake" above them
//   right edge    "Gear Lever" with "D", "N" and "R"
// The wheel is a disc that empties as it turns; the lever's position is highlighted.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class DrivingButtons;
class Image;
class Scene;

class DrivingPanel : public Component {
 public:
  // A panel named "Driving Buttons" stretched over `parent` (a canvas or a panel of one),
  // with a DrivingButtons on it.
  static DrivingPanel& Build(Scene& scene, SceneObject& parent);

  DrivingButtons* Buttons() const;
  SceneObject* Arrows() const { return arrows_.Get(); }
  SceneObject* Wheel() const { return wheel_.Get(); }

  void OnUpdate() override;

 private:
  Ref<SceneObject> arrows_;
  Ref<SceneObject> wheel_;
  Ref<Image> gearImages_[3];  // D, N, R
};

}  // namespace engine
