#pragma once
// The root of a screen's interface. Its children are laid out in reference units that the
// canvas scales to the screen: the reference resolution (1920 x 1080, landscape) grows or
// shrinks with the screen, matching its width, its height or a blend of both. Drawing and
// touches follow the hierarchy: later children are drawn over earlier ones; canvases with a
// higher sorting order are drawn over those with a lower one.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas : public Component {
 public:
  Vec2 ReferenceResolution() const { return referenceResolution_; }
  void ReferenceResolution(Vec2 resolution) { referenceResolution_ = resolution; }
  // 0 follows the screen's width, 1 its height, between blends the two.
  float MatchWidthOrHeight() const { return match_; }
  void MatchWidthOrHeight(float match) { match_ = match; }
  std::int32_t SortingOrder() const { return sortingOrder_; }
  void SortingOrder(std::int32_t order) { sortingOrder_ = order; }

  // Screen pixels per reference unit on a screen of this size.
  float ScaleFactor(Vec2 screenPixels) const;
  float ScaleFactor() const;
  // The canvas's own rectangle: the whole screen, in reference units.
  UiPlacement PlacementOn(Vec2 screenPixels) const;
  // A canvas inside another one is only a group of the outer one.
  bool IsRoot() const;

  void OnFirstFrame() override;

 private:
  Vec2 referenceResolution_{1920.0f, 1080.0f};
  float match_ = 0.5f;
  std::int32_t sortingOrder_ = 0;
};

}  // namespace engine
