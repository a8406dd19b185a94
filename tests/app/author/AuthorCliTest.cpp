// The tool's command line: each command's own help, what it refuses and with which code, and
// the options every command takes.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "tests/app/author/AuthorFixture.h"

namespace game::author {
namespace {

using testing_support::AuthorTest;
using testing_support::RunTool;

// The validate tests expect code 0 for this folder, so they also fail when the shipped content
// itself is invalid.
const std::string kShipped = QUARROWEN_CONTENT_DIR;

TEST(AuthorCliTest, EachCommandHasItsOwnHelp) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> shown;  // each in the help text
  };
  // No case may have an empty argument list, because a failure message prints the first argument.
  const Case cases[] = {
      {{"--help"}, {"generate", "link", "validate", "route", "--log", "--content-dir"}},
      {{"help"}, {"generate", "link", "validate", "route"}},
      {{"generate", "--help"}, {"OUT", "--seed"}},
      {{"link", "--help"}, {"MAP"}},
      {{"validate", "--help"}, {"DIR"}},
      {{"route", "--help"}, {"MAP", "FROM", "TO", "--json"}},
  };
  for (const Case& c : cases) {
    const auto run = RunTool(c.arguments);
    EXPECT_EQ(run.code, 0) << c.arguments[0];
    for (const std::string& shown : c.shown)
      EXPECT_NE(run.out.find(shown), std::string::npos) << run.out;
  }
  // A command's help is its own, not the tool's.
  EXPECT_EQ(RunTool({"link", "--help"}).out.find("--seed"), std::string::npos);
}

TEST(AuthorCliTest, BadUsageIsCodeTwoWithAReason) {
  // Each entry is one way to get the command line wrong. 4294967296 is 2 to the power 32, one more
  // than a 32-bit unsigned seed can hold, and -1 lies below the range. The last entry names a
  // valid folder, so the log level is left as the reason for the refusal.
  const std::vector<std::string> cases[] = {
      {},
      {"frobnicate"},
      {"generate"},
      {"generate", "out.json", "extra.json"},
      {"generate", "out.json", "--seed", "-1"},
      {"generate", "out.json", "--seed", "4294967296"},
      {"generate", "out.json", "--seed"},
      {"link"},
      {"route", "map.json", "1"},
      {"validate", "--log", "loud", kShipped},
  };
  for (const auto& arguments : cases) {
    const auto run = RunTool(arguments);
    // An empty list would join to an empty string and leave the failure message blank.
    const std::string shown =
        arguments.empty() ? "(nothing)" : fmt::format("{}", fmt::join(arguments, " "));
    EXPECT_EQ(run.code, 2) << shown;
    EXPECT_FALSE(run.err.empty()) << shown;
  }
}

TEST(AuthorCliTest, ValidateTakesTheFolderOrTheContentOption) {
  // The option is tried before the command and again after it; both places must work.
  const auto given = RunTool({"--content-dir", kShipped, "validate"});
  EXPECT_EQ(given.code, 0) << given.err;
  EXPECT_NE(given.out.find(kShipped + ": every content file the game reads is valid"),
            std::string::npos)
      << given.out;
  const auto after = RunTool({"validate", "--content-dir", kShipped});
  EXPECT_EQ(after.code, 0) << after.err;
  // With neither a folder nor the option, the error has to name the option that would help.
  const auto neither = RunTool({"validate"});
  EXPECT_EQ(neither.code, 2);
  EXPECT_NE(neither.err.find("--content-dir"), std::string::npos) << neither.err;
}

TEST_F(AuthorTest, LogLevelHoldsWhileTheCommandRuns) {
  // The level must start at Info, or finding Info after the run would prove nothing about it being
  // restored.
  ASSERT_EQ(engine::Console::Level(), engine::LogLevel::Info);
  const auto run =
      RunTool({"--log", "error", "generate", (dir_ / "city.json").string(), "--seed", "3"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(engine::Console::Level(), engine::LogLevel::Info) << "put back afterwards";
  EXPECT_FALSE(engine::Console::EchoesToStderr());
}

}  // namespace
}  // namespace game::author
