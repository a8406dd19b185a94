#pragma once
// Writes a content file whole or not at all: the text goes to a temporary file beside it,
// which replaces the file only once every byte is on the disk. A full disk or a write that
// fails half-way leaves the file as it was.

#include <filesystem>
#include <string_view>

namespace game::content {

// Throws ContentError naming `path` and the cause when the text cannot be written; the
// temporary file is removed then.
void ReplaceFile(const std::filesystem::path& path, std::string_view text);

}  // namespace game::content
