#pragma once
// A flat test track of square ground tiles (wheels jitter on one huge box), top face at
// y = 0, for the drive test, the vehicle tests and benchmarks.

#include "engine/core/Scene.h"

namespace engine {

class TestTrack {
 public:
  // Tiles covering x in [-halfWidth, halfWidth] and z in [zFrom, zTo].
  static SceneObject& Build(Scene& scene, float halfWidth, float zFrom, float zTo,
                            float tile = 40.0f);
};

}  // namespace engine
