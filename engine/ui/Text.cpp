/*
 * Draws a string by laying it out again on each Populate of a non-empty text and adding a textured
 * quad per placed glyph. Text gathers its style fields and decodes the UTF-8, while PopulateText
 * needs just a finished layout and so works without a Text.
 */
#include "engine/ui/Text.h"

#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/Utf8.h"

namespace engine {

TextStyle Text::Style() const {
  TextStyle style;
  style.font = style_;
  style.size = static_cast<float>(fontSize_);
  style.alignment = alignment_;
  style.wrap = wrap_;
  style.lineSpacing = lineSpacing_;
  return style;
}

TextLayout Text::Layout(const UiPlacement& placement) const {
  return LayoutText(FontAtlas::Shared(), DecodeUtf8(text_), Style(), placement.rect);
}

void Text::Populate(UiMeshBuilder& mesh, const UiPlacement& placement) const {
  if (text_.empty()) return;
  PopulateText(mesh, Layout(placement), placement, DrawnColor());
}

void PopulateText(UiMeshBuilder& mesh, const TextLayout& layout, const UiPlacement& placement,
                  Vec4 color) {
  const UiTexture* atlas = &FontAtlas::Shared().Texture();
  for (const PlacedGlyph& glyph : layout.glyphs) {
    // Glyph boxes are in the rectangle's own units, so both corners are converted before the quad
    // is added.
    const Rect screen =
        Rect::FromMinMax(placement.ToWorld(glyph.box.Min()), placement.ToWorld(glyph.box.Max()));
    mesh.AddQuad(atlas, screen, glyph.uvMin, glyph.uvMax, color);
  }
}

}  // namespace engine
