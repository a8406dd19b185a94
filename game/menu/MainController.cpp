/*
 * Leaves at most one scene effect on at the start, and gives the scene's cameras a day or night
 * sky on request.
 */
#include "game/menu/MainController.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace game {

void MainController::OnFirstFrame() {
  for (const auto& effect : effects) {
    if (engine::SceneObject* object = effect.Get()) object->SetActive(false);
  }
  // Index 1 is the second effect; with fewer than two, all stay off.
  if (effects.size() > 1) {
    if (engine::SceneObject* object = effects[1].Get()) object->SetActive(true);
  }
}

void MainController::My_Settings(int sky_box, int /*weather*/) {
  const engine::SkyColors* sky = sky_box == 2 ? &sbox_Night : sky_box == 1 ? &sbox_day : nullptr;
  if (sky == nullptr) return;
  // The scene's sky is what its cameras clear to.
  for (engine::Camera* camera : Object().GetScene()->FindObjectsOfType<engine::Camera>(true)) {
    // Only cameras that exist at the time of the call get the sky.
    camera->Sky(*sky);
  }
}

}  // namespace game
