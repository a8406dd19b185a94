#pragma once
// What one scene hands to the next: the mode and level to play, the menu screen to reopen
// and why the bus selection was opened, plus the balance the menu last showed (a display
// copy; the stored balance is the true one). Authored values come from
// content/state/shared_global_variables.json.

#include "game/state/GameMode.h"
#include "game/state/GameSceneMode.h"
#include "game/state/MenuScreenSelectionMode.h"
#include "game/state/SharedAsset.h"
#include "game/state/VehicalSelectionMode.h"

namespace game {

class ContentFile;

class SharedGlobalVariables : public SharedAsset {
 public:
  // The process-wide asset, loaded from its content file on first use.
  static SharedGlobalVariables& Instance();

  // Reads the authored values; throws ContentError and changes nothing when the file is bad.
  void ReadAuthored(const ContentFile& file);

  void OnAfterDeserialize() override;

  GameSceneMode GameCurrentSceneMode() const { return _gameSceneModeRuntime; }
  void GameCurrentSceneMode(GameSceneMode value) { _gameSceneModeRuntime = value; }

  MenuScreenSelectionMode MenuCurrentScreenSelection() const {
    return _menuScreenSelectionModeRuntime;
  }
  void MenuCurrentScreenSelection(MenuScreenSelectionMode value) {
    _menuScreenSelectionModeRuntime = value;
  }

  VehicalSelectionMode VehicalCurrentSelectionMode() const { return _vehicalSelectionModeRuntime; }
  void VehicalCurrentSelectionMode(VehicalSelectionMode value) {
    _vehicalSelectionModeRuntime = value;
  }

  GameMode GamePlayingMode() const { return _gameModeRuntime; }
  void GamePlayingMode(GameMode value) { _gameModeRuntime = value; }

  // 1-based level to play; the smallest 32-bit integer after free mode was chosen.
  int LevelNo() const { return _levelNumber; }
  void LevelNo(int value) { _levelNumber = value; }

  int GameBalance() const { return _gameBalanceRuntime; }
  void GameBalance(int value) { _gameBalanceRuntime = value; }

 private:
  int _gameBalanceRuntime = 0;
  // Authored.
  int _value = 0;
  GameMode _gameModeValue = GameMode::None;
  GameSceneMode _gameSceneModeValue = GameSceneMode::None;
  MenuScreenSelectionMode _menuScreenSelectionModeValue = MenuScreenSelectionMode::None;
  VehicalSelectionMode _vehicalSelectionModeValue = VehicalSelectionMode::None;
  int _gameBalanceValue = 0;
  // Runtime copies.
  int _levelNumber = 0;
  GameMode _gameModeRuntime = GameMode::None;
  GameSceneMode _gameSceneModeRuntime = GameSceneMode::None;
  MenuScreenSelectionMode _menuScreenSelectionModeRuntime = MenuScreenSelectionMode::None;
  VehicalSelectionMode _vehicalSelectionModeRuntime = VehicalSelectionMode::None;
};

}  // namespace game
