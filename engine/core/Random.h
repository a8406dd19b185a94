#pragma once
// The one random source of the game. Seed it to make a run reproducible (tests, autoplay).
//
// The raw generator is a Mersenne Twister, whose output the C++ standard fixes; the mapping
// to ranges is our own, so one seed gives the same draws with every compiler and standard
// library (the standard's distributions are free to differ between libraries).

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(std::uint32_t seed);
  // An integer in [minInclusive, maxExclusive), every value equally likely;
  // minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive]; minInclusive when the range is empty.
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  static float Value();

 private:
  static std::mt19937& Generator();
  static std::uint32_t Next();
};

}  // namespace engine
