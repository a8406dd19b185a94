#pragma once
// The start scene's way out when offline: with no network there are no ads to wait for, so
// the menu is loaded at once.

#include "engine/core/Component.h"

namespace game {

class MainLoading : public engine::Component {
 public:
  void OnFirstFrame() override;
  void LoadLevelWithOutShowingAd();
};

}  // namespace game
