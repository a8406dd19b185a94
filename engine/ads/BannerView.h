#pragma once
// A primary-network banner for one unit identifier: a custom size and a position, both in
// whole density-independent units from the top-left corner of the screen (one unit is a
// pixel at 160 dpi). It is drawn over everything once loaded and while shown; a banner
// starts shown. Tapping it opens its full-screen house ad; closing that raises closed.

#include <memory>
#include <string>

#include "engine/ads/AdError.h"
#include "engine/ads/AdEvent.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdSize.h"

namespace engine {

class UiRect;

struct AdPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const AdPoint&, const AdPoint&) = default;
};

class BannerView {
 public:
  BannerView(std::string unitId, AdSize size, int x, int y);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;
  ~BannerView();

  const std::string& UnitId() const;
  AdEvent<>& OnAdLoaded();
  AdEvent<const AdError&>& OnAdFailedToLoad();
  AdEvent<>& OnAdClosed();

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  void Show();
  void Hide();
  bool IsShown() const;
  void SetPosition(int x, int y);
  AdPoint Position() const;
  AdSize Size() const;
  // Whether the player sees it: loaded, shown and not destroyed.
  bool IsDrawn() const;
  // The drawn banner's interface rectangle (its screen rectangle is where it stands), or
  // nullptr while it is not drawn.
  const UiRect* Drawn() const;
  // As a tap on the banner: opens its full-screen ad.
  void Click();
  void Destroy();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine
