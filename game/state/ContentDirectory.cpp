#include "game/state/ContentDirectory.h"

#include <utility>

namespace game {
namespace {

std::filesystem::path& Directory() {
  static std::filesystem::path directory = QUARROWEN_CONTENT_DIR;
  return directory;
}

}  // namespace

const std::filesystem::path& ContentDirectory() { return Directory(); }

void ContentDirectory(std::filesystem::path directory) { Directory() = std::move(directory); }

}  // namespace game
