/*
 * Writes the level's cash to its text, if one is wired.
 */
#include "game/hud/LevelCompletePanel.h"

#include <fmt/format.h>

namespace game {

void LevelCompletePanel::SetLevelCash(float value) {
  if (auto* text = _levelCash.Get()) text->Content(fmt::format("{} $", value));
}

}  // namespace game
