#pragma once
// A picture or a plain coloured rectangle filling its object's rectangle. A filled image
// shows only part of itself: a bar growing from one side, or a pie growing round its
// centre (gauges, progress and loading bars).

#include <cstdint>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiSprite.h"

namespace engine {

// Sliced: the sprite's border keeps its size (in reference units, one a picture pixel) and
// the middle stretches, for framed panels and buttons of any size.
enum class ImageType : std::int32_t { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod : std::int32_t { Horizontal = 0, Vertical = 1, Radial360 = 4 };
// Where a fill starts: for Horizontal 0 left, 1 right; for Vertical 0 bottom, 1 top; for
// Radial360 0 bottom, 1 right, 2 top, 3 left.
enum class FillOrigin : std::int32_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
 public:
  // No sprite: a plain rectangle of the image's colour.
  const UiSprite& Sprite() const { return sprite_; }
  void Sprite(UiSprite sprite) { sprite_ = std::move(sprite); }

  ImageType Type() const { return type_; }
  void Type(ImageType type) { type_ = type; }
  FillMethod Method() const { return fillMethod_; }
  void Method(FillMethod method) { fillMethod_ = method; }
  std::int32_t Origin() const { return fillOrigin_; }
  void Origin(std::int32_t origin) { fillOrigin_ = origin; }
  bool Clockwise() const { return clockwise_; }
  void Clockwise(bool clockwise) { clockwise_ = clockwise; }
  // 0 to 1; values outside are held to the range.
  float FillAmount() const { return fillAmount_; }
  void FillAmount(float amount);

  void Populate(UiMeshBuilder& mesh, const UiPlacement& placement) const override;

 private:
  void PopulateSliced(UiMeshBuilder& mesh, const UiPlacement& placement,
                      const UiTexture* texture) const;
  void PopulateBar(UiMeshBuilder& mesh, Rect screen, const UiTexture* texture, Rect uv) const;
  void PopulatePie(UiMeshBuilder& mesh, Rect screen, const UiTexture* texture, Rect uv) const;

  UiSprite sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  std::int32_t fillOrigin_ = 0;
  bool clockwise_ = true;
  float fillAmount_ = 1.0f;
};

}  // namespace engine
