#pragma once
// A scene with one canvas on a 1920 x 1080 screen (one reference unit a pixel) and input
// fed as the window would feed it, frame by frame.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace ui_testing {

class UiFixture : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  UiFixture() {
    engine::Screen::SetSize(1920, 1080);
    canvas = &scene().CreateObject("Canvas").AddComponent<engine::Canvas>();
  }
  ~UiFixture() override { engine::Screen::Reset(); }

  engine::Scene& scene() { return engine.ActiveScene(); }

  // A rectangle of `size` whose centre is `centre` reference units from the parent's centre.
  engine::UiRect& Box(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                      engine::SceneObject* parent = nullptr) {
    engine::UiRect& rect =
        engine::UiRect::Create(scene(), parent != nullptr ? parent : &canvas->Object(), name);
    rect.Anchor(engine::Vec2(0.5f));
    rect.AnchoredPosition(centre);
    rect.SizeDelta(size);
    return rect;
  }

  // One frame with the given SDL events.
  template <typename... Events>
  void Frame(const Events&... events) {
    input.NewFrame(kFrame);
    (input.HandleEvent(events), ...);
    engine.RunFrame(kFrame);
  }

  // Mouse events at a screen point (bottom-left origin).
  SDL_Event Mouse(Uint32 type, engine::Vec2 at) const {
    SDL_Event event{};
    event.type = type;
    const int x = static_cast<int>(at.x);
    const int y = engine::Screen::Height() - static_cast<int>(at.y);
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    return event;
  }
  void MouseDown(engine::Vec2 at) { Frame(Mouse(SDL_MOUSEBUTTONDOWN, at)); }
  void MouseMove(engine::Vec2 at) { Frame(Mouse(SDL_MOUSEMOTION, at)); }
  void MouseUp(engine::Vec2 at) { Frame(Mouse(SDL_MOUSEBUTTONUP, at)); }
  void Tap(engine::Vec2 at) {
    MouseDown(at);
    MouseUp(at);
  }

  engine::Engine engine;
  engine::Input input;
  engine::Canvas* canvas = nullptr;
};

}  // namespace ui_testing
