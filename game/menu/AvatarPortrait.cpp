#include "game/menu/AvatarPortrait.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Math.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

struct Look {
  Vec3 background;
  Vec3 skin;
  Vec3 hair;
  Vec3 shirt;
  bool longHair;  // falls to the shoulders behind the head
  bool curls;     // a round crown of hair above the head
};

constexpr Look kLooks[AvatarPortrait::kCount] = {
    {{0.85f, 0.33f, 0.30f},
     {0.96f, 0.80f, 0.66f},
     {0.30f, 0.18f, 0.10f},
     {0.12f, 0.20f, 0.38f},
     false,
     false},
    {{0.30f, 0.62f, 0.85f},
     {0.82f, 0.60f, 0.44f},
     {0.08f, 0.07f, 0.08f},
     {0.95f, 0.95f, 0.92f},
     true,
     false},
    {{0.40f, 0.75f, 0.35f},
     {0.47f, 0.31f, 0.22f},
     {0.10f, 0.08f, 0.07f},
     {0.96f, 0.55f, 0.15f},
     false,
     true},
    {{0.90f, 0.70f, 0.20f},
     {0.98f, 0.86f, 0.74f},
     {0.82f, 0.40f, 0.12f},
     {0.10f, 0.50f, 0.50f},
     true,
     false},
};

// Signed distances in portrait pixels, negative inside.
float Circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }
float Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
  const Vec2 q = (p - centre) / radii;
  return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}
float Box(Vec2 p, Vec2 centre, Vec2 half) {
  const Vec2 q = glm::abs(p - centre) - half;
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
}
// How much of the pixel a shape covers, over a one-pixel soft edge.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace

engine::UiSprite AvatarPortrait::Draw(int avatar) {
  const Look& look = kLooks[avatar >= 1 && avatar <= kCount ? avatar - 1 : 0];
  auto texture = std::make_shared<engine::UiTexture>();
  texture->width = kPixels;
  texture->height = kPixels;
  texture->rgba.reserve(static_cast<std::size_t>(kPixels) * kPixels * 4);
  const float size = static_cast<float>(kPixels);
  const Vec2 middle(size * 0.5f);
  const Vec2 head{middle.x, size * 0.42f};  // rows run top-down
  const float headRadius = size * 0.19f;
  for (int y = 0; y < kPixels; ++y) {
    for (int x = 0; x < kPixels; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      Vec3 colour = look.background;
      const auto paint = [&](float distance, Vec3 ink) {
        colour = glm::mix(colour, ink, Cover(distance));
      };
      // A lighter ring just inside the rim.
      paint(std::abs(Circle(p, middle, size * 0.455f)) - size * 0.02f,
            glm::mix(look.background, Vec3(1.0f), 0.35f));
      if (look.longHair)
        paint(Box(p, {head.x, head.y + size * 0.12f}, {headRadius * 1.15f, size * 0.17f}),
              look.hair);
      // Shoulders, and the neck above them.
      paint(Ellipse(p, {middle.x, size * 0.98f}, {size * 0.36f, size * 0.27f}), look.shirt);
      paint(Box(p, {head.x, head.y + headRadius * 1.05f}, {headRadius * 0.42f, headRadius * 0.5f}),
            look.skin * 0.88f);
      if (look.curls)
        paint(Circle(p, {head.x, head.y - headRadius * 0.35f}, headRadius * 1.22f), look.hair);
      paint(Circle(p, head, headRadius), look.skin);
      // Hair over the top of the head: the head's disc above a line across the forehead.
      const float forehead = head.y - headRadius * 0.3f;
      paint(std::max(Circle(p, {head.x, head.y - headRadius * 0.08f}, headRadius * 1.08f),
                     p.y - forehead),
            look.hair);
      // Eyes and a smile.
      for (const float side : {-1.0f, 1.0f}) {
        paint(Circle(p, {head.x + side * headRadius * 0.38f, head.y + headRadius * 0.08f},
                     size * 0.018f),
              Vec3(0.1f, 0.08f, 0.08f));
      }
      const float smile =
          std::abs(Circle(p, {head.x, head.y + headRadius * 0.22f}, headRadius * 0.42f)) -
          size * 0.008f;
      paint(std::max(smile, head.y + headRadius * 0.42f - p.y), Vec3(0.45f, 0.15f, 0.12f));
      // Round, like the buttons it sits on.
      const float alpha = Cover(Circle(p, middle, size * 0.5f - 1.0f));
      texture->rgba.insert(texture->rgba.end(),
                           {static_cast<std::uint8_t>(std::lround(colour.r * 255.0f)),
                            static_cast<std::uint8_t>(std::lround(colour.g * 255.0f)),
                            static_cast<std::uint8_t>(std::lround(colour.b * 255.0f)),
                            static_cast<std::uint8_t>(std::lround(alpha * 255.0f))});
    }
  }
  return engine::UiSprite{std::move(texture)};
}

}  // namespace game
