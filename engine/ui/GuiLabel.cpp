/*
 * Keeps one list of text labels for the whole process, each stamped with the frame it was asked
 * in. Draw, Count and Populate first throw out entries stamped with another frame, so a caller has
 * to ask again in each frame for its text to stay. Populate lays out what is left and adds it to
 * the mesh without emptying the list.
 */
#include "engine/ui/GuiLabel.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

struct Label {
  Rect rect;
  std::string text;
  GuiStyle style;
  std::uint64_t frame;
};

std::vector<Label>& Labels() {
  static std::vector<Label> labels;
  return labels;
}

std::uint64_t CurrentFrame() {
  return Engine::HasCurrent() ? Engine::Current().GetTime().FrameCount() : 0;
}

// Labels of earlier frames are gone, whether drawn or not (headless runs draw none).
void DropOld() {
  const std::uint64_t frame = CurrentFrame();
  std::erase_if(Labels(), [frame](const Label& label) { return label.frame != frame; });
}

}  // namespace

void GuiLabel::Draw(Rect topLeftRect, std::string text, const GuiStyle& style) {
  DropOld();
  Labels().push_back({topLeftRect, std::move(text), style, CurrentFrame()});
}

std::size_t GuiLabel::Count() {
  DropOld();
  return Labels().size();
}

void GuiLabel::Populate(UiMeshBuilder& mesh, Vec2 screenPixels) {
  DropOld();
  for (const Label& label : Labels()) {
    UiPlacement placement;
    // Turns y down into y up: on a screen 600 pixels high, a label at y 10 with height 20 gets its
    // lower edge at 600 - 10 - 20 = 570.
    placement.rect = {label.rect.x, screenPixels.y - label.rect.y - label.rect.height,
                      label.rect.width, label.rect.height};
    TextStyle style;
    style.font = label.style.font;
    style.size = static_cast<float>(label.style.fontSize);
    style.alignment = label.style.alignment;
    style.wrap = label.style.wrap;
    PopulateText(mesh,
                 LayoutText(FontAtlas::Shared(), DecodeUtf8(label.text), style, placement.rect),
                 placement, label.style.color);
  }
}

void GuiLabel::Clear() { Labels().clear(); }

}  // namespace engine
