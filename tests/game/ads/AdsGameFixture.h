#pragma once
// The ad networks' fixture with what the game's ad code needs besides: a settings asset of
// the test's own (test mode, every format on, a secondary game identifier) and a canvas whose
// reference units are the screen's pixels, for banner rectangles.

#include <string>

#include "engine/ads/AdNetworkFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/ads/AdsSettings.h"

namespace ads_testing {

class AdsGameFixture : public AdNetworkFixture {
 protected:
  AdsGameFixture() {
    settings.IsTestModeEnabled(true);
    settings.IsLoadingInterstitialEnabled(true);
    settings.IsRewardedAdEnabled(true);
    settings.IsBannerEnabled(true);
    settings.SecondaryGameID("1234567");
    UseScreen(1280, 720, 160.0f);
  }

  void UseScreen(int width, int height, float dpi) {
    engine::Screen::SetSize(width, height);
    engine::Screen::Dpi(dpi);
    if (canvas == nullptr)
      canvas = &engine.ActiveScene().CreateObject("Canvas").AddComponent<engine::Canvas>();
    canvas->ReferenceResolution({static_cast<float>(width), static_cast<float>(height)});
  }

  // A rectangle of `size` pixels whose pivot hangs on `anchor` of the screen, `offset` away.
  engine::UiRect& Rect(engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 offset,
                       engine::Vec2 size, const std::string& name = "Rect") {
    engine::UiRect& rect = engine::UiRect::Create(engine.ActiveScene(), &canvas->Object(), name);
    rect.Anchor(anchor);
    rect.Pivot(pivot);
    rect.AnchoredPosition(offset);
    rect.SizeDelta(size);
    return rect;
  }

  game::AdsSettings settings;
  engine::Canvas* canvas = nullptr;
};

}  // namespace ads_testing
