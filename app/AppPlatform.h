#pragma once
// What the game runs on: a window with its renderer, or none when headless; the input
// devices and the screen's size and density, brought up to date at the start of every
// frame before anything reads them.

#include <memory>

#include "app/InputRecording.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiDrawList.h"

namespace app {

class AppPlatform : public engine::EngineSystem {
 public:
  // Opens a window unless headless; when none can be opened it says so and runs without.
  AppPlatform(engine::Engine& engine, bool headless, const engine::WindowOptions& window = {});
  AppPlatform(const AppPlatform&) = delete;
  AppPlatform& operator=(const AppPlatform&) = delete;
  ~AppPlatform() override;

  bool HasWindow() const { return window_ != nullptr; }
  engine::Window* GetWindow() const { return window_.get(); }
  engine::Renderer& GetRenderer() { return *renderer_; }
  engine::Input& GetInput() { return input_; }

  // A recording of the player's input (each may be null; neither is owned). While a replay
  // plays, the window's events and size no longer reach the game: the recording's do.
  void Record(InputRecorder* recorder);
  void Replay(InputPlayer* player);

  void BeginFrame() override;

 private:
  void UpdateScreen();

  engine::Engine& engine_;
  engine::Input input_;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Renderer> renderer_;
  engine::UiDrawList uiList_;
  InputRecorder* recorder_ = nullptr;
};

}  // namespace app
