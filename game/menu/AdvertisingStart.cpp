/*
 * Starts the ads controller and then its fetching, unless it is absent or already started.
 */
#include "game/menu/AdvertisingStart.h"

#include "game/ads/AdsController.h"

namespace game {

void AdvertisingStart::OnFirstFrame() {
  AdsController* ads = AdsController::Instance();
  if (ads == nullptr || ads->IsStarted()) return;
  ads->StartInit();
  ads->StartAdsFetching(nullptr);
}

}  // namespace game
