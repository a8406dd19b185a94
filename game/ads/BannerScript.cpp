/*
 * Shows one test banner and moves it between rectangles, measuring in screen pixels and converting
 * to density-independent units for the ad view. StartUp runs as a coroutine from the first frame
 * and creates the banner; until it has, ChangePosition finds no bannerView and moves nothing.
 */
#include "game/ads/BannerScript.h"

#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/ads/PrimaryAdNetwork.h"
#include "engine/core/Core.h"
#include "game/ads/AdScreenSpace.h"

namespace game {
namespace {

int Truncated(float value) { return static_cast<int>(value); }

}  // namespace

void BannerScript::OnFirstFrame() { StartRoutine(StartUp()); }

engine::Routine BannerScript::StartUp() {
  engine::PrimaryAdNetwork::Initialize([](const engine::InitializationStatus&) {});
  // A fixed wait: the initialization callback above is empty, so nothing here depends on the
  // network reporting that it is ready.
  co_await engine::WaitSeconds{2.0f};
  const engine::UiRect* first = containers.empty() ? nullptr : containers.front().Get();
  if (first == nullptr) {
    engine::LogWarning("The banner has no rectangle to stand over");
    co_return;
  }
  const engine::Rect r = UiRectToScreenSpace(*first);
  const float width = convertPixelsToDp(r.width);
  const float height = convertPixelsToDp(r.height);
  engine::LogError("Banner size {} x {}", width, height);
  bannerView = std::make_shared<engine::BannerView>(
      std::string(engine::PrimaryAdNetwork::kTestBannerUnitId),
      engine::AdSize{Truncated(width), Truncated(height)}, Truncated(convertPixelsToDp(r.x)),
      Truncated(convertPixelsToDp(r.y)));
  bannerView->LoadAd(engine::AdRequest::Default());
  bannerView->Show();
}

void BannerScript::ChangePosition() {
  // With three rectangles, 2 becomes 3 and wraps to 0. The index moves on even when there is no
  // banner yet.
  index = index + 1;
  // Past the last rectangle (one rectangle: from the start) it wraps to the first.
  if (index >= static_cast<int>(containers.size())) index = 0;
  // Tested again after the wrap because an empty list leaves index at 0 with nothing to read.
  const engine::UiRect* rect = index < static_cast<int>(containers.size())
                                   ? containers[static_cast<std::size_t>(index)].Get()
                                   : nullptr;
  if (!bannerView || rect == nullptr) {
    engine::LogWarning("No banner to move yet");
    return;
  }
  const engine::Rect r = UiRectToScreenSpace(*rect);
  bannerView->SetPosition(Truncated(convertPixelsToDp(r.x)), Truncated(convertPixelsToDp(r.y)));
}

engine::Rect BannerScript::UiRectToScreenSpace(const engine::UiRect& rTransform) const {
  return AdScreenRect(rTransform);
}

float BannerScript::convertPixelsToDp(float px) const { return AdPixelsToDp(px); }

float BannerScript::convertDpToPixel(float dp) const { return AdDpToPixels(dp); }

}  // namespace game
