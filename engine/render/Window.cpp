/*
 * Brings up SDL video, a window and an OpenGL context in a fixed order, then pumps events and
 * answers questions about size and fullscreen state. A step that fails in Open() undoes the ones
 * before it and yields nullptr, so a Window object exists only with a loaded context. Each event
 * passes through the window's own handling and then the sink. Sizes and the fullscreen state are
 * asked of SDL on each call, so no copy can go stale.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SdlEventSink.h"
#include "engine/render/GlApi.h"

namespace engine {

namespace {

// SDL reads these attributes when the window and the context are created, so this must run before
// both. The reset drops values left by an earlier request.
void AskForContext(bool openGlEs) {
  SDL_GL_ResetAttributes();
  if (openGlEs) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // No display to open a window on: an offscreen one still renders (screenshots, tests).
    const std::string reason = SDL_GetError();
    // A driver named in the environment is a deliberate choice, so its failure is final. Otherwise
    // the comma expression sets the hint first and then tries again. The first error was copied
    // because the second attempt can overwrite SDL's message.
    if (SDL_getenv("SDL_VIDEODRIVER") != nullptr ||
        (SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen"), SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)) {
      LogError("no video device: {}", reason);
      return nullptr;
    }
    LogWarning("no display ({}); rendering offscreen", reason);
  }
#ifdef __ANDROID__
  const bool openGlEs = true;
#else
  const bool openGlEs = options.openGlEs;
#endif
  AskForContext(openGlEs);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.width, options.height, flags);
  if (window == nullptr) {
    LogError("cannot open the window: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    LogError("cannot make an OpenGL {} context: {}", openGlEs ? "ES 3.0" : "3.3 core",
             SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  // Loading needs the context to be current, hence the call just before it.
  if (!gl::Load()) {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Adaptive sync where offered, plain sync otherwise.
  if (options.vsync) {
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  return std::unique_ptr<Window>(new Window(window, context, openGlEs));
}

Window::Window(SDL_Window* window, void* context, bool openGlEs)
    : window_(window), context_(context), openGlEs_(openGlEs) {}

// Undoes Open() in reverse: the context goes before the window it was made for, and the video
// subsystem goes last.
Window::~Window() {
  gl::ContextLost();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    HandleOwnEvent(event);
    if (sink_ != nullptr) sink_->HandleEvent(event);
  }
}

// The quit flag is set before the callback, so the callback already sees QuitRequested() as true.
// A callback replaces the engine's default quit; with neither, only the flag records the request.
void Window::HandleOwnEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    quitRequested_ = true;
    if (onQuit_) {
      onQuit_();
    } else if (Engine::HasCurrent()) {
      Engine::Current().Quit();
    }
    return;
  }
  // Key repeats are ignored, or holding F11 would flip the mode over and over.
  if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt)) {
      ToggleFullscreen();
    }
  }
  // Sizes are read from SDL when asked, so a resize needs nothing kept here.
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

glm::ivec2 Window::Size() const {
  glm::ivec2 size{0};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

// A window 1280 points wide with a 2560-pixel drawable gives 2. A width of zero gives 1 instead of
// a division by zero.
float Window::PixelScale() const {
  const glm::ivec2 size = Size();
  return size.x > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(size.x) : 1.0f;
}

bool Window::Fullscreen() const {
  // SDL's desktop fullscreen flag contains this bit, so the test holds for both kinds of
  // fullscreen.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::Fullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogWarning("cannot switch fullscreen: {}", SDL_GetError());
  }
}

}  // namespace engine
