// The console's levels: a line below the chosen level is neither formatted nor kept.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

// Counts how often a line that carries it is formatted.
struct Counted {
  // A pointer, because the formatter receives the value as const and the count has to reach the
  // test.
  int* formatted;
};

}  // namespace

// Builds on the string formatter, which handles the format specification, and adds only the
// counting.
template <>
struct fmt::formatter<Counted> : fmt::formatter<std::string_view> {
  auto format(const Counted& counted, fmt::format_context& context) const {
    ++*counted.formatted;
    return fmt::formatter<std::string_view>::format("counted", context);
  }
};

namespace {

using engine::Console;
using engine::LogLevel;

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { Console::Clear(); }
  // The console is shared by the whole process, so the level must go back to Info: the test of the
  // default would otherwise see what an earlier test had set.
  void TearDown() override {
    Console::Level(LogLevel::Info);
    Console::Clear();
  }
};

TEST_F(LogTest, EachLevelKeepsItsOwnLinesAndTheMoreSevereOnes) {
  struct Case {
    LogLevel level;
    std::string kept;
  };
  // Each letter is the first character of a line that should survive, so the string also gives the
  // number of lines formatted: Warning keeps "WE", hence two.
  for (const Case& c : {Case{LogLevel::Trace, "TIWE"}, Case{LogLevel::Info, "IWE"},
                        Case{LogLevel::Warning, "WE"}, Case{LogLevel::Error, "E"}}) {
    Console::Clear();
    Console::Level(c.level);
    int formatted = 0;
    engine::LogTrace("T {}", Counted{&formatted});
    engine::Log("I {}", Counted{&formatted});
    engine::LogWarning("W {}", Counted{&formatted});
    engine::LogError("E {}", Counted{&formatted});
    std::string kept;
    for (const auto& line : Console::Lines()) kept += line.text.front();
    EXPECT_EQ(kept, c.kept) << engine::LogLevelName(c.level);
    EXPECT_EQ(formatted, static_cast<int>(c.kept.size())) << "lines left out are not formatted";
  }
}

TEST_F(LogTest, InfoIsTheDefaultAndTraceLinesAreLeftOut) {
  EXPECT_EQ(Console::Level(), LogLevel::Info);
  engine::LogTrace("Running Slider");
  // Writing directly, without the formatting helpers, has to respect the level as well.
  Console::Write(LogLevel::Trace, "OnBusArrived :PlateformLocationType");
  EXPECT_TRUE(Console::Lines().empty());
  engine::Log("Timer Stoped");
  ASSERT_EQ(Console::Lines().size(), 1u);
  EXPECT_EQ(Console::Lines()[0].level, LogLevel::Info);
}

TEST_F(LogTest, LevelNamesReadBackAndNothingElseIsALevel) {
  for (LogLevel level : {LogLevel::Trace, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
    EXPECT_EQ(engine::ParseLogLevel(engine::LogLevelName(level)), level);
  }
  // Parsing takes exact lower-case names: a capital, a short form or a trailing space yields no
  // value.
  for (const char* bad : {"", "Info", "warn", "debug", "error "}) {
    EXPECT_FALSE(engine::ParseLogLevel(bad).has_value()) << bad;
  }
}

}  // namespace
