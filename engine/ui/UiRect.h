#pragma once
// A rectangle of the interface, placed inside its parent's rectangle as the game's panels
// are laid out: anchors (fractions of the parent's rectangle the corners hang on), a pivot
// (the point it is placed, scaled and measured from, as a fraction of its own size), the
// pivot's offset from the anchors, and the size beyond the anchors' span.
//
// World values are screen pixels from the bottom-left corner, y up; the canvas above scales
// everything from its reference resolution. The object's own Transform local scale scales
// the rectangle about its pivot (pop-in animations use it); its position is not used.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Scene;

// Where a rectangle ends up: its pivot's screen position, its world scale and its own
// rectangle measured from the pivot in its own (unscaled) units.
struct UiPlacement {
  Vec2 position{0.0f};
  Vec2 scale{1.0f};
  Rect rect;
  // Turn of the rectangle about its pivot, in radians, counter-clockwise on the screen.
  float rotation = 0.0f;

  // The rectangle on the screen, as if it were not turned: drawing turns what it emits
  // about `position`; hit tests and clipping use this upright box.
  Rect WorldRect() const {
    return Rect::FromMinMax(position + scale * rect.Min(), position + scale * rect.Max());
  }
  Vec2 ToWorld(Vec2 local) const;
  Vec2 ToLocal(Vec2 world) const;
};

// Turns a point about a centre, counter-clockwise for a positive angle in radians.
Vec2 RotateAbout(Vec2 point, Vec2 center, float radians);

class UiRect : public Component {
 public:
  // A new interface object with a rectangle, below `parent` (stretched over it by default).
  static UiRect& Create(Scene& scene, SceneObject* parent, std::string name);

  Vec2 AnchorMin() const { return anchorMin_; }
  void AnchorMin(Vec2 anchor) { anchorMin_ = anchor; }
  Vec2 AnchorMax() const { return anchorMax_; }
  void AnchorMax(Vec2 anchor) { anchorMax_ = anchor; }
  Vec2 Pivot() const { return pivot_; }
  void Pivot(Vec2 pivot) { pivot_ = pivot; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  void AnchoredPosition(Vec2 position) { anchoredPosition_ = position; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SizeDelta(Vec2 size) { sizeDelta_ = size; }

  // Conveniences: both anchors at one point (the rectangle keeps a fixed size), or both
  // spread over the parent with margins.
  void Anchor(Vec2 anchor) { anchorMin_ = anchorMax_ = anchor; }
  void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

  // Placed inside a parent's placement.
  UiPlacement PlaceIn(const UiPlacement& parent) const;

  // Read on the current screen (engine::Screen).
  UiPlacement Placement() const;
  // Its own rectangle measured from the pivot, unscaled.
  Rect LocalRect() const { return Placement().rect; }
  Vec2 Size() const { return LocalRect().Size(); }
  Vec3 WorldPosition() const;
  // Moves the pivot to a screen position (z is ignored).
  void WorldPosition(Vec3 position);
  Vec3 WorldScale() const;
  Rect ScreenRect() const { return Placement().WorldRect(); }

 private:
  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPosition_{0.0f};
  Vec2 sizeDelta_{100.0f};
};

// The placement of any interface object: its rectangle's, its canvas's, or (an object with
// neither) its parent's. `screenPixels` is the screen the canvases fill.
UiPlacement PlacementOf(const SceneObject& object, Vec2 screenPixels);
// The same on the current screen (engine::Screen).
UiPlacement PlacementOf(const SceneObject& object);

}  // namespace engine
