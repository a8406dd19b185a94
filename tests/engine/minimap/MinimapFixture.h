#pragma once
// A HUD canvas on a 1920 x 1080 screen with a minimap built in its top-right corner: a
// 320 x 320 icon area over a map 100 m high (orthographic size 50), so one metre is 3.2
// area units. The followed bus stands at `kBusAt`.

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/minimap/MinimapView.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace minimap_testing {

constexpr float kFrame = 0.02f;
constexpr float kAreaSide = 320.0f;
constexpr float kUnitsPerMetre = kAreaSide / 100.0f;
constexpr engine::Vec3 kBusAt{10.0f, 0.5f, 20.0f};

inline engine::MinimapLayout TestLayout() {
  engine::MinimapLayout layout;
  layout.size = engine::Vec2(kAreaSide);
  layout.orthographicSize = 50.0f;
  layout.textureSize = 64;
  return layout;
}

class MinimapFixture : public testing::Test {
 protected:
  MinimapFixture() {
    engine::Screen::SetSize(1920, 1080);
    engine::Console::Clear();
    hud = &scene().CreateObject("Hud");
    hud->AddComponent<engine::Canvas>();
    view = &engine::MinimapView::Build(scene(), *hud, TestLayout());
    bus = &scene().CreateObject("Bus");
    bus->GetTransform().Position(kBusAt);
    view->Target(bus);
  }
  ~MinimapFixture() override { engine::Screen::Reset(); }

  engine::Scene& scene() { return engine.ActiveScene(); }
  void Frames(int count) { engine.RunFrames(count, kFrame); }
  void Seconds(float seconds) { engine.RunFor(seconds, kFrame); }

  engine::Engine engine;
  engine::SceneObject* hud = nullptr;
  engine::MinimapView* view = nullptr;
  engine::SceneObject* bus = nullptr;
};

}  // namespace minimap_testing
