#pragma once
// The gameplay scene's levels: the numbered levels in order and one more level for free
// mode. The director asks it to prepare the level to play; a cash-target level and free mode
// draw their first trip from the platform pool.
//
// The levels are authored in content/levels/levels.json (ReadAuthored), their platforms named
// by the platform objects' names (or by their 1-based numbers among the pool's children), and
// their start points made as children of this object under "Start Points".

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/director/Level.h"

namespace game {

class ContentFile;
class PlatformInstanceManager;

class LevelsCollector : public engine::Component {
 public:
  // How far a drawn trip may lie from where the bus is, and the drop from the pick-up.
  static constexpr float kTripDistance = 1000.0f;

  engine::Ref<PlatformInstanceManager> _platformInstanceManager;
  // The free-mode level.
  Level _level;
  // The numbered levels, in order.
  std::vector<Level> _levels;

  Level& FreeModeLevel() { return _level; }
  std::vector<Level>& LevelsList() { return _levels; }

  // Prepares level `levelIndex` (0-based) and returns it, or null (logged) when there is no
  // such level, it has no sub-mission at its current index, or the pool cannot give a trip.
  Level* LoadLevelModeLevelToPlay(int levelIndex);
  // Prepares the free-mode level with a fresh random trip, or null (logged) when the pool
  // cannot give one.
  Level* LoadFreeModeLevelToPlay();

  // Reads the levels from a levels file, finding the platforms among the pool's children.
  // Throws ContentError naming the file, the line and the field, and changes nothing, when
  // the file is bad or names a platform the map does not have. Needs the pool wired.
  void ReadAuthored(const ContentFile& file);

 private:
  // Switches off the stand volumes of a point's platforms.
  static void SwitchOffStands(const Point& point);
};

}  // namespace game
