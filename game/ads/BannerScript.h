#pragma once
// A banner of its own, apart from the ad facade: it starts the primary network, puts a test
// banner over the first of its rectangles two seconds in, and moves it to the next rectangle
// on each ChangePosition (a button of its scene). The banner keeps the size it was made with.

#include <memory>
#include <vector>

#include "engine/ads/BannerView.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiRect.h"
#include "game/ads/AdScreenSpace.h"

namespace game {

class BannerScript : public engine::Component {
 public:
  // The screen density at which one pixel is one density-independent unit.
  static constexpr float kBaseDpi = game::kBaseDpi;

  // Editor wiring: the places the banner can take, at least one.
  void Containers(std::vector<engine::Ref<engine::UiRect>> rects) { containers = std::move(rects); }
  engine::BannerView* BannerViewInstance() const { return bannerView.get(); }
  int Index() const { return index; }

  void OnFirstFrame() override;

  void ChangePosition();
  // x, y: the top-left corner from the screen's top-left corner; all in pixels.
  engine::Rect UiRectToScreenSpace(const engine::UiRect& rTransform) const;
  float convertPixelsToDp(float px) const;
  float convertDpToPixel(float dp) const;

 private:
  engine::Routine StartUp();

  std::vector<engine::Ref<engine::UiRect>> containers;
  std::shared_ptr<engine::BannerView> bannerView;
  int index = 1;
};

}  // namespace game
