#pragma once
// What the bus meets in the city, apart from the ground: for each block, one compound
// collider for the buildings, benches and kerbs ("Solids i,j") and one for the thin things,
// the tree trunks, lamp posts and bollards ("Posts i,j"), which the chase camera looks past.
// Kerbs are the raised pavements beside
// every road, a step the wheels climb, left out where the roads run into a roundabout. The
// low wall along the city's edge is part of the blocks it runs through.

#include <utility>
#include <vector>

#include "game/scenes/CityMap.h"

namespace engine {
class SceneObject;
}

namespace game {

class CitySolids {
 public:
  static constexpr float kKerbHeight = 0.15f;
  static constexpr float kBarrierHeight = 1.1f;
  static constexpr float kBarrierThickness = 0.5f;
  // The barrier is drawn in pieces of this length, so that each block draws its own.
  static constexpr float kBarrierPiece = 100.0f;

  // The block a point of the city falls in, for blocks of `blockSize` metres.
  static std::pair<int, int> BlockOf(engine::Vec2 citySize, float blockSize, engine::Vec3 at);

  // The kerbs as boxes standing on the ground, beside roads of pavements `pavementWidth`
  // wide.
  static std::vector<CityMap::Solid> Kerbs(const CityMap& map, float pavementWidth);
  // The wall along the edge of the ground, in pieces.
  static std::vector<CityMap::Solid> Barrier(const CityMap& map);

  // The colliders, below `blocks`.
  static void Build(engine::SceneObject& blocks, const CityMap& map, float blockSize,
                    const std::vector<CityMap::Solid>& kerbs);
};

}  // namespace game
