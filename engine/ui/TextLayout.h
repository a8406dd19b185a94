#pragma once
// Lays a text out in a rectangle: lines broken at line breaks and, when wrapping, at spaces
// (inside a word only when the word alone is too wide), each line aligned, the block placed
// by the alignment. Coordinates are the rectangle's own units, y up.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class TextAnchor : std::int32_t {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextStyle {
  FontStyle font = FontStyle::Normal;
  float size = 14.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
};

struct PlacedGlyph {
  Rect box;
  Vec2 uvMin;  // the box's top-left corner
  Vec2 uvMax;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  // Where the pen stands before each character, and after the last: x, and the line's
  // bottom (baseline plus descent), for carets.
  std::vector<Vec2> caretStops;
  float lineHeight = 0.0f;
  int lineCount = 0;
};

TextLayout LayoutText(const FontAtlas& atlas, std::u32string_view text, const TextStyle& style,
                      Rect area);

// The width of the text's widest word at `size`: what a wrapping text's rectangle must hold
// for no word to be broken.
float WidestWord(const FontAtlas& atlas, std::u32string_view text, FontStyle font, float size);

}  // namespace engine
