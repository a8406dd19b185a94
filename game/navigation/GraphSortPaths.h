#pragma once
// The parent of the lane paths. Authoring names them "Path-1", "Path-2", ... in child order
// and links each in turn.

#include <string_view>

#include "engine/core/Component.h"

namespace game {

class GraphSortPaths : public engine::Component {
 public:
  static constexpr std::string_view kPathPrefix = "Path-";

  void AddNodesToNode();
  void ClearNodesToNode();
};

}  // namespace game
