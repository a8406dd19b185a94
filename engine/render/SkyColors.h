#pragma once
// The colours of a camera's sky: a gradient from the zenith to the horizon, and the colour
// below the horizon.

#include "engine/core/Math.h"

namespace engine {

struct SkyColors {
  Vec4 zenith{0.24f, 0.48f, 0.86f, 1.0f};
  Vec4 horizon{0.72f, 0.84f, 0.95f, 1.0f};
  Vec4 ground{0.36f, 0.38f, 0.36f, 1.0f};

  bool operator==(const SkyColors&) const = default;

  static SkyColors Day() { return {}; }
  static SkyColors Night() {
    return {{0.01f, 0.02f, 0.06f, 1.0f}, {0.07f, 0.09f, 0.17f, 1.0f}, {0.03f, 0.03f, 0.04f, 1.0f}};
  }
};

}  // namespace engine
