#pragma once
// A line at the top of the menu that tells the player their progress is not being kept: shown
// from the menu's first frame when the game's store cannot be saved to, with the store's short
// reason. The console has the whole story (the file's path and what the database said).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class SavingNotice : public engine::Component {
 public:
  static constexpr const char* kLead = "Progress can't be saved: ";

  // The line's panel, hidden while the store saves, and its text.
  engine::Ref<engine::SceneObject> notice;
  engine::Ref<engine::Text> message;

  void OnFirstFrame() override;
};

}  // namespace game
