#pragma once
// Names things in their order: the k-th (from 1) becomes prefix + k, unless it already is.
// Lane paths are "Path-1", "Path-2", ...; ways "Way-1", ...

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

template <typename NameOf, typename Rename>
void NameInOrder(std::size_t count, std::string_view prefix, NameOf&& nameOf, Rename&& rename) {
  for (std::size_t k = 1; k <= count; ++k) {
    std::string name = std::string(prefix) + std::to_string(k);
    if (nameOf(k - 1) != name) rename(k - 1, std::move(name));
  }
}

}  // namespace game
