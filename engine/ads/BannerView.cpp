/*
 * Joins a loadable ad state to the strip that draws it. The view and its callbacks share one
 * State: the view owns it, while the strip's click and the full-screen ad hold weak pointers and
 * do nothing once it is gone. Any change to loading, visibility or position must be followed by
 * Refresh, which passes the result on to the display. A tap opens an interstitial house ad, whose
 * closing raises the closed event.
 */
#include "engine/ads/BannerView.h"

#include "engine/ads/AdUnitState.h"
#include "engine/ads/BannerDisplay.h"
#include "engine/ads/HouseAdView.h"
#include "engine/ads/PrimaryAdNetwork.h"
#include "engine/core/Core.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

// One unit is one pixel at 160 dpi, so 320 units at 240 dpi give 480 pixels.
float UnitsToPixels(int units) { return static_cast<float>(units) * Screen::Dpi() / 160.0f; }

}  // namespace

struct BannerView::State : AdUnitState {
  using AdUnitState::AdUnitState;
  AdEvent<> loaded;
  AdEvent<const AdError&> failedToLoad;
  AdEvent<> closed;
  AdSize size;
  AdPoint position;
  bool shown = true;
  Ref<BannerDisplay> display;

  // The strip is placed before the event, so listeners already find the banner drawn.
  void RaiseLoaded() override {
    Refresh();
    loaded.Invoke();
  }
  // No Refresh is needed here, because LoadAd already hid the strip when the load began.
  void RaiseFailedToLoad(const AdError& error) override { failedToLoad.Invoke(error); }

  bool Drawn() const { return IsLoaded() && shown; }
  void Click() {
    Scene* scene = AdRuntime::DisplayScene();
    if (!Drawn() || scene == nullptr) return;
    HouseAdView::Options options;
    options.kind = HouseAdKind::Interstitial;
    options.testAd = PrimaryAdNetwork::IsTestUnit(UnitId());
    // With no delay the close button works as soon as the ad opens.
    options.closeDelaySeconds = 0.0f;
    options.onClosed = [weak = std::weak_ptr<AdUnitState>(shared_from_this())] {
      // The pointer came from this State's own shared_from_this, so the cast back to State is
      // valid.
      auto held = std::static_pointer_cast<State>(weak.lock());
      if (held && !held->IsDestroyed()) held->closed.Invoke();
    };
    HouseAdView::Open(*scene, std::move(options));
  }
  void Refresh() {
    BannerDisplay* shown_on = display.Get();
    if (shown_on == nullptr) return;
    shown_on->Place({UnitsToPixels(position.x), UnitsToPixels(position.y),
                     UnitsToPixels(size.width), UnitsToPixels(size.height)},
                    Drawn());
  }
};

BannerView::BannerView(std::string unitId, AdSize size, int x, int y)
    : state_(std::make_shared<State>(std::move(unitId))) {
  state_->size = size;
  state_->position = {x, y};
  // Without a current engine there is no display, and Refresh then has nothing to place.
  if (Scene* scene = AdRuntime::DisplayScene()) {
    state_->display = BannerDisplay::Create(*scene, PrimaryAdNetwork::IsTestUnit(state_->UnitId()),
                                            [weak = std::weak_ptr<State>(state_)] {
                                              if (auto held = weak.lock()) held->Click();
                                            });
  }
  state_->Refresh();
}

BannerView::~BannerView() { Destroy(); }

const std::string& BannerView::UnitId() const { return state_->UnitId(); }
AdEvent<>& BannerView::OnAdLoaded() { return state_->loaded; }
AdEvent<const AdError&>& BannerView::OnAdFailedToLoad() { return state_->failedToLoad; }
AdEvent<>& BannerView::OnAdClosed() { return state_->closed; }

// Starting a load clears the loaded flag, so the Refresh hides a banner already on screen until
// the new load succeeds.
void BannerView::LoadAd(const AdRequest& /*request*/) {
  state_->Load();
  state_->Refresh();
}

bool BannerView::IsLoaded() const { return state_->IsLoaded(); }

void BannerView::Show() {
  state_->shown = true;
  state_->Refresh();
}

void BannerView::Hide() {
  state_->shown = false;
  state_->Refresh();
}

// Reports only the Show and Hide setting, which can be true before anything has loaded; IsDrawn
// also requires a loaded ad.
bool BannerView::IsShown() const { return state_->shown; }

void BannerView::SetPosition(int x, int y) {
  state_->position = {x, y};
  state_->Refresh();
}

AdPoint BannerView::Position() const { return state_->position; }
AdSize BannerView::Size() const { return state_->size; }
bool BannerView::IsDrawn() const { return state_->Drawn(); }

const UiRect* BannerView::Drawn() const {
  const BannerDisplay* display = state_->display.Get();
  return display != nullptr ? display->Strip() : nullptr;
}

void BannerView::Click() { state_->Click(); }

// Also called by the destructor, so it may run twice; the second time the display reference is
// empty and the listeners are already gone.
void BannerView::Destroy() {
  state_->Destroy();
  if (BannerDisplay* display = state_->display.Get()) display->Object().Destroy();
  state_->display.Reset();
  state_->loaded.RemoveAllListeners();
  state_->failedToLoad.RemoveAllListeners();
  state_->closed.RemoveAllListeners();
}

}  // namespace engine
