/*
 * Draws a frame: each camera in order of depth, then the interface over the whole window. Render
 * runs DrawFrame, saves any pending screenshots and presents, in that order. The drawers take
 * their instances from the shared RenderRegistry and add their costs to stats_, which starts anew
 * each frame. When active_ is false, drawing and presenting do nothing and the read functions
 * return an empty image.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/render/BatchDrawer.h"
#include "engine/render/Camera.h"
#include "engine/render/GlApi.h"
#include "engine/render/LineDrawer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderView.h"
#include "engine/render/ShadowDrawer.h"
#include "engine/render/SkyDrawer.h"
#include "engine/render/UiDrawer.h"
#include "engine/render/Window.h"

namespace engine {

Renderer::Renderer(Window* window) : window_(window) {
  // With no window or no live context no drawers are made, which is the headless case.
  if (window_ == nullptr || !gl::Live()) return;
  const bool es = window_->IsOpenGlEs();
  batches_ = std::make_unique<BatchDrawer>();
  shadows_ = std::make_unique<ShadowDrawer>();
  lines_ = std::make_unique<LineDrawer>();
  sky_ = std::make_unique<SkyDrawer>();
  ui_ = std::make_unique<UiDrawer>();
  // The chain stops at the first drawer that fails to build, and one failure turns off all
  // drawing.
  active_ = batches_->Build(es) && shadows_->Build(es) && lines_->Build(es) && sky_->Build(es) &&
            ui_->Build(es);
  if (!active_) {
    LogError("the renderer's shaders do not build; nothing will be drawn");
    return;
  }
  cameras_.reserve(8);
  Log("renderer: {} on {}", reinterpret_cast<const char*>(gl::GetString(GL_VERSION)),
      reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));
}

Renderer::~Renderer() {
  // Batches keep GPU objects of this context; let them go while it lives.
  if (active_) RenderRegistry::Get().PruneEmptyBatches();
}

void Renderer::Render() {
  if (!active_) return;
  DrawFrame();
  // Read before Present, because the back buffer's contents are undefined after a swap. One read
  // serves all the waiting paths.
  if (!pendingShots_.empty()) {
    const PixelImage shot = ReadScreen();
    for (const std::string& path : pendingShots_) {
      if (!shot.WritePng(path)) LogError("cannot write the screenshot {}", path);
    }
    pendingShots_.clear();
  }
  Present();
}

void Renderer::Present() {
  if (active_) window_->SwapBuffers();
}

// Leaves the finished frame in the back buffer without swapping, so ReadScreen can still fetch it.
void Renderer::DrawFrame() {
  if (!active_) return;
  const auto start = std::chrono::steady_clock::now();
  stats_ = RenderStats{};
  ++frame_;
  RenderRegistry& registry = RenderRegistry::Get();
  const glm::ivec2 drawable = window_->DrawableSize();
  // Set before any camera is drawn, so that a resized window counts in this same frame.
  registry.screenSize = drawable;

  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LESS);
  // Depth writes must be on for the clears too: glClear obeys the depth and colour masks.
  gl::DepthMask(GL_TRUE);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  gl::FrontFace(GL_CCW);
  gl::Disable(GL_BLEND);
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  // Sorting works on a copy, because the registry's list must keep the order its slots index.
  cameras_.assign(registry.cameras.Items().begin(), registry.cameras.Items().end());
  // An insertion sort: stable (equal depths keep their order) and, unlike std::stable_sort,
  // without a buffer to allocate; there are only a few cameras.
  for (std::size_t i = 1; i < cameras_.size(); ++i) {
    Camera* camera = cameras_[i];
    std::size_t j = i;
    // Depths 2, 0, 1 become 0, 2, 1 and then 0, 1, 2. The strict comparison is what keeps equal
    // depths in order.
    for (; j > 0 && cameras_[j - 1]->Depth() > camera->Depth(); --j) cameras_[j] = cameras_[j - 1];
    cameras_[j] = camera;
  }
  bool screenDrawn = false;
  for (const Camera* camera : cameras_) {
    DrawCamera(*camera);
    // Cameras drawing into a texture do not count, so a frame with only those still clears the
    // window to black below.
    screenDrawn = screenDrawn || !camera->TargetTexture();
  }
  // The last camera may have left its own texture and viewport set; the interface needs the whole
  // window.
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::Viewport(0, 0, drawable.x, drawable.y);
  if (!screenDrawn) {
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (uiSource_) {
    if (const UiDrawList* list = uiSource_()) ui_->Draw(*list, window_->Size(), drawable, stats_);
  }
  // Empty batches are kept between sweeps so that they can be refilled without new GPU objects. At
  // 60 frames a second a sweep comes every 5 seconds.
  if (frame_ % 300 == 0) {
    registry.PruneEmptyBatches();
    ui_->ForgetUnused();
  }
  // Taken before Render saves screenshots or swaps, so neither counts towards the frame's time.
  stats_.frameMicroseconds =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::DrawCamera(const Camera& camera) {
  const RenderTexture* target = camera.TargetTexture().get();
  // Bind makes the texture's GPU objects when needed and leaves its framebuffer bound; with no
  // target, drawing goes to the screen.
  if (target == nullptr || !target->Bind()) gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  const glm::ivec4 rect = camera.PixelRect();
  gl::Viewport(rect.x, rect.y, rect.z, rect.w);
  const CameraClearFlags flags = camera.ClearFlags();
  if (flags != CameraClearFlags::Nothing) {
    // A clear of the whole target takes the fast path; only a part needs the scissor.
    const glm::ivec2 full =
        target ? glm::ivec2(target->Width(), target->Height()) : window_->DrawableSize();
    // glClear ignores the viewport. Without the scissor, a 320 x 180 inset on a 1280 x 720 window
    // would wipe the whole picture.
    const bool partial = rect != glm::ivec4(0, 0, full.x, full.y);
    if (partial) {
      gl::Enable(GL_SCISSOR_TEST);
      gl::Scissor(rect.x, rect.y, rect.z, rect.w);
    }
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    // Under a sky the clear gives the ground colour that the sky shows below the horizon.
    if (flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox) {
      const Vec4 color =
          flags == CameraClearFlags::SolidColor ? camera.BackgroundColor() : camera.Sky().ground;
      gl::ClearColor(color.r, color.g, color.b, color.a);
      clear |= GL_COLOR_BUFFER_BIT;
    }
    gl::Clear(clear);
    if (partial) gl::Disable(GL_SCISSOR_TEST);
  }
  const RenderView view = RenderView::For(camera);
  // Solid batches go first and fill the depth buffer. The blended ones come last, after the sky,
  // so that they have a finished picture behind them to mix with.
  batches_->Draw(view, false, stats_);
  shadows_->Draw(view, stats_);
  lines_->Draw(view, stats_);
  if (flags == CameraClearFlags::Skybox) sky_->Draw(view, camera.Sky());
  gl::Enable(GL_BLEND);
  // Alpha takes the source at full weight: 0.5 over an opaque 1 gives 0.5 + 1 * 0.5 = 1. Weighted
  // like the colours it would give 0.75 and leave holes in a render texture.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are still tested against depth but do not write it, so one cannot hide
  // another drawn after it.
  gl::DepthMask(GL_FALSE);
  batches_->Draw(view, true, stats_);
  // Put back on, or the next camera's depth clear would have no effect.
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
}

PixelImage Renderer::ReadScreen() const {
  PixelImage image;
  if (!active_) return image;
  const glm::ivec2 size = window_->DrawableSize();
  image.width = size.x;
  image.height = size.y;
  image.rgba.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4u);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  // Rows are packed without padding, which matches the width * 4 stride PixelImage counts with.
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  return image;
}

PixelImage Renderer::ReadTexture(const RenderTexture& texture) const {
  PixelImage image;
  // Bind also selects the framebuffer that ReadPixels reads from; if it fails the image stays
  // empty.
  if (!active_ || !texture.Bind()) return image;
  image.width = texture.Width();
  image.height = texture.Height();
  image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                    4u);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // Back to the screen, so that later drawing does not land in the texture.
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  return image;
}

}  // namespace engine
