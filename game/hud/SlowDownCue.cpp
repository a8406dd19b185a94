/*
 * Compares route distance and speed on each update and switches the cue only when the answer
 * changes.
 */
#include "game/hud/SlowDownCue.h"

#include "engine/core/SceneObject.h"
#include "game/state/SharedFloat.h"

namespace game {

// 40 m at 16 km/h is due; exactly 15 km/h is not.
bool SlowDownCue::Due(float distance, float kmh) {
  return distance > 0.0f && distance <= kNearDistance && kmh > kSpeedLimit;
}

void SlowDownCue::OnUpdate() {
  engine::SceneObject* cue = _cue.Get();
  if (cue == nullptr || _distance == nullptr || _speed == nullptr) return;
  const bool due = Due(_distance->Value(), _speed->Value());
  if (due != cue->ActiveSelf()) cue->SetActive(due);
}

}  // namespace game
