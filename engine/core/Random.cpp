#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::mt19937& Random::Generator() {
  static std::mt19937 generator{0x51a7u};
  return generator;
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

std::uint32_t Random::Next() { return static_cast<std::uint32_t>(Generator()()); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Multiply-shift onto [0, span), redrawing the few raw values that would make the low
  // results more likely than the others.
  const std::int64_t width = std::int64_t{maxExclusive} - minInclusive;
  const auto span = static_cast<std::uint32_t>(width);
  std::uint64_t product = std::uint64_t{Next()} * span;
  if (static_cast<std::uint32_t>(product) < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (static_cast<std::uint32_t>(product) < threshold) {
      product = std::uint64_t{Next()} * span;
    }
  }
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // 24 raw bits over 2^24 - 1 steps reach both ends. fma rounds once, as IEEE fixes it,
  // so no compiler's choice to fuse or not changes the result.
  const float unit = static_cast<float>(Next() >> 8) / 16777215.0f;
  return std::min(std::fma(maxInclusive - minInclusive, unit, minInclusive), maxInclusive);
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
