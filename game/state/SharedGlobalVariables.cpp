/*
 * Loads and checks the values that scenes hand to one another. Instance() builds the object and
 * adopts it, which runs ReadAuthored and then OnAfterDeserialize; the getters read the copies made
 * by that second step. A reload repeats both steps on the same object, so references to it stay
 * valid.
 */
#include "game/state/SharedGlobalVariables.h"

#include <fmt/format.h>

#include <limits>

#include "game/state/ContentDirectory.h"
#include "game/state/ContentFile.h"
#include "game/state/ContentLimits.h"

namespace game {

SharedGlobalVariables& SharedGlobalVariables::Instance() {
  static SharedGlobalVariables asset;
  // The static flag makes adoption happen once. The object is a separate static, already
  // constructed when the lambda names it; the read must not call Instance() again, as this
  // initialisation is still running.
  [[maybe_unused]] static const bool adopted =
      (AdoptSharedAsset(asset,
                        [] {
                          ContentFile::LoadWith(
                              ContentDirectory() / "state" / "shared_global_variables.json",
                              [](const ContentFile& file) { asset.ReadAuthored(file); });
                        }),
       true);
  return asset;
}

void SharedGlobalVariables::ReadAuthored(const ContentFile& file) {
  using Pointer = ContentFile::Pointer;
  file.OnlyFields(Pointer(), {"_value", "_gameModeValue", "_gameSceneModeValue",
                              "_menuScreenSelectionModeValue", "_vehicalSelectionModeValue",
                              "_gameBalanceValue"});
  // The fields are filled in a copy, so a Fail part-way leaves this object untouched. The copy
  // carries the current runtime values too, so the final assignment keeps them.
  SharedGlobalVariables read = *this;
  read._value = file.Int(Pointer("/_value"));
  read._gameModeValue = file.Enum<GameMode>(Pointer("/_gameModeValue"));
  read._gameSceneModeValue = file.Enum<GameSceneMode>(Pointer("/_gameSceneModeValue"));
  read._menuScreenSelectionModeValue =
      file.Enum<MenuScreenSelectionMode>(Pointer("/_menuScreenSelectionModeValue"));
  read._vehicalSelectionModeValue =
      file.Enum<VehicalSelectionMode>(Pointer("/_vehicalSelectionModeValue"));
  read._gameBalanceValue = file.Int(Pointer("/_gameBalanceValue"));
  // A level number counts from 1; free mode plays as the smallest integer.
  if (read._value < 1 && read._value != std::numeric_limits<int>::min()) {
    file.Fail(Pointer("/_value"),
              fmt::format("level {} is neither a level from 1 nor free mode's {}", read._value,
                          std::numeric_limits<int>::min()));
  }
  // Both ends are allowed: 0 and 1000000 pass, -1 and 1000001 fail.
  if (read._gameBalanceValue < 0 || read._gameBalanceValue > content::kMostCash) {
    file.Fail(Pointer("/_gameBalanceValue"),
              fmt::format("a balance of {} lies outside 0 to {}", read._gameBalanceValue,
                          content::kMostCash));
  }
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
