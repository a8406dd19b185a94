#pragma once
// A bus stop to look at: one platform of the game's own layout beside a road, its stand's
// passengers waiting on their slots, and the first bus of the catalogue standing in the bay
// with its doors turned to the kerb. Built from the same content and templates as the game.

#include <string_view>

#include "engine/core/Engine.h"

namespace app {

inline constexpr std::string_view kStopPreviewSceneName = "Stop Preview";

void RegisterStopPreviewScene(engine::Engine& engine, int buildIndex);

}  // namespace app
