#pragma once
// The buses our house ads promote: a name and the body colour of its silhouette.

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct HouseAdBus {
  std::string_view name;
  Vec4 bodyColor;
};

class HouseAdCatalogue {
 public:
  static int Count();
  static const HouseAdBus& At(int index);
  // One of them, drawn with engine::Random.
  static const HouseAdBus& Draw();
};

}  // namespace engine
