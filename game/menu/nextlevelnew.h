#pragma once
// Loads the scene named "main" eight seconds after its first frame.

#include "engine/core/Component.h"

namespace game {

class nextlevelnew : public engine::Component {
 public:
  // The game's own name, in no scene list (see game/state/SceneList.h).
  static constexpr const char* kScene = "main";

  void OnFirstFrame() override;
  void onnextlevel();
};

}  // namespace game
