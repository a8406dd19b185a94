#pragma once
// A small test world for looking at the renderer, the interface, input and sound together:
// ground and a road, a few buildings, a coach bus, a passenger, the green route line, and a
// panel with a title, a button, a slider and a gauge. The arrow keys turn the view, the
// button opens and shuts the bus's doors, the slider fills the gauge, the horn sounds on H,
// and the back key hides the panel (and, with the panel hidden, leaves).

#include <string_view>

#include "engine/core/Engine.h"

namespace engine {
class Camera;
class Image;
class LineRenderer;
class Slider;
class Text;
class UiRect;
}  // namespace engine

namespace app {

// What the demo built, for tests that look at it.
struct DemoObjects {
  engine::Camera* camera = nullptr;
  engine::LineRenderer* routeLine = nullptr;
  engine::UiRect* panel = nullptr;
  engine::Slider* slider = nullptr;
  engine::UiRect* sliderFill = nullptr;
  engine::Image* gauge = nullptr;
  engine::Text* doorsLabel = nullptr;
};

inline constexpr std::string_view kDemoSceneName = "Demo";

// Builds the demo into the scene.
DemoObjects BuildDemoScene(engine::Scene& scene);
// Adds it to the scene list under kDemoSceneName.
void RegisterDemoScene(engine::Engine& engine, int buildIndex);

}  // namespace app
