#pragma once
// Where the game's authored content files are found. The build's content folder unless set
// otherwise (tests point it at their own files; the executables look for it, see below).

#include <filesystem>
#include <string>
#include <vector>

namespace game {

const std::filesystem::path& ContentDirectory();
void ContentDirectory(std::filesystem::path directory);

// What the lookup knows about the running program.
struct ContentSearch {
  std::filesystem::path executable;         // the running program; empty when not known
  std::string dataDirectories;              // $XDG_DATA_DIRS as set; empty: the XDG default
  std::filesystem::path developerFallback;  // the source tree's content; empty: none
};

// The running process: its executable, its environment and the source tree it was built from.
ContentSearch ProcessContentSearch();

// The places looked in, in order: beside the executable (../share/quarrowen), each data
// directory + /quarrowen, then the developer fallback.
std::vector<std::filesystem::path> ContentCandidates(const ContentSearch& search);

// Empty when `directory` holds the game's content folders, else what is missing.
std::string ContentFolderProblem(const std::filesystem::path& directory);

// Sets the content folder: `chosen` when given, else the first candidate that holds the
// content. Returns an empty text when done, else one line naming where it looked.
std::string UseContentDirectory(const std::filesystem::path& chosen, const ContentSearch& search);

}  // namespace game
