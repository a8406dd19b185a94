#pragma once
// For tests of bad content: a good file with one piece changed, and a check that the error
// it gives names the file, the line and the field.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "game/state/ContentFile.h"
#include "game/state/StateFixture.h"  // ContentErrorOf

namespace game::testing_support {

struct ChangedText {
  std::string text;
  int line = 0;  // where the change starts, from 1; 0 when `from` is not in the text
};

inline ChangedText Change(std::string text, std::string_view from, std::string_view to) {
  const auto at = text.find(from);
  if (at == std::string::npos) return {std::move(text), 0};
  text.replace(at, from.size(), to);
  const int line = 1 + static_cast<int>(std::count(
                           text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  return {std::move(text), line};
}

inline void ExpectNames(const std::string& error, std::string_view file, int line,
                        std::string_view field) {
  EXPECT_NE(error.find(std::string(file) + ":" + std::to_string(line) + ":"), std::string::npos)
      << error;
  EXPECT_NE(error.find(field), std::string::npos) << error;
}

}  // namespace game::testing_support
