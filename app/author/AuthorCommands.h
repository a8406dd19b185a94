#pragma once
// The content tool's commands, apart from the process so that tests can run them:
//   generate OUT [--seed N]   writes a new city map to OUT
//   link MAP                  names the road graph's lanes and nodes and writes their links
//   validate DIR              checks every content file the game reads; a line a problem
//   route MAP FROM TO [--json] the shortest path between two nodes (their node-list indices)
// Each returns the process's exit code: 0 done, 1 the content has problems, 2 bad usage.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace game::author {

// The whole command line after the program's name, read with the tool's options
// (see AuthorCli.cpp).
int RunAuthor(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// The commands, their arguments read.
int Generate(const std::filesystem::path& target, std::uint32_t seed, std::ostream& out,
             std::ostream& err);
int Link(const std::filesystem::path& path, std::ostream& out, std::ostream& err);
int Validate(const std::filesystem::path& directory, std::ostream& out, std::ostream& err);
// FROM and TO as given: they are checked against the map's node list once it is read.
int Route(const std::string& path, const std::string& from, const std::string& to, bool json,
          std::ostream& out, std::ostream& err);

}  // namespace game::author
