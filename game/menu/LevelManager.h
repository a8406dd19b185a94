#pragma once
// The level screen's locks: every completed level is opened, and so is the level after the
// highest completed one. Level 1 is authored open; nothing here locks a level again.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace game {

class SharedPref;

class LevelManager : public engine::Component {
 public:
  // Lock image of level i + 1; the image's parent carries the level's button.
  std::vector<engine::Ref<engine::Image>> images;
  int _totalLevels = 30;
  // Null: the process-wide one.
  SharedPref* _prefController = nullptr;
  int lastCompletedLevel = -1;

  void OnFirstFrame() override;
  void ReInitLevels();
  engine::Routine Initially_lockedLevels();

 private:
  void Unlock(std::size_t index) const;
};

}  // namespace game
