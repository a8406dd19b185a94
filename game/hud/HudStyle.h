#pragma once
// The gameplay HUD's look: its colours, its procedural sprites (a rounded frame that slices
// to any size, a disc, a ring for gauges) and helpers that place framed panels, labels and
// buttons in the canvas's reference units (1920 x 1080, y up, anchors as fractions).

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSprite.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class HudStyle {
 public:
  static constexpr engine::Vec4 kPanel{0.07f, 0.10f, 0.16f, 0.90f};
  static constexpr engine::Vec4 kPanelLight{0.13f, 0.18f, 0.27f, 0.92f};
  static constexpr engine::Vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};
  static constexpr engine::Vec4 kAccent{0.98f, 0.72f, 0.13f, 1.0f};
  static constexpr engine::Vec4 kGo{0.16f, 0.66f, 0.35f, 1.0f};
  static constexpr engine::Vec4 kInfo{0.20f, 0.46f, 0.84f, 1.0f};
  static constexpr engine::Vec4 kDanger{0.84f, 0.24f, 0.22f, 1.0f};
  static constexpr engine::Vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Vec4 kMutedText{0.72f, 0.78f, 0.88f, 1.0f};

  // Shared by every HUD image; made on first use.
  static const engine::UiSprite& RoundedSprite();
  // The frame's edge only: the unselected look of a choice.
  static const engine::UiSprite& OutlineSprite();
  static const engine::UiSprite& DiscSprite();
  static const engine::UiSprite& RingSprite();
  // A solid arrowhead pointing right.
  static const engine::UiSprite& ArrowSprite();

  // A rectangle of `size` whose pivot (its centre) sits `position` from `anchor` of the parent.
  static engine::UiRect& Place(engine::Scene& scene, engine::SceneObject& parent, std::string name,
                               engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
  // A full-size child of `parent`.
  static engine::UiRect& Fill(engine::Scene& scene, engine::SceneObject& parent, std::string name);
  // A rounded, framed panel image on the rectangle.
  static engine::Image& Frame(engine::UiRect& rect, engine::Vec4 colour);
  static engine::Image& Disc(engine::UiRect& rect, engine::Vec4 colour);
  static engine::Text& Label(engine::Scene& scene, engine::SceneObject& parent, std::string name,
                             std::string text, int fontSize,
                             engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                             engine::Vec4 colour = kText,
                             engine::FontStyle font = engine::FontStyle::Bold);
  // A rounded button with a caption that calls `onClick`; round when `round`.
  static engine::Button& MakeButton(engine::Scene& scene, engine::SceneObject& parent,
                                    const std::string& name, std::string caption,
                                    engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                                    engine::Vec4 colour, std::function<void()> onClick,
                                    bool round = false);
};

}  // namespace game
