#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::Generator() {
  static std::mt19937 generator{0x51a7u};
  return generator;
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> draw(minInclusive, maxExclusive - 1);
  return draw(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_real_distribution<float> draw(minInclusive, maxInclusive);
  return draw(Generator());
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
