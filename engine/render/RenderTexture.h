#pragma once
// A picture a camera draws into (the minimap's top-down view), shown by the interface as an
// image through its texture id. The GPU objects are made on first use while a window is
// open; headless, the id stays 0 and nothing is drawn.

#include <cstdint>

namespace engine {

class RenderTexture {
 public:
  RenderTexture(int width, int height, bool depth = true);
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;
  ~RenderTexture();

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Takes effect on the next use; the texture id may change.
  void Resize(int width, int height);

  // The colour texture's OpenGL name, for UiTexture::rendererTextureId; 0 headless. Its rows
  // are bottom-up, as OpenGL keeps them.
  std::uint32_t TextureId() const;
  // Makes the GPU objects if needed and binds the framebuffer; false headless.
  bool Bind() const;

 private:
  void Release() const;
  bool Ensure() const;

  int width_;
  int height_;
  bool depth_;
  mutable std::uint32_t framebuffer_ = 0;
  mutable std::uint32_t color_ = 0;
  mutable std::uint32_t depthBuffer_ = 0;
  mutable std::uint32_t generation_ = 0;
};

}  // namespace engine
