#pragma once
// Merges the static scenery under an object (a city block, a platform's props) into one
// mesh per material: a single draw of one instance instead of a batch of many. The merged
// renderers are disabled, not destroyed, so colliders and other components on their
// objects stay; nothing merged may move afterwards. Instance colours go into the vertex
// colours, which hold 0 to 1.

#include <cstddef>

#include "engine/core/SceneObject.h"

namespace engine {

class StaticMerge {
 public:
  // Returns how many renderers were merged. The merged meshes hang under `root` on a child
  // named "Merged".
  static std::size_t Merge(SceneObject& root);
};

}  // namespace engine
