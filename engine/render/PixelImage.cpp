/*
 * Looks up single pixels and saves the image as a PNG; both rely on rgba holding width * height *
 * 4 bytes.
 */
#include "engine/render/PixelImage.h"

#include <cstring>

#include <stb_image_write.h>

namespace engine {

glm::u8vec4 PixelImage::At(int x, int y) const {
  // Outside the image the answer is transparent black, not a read past the buffer.
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                         4u;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

bool PixelImage::WritePng(const std::string& path) const {
  if (Empty()) return false;
  const std::size_t row = static_cast<std::size_t>(width) * 4u;
  std::vector<std::uint8_t> topDown(rgba.size());
  for (int y = 0; y < height; ++y) {
    // Flips the rows: with height 3, output rows 0, 1, 2 come from stored rows 2, 1, 0.
    std::memcpy(topDown.data() + static_cast<std::size_t>(y) * row,
                rgba.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
  }
  return stbi_write_png(path.c_str(), width, height, 4, topDown.data(), static_cast<int>(row)) != 0;
}

}  // namespace engine
