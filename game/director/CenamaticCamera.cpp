/*
 * Holds the chase camera on a fixed point of the bus and later hands it back to its third-person
 * mode. Switching on acts at once; the return runs as a routine that first waits kReturnDelay, so
 * the last fixed view lingers.
 */
#include "game/director/CenamaticCamera.h"

#include "engine/core/Log.h"
#include "engine/vehicle/ChaseCamera.h"

namespace game {

// Looked up anew at each use, so a camera object that has gone gives null.
engine::ChaseCamera* CenamaticCamera::Camera() const {
  engine::SceneObject* object = ChaseCameraObject.Get();
  return object != nullptr ? object->GetComponent<engine::ChaseCamera>() : nullptr;
}

void CenamaticCamera::enableCinaCamera(CameraFace _cameraFace) {
  engine::ChaseCamera* camera = Camera();
  if (camera == nullptr) {
    engine::LogWarning("Cinematic camera {} has no chase camera to switch", Object().Name());
    return;
  }
  camera->Mode(engine::CameraMode::Fixed);
  camera->CurrentFace(static_cast<int>(_cameraFace));
}

void CenamaticCamera::disableCinaCamera() { StartRoutine(DisableCameraRoutine()); }

engine::Routine CenamaticCamera::DisableCameraRoutine() {
  co_await engine::WaitSeconds{kReturnDelay};
  // Whatever was switched on meanwhile: the pending return wins.
  if (engine::ChaseCamera* camera = Camera()) {
    camera->Mode(engine::CameraMode::ThirdPerson);
    camera->CurrentFace(static_cast<int>(CameraFace::None));
  }
  co_await engine::NextFrame{};
}

}  // namespace game
