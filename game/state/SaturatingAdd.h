#pragma once
// Cash sums that stop at the ends of the 32-bit integers instead of wrapping round.

#include <cstdint>
#include <limits>

namespace game {

constexpr int SaturatingAdd(int a, int b) {
  const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace game
