#pragma once
// Appends interface geometry to a draw list. Positions come in screen pixels, y up, and
// leave in the list's window pixels, y down. Consecutive geometry with the same texture and
// clip joins one command, so a screen of text and plain panels is a handful of draws.

#include <optional>
#include <span>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

glm::u8vec4 ToColorBytes(Vec4 color);

class UiMeshBuilder {
 public:
  UiMeshBuilder(UiDrawList& out, Vec2 screenPixels);

  // Turns everything that follows about `center` (screen pixels, y up) by `radians`,
  // counter-clockwise: how a turned rectangle draws.
  void Turn(Vec2 center, float radians) {
    turnCenter_ = center;
    turn_ = radians;
  }

  // Clips what follows; none: unclipped.
  void Clip(std::optional<Rect> clip) { clip_ = clip; }
  std::optional<Rect> Clip() const { return clip_; }

  // An upright rectangle; `uvMin` belongs to its top-left corner.
  void AddQuad(const UiTexture* texture, Rect screen, Vec2 uvMin, Vec2 uvMax, Vec4 color);
  // A fan of triangles around points[0].
  void AddFan(const UiTexture* texture, std::span<const Vec2> points, std::span<const Vec2> uvs,
              Vec4 color);

 private:
  bool Hidden(Rect bounds) const;
  Vec2 Turned(Vec2 point) const { return RotateAbout(point, turnCenter_, turn_); }
  void Begin(const UiTexture* texture, std::uint32_t indexCount);

  UiDrawList& out_;
  Vec2 screen_;
  std::optional<Rect> clip_;
  Vec2 turnCenter_{0.0f};
  float turn_ = 0.0f;
};

}  // namespace engine
