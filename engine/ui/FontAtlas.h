#pragma once
// The interface's one texture for text and plain colour: the game's two faces (DejaVu Sans
// and DejaVu Sans Bold, from the fonts-dejavu-core package) baked once at a large size, and
// a block of white for untextured rectangles, so that texts and plain panels share draws.
// Texts of every size scale the baked glyphs.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

enum class FontStyle : std::int32_t { Normal = 0, Bold = 1 };

struct Glyph {
  // The glyph's box from the pen on the baseline, in baked pixels, y down (as fonts have it).
  Vec2 offsetMin{0.0f};
  Vec2 offsetMax{0.0f};
  Vec2 uvMin{0.0f};
  Vec2 uvMax{0.0f};
  float advance = 0.0f;
};

class FontAtlas {
 public:
  static constexpr float kBakedPixels = 48.0f;
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // Bakes both faces; a face whose file is missing is logged (naming the file) and draws
  // no glyphs, while its texts still take room.
  FontAtlas(const std::string& regularPath, const std::string& boldPath);
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // The process's atlas, baked from the system's DejaVu files on first use.
  static FontAtlas& Shared();

  const UiTexture& Texture() const { return texture_; }
  // A texture coordinate inside the white block.
  Vec2 WhiteUv() const { return whiteUv_; }
  bool HasFace(FontStyle style) const { return Face(style).loaded; }
  // The glyph of a character; a question mark for characters the face lacks; nullptr when
  // the face did not load.
  const Glyph* Find(FontStyle style, char32_t character) const;
  // Baked pixels from the baseline up to the tallest glyphs, and down (negative).
  float Ascent(FontStyle style) const { return Face(style).ascent; }
  float Descent(FontStyle style) const { return Face(style).descent; }
  float LineHeight(FontStyle style) const;

 private:
  struct FaceData {
    bool loaded = false;
    float ascent = kBakedPixels * 0.76f;
    float descent = -kBakedPixels * 0.24f;
    float lineGap = 0.0f;
    std::unordered_map<char32_t, Glyph> glyphs;
  };
  const FaceData& Face(FontStyle style) const {
    return style == FontStyle::Bold ? bold_ : regular_;
  }
  void Bake(const std::string& path, FaceData& face, void* packContext);

  UiTexture texture_;
  Vec2 whiteUv_{0.0f};
  FaceData regular_;
  FaceData bold_;
};

}  // namespace engine
