#pragma once
// A picture for images: a texture and the part of it to show (texture coordinates, (0, 0)
// at the top-left). Sprites share their textures.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

struct UiSprite {
  std::shared_ptr<UiTexture> texture;
  Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
  // For sliced images: the picture's edges that keep their size while the middle stretches,
  // in picture pixels: left, bottom, right, top.
  Vec4 border{0.0f};

  bool Empty() const { return texture == nullptr; }
  friend bool operator==(const UiSprite&, const UiSprite&) = default;

  // A whole picture file (PNG, JPEG...); none, with a console error naming the file, when it
  // cannot be read.
  static std::optional<UiSprite> FromFile(const std::string& path);
  // A solid block of one colour (placeholders, tests).
  static UiSprite Solid(int width, int height, glm::u8vec4 rgba);
  // A white disc, or a ring `thickness` of the radius wide (0 < thickness < 1), with soft
  // edges, for round buttons, gauges and wheels; tint it with the image's colour. Made once
  // per shape and shared.
  static UiSprite Disc();
  static UiSprite Ring(float thickness);
};

}  // namespace engine
