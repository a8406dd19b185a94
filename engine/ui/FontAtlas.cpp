/*
 * Bakes two font faces into one coverage bitmap with stb_truetype, adds a white block and expands
 * the result to RGBA. Both faces go through a single packing context, so their glyphs share the
 * atlas without overlapping. Bake() fills a face's metrics and glyph table, which the lookups
 * afterwards only read.
 */
#include "engine/ui/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <array>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kAtlasSize = 1024;
// Rows kept at the bottom of the atlas for the white block.
constexpr int kWhiteRows = 4;

// Printable ASCII and Latin-1, and the typographic marks texts tend to carry.
constexpr std::array<int, 8> kExtraCharacters = {0x2013, 0x2014, 0x2018, 0x2019,
                                                 0x201C, 0x201D, 0x2026, 0x20AC};

// A file that cannot be opened gives an empty vector, which Bake() treats as a missing font.
std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

FontAtlas::FontAtlas(const std::string& regularPath, const std::string& boldPath) {
  std::vector<unsigned char> alpha(static_cast<std::size_t>(kAtlasSize * kAtlasSize), 0);
  stbtt_pack_context pack;
  // The packer is given 1020 rows, so rows 1020 to 1023 stay free of glyphs. One pixel of padding
  // keeps filtering from picking up a neighbouring glyph. If this fails, neither face loads but
  // the white block is still made.
  if (stbtt_PackBegin(&pack, alpha.data(), kAtlasSize, kAtlasSize - kWhiteRows, kAtlasSize, 1,
                      nullptr) != 0) {
    Bake(regularPath, regular_, &pack);
    Bake(boldPath, bold_, &pack);
    stbtt_PackEnd(&pack);
  }
  // The white block: the bottom rows' first pixels, sampled in their middle.
  for (int y = kAtlasSize - kWhiteRows + 1; y < kAtlasSize; ++y) {
    for (int x = 0; x < kWhiteRows; ++x) {
      alpha[static_cast<std::size_t>(y) * kAtlasSize + static_cast<std::size_t>(x)] = 255;
    }
  }
  whiteUv_ = Vec2(2.0f, static_cast<float>(kAtlasSize) - 1.5f) / static_cast<float>(kAtlasSize);

  texture_.width = kAtlasSize;
  texture_.height = kAtlasSize;
  texture_.rgba.resize(alpha.size() * 4u);
  // Colour stays white even where alpha is 0, so filtered glyph edges do not darken.
  for (std::size_t i = 0; i < alpha.size(); ++i) {
    texture_.rgba[i * 4 + 0] = 255;
    texture_.rgba[i * 4 + 1] = 255;
    texture_.rgba[i * 4 + 2] = 255;
    texture_.rgba[i * 4 + 3] = alpha[i];
  }
}

FontAtlas& FontAtlas::Shared() {
  static FontAtlas atlas(kRegularPath, kBoldPath);
  return atlas;
}

void FontAtlas::Bake(const std::string& path, FaceData& face, void* packContext) {
  const std::vector<unsigned char> data = ReadFile(path);
  stbtt_fontinfo info;
  if (data.empty() ||
      stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0) {
    LogError(
        "Font {} is missing or unreadable: texts in it will not show (install fonts-dejavu-core)",
        path);
    // The face keeps its default metrics, so its line height is still 36.48 + 11.52 = 48, while
    // Find() returns nullptr.
    return;
  }
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  // Scales font units so that ascent minus descent is 48 pixels; descent is negative.
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixels);
  face.ascent = static_cast<float>(ascent) * scale;
  face.descent = static_cast<float>(descent) * scale;
  face.lineGap = static_cast<float>(lineGap) * scale;

  std::vector<int> characters;
  // The two loops skip 127 to 159, which are control codes. With the extra marks this makes 95 +
  // 96 + 8 = 199 characters.
  for (int c = 32; c < 127; ++c) characters.push_back(c);
  for (int c = 160; c < 256; ++c) characters.push_back(c);
  characters.insert(characters.end(), kExtraCharacters.begin(), kExtraCharacters.end());
  std::vector<stbtt_packedchar> packed(characters.size());
  stbtt_pack_range range{};
  range.font_size = kBakedPixels;
  range.array_of_unicode_codepoints = characters.data();
  range.num_chars = static_cast<int>(characters.size());
  range.chardata_for_range = packed.data();
  auto* pack = static_cast<stbtt_pack_context*>(packContext);
  // A zero result is not fatal: the characters that did fit remain usable, so baking goes on.
  if (stbtt_PackFontRanges(pack, data.data(), 0, &range, 1) == 0) {
    LogWarning("Font {}: not every character fitted the atlas", path);
  }
  const float size = static_cast<float>(kAtlasSize);
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const stbtt_packedchar& p = packed[i];
    Glyph glyph;
    glyph.offsetMin = {p.xoff, p.yoff};
    glyph.offsetMax = {p.xoff2, p.yoff2};
    // Atlas pixels become texture coordinates: pixel 512 of 1024 is 0.5.
    glyph.uvMin = Vec2(p.x0, p.y0) / size;
    glyph.uvMax = Vec2(p.x1, p.y1) / size;
    glyph.advance = p.xadvance;
    face.glyphs[static_cast<char32_t>(characters[i])] = glyph;
  }
  face.loaded = true;
}

const Glyph* FontAtlas::Find(FontStyle style, char32_t character) const {
  const FaceData& face = Face(style);
  if (!face.loaded) return nullptr;
  if (auto it = face.glyphs.find(character); it != face.glyphs.end()) return &it->second;
  // A loaded face has an entry for the question mark, as it lies within the baked ASCII range.
  auto fallback = face.glyphs.find(U'?');
  return fallback != face.glyphs.end() ? &fallback->second : nullptr;
}

float FontAtlas::LineHeight(FontStyle style) const {
  const FaceData& face = Face(style);
  // Subtracting the negative descent adds the depth below the baseline.
  return face.ascent - face.descent + face.lineGap;
}

}  // namespace engine
