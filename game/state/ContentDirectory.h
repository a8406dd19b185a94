#pragma once
// Where the game's authored content files are found. The build's content folder unless set
// otherwise (tests point it at their own files).

#include <filesystem>

namespace game {

const std::filesystem::path& ContentDirectory();
void ContentDirectory(std::filesystem::path directory);

}  // namespace game
