#pragma once
// What the user interface hands the renderer each frame: textured, coloured triangles in
// window pixels, grouped into commands by texture and clip rectangle. The renderer draws
// the commands in order over the 3D view; headless runs build the list and draw nothing.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// An image the interface draws with: a CPU-side RGBA8 picture (the font atlas, a sprite)
// or, when `rendererTextureId` is set, a texture the renderer owns (a render target such
// as the minimap's view), whose pixels stay empty here.
struct UiTexture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top-down
  std::uint64_t version = 1;       // bumped whenever the pixels change, so the renderer re-uploads
  std::uint32_t rendererTextureId = 0;
};

struct UiVertex {
  glm::vec2 position;  // window pixels, origin at the top-left corner, y down
  glm::vec2 uv;        // texture coordinates, (0, 0) at the texture's top-left
  glm::u8vec4 color;   // straight (not premultiplied) RGBA
};

struct UiDrawCommand {
  const UiTexture* texture = nullptr;  // nullptr draws plain white, tinted by the vertex colour
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  glm::ivec4 clip{0, 0, 0, 0};  // x, y, width, height in window pixels; zero size means no clip
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiDrawCommand> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

}  // namespace engine
