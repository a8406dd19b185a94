#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/core/Random.h"

using engine::Random;

// One seed gives these draws with every compiler and standard library: levels, platforms and
// passengers built from a seed must not change when the toolchain does.
TEST(RandomSource, SeededDrawsArePinned) {
  Random::Seed(20261222u);
  std::vector<int> integers;
  for (int i = 0; i < 6; ++i) integers.push_back(Random::Range(0, 100));
  EXPECT_EQ(integers, (std::vector<int>{90, 64, 51, 8, 84, 9}));
  EXPECT_EQ(Random::Range(-1000, 1000), 640);
  EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), -1718511578);
  EXPECT_EQ(Random::Range(2.5f, 7.5f), 4.3630743f);
  EXPECT_EQ(Random::Value(), 0.827660203f);
  // Seeding again repeats the run.
  Random::Seed(20261222u);
  EXPECT_EQ(Random::Range(0, 100), integers[0]);
}

TEST(RandomSource, IntegerDrawsStayInsideTheirBounds) {
  struct Case {
    int low, high;  // draws from [low, high); low alone when the range is empty
    int least, most;
  };
  const Case cases[] = {
      {1, 3, 1, 2},     {7, 8, 7, 7},
      {-5, -2, -5, -3}, {-2, 2, -2, 1},
      {5, 5, 5, 5},     {9, 4, 9, 9},
      {-3, -8, -3, -3}, {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
  };
  Random::Seed(7u);
  for (const Case& c : cases) {
    int least = INT_MAX, most = INT_MIN;
    for (int i = 0; i < 400; ++i) {
      const int draw = Random::Range(c.low, c.high);
      least = std::min(least, draw);
      most = std::max(most, draw);
    }
    EXPECT_EQ(least, c.least) << "Range(" << c.low << ", " << c.high << ")";
    EXPECT_EQ(most, c.most) << "Range(" << c.low << ", " << c.high << ")";
  }
}

// [INT_MIN, 2^30) holds 3 * 2^30 values, which do not divide 2^32: folding the raw draw by
// remainder would put half the draws in the first third.
TEST(RandomSource, IntegerDrawsAreUnbiased) {
  constexpr int kDraws = 30000;
  Random::Seed(11u);
  int firstThird = 0;
  for (int i = 0; i < kDraws; ++i) {
    if (Random::Range(INT_MIN, 1 << 30) < -(1 << 30)) ++firstThird;
  }
  EXPECT_NEAR(static_cast<double>(firstThird) / kDraws, 1.0 / 3.0, 0.02);
}

TEST(RandomSource, FloatDrawsStayInsideTheirBounds) {
  Random::Seed(3u);
  for (int i = 0; i < 2000; ++i) {
    const float draw = Random::Range(-2.0f, -1.5f);
    ASSERT_GE(draw, -2.0f);
    ASSERT_LE(draw, -1.5f);
    const float unit = Random::Value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
  }
  EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
  EXPECT_EQ(Random::Range(4.0f, 1.0f), 4.0f);
}
