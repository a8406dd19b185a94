#include "game/state/SharedGlobalVariables.h"

#include "game/state/ContentDirectory.h"
#include "game/state/ContentFile.h"

namespace game {

SharedGlobalVariables& SharedGlobalVariables::Instance() {
  static SharedGlobalVariables asset;
  [[maybe_unused]] static const bool adopted = (AdoptSharedAsset(asset, [] {
    asset.ReadAuthored(ContentFile::Load(ContentDirectory() / "state" / "shared_global_variables.json"));
  }), true);
  return asset;
}

void SharedGlobalVariables::ReadAuthored(const ContentFile& file) {
  using Pointer = ContentFile::Pointer;
  file.OnlyFields(Pointer(), {"_value", "_gameModeValue", "_gameSceneModeValue", "_menuScreenSelectionModeValue",
                              "_vehicalSelectionModeValue", "_gameBalanceValue"});
  SharedGlobalVariables read = *this;
  read._value = file.Int(Pointer("/_value"));
  read._gameModeValue = file.Enum<GameMode>(Pointer("/_gameModeValue"));
  read._gameSceneModeValue = file.Enum<GameSceneMode>(Pointer("/_gameSceneModeValue"));
  read._menuScreenSelectionModeValue = file.Enum<MenuScreenSelectionMode>(Pointer("/_menuScreenSelectionModeValue"));
  read._vehicalSelectionModeValue = file.Enum<VehicalSelectionMode>(Pointer("/_vehicalSelectionModeValue"));
  read._gameBalanceValue = file.Int(Pointer("/_gameBalanceValue"));
  *this = read;
}

void SharedGlobalVariables::OnAfterDeserialize() {
  _gameBalanceRuntime = _gameBalanceValue;
  _levelNumber = _value;
  _gameModeRuntime = _gameModeValue;
  _gameSceneModeRuntime = _gameSceneModeValue;
  _menuScreenSelectionModeRuntime = _menuScreenSelectionModeValue;
  _vehicalSelectionModeRuntime = _vehicalSelectionModeValue;
}

}  // namespace game
