#pragma once
// The game's icon, drawn in code: a coach bus from the side on a transparent square.

#include <cstdint>
#include <vector>

namespace app {

struct IconImage {
  int size = 0;                    // width and height, pixels
  std::vector<std::uint8_t> rgba;  // rows top-down, four bytes a pixel
};

// `size` at least 16 pixels a side.
IconImage DrawBusIcon(int size);

}  // namespace app
