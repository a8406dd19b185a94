/*
 * Paints the HUD's basic shapes in code and assembles rects, images, labels and buttons from them.
 * A shape is a signed distance function that Paint samples into a white texture, so one sprite
 * serves every tint an Image gives it. Each sprite is a function-local static, painted on first
 * use and shared from then on. MakeButton joins the rest: Place makes the rect, Disc or Frame adds
 * its face, and Label puts the caption in a child object.
 */
#include "game/hud/HudStyle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

namespace game {

namespace {

// White pixels whose alpha is the coverage of `inside` (a signed distance, negative
// inside), smoothed over a pixel so edges stay soft when scaled.
template <typename Distance>
engine::UiSprite Paint(int size, Distance distance) {
  auto texture = std::make_shared<engine::UiTexture>();
  texture->width = size;
  texture->height = size;
  const auto count = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
  texture->rgba.reserve(count * 4u);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Sampled at the pixel's centre, so shapes symmetric about the texture's middle come out
      // symmetric.
      const engine::Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      // Half a pixel inside the edge gives full coverage, on the edge 0.5 (alpha 128), half a
      // pixel outside none.
      const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
      const auto alpha = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
      texture->rgba.insert(texture->rgba.end(), {255, 255, 255, alpha});
    }
  }
  return engine::UiSprite{std::move(texture)};
}

constexpr int kFrameSize = 64;
constexpr float kCornerRadius = 22.0f;
constexpr float kFrameBorder = 24.0f;
// Kept clear between a button's caption and its sides.
constexpr float kCaptionMargin = 14.0f;

}  // namespace

// Signed distance to the edge of the rounded frame texture.
static float FrameDistance(engine::Vec2 p) {
  const float half = static_cast<float>(kFrameSize) * 0.5f;
  // Folds the square into one quadrant and measures from the corner arc's centre, 32 - 22 = 10
  // from the middle. Both parts of q are positive only in a corner. At (32, 0) q is (-10, 22),
  // giving 22 + 0 - 22 = 0, on the edge; at the middle it gives -10 - 22 = -32.
  const engine::Vec2 q = glm::abs(p - engine::Vec2(half)) - engine::Vec2(half - kCornerRadius);
  return glm::length(glm::max(q, engine::Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
         kCornerRadius;
}

const engine::UiSprite& HudStyle::RoundedSprite() {
  static const engine::UiSprite sprite = [] {
    engine::UiSprite rounded = Paint(kFrameSize, FrameDistance);
    // The border must stay at least as wide as the corner radius (24 against 22), or slicing would
    // stretch the curves.
    rounded.border = engine::Vec4(kFrameBorder);
    return rounded;
  }();
  return sprite;
}

const engine::UiSprite& HudStyle::OutlineSprite() {
  static const engine::UiSprite sprite = [] {
    // Folding the distance about -3.5 keeps only the band from 0 to 7 pixels inside the frame's
    // edge, which fits within the 24 pixel border.
    engine::UiSprite outline =
        Paint(kFrameSize, [](engine::Vec2 p) { return std::abs(FrameDistance(p) + 3.5f) - 3.5f; });
    outline.border = engine::Vec4(kFrameBorder);
    return outline;
  }();
  return sprite;
}

const engine::UiSprite& HudStyle::DiscSprite() {
  static const engine::UiSprite sprite =
      Paint(128, [](engine::Vec2 p) { return glm::length(p - engine::Vec2(64.0f)) - 63.0f; });
  return sprite;
}

const engine::UiSprite& HudStyle::RingSprite() {
  // The band is centred on radius 104 and reaches 22 either way, from 82 to 126, so it stays clear
  // of the texture's edge at 128.
  static const engine::UiSprite sprite = Paint(256, [](engine::Vec2 p) {
    const float r = glm::length(p - engine::Vec2(128.0f));
    return std::abs(r - 104.0f) - 22.0f;
  });
  return sprite;
}

const engine::UiSprite& HudStyle::ArrowSprite() {
  // Points along +x, with its tip at x = 120.
  static const engine::UiSprite sprite = Paint(128, [](engine::Vec2 p) {
    // The largest distance outside the triangle's three edges: negative inside.
    const engine::Vec2 corners[3] = {{12.0f, 14.0f}, {12.0f, 114.0f}, {120.0f, 64.0f}};
    const engine::Vec2 middle = (corners[0] + corners[1] + corners[2]) / 3.0f;
    float outside = -1e9f;
    for (int i = 0; i < 3; ++i) {
      const engine::Vec2 a = corners[i];
      const engine::Vec2 edge = corners[(i + 1) % 3] - a;
      engine::Vec2 normal = glm::normalize(engine::Vec2(edge.y, -edge.x));
      // Turns the normal away from the centroid, so the order of the corners doesn't matter. The
      // left edge first gets (1, 0), which faces the centroid at (48, 64), and becomes (-1, 0); a
      // point at x = 20 then measures -8, inside.
      if (glm::dot(normal, middle - a) > 0.0f) normal = -normal;
      outside = std::max(outside, glm::dot(normal, p - a));
    }
    return outside;
  });
  return sprite;
}

engine::UiRect& HudStyle::Place(engine::Scene& scene, engine::SceneObject& parent, std::string name,
                                engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
  engine::UiRect& rect = engine::UiRect::Create(scene, &parent, std::move(name));
  rect.Anchor(anchor);
  rect.AnchoredPosition(position);
  rect.SizeDelta(size);
  return rect;
}

engine::UiRect& HudStyle::Fill(engine::Scene& scene, engine::SceneObject& parent,
                               std::string name) {
  return engine::UiRect::Create(scene, &parent, std::move(name));
}

engine::Image& HudStyle::Frame(engine::UiRect& rect, engine::Vec4 colour) {
  auto& image = rect.Object().AddComponent<engine::Image>();
  image.Sprite(RoundedSprite());
  // Sliced drawing uses the sprite's border, so corners keep their shape at any aspect ratio.
  image.Type(engine::ImageType::Sliced);
  image.Color(colour);
  return image;
}

engine::Image& HudStyle::Disc(engine::UiRect& rect, engine::Vec4 colour) {
  auto& image = rect.Object().AddComponent<engine::Image>();
  image.Sprite(DiscSprite());
  image.Color(colour);
  return image;
}

engine::Text& HudStyle::Label(engine::Scene& scene, engine::SceneObject& parent, std::string name,
                              std::string text, int fontSize, engine::TextAnchor alignment,
                              engine::Vec4 colour, engine::FontStyle font) {
  engine::UiRect& rect = Fill(scene, parent, std::move(name));
  auto& label = rect.Object().AddComponent<engine::Text>();
  label.Content(std::move(text));
  label.FontSize(fontSize);
  label.Alignment(alignment);
  label.Color(colour);
  label.Font(font);
  // Labels never take touches from the buttons under them.
  label.RaycastTarget(false);
  return label;
}

engine::Button& HudStyle::MakeButton(engine::Scene& scene, engine::SceneObject& parent,
                                     const std::string& name, std::string caption,
                                     engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                                     engine::Vec4 colour, std::function<void()> onClick,
                                     bool round) {
  engine::UiRect& rect = Place(scene, parent, name, anchor, position, size);
  engine::Image& face = round ? Disc(rect, colour) : Frame(rect, colour);
  auto& button = rect.Object().AddComponent<engine::Button>();
  button.TargetGraphic(&face);
  // An empty handler is not registered; the button is still made, and listeners can be added
  // later.
  if (onClick) button.OnClick().AddListener(std::move(onClick));
  // The caption's widest word fits across the face (a disc's middle for a round one), so
  // that no word breaks: a longer caption takes a smaller type.
  const float room = round ? size.x * 0.8f : size.x - 2.0f * kCaptionMargin;
  // The 44 cap takes over once the button is about 122 high.
  float fontSize = std::min(size.y * 0.36f, 44.0f);
  // Measured before the caption is moved into the label below.
  const float widest = engine::WidestWord(engine::FontAtlas::Shared(), engine::DecodeUtf8(caption),
                                          engine::FontStyle::Bold, fontSize);
  // Text width grows in step with type size, so one scaling is enough: a 200 wide frame has room
  // for 172, and a word 215 wide at size 40 brings it to 32. With no room at all the size is left
  // alone.
  if (widest > room && room > 0.0f) fontSize *= room / widest;
  // The cast rounds down, so the whole-number size never exceeds the fitted one.
  Label(scene, rect.Object(), name + " Caption", std::move(caption), static_cast<int>(fontSize));
  return button;
}

}  // namespace game
