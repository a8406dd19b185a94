#pragma once
// Draws the interface's draw list over the 3D view: one draw per command, each with its
// texture and clip rectangle. Pictures held on the CPU are uploaded once and again when
// their version changes; textures the renderer owns (render targets) are used as they are.

#include <cstdint>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

struct UiDrawList;
struct UiTexture;

class UiDrawer {
 public:
  UiDrawer() = default;
  UiDrawer(const UiDrawer&) = delete;
  UiDrawer& operator=(const UiDrawer&) = delete;
  ~UiDrawer();

  bool Build(bool openGlEs);
  // `windowSize` is the size the list's coordinates are in; `drawableSize` the pixels.
  void Draw(const UiDrawList& list, glm::ivec2 windowSize, glm::ivec2 drawableSize,
            RenderStats& stats);
  // Forgets textures not drawn for a while (their owners may be gone).
  void ForgetUnused();
  std::size_t UploadedTextureCount() const { return textures_.size(); }

 private:
  struct Uploaded {
    std::uint32_t id = 0;
    std::uint64_t version = 0;
    const std::uint8_t* pixels = nullptr;  // a new picture in a reused UiTexture shows here too
    int width = 0;
    int height = 0;
    std::uint64_t lastFrame = 0;
  };
  std::uint32_t TextureFor(const UiTexture* texture, bool& flip);

  ShaderProgram program_;
  int screen_ = -1;
  int flip_ = -1;
  int textured_ = -1;
  std::uint32_t vertexArray_ = 0;
  std::uint32_t vertexBuffer_ = 0;
  std::uint32_t indexBuffer_ = 0;
  std::size_t vertexCapacity_ = 0;
  std::size_t indexCapacity_ = 0;
  std::uint32_t white_ = 0;
  std::uint32_t generation_ = 0;
  std::uint64_t frame_ = 0;
  std::unordered_map<const UiTexture*, Uploaded> textures_;
};

}  // namespace engine
