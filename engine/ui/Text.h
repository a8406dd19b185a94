#pragma once
// A text of the interface, in the game's font, laid out in its object's rectangle.

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
 public:
  // UTF-8.
  const std::string& Content() const { return text_; }
  void Content(std::string text) { text_ = std::move(text); }
  int FontSize() const { return fontSize_; }
  void FontSize(int size) { fontSize_ = size; }
  engine::FontStyle Font() const { return style_; }
  void Font(engine::FontStyle style) { style_ = style; }
  TextAnchor Alignment() const { return alignment_; }
  void Alignment(TextAnchor alignment) { alignment_ = alignment; }
  // Long lines break at spaces to fit the width; otherwise they run on past it.
  bool Wrap() const { return wrap_; }
  void Wrap(bool wrap) { wrap_ = wrap; }
  float LineSpacing() const { return lineSpacing_; }
  void LineSpacing(float spacing) { lineSpacing_ = spacing; }

  TextStyle Style() const;
  // The text laid out in its rectangle, in the rectangle's own units.
  TextLayout Layout(const UiPlacement& placement) const;
  void Populate(UiMeshBuilder& mesh, const UiPlacement& placement) const override;

 private:
  std::string text_;
  int fontSize_ = 14;
  engine::FontStyle style_ = engine::FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  float lineSpacing_ = 1.0f;
};

// Draws a laid-out text where `placement` puts its rectangle.
void PopulateText(UiMeshBuilder& mesh, const TextLayout& layout, const UiPlacement& placement,
                  Vec4 color);

}  // namespace engine
