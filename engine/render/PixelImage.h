#pragma once
// Pixels read back from the GPU, RGBA8, rows bottom-up as OpenGL gives them.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool Empty() const { return width <= 0 || height <= 0; }
  // The pixel at (x, y), counted from the bottom-left corner.
  glm::u8vec4 At(int x, int y) const;
  // The pixel at (x, y), counted from the top-left corner, as the window shows it.
  glm::u8vec4 AtTopDown(int x, int y) const { return At(x, height - 1 - y); }
  // Writes a PNG, top row first; false when the file cannot be written.
  bool WritePng(const std::string& path) const;
};

}  // namespace engine
