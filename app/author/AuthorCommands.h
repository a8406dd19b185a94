#pragma once
// The content tool's commands, apart from the process so that tests can run them:
//   generate OUT [--seed N]   writes a new city map to OUT
//   link MAP                  names the road graph's lanes and nodes and writes their links
//   validate DIR              checks every content file the game reads; a line a problem
//   route MAP FROM TO [--json] the shortest path between two nodes (their node-list indices)
// Each returns the process's exit code: 0 done, 1 the content has problems, 2 bad usage.

#include <iosfwd>
#include <string>
#include <vector>

namespace game::author {

int RunAuthor(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace game::author
