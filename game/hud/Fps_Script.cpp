/*
 * Keeps a running average of the frame time in OnUpdate and draws it as text in OnLateUpdate. A
 * separate toggle component enables and disables the readout.
 */
#include "game/hud/Fps_Script.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/GuiLabel.h"

namespace game {

std::string Fps_Script::Format(float frameSeconds) {
  return fmt::format("{:.1f} ms ({:.0f} fps)", static_cast<double>(frameSeconds) * 1000.0,
                     1.0 / static_cast<double>(frameSeconds));
}

void Fps_Script::OnUpdate() {
  // Each frame closes a tenth of the gap to the newest time. Starting from 0, a steady 0.0166 s
  // gives 0.00166 after one frame, so the first readings are too fast. Unscaled time keeps the
  // time scale out of it.
  deltaTime += (GetEngine().GetTime().UnscaledDeltaTime() - deltaTime) * 0.1f;
}

// The label is drawn for this frame only, so it is asked for every frame.
void Fps_Script::OnLateUpdate() {
  const int width = engine::Screen::Width();
  // Two percent of the screen height, in whole pixels: 1080 gives 21.
  const int height = engine::Screen::Height() * 2 / 100;
  engine::GuiStyle style;
  style.alignment = engine::TextAnchor::UpperLeft;
  style.fontSize = height;
  style.color = engine::Vec4(0.0f, 0.0f, 0.5f, 1.0f);
  engine::GuiLabel::Draw(
      engine::Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)},
      Format(deltaTime), style);
}

void FrameTimeToggle::Flip() {
  if (Fps_Script* shown = readout.Get()) shown->Enabled(!shown->Enabled());
}

// Sits apart from the readout, so the key is still polled while the readout is disabled.
void FrameTimeToggle::OnUpdate() {
  if (engine::Input::Current().GetKeyDown(engine::KeyCode::F3)) Flip();
}

}  // namespace game
