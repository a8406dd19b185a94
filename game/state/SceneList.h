#pragma once
// The game's scene list: its three scenes in build order, with the number and the name each
// is loaded by. The app registers these with their builders; every loader reads them here.
//
// Some scene loads name scenes that are in no list ("MainMenu", "GamePlay", "main"): those
// strings stay with the components that load them, as the game ships them.

#include <array>
#include <string>
#include <string_view>

namespace game {

struct SceneEntry {
  int buildIndex;
  std::string_view name;

  // The engine's scene list keeps its names as strings.
  std::string Name() const { return std::string(name); }
};

// Privacy agreement, advertising start and network check; the platform opens it first.
inline constexpr SceneEntry kStartScene{0, "Start"};
inline constexpr SceneEntry kMenuScene{1, "2. MainMenu"};
inline constexpr SceneEntry kGameplayScene{2, "GamePlayBus"};

inline constexpr std::array<SceneEntry, 3> kSceneList{kStartScene, kMenuScene, kGameplayScene};

}  // namespace game
