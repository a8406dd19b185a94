#pragma once
// The start scene (build number 0): the privacy agreement on the very first start, then the
// loading screen, which starts advertising and hops to the main menu. On later starts the
// loading screen shows at once.

#include "engine/core/Scene.h"

namespace game {

class GameAgreementController;

class StartSceneBuilder {
 public:
  struct StartScene {
    GameAgreementController* agreement = nullptr;
  };
  static StartScene Build(engine::Scene& scene);
};

}  // namespace game
