/*
 * Measures the gap between two transforms once and stores it; with either one unset, distance
 * keeps its initial zero.
 */
#include "game/hud/WrmanScript.h"

#include "engine/core/Math.h"

namespace game {

void WrmanScript::OnFirstFrame() {
  const engine::Transform* first = p1.Get();
  const engine::Transform* second = p2.Get();
  if (first == nullptr || second == nullptr) return;
  distance = engine::Distance(first->Position(), second->Position());
}

}  // namespace game
