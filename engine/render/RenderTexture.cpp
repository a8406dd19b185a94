/*
 * Keeps a colour texture, an optional depth buffer and the framebuffer joining them, made lazily
 * by Ensure when TextureId or Bind asks. The stored generation tells which GL context the names
 * belong to, with 0 for none. Resize just releases them, and the next use builds them at the new
 * size.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GlApi.h"

namespace engine {

// Sizes are raised to at least 1, so 0 x 50 becomes 1 x 50.
RenderTexture::RenderTexture(int width, int height, bool depth)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), depth_(depth) {}

RenderTexture::~RenderTexture() { Release(); }

void RenderTexture::Resize(int width, int height) {
  Release();
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

void RenderTexture::Release() const {
  // Deletes only in the context that made the objects; names from a lost one are simply forgotten.
  if (generation_ != 0 && generation_ == gl::Generation()) {
    gl::DeleteFramebuffers(1, &framebuffer_);
    gl::DeleteTextures(1, &color_);
    if (depthBuffer_ != 0) gl::DeleteRenderbuffers(1, &depthBuffer_);
  }
  framebuffer_ = color_ = depthBuffer_ = 0;
  generation_ = 0;
}

bool RenderTexture::Ensure() const {
  if (!gl::Live()) return false;
  if (generation_ == gl::Generation()) return true;
  // Names left from an earlier context are dropped undeleted, since here they could belong to
  // other objects.
  framebuffer_ = color_ = depthBuffer_ = 0;
  gl::GenTextures(1, &color_);
  gl::BindTexture(GL_TEXTURE_2D, color_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
  // The default minifying filter wants mipmaps, and with only level 0 the texture would sample as
  // incomplete.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::GenFramebuffers(1, &framebuffer_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  if (depth_) {
    gl::GenRenderbuffers(1, &depthBuffer_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  }
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    LogError("render texture {} x {} is incomplete", width_, height_);
  }
  // Building leaves the screen's framebuffer bound, whatever was bound before; Bind binds this one
  // again afterwards.
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  generation_ = gl::Generation();
  return true;
}

std::uint32_t RenderTexture::TextureId() const { return Ensure() ? color_ : 0; }

bool RenderTexture::Bind() const {
  if (!Ensure()) return false;
  gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

}  // namespace engine
