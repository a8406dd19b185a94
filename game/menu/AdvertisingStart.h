#pragma once
// Starts advertising on the start scene's very first frame, whichever way the player then
// leaves for the menu: through the privacy agreement on a first start (which opens the menu
// itself), through the loading screen, or offline. It asks for the loading interstitial and
// the banner as the loading screen would; the loading screen then only hops to the menu.

#include "engine/core/Component.h"

namespace game {

class AdvertisingStart : public engine::Component {
 public:
  void OnFirstFrame() override;
};

}  // namespace game
