/*
 * Feeds made-up SDL events to a real window and checks what the window, the engine and an event
 * sink make of them. Events are pushed into SDL's queue first and take effect when a frame runs or
 * the window is pumped directly. A last test opens a window with no video driver chosen and no
 * display present. Tests skip themselves where no OpenGL context can be made.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "RenderFixture.h"
#include "engine/platform/SdlEventSink.h"

namespace render_test {
namespace {

class RecordingSink : public engine::SdlEventSink {
 public:
  void HandleEvent(const SDL_Event& event) override { types.push_back(event.type); }
  std::vector<Uint32> types;
};

// The modifier travels inside the event, so Alt+Enter can be tested without any key held down; the
// other fields stay zero.
SDL_Event Key(SDL_Keycode key, Uint16 mod) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  return event;
}

TEST(WindowTest, HandsEveryEventOnAndQuitsTheEngineOnClose) {
  auto window = OpenTestWindow();
  if (!window) GTEST_SKIP() << "no OpenGL context can be made here (SDL offscreen + EGL)";
  engine::Engine engine;
  engine.AddSystem(*window);
  RecordingSink sink;
  window->EventSink(&sink);
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  // SDL copies the event into its queue, so the local variable need not outlive the call.
  SDL_PushEvent(&user);
  SDL_Event key = Key(SDLK_a, KMOD_NONE);
  SDL_PushEvent(&key);
  engine.RunFrame(0.02f);
  // The types are searched rather than compared as a whole list, since SDL may queue window events
  // of its own.
  EXPECT_NE(std::find(sink.types.begin(), sink.types.end(), Uint32{SDL_USEREVENT}),
            sink.types.end());
  EXPECT_NE(std::find(sink.types.begin(), sink.types.end(), Uint32{SDL_KEYDOWN}), sink.types.end());
  EXPECT_FALSE(engine.QuitRequested());

  sink.types.clear();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  engine.RunFrame(0.02f);
  EXPECT_TRUE(window->QuitRequested());
  EXPECT_TRUE(engine.QuitRequested());
  EXPECT_NE(std::find(sink.types.begin(), sink.types.end(), Uint32{SDL_QUIT}), sink.types.end())
      << "the input side sees the close too";
  // Takes the window out of the engine while both still exist.
  engine.RemoveSystem(*window);
}

TEST(WindowTest, FullscreenKeysToggleFullscreen) {
  auto window = OpenTestWindow();
  if (!window) GTEST_SKIP() << "no OpenGL context can be made here (SDL offscreen + EGL)";
  // Each press must flip the state found just before it, so F11 changes it one way and Alt+Enter
  // changes it back.
  for (const SDL_Event& press : {Key(SDLK_F11, KMOD_NONE), Key(SDLK_RETURN, KMOD_LALT)}) {
    const bool before = window->Fullscreen();
    SDL_Event event = press;
    SDL_PushEvent(&event);
    window->PumpEvents();
    EXPECT_NE(window->Fullscreen(), before) << "key " << press.key.keysym.sym;
  }
  // Enter alone is an ordinary key.
  const bool before = window->Fullscreen();
  SDL_Event enter = Key(SDLK_RETURN, KMOD_NONE);
  SDL_PushEvent(&enter);
  window->PumpEvents();
  EXPECT_EQ(window->Fullscreen(), before);
  EXPECT_GT(window->DrawableSize().x, 0);
  EXPECT_GE(window->PixelScale(), 1.0f);
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

// A run with no display at all (a server, a test machine) still gets a window to render in.
TEST(WindowTest, OpensOffscreenWhenThereIsNoDisplay) {
  // Either variable means a display server may be reachable, and then the fallback would not be
  // what is tested.
  if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) {
    GTEST_SKIP() << "a display is present here";
  }
  // With the driver unset, opening the window has to settle on one by itself.
  unsetenv("SDL_VIDEODRIVER");
  engine::WindowOptions options;
  options.width = 64;
  options.height = 48;
  options.hidden = true;
  auto window = engine::Window::Open(options);
  // The environment belongs to the whole process, so the driver is set again before the skip or a
  // failed check can end the test.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (!window) GTEST_SKIP() << "no OpenGL context can be made here (SDL offscreen + EGL)";
  EXPECT_EQ(window->DrawableSize(), glm::ivec2(64, 48));
}

}  // namespace
}  // namespace render_test
