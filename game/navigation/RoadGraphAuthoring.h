#pragma once
// The road-graph authoring on a scene: naming the lane paths and their points, linking them
// and clearing the links. The lane-path components call these; the rules themselves are
// LanePathLinker's, shared with the content tool's work on map files (RoadMapGraph).

#include <string_view>
#include <vector>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class GraphNode;

class RoadGraphAuthoring {
 public:
  // Every road node of the scene, inactive ones too, in hierarchy order.
  static std::vector<GraphNode*> SceneNodes(const engine::Scene& scene);
  // Names the children prefix + 1, prefix + 2, ... in child order.
  static void NameChildren(engine::SceneObject& parent, std::string_view prefix);
  // Numbers and links the points of one lane path (its children carrying a road node;
  // other children are left alone).
  static void LinkLanePath(engine::SceneObject& lanePath);
  // Clears the previous and next node and the links of every road node in the scene.
  static void ClearScene(const engine::Scene& scene);
};

}  // namespace game
