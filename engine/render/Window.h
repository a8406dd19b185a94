#pragma once
// The game's window and its OpenGL context. It pumps SDL's events at the start of every
// frame, handles the window's own (resize, close, fullscreen keys) and hands every event on
// to the input sink. Headless runs make no window at all.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlEventSink;

struct WindowOptions {
  std::string title = "Quarrowen";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;
  // OpenGL ES 3.0 instead of desktop 3.3 core (always so on Android).
  bool openGlEs = false;
};

class Window : public EngineSystem {
 public:
  // The window with a current OpenGL context, or nullptr (the reason logged) when SDL has
  // no video device or no context of the kind needed can be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options = {});
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() override;

  void BeginFrame() override { PumpEvents(); }
  void PumpEvents();
  void SwapBuffers();

  // Every pumped event goes here too (nullptr: none).
  void EventSink(SdlEventSink* sink) { sink_ = sink; }
  // What closing the window does; by default it asks the current engine to quit.
  void OnQuit(std::function<void()> onQuit) { onQuit_ = std::move(onQuit); }
  bool QuitRequested() const { return quitRequested_; }

  // The size in window points and in pixels of the drawable; they differ on high-density
  // screens.
  glm::ivec2 Size() const;
  glm::ivec2 DrawableSize() const;
  float PixelScale() const;

  bool Fullscreen() const;
  void Fullscreen(bool fullscreen);
  void ToggleFullscreen() { Fullscreen(!Fullscreen()); }

  bool IsOpenGlEs() const { return openGlEs_; }
  SDL_Window* Handle() const { return window_; }

 private:
  Window(SDL_Window* window, void* context, bool openGlEs);
  void HandleOwnEvent(const SDL_Event& event);

  SDL_Window* window_;
  void* context_;
  bool openGlEs_;
  bool quitRequested_ = false;
  SdlEventSink* sink_ = nullptr;
  std::function<void()> onQuit_;
};

}  // namespace engine
