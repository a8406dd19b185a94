/*
 * Builds four-byte RGBA textures from a picture file, a flat colour or a computed round shape, and
 * wraps each in a sprite that shares ownership of it. FromFile and Solid make a new texture on
 * each call. Disc and Ring keep theirs in function statics, so sprites of one shape point at the
 * same pixels, and a change to those pixels would show in all of them.
 */
#include "engine/ui/UiSprite.h"

#include <cmath>
#include <utility>
#include <vector>

#include <stb_image.h>

#include "engine/core/Log.h"

namespace engine {

std::optional<UiSprite> UiSprite::FromFile(const std::string& path) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // The last argument makes the decoder deliver four channels whatever the file holds; `channels`
  // receives the file's own count, so it must not be used to size the copy.
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    LogError("Picture {} could not be read: {}", path, stbi_failure_reason());
    return std::nullopt;
  }
  auto texture = std::make_shared<UiTexture>();
  texture->width = width;
  texture->height = height;
  const auto bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  texture->rgba.assign(pixels, pixels + bytes);
  stbi_image_free(pixels);
  return UiSprite{std::move(texture)};
}

UiSprite UiSprite::Solid(int width, int height, glm::u8vec4 rgba) {
  auto texture = std::make_shared<UiTexture>();
  texture->width = width;
  texture->height = height;
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  texture->rgba.reserve(count * 4u);
  for (std::size_t i = 0; i < count; ++i) {
    texture->rgba.insert(texture->rgba.end(), {rgba.r, rgba.g, rgba.b, rgba.a});
  }
  return UiSprite{std::move(texture)};
}

namespace {

// White with the coverage of an annulus from `inner` to 1 (radii over the half size) in alpha.
std::shared_ptr<UiTexture> RoundTexture(float inner) {
  constexpr int kSize = 128;
  auto texture = std::make_shared<UiTexture>();
  texture->width = kSize;
  texture->height = kSize;
  texture->rgba.resize(static_cast<std::size_t>(kSize * kSize) * 4u);
  const float half = kSize * 0.5f;
  const float feather = 1.5f / half;  // about a pixel and a half of soft edge
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float r = glm::length(Vec2(static_cast<float>(x) + 0.5f - half,
                                       static_cast<float>(y) + 0.5f - half)) /
                      half;
      // The edge is centred on radius 1: coverage is one half there and reaches full or zero 0.75
      // pixels to either side.
      float coverage = glm::clamp((1.0f - r) / feather + 0.5f, 0.0f, 1.0f);
      // Skipped for a disc, whose middle would otherwise turn slightly see-through: the four
      // centre pixels, at r = 0.011, would get about 0.97.
      if (inner > 0.0f) coverage *= glm::clamp((r - inner) / feather + 0.5f, 0.0f, 1.0f);
      const auto at = static_cast<std::size_t>(y * kSize + x) * 4u;
      texture->rgba[at] = texture->rgba[at + 1] = texture->rgba[at + 2] = 255;
      texture->rgba[at + 3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
    }
  }
  return texture;
}

}  // namespace

UiSprite UiSprite::Disc() {
  static const std::shared_ptr<UiTexture> disc = RoundTexture(0.0f);
  return UiSprite{disc};
}

UiSprite UiSprite::Ring(float thickness) {
  // A few thicknesses are used; each is made once.
  static std::vector<std::pair<float, std::shared_ptr<UiTexture>>> rings;
  // The clamp keeps `inner` between 0.01 and 0.99, so a thickness of 0 still yields a thin ring
  // and 1 leaves a tiny hole.
  const float inner = 1.0f - glm::clamp(thickness, 0.01f, 0.99f);
  for (const auto& [made, texture] : rings) {
    // Compared with a tolerance because thicknesses that mean the same ring can differ by
    // rounding.
    if (std::fabs(made - inner) < 1e-4f) return UiSprite{texture};
  }
  rings.emplace_back(inner, RoundTexture(inner));
  return UiSprite{rings.back().second};
}

}  // namespace engine
