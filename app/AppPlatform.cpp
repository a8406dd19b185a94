/*
 * Ties the engine's frame to the window, the input and the renderer. The constructor opens what it
 * can and adds this object, then the renderer, to the engine; from then on BeginFrame refreshes
 * input and screen. A null window_ stands for both a headless run and a failed open, so each use
 * of it is guarded.
 */
#include "app/AppPlatform.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiDraw.h"

namespace app {

AppPlatform::AppPlatform(engine::Engine& engine, bool headless, const engine::WindowOptions& window)
    : engine_(engine) {
  if (!headless) {
    window_ = engine::Window::Open(window);
    if (window_ == nullptr) engine::LogWarning("no window could be opened; running without one");
  }
  if (window_ != nullptr) {
    window_->EventSink(&input_);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
      engine::LogWarning("no gamepads or motion sensors: {}", SDL_GetError());
    }
    input_.OpenDevices();
    engine::Screen::ReadDisplayDpi(SDL_GetWindowDisplayIndex(window_->Handle()));
    UpdateScreen();
  }
  // Made even when window_ is null, so GetRenderer() has an object to return in a headless run
  // too.
  renderer_ = std::make_unique<engine::Renderer>(window_.get());
  renderer_->UiSource([this]() -> const engine::UiDrawList* {
    const glm::vec2 screen(static_cast<float>(engine::Screen::Width()),
                           static_cast<float>(engine::Screen::Height()));
    // The list is a member because the renderer gets a pointer to it that must outlive this call.
    engine::BuildUiDrawList(engine_.ActiveScene(), screen, uiList_);
    return &uiList_;
  });
  // First in the frame: the input and the screen are fresh before any component runs.
  engine_.AddSystem(*this);
  engine_.AddSystem(*renderer_);
}

AppPlatform::~AppPlatform() {
  // Both systems leave the engine here, while the renderer and the other members still exist.
  engine_.RemoveSystem(*renderer_);
  engine_.RemoveSystem(*this);
  if (window_ != nullptr) window_->EventSink(nullptr);
}

void AppPlatform::Record(InputRecorder* recorder) {
  recorder_ = recorder;
  input_.Observer(recorder);
  if (recorder != nullptr) recorder->Screen(RecordedScreen::Now());
}

void AppPlatform::Replay(InputPlayer* player) { input_.Source(player); }

void AppPlatform::BeginFrame() {
  input_.NewFrame();  // a replay hands in the frame's events and screen here
  if (window_ != nullptr) {
    window_->PumpEvents();  // the window still closes and goes fullscreen
    // During a replay the screen comes from the recording; reading the window would overwrite it.
    if (!input_.HasSource()) UpdateScreen();
  }
  if (recorder_ != nullptr) recorder_->Screen(RecordedScreen::Now());
}

void AppPlatform::UpdateScreen() {
  const glm::ivec2 size = window_->DrawableSize();
  if (size.x != engine::Screen::Width() || size.y != engine::Screen::Height()) {
    engine::Screen::SetSize(size.x, size.y);
  }
  engine::Screen::PixelsPerPoint(window_->PixelScale());
}

}  // namespace app
