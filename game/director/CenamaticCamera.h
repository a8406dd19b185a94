#pragma once
// The cinematic switch on the chase camera: while passengers board or leave, the view is
// held from one of the bus's fixed camera points so that the walkers are in sight; when the
// service ends the view shows the bus's back for a moment and then the chase view returns.
// The director decides when.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/director/CameraFace.h"
#include "game/stops/PlateFormOnDirection.h"

namespace engine {
class ChaseCamera;
}

namespace game {

class CenamaticCamera : public engine::Component {
 public:
  // How long the last fixed view stays after disableCinaCamera().
  static constexpr float kReturnDelay = 0.5f;

  // The object that carries the chase camera.
  engine::Ref<engine::SceneObject> ChaseCameraObject;
  // The side of the bus facing the platform; the director writes it before each switch.
  game::PlateFormOnDirection plateFormOnDirection = game::PlateFormOnDirection::None;

  // The fixed view from `_cameraFace`, at once.
  void enableCinaCamera(CameraFace _cameraFace);
  // Back to the chase view after kReturnDelay.
  void disableCinaCamera();
  engine::Routine DisableCameraRoutine();

 private:
  engine::ChaseCamera* Camera() const;
};

}  // namespace game
