// The icon drawn in code: a bus on a transparent square, at any size asked for.

#include <gtest/gtest.h>

#include "app/icon/BusIcon.h"

namespace {

std::uint8_t Alpha(const app::IconImage& icon, float x, float y) {
  const int column = static_cast<int>(x * static_cast<float>(icon.size));
  const int row = static_cast<int>(y * static_cast<float>(icon.size));
  return icon.rgba[static_cast<std::size_t>(row * icon.size + column) * 4 + 3];
}

TEST(BusIconTest, ABusOnATransparentSquare) {
  for (int size : {16, 48, 256}) {
    const app::IconImage icon = app::DrawBusIcon(size);
    ASSERT_EQ(icon.size, size);
    ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(size * size * 4));
    EXPECT_EQ(Alpha(icon, 0.0f, 0.0f), 0) << size << ": corners are see-through";
    EXPECT_EQ(Alpha(icon, 0.5f, 0.1f), 0) << size << ": above the roof";
    EXPECT_EQ(Alpha(icon, 0.5f, 0.55f), 255) << size << ": the body is solid";
    EXPECT_EQ(Alpha(icon, 0.24f, 0.78f), 255) << size << ": a wheel";
  }
  // Body and windows differ: the bus is drawn, not filled.
  const app::IconImage icon = app::DrawBusIcon(256);
  const auto at = [&](int x, int y) {
    return icon.rgba[static_cast<std::size_t>(y * 256 + x) * 4 + 2];
  };
  EXPECT_GT(at(45, 105), at(128, 140) + 100) << "blue glass over yellow paint";
}

}  // namespace
