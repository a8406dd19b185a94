#pragma once
// The start scene's hop to the menu: starts advertising and loads the menu as soon as the
// first ads have been asked for, without waiting for any to arrive.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneLoad;
}

namespace game {

class LoadInterstitial : public engine::Component {
 public:
  std::shared_ptr<engine::SceneLoad> asyncOperation;

  void OnFirstFrame() override;
  // Prepares the menu without letting it in; LoadSceneAfterLoad() lets it in.
  engine::Routine LoadGamePlayScene();
  void LoadSceneAfterLoad();
};

}  // namespace game
