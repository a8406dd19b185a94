#pragma once
// The content files the game reads besides the maps and the levels, each read as the game
// reads it, and the values that only make sense beside another file.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/state/ContentFile.h"

namespace game::author {

// Where a problem stands: "file:line: object: problem", on the line of `at` or of the nearest
// value around it that is in the file.
std::string ProblemAt(const ContentFile& file, const ContentFile::Pointer& at,
                      const std::string& object, const std::string& problem);

// What the other files tell the levels' checks.
struct ContentFacts {
  // The slots of every platform's stand: the most passengers one pick-up can spawn.
  std::optional<std::size_t> standSlots;
};

// Every file the game reads must be in DIR (one problem for each that is not); each one that
// is present is read by the game's own reader. `levelCount`, when known, bounds the level
// numbers the catalogue and the shared state name.
std::vector<std::string> ValidateGameFiles(const std::filesystem::path& directory,
                                           std::optional<std::size_t> levelCount,
                                           ContentFacts& facts);

}  // namespace game::author
