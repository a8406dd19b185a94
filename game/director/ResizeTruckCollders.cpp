/*
 * Waits out a fixed delay through Invoke, then scans the direct children and rescales the first
 * one whose name matches, leaving later duplicates alone.
 */
#include "game/director/ResizeTruckCollders.h"

#include "engine/core/SceneObject.h"

namespace game {

void ResizeTruckCollders::OnFirstFrame() {
  Invoke("ResizeColliders", kDelaySeconds, [this] { ResizeColliders(); });
}

void ResizeTruckCollders::ResizeColliders() {
  engine::SceneObject& self = Object();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    if (self.Child(i).Name() == "Colliders") {
      self.Child(i).GetTransform().LocalScale(resizeTo);
      return;
    }
  }
}

}  // namespace game
