/*
 * Breaks a text into lines, then places glyphs and caret stops line by line. LayoutText records
 * the lines as index ranges with widths first, because the block's height and the alignment depend
 * on them. Measuring and placing share one advance rule, half the font size for a character the
 * atlas lacks, and WidestWord repeats that rule so its result matches the wrapping.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

struct Line {
  std::size_t begin;
  std::size_t end;   // one past the last character shown
  std::size_t next;  // where the next line starts
  float width;
};

// Relies on TextAnchor listing its values in rows of three: MiddleRight is 5, so 5 % 3 = 2 is the
// right column and 5 / 3 = 1 the middle row.
int Column(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }
int Row(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

}  // namespace

TextLayout LayoutText(const FontAtlas& atlas, std::u32string_view text, const TextStyle& style,
                      Rect area) {
  const float scale = style.size / FontAtlas::kBakedPixels;
  auto advance = [&](char32_t c) {
    const Glyph* glyph = atlas.Find(style.font, c);
    return glyph != nullptr ? glyph->advance * scale : style.size * 0.5f;
  };

  // Lines.
  std::vector<Line> lines;
  std::size_t begin = 0;
  float width = 0.0f;
  std::size_t lastSpace = std::u32string_view::npos;
  float widthAtSpace = 0.0f;
  // Runs one step past the end so the last line is closed like one ended by a line break. An empty
  // text therefore still gives one line.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == U'\n') {
      lines.push_back({begin, i, i + 1, width});
      begin = i + 1;
      width = 0.0f;
      lastSpace = std::u32string_view::npos;
      continue;
    }
    const float step = advance(text[i]);
    // A space never forces a break, so it may hang past the edge. The i > begin test leaves a line
    // at least one character, however narrow the area.
    if (style.wrap && text[i] != U' ' && width + step > area.width && i > begin) {
      if (lastSpace != std::u32string_view::npos) {
        lines.push_back({begin, lastSpace, lastSpace + 1, widthAtSpace});
        // The characters after the space move down and keep their width: with 50 before the space,
        // a space of 5 and a width of 80, 25 carries over.
        width -= widthAtSpace + advance(U' ');
        begin = lastSpace + 1;
      } else {
        lines.push_back({begin, i, i, width});
        begin = i;
        width = 0.0f;
      }
      lastSpace = std::u32string_view::npos;
    }
    if (text[i] == U' ') {
      lastSpace = i;
      widthAtSpace = width;
    }
    width += step;
  }

  TextLayout layout;
  layout.lineHeight = atlas.LineHeight(style.font) * scale * style.lineSpacing;
  layout.lineCount = static_cast<int>(lines.size());
  layout.caretStops.assign(text.size() + 1, Vec2(area.x, area.Max().y));
  const float block = layout.lineHeight * static_cast<float>(lines.size());
  // With y up, an area from 0 to 100 and a block of 40 put the top at 100, 70 or 40 for the upper,
  // middle and lower rows.
  const float top = Row(style.alignment) == 0   ? area.Max().y
                    : Row(style.alignment) == 1 ? area.Center().y + block * 0.5f
                                                : area.y + block;
  const float ascent = atlas.Ascent(style.font) * scale;
  const float descent = atlas.Descent(style.font) * scale;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    const float baseline = top - ascent - layout.lineHeight * static_cast<float>(l);
    float pen = Column(style.alignment) == 0   ? area.x
                : Column(style.alignment) == 1 ? area.Center().x - line.width * 0.5f
                                               : area.Max().x - line.width;
    const std::size_t last = std::min(line.next, text.size());
    for (std::size_t i = line.begin; i < last; ++i) {
      layout.caretStops[i] = {pen, baseline + descent};
      if (i >= line.end) continue;  // the space or line break the line ended at
      if (const Glyph* glyph = atlas.Find(style.font, text[i]);
          glyph != nullptr && text[i] != U' ') {
        PlacedGlyph placed;
        // Glyph offsets run downwards from the baseline, so they are subtracted and offsetMax.y
        // gives the lower edge.
        placed.box = Rect::FromMinMax(
            {pen + glyph->offsetMin.x * scale, baseline - glyph->offsetMax.y * scale},
            {pen + glyph->offsetMax.x * scale, baseline - glyph->offsetMin.y * scale});
        placed.uvMin = glyph->uvMin;
        placed.uvMax = glyph->uvMax;
        layout.glyphs.push_back(placed);
      }
      pen += advance(text[i]);
    }
    // A text ending in a line break gets here twice, and the later, empty line wins, which puts
    // the last caret stop on the new line.
    if (line.next >= text.size()) layout.caretStops[text.size()] = {pen, baseline + descent};
  }
  return layout;
}

float WidestWord(const FontAtlas& atlas, std::u32string_view text, FontStyle font, float size) {
  const float scale = size / FontAtlas::kBakedPixels;
  float widest = 0.0f;
  float word = 0.0f;
  for (const char32_t c : text) {
    if (c == U' ' || c == U'\n') {
      word = 0.0f;
      continue;
    }
    const Glyph* glyph = atlas.Find(font, c);
    word += glyph != nullptr ? glyph->advance * scale : size * 0.5f;
    // Updated at each character, so the last word counts without a separator after it.
    widest = std::max(widest, word);
  }
  return widest;
}

}  // namespace engine
