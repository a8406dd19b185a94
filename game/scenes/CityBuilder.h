#pragma once
// Builds the gameplay world from the city map:
//
//   City
//     Ground          square tiles with solid box colliders, top face at y = 0 (wheels jitter
//                     on one huge box); roads and buildings stand on them
//     Roads           the road surfaces, pavements, markings and roundabouts: one merged mesh
//                     for each block of the city, drawn only
//     Road Graph      the NavigationGraph and every road node (see CityRoadGraph)
//     Blocks          buildings, trees, props, kerbs and the wall along the city's edge: one
//                     merged mesh for each block, and the block's colliders (see CitySolids)
//     Platforms       the platforms "Platform 1" ... "Platform N", copies of the platform
//                     template, direct children of the object that carries the platform pool
//
// Links between the nodes are the map's, as the road-graph authoring stored them.

#include <cstddef>

#include "game/scenes/CityMap.h"
#include "game/scenes/PlatformTemplateBuilder.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class NavigationGraph;

class CityBuilder {
 public:
  static constexpr float kTileSize = 100.0f;
  // The blocks that group merged meshes, in metres.
  static constexpr float kBlockSize = 250.0f;

  struct World {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* ground = nullptr;
    engine::SceneObject* roads = nullptr;
    engine::SceneObject* graphObject = nullptr;
    NavigationGraph* graph = nullptr;
    engine::SceneObject* blocks = nullptr;
    // The platforms' parent: the platform pool goes here.
    engine::SceneObject* platforms = nullptr;
  };

  // The map must have passed CityMapFile::Problems; links outside the node list are skipped.
  static World Build(engine::Scene& scene, const CityMap& map,
                     const PlatformTemplateBuilder::Layout& platform);
};

}  // namespace game
