#pragma once
// Draws the frame: every enabled camera in order of depth (its meshes in instanced batches,
// blob shadows, lines, then the sky in what is left), then the interface's draw list over
// the screen, then shows it. Made without a window it is the null renderer of headless
// runs: it draws nothing, and the components it would draw cost no more than their lists.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderStats.h"

namespace engine {

class BatchDrawer;
class Camera;
class LineDrawer;
class RenderTexture;
class ShadowDrawer;
class SkyDrawer;
class UiDrawer;
class Window;
struct UiDrawList;

class Renderer : public EngineSystem {
 public:
  // Gives the interface's list for this frame (nullptr: none).
  using UiListSource = std::function<const UiDrawList*()>;

  // `window` nullptr makes the null renderer. The window must outlive the renderer.
  explicit Renderer(Window* window);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer() override;

  // True when it draws: it has a window and its shaders built.
  bool Active() const { return active_; }

  void UiSource(UiListSource source) { uiSource_ = std::move(source); }

  // The engine's rendering step: draw, write any screenshot asked for, show.
  void Render() override;
  // Draws the frame into the back buffer without showing it.
  void DrawFrame();
  void Present();

  // Writes the next rendered frame to a PNG file.
  void CaptureScreenshot(std::string path) { pendingShots_.push_back(std::move(path)); }
  // The back buffer as it stands (after DrawFrame, before Present); empty headless.
  PixelImage ReadScreen() const;
  // The colour of a render texture; empty headless.
  PixelImage ReadTexture(const RenderTexture& texture) const;

  const RenderStats& Stats() const { return stats_; }

 private:
  void DrawCamera(const Camera& camera);

  Window* window_;
  bool active_ = false;
  UiListSource uiSource_;
  std::unique_ptr<BatchDrawer> batches_;
  std::unique_ptr<ShadowDrawer> shadows_;
  std::unique_ptr<LineDrawer> lines_;
  std::unique_ptr<SkyDrawer> sky_;
  std::unique_ptr<UiDrawer> ui_;
  std::vector<Camera*> cameras_;
  std::vector<std::string> pendingShots_;
  RenderStats stats_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
