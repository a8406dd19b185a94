#pragma once
// The parent of the way objects: they are kept named "Way-1", "Way-2", ... in child order.
// The editor renamed them on every redraw of its scene view; here whoever builds or edits
// the map calls SortWays. A running game never renames them.

#include <string_view>

#include "engine/core/Component.h"

namespace game {

class GraphSortWays : public engine::Component {
 public:
  static constexpr std::string_view kWayPrefix = "Way-";

  void SortWays();
};

}  // namespace game
