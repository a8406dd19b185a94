#include "engine/minimap/MinimapSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace engine {
namespace {

constexpr int kArrowSide = 64;
constexpr int kSamples = 4;  // per pixel and axis, for soft edges

float Cross(Vec2 a, Vec2 b, Vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const float ab = Cross(a, b, p);
  const float bc = Cross(b, c, p);
  const float ca = Cross(c, a, p);
  const bool anyBelow = ab < 0.0f || bc < 0.0f || ca < 0.0f;
  const bool anyAbove = ab > 0.0f || bc > 0.0f || ca > 0.0f;
  return !(anyBelow && anyAbove);
}

// Whether `p` (0 to 1 across, 0 at the top) lies inside the arrowhead: a tip at the top
// centre, two back corners at the bottom and a notch between them. The outline is concave
// at the notch, so it is two triangles.
bool InsideArrow(Vec2 p) {
  const Vec2 tip(0.5f, 0.04f);
  const Vec2 notch(0.5f, 0.72f);
  return InsideTriangle(p, tip, notch, Vec2(0.1f, 0.94f)) ||
         InsideTriangle(p, tip, Vec2(0.9f, 0.94f), notch);
}

}  // namespace

UiSprite WhiteShapeSprite(int side, const std::function<float(int x, int y)>& coverage) {
  auto texture = std::make_shared<UiTexture>();
  texture->width = side;
  texture->height = side;
  texture->rgba.reserve(static_cast<std::size_t>(side * side * 4));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float alpha = std::clamp(coverage(x, y), 0.0f, 1.0f);
      const auto a = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
      texture->rgba.insert(texture->rgba.end(), {255, 255, 255, a});
    }
  }
  return UiSprite{std::move(texture)};
}

const UiSprite& HeadingArrowSprite() {
  static const UiSprite sprite = WhiteShapeSprite(kArrowSide, [](int x, int y) {
    int covered = 0;
    for (int sy = 0; sy < kSamples; ++sy) {
      for (int sx = 0; sx < kSamples; ++sx) {
        const Vec2 p(
            (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / kArrowSide,
            (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / kArrowSide);
        covered += InsideArrow(p) ? 1 : 0;
      }
    }
    return static_cast<float>(covered) / static_cast<float>(kSamples * kSamples);
  });
  return sprite;
}

}  // namespace engine
