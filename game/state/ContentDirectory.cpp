/*
 * Holds the one content folder path of the process and chooses it at startup. ProcessContentSearch
 * gathers facts about the running program, ContentCandidates turns them into an ordered list
 * without touching the disk, and UseContentDirectory stores the first entry that
 * ContentFolderProblem accepts. An explicitly chosen folder skips that search, and when it is
 * unusable no candidate is tried in its place.
 */
#include "game/state/ContentDirectory.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>

namespace game {
namespace {

// What the game reads, one folder for each kind of content.
constexpr std::string_view kContentFolders[] = {"ads",  "buses",      "levels",    "links",
                                                "maps", "passengers", "platforms", "state"};
// Used when $XDG_DATA_DIRS is unset or empty.
constexpr std::string_view kDefaultDataDirectories = "/usr/local/share:/usr/share";

// Built on the first call, so it is ready even for code that runs during static initialisation.
// Both ContentDirectory overloads share it, and a reference from the getter shows later changes.
std::filesystem::path& Directory() {
  static std::filesystem::path directory = QUARROWEN_CONTENT_DIR;
  return directory;
}

void AddCandidate(std::vector<std::filesystem::path>& candidates, std::filesystem::path path) {
  path = path.lexically_normal();
  // "/usr/share/" and "/usr/share" are the same place: looked in once.
  if (!path.has_filename()) path = path.parent_path();
  for (const auto& known : candidates) {
    if (known == path) return;
  }
  candidates.push_back(std::move(path));
}

}  // namespace

const std::filesystem::path& ContentDirectory() { return Directory(); }

void ContentDirectory(std::filesystem::path directory) { Directory() = std::move(directory); }

ContentSearch ProcessContentSearch() {
  ContentSearch search;
  std::error_code error;
  // The link names the running program on Linux; on failure the path stays empty and
  // ContentCandidates leaves out the place beside the executable.
  search.executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) search.executable.clear();
  if (const char* directories = std::getenv("XDG_DATA_DIRS")) search.dataDirectories = directories;
  search.developerFallback = QUARROWEN_CONTENT_DIR;
  return search;
}

std::vector<std::filesystem::path> ContentCandidates(const ContentSearch& search) {
  std::vector<std::filesystem::path> candidates;
  if (!search.executable.empty()) {
    // /opt/game/bin/run gives /opt/game/share/quarrowen once AddCandidate has folded the "..".
    AddCandidate(candidates, search.executable.parent_path() / ".." / "share" / "quarrowen");
  }
  const std::string_view directories =
      search.dataDirectories.empty() ? kDefaultDataDirectories : search.dataDirectories;
  std::size_t start = 0;
  while (start <= directories.size()) {
    // With no further colon, find returns npos and min cuts it to the text's end; start then
    // becomes size + 1, which ends the loop.
    const std::size_t end = std::min(directories.find(':', start), directories.size());
    const std::filesystem::path directory(directories.substr(start, end - start));
    // The XDG rules: every entry is absolute, any other is left out.
    if (directory.is_absolute()) AddCandidate(candidates, directory / "quarrowen");
    start = end + 1;
  }
  if (!search.developerFallback.empty()) AddCandidate(candidates, search.developerFallback);
  return candidates;
}

// The text continues a sentence that UseContentDirectory begins with the folder's name.
std::string ContentFolderProblem(const std::filesystem::path& directory) {
  std::error_code error;
  if (!std::filesystem::is_directory(directory, error)) return "is not a folder";
  for (std::string_view folder : kContentFolders) {
    if (!std::filesystem::is_directory(directory / folder, error)) {
      return fmt::format("has no '{}' folder", folder);
    }
  }
  return {};
}

std::string UseContentDirectory(const std::filesystem::path& chosen, const ContentSearch& search) {
  if (!chosen.empty()) {
    const std::string problem = ContentFolderProblem(chosen);
    if (!problem.empty()) return fmt::format("content folder '{}' {}", chosen.string(), problem);
    std::error_code error;
    // Made absolute so that a later change of working directory does not move the content folder;
    // if that fails, the path is kept as given.
    const std::filesystem::path absolute = std::filesystem::absolute(chosen, error);
    ContentDirectory(error ? chosen : absolute);
    return {};
  }
  const std::vector<std::filesystem::path> candidates = ContentCandidates(search);
  for (const auto& candidate : candidates) {
    if (ContentFolderProblem(candidate).empty()) {
      ContentDirectory(candidate);
      return {};
    }
  }
  // Reached with the stored folder unchanged.
  std::string places;
  for (const auto& candidate : candidates)
    places += (places.empty() ? "" : ", ") + candidate.string();
  return fmt::format("no content folder found; looked in {} (give one with --content-dir DIR)",
                     places);
}

}  // namespace game
