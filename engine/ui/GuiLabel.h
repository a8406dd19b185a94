#pragma once
// Immediate-mode labels: a text drawn at a screen rectangle for the frame it was asked in
// (overlays such as the frame-time readout), with no scene object behind it. The
// rectangle is in window pixels from the top-left corner, y down, as such overlays are
// written; labels draw over every canvas.

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class UiMeshBuilder;

struct GuiStyle {
  int fontSize = 14;
  Vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontStyle font = FontStyle::Normal;
  bool wrap = false;
};

class GuiLabel {
 public:
  static void Draw(Rect topLeftRect, std::string text, const GuiStyle& style = {});
  // The labels of this frame (the current engine's), oldest first.
  static std::size_t Count();
  static void Populate(UiMeshBuilder& mesh, Vec2 screenPixels);
  static void Clear();
};

}  // namespace engine
