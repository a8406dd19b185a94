/*
 * Lays a grid of box colliders under one parent object to make flat ground.
 */
#include "engine/vehicle/TestTrack.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine {

SceneObject& TestTrack::Build(Scene& scene, float halfWidth, float zFrom, float zTo, float tile) {
  SceneObject& track = scene.CreateObject("Test Track");
  // Rounds up so the range is covered even when it is no multiple of the tile: a half width of 50
  // with tiles of 40 gives 3 across, reaching from -50 to 70.
  const int across = static_cast<int>(std::ceil(2.0f * halfWidth / tile));
  const int along = static_cast<int>(std::ceil((zTo - zFrom) / tile));
  for (int i = 0; i < across; ++i) {
    for (int j = 0; j < along; ++j) {
      SceneObject& piece = track.CreateChild("Tile " + std::to_string(i) + "," + std::to_string(j));
      const float x = -halfWidth + (static_cast<float>(i) + 0.5f) * tile;
      const float z = zFrom + (static_cast<float>(j) + 0.5f) * tile;
      // The box is 1 high, so a centre at -0.5 puts its top at 0.
      piece.GetTransform().Position({x, -0.5f, z});
      piece.AddComponent<BoxCollider>().Size({tile, 1.0f, tile});
    }
  }
  return track;
}

}  // namespace engine
