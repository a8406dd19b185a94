#pragma once
// A banner's size in whole density-independent units, and the anchors a banner may prefer.

#include <cstdint>

namespace engine {

struct AdSize {
  int width = 320;
  int height = 50;
  friend bool operator==(const AdSize&, const AdSize&) = default;
};

enum class AdPosition : std::int32_t {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};

}  // namespace engine
