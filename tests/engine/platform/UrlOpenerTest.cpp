/*
 * Checks which links may be opened, how the current opener is replaced, and how the system opener
 * starts its external program. The table test runs against a recorder, so no real program starts.
 * The fixture tests instead hand SystemUrlOpener a small shell script that writes its arguments to
 * a file, which the test then waits for and compares.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {
namespace {

TEST(UrlOpenerTest, OpensOnlyWebAndMailLinks) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.quarrowen.coachbus", true},
      {"HTTP://Example.com", true},
      {"http://127.0.0.1:8080/get_version.php?package=a%26b", true},
      {"mailto:feedback@quarrowen.com?subject=Hi%20there&body=%20", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"ftp://example.com/", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"", false},
      {"https://", false},
      {"http:///etc/passwd", false},
      {"mailto:", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--version", false},
      {"https://example.com/\x7f", false},
  };
  RecordingUrlOpener opener;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Both records are emptied for each row, or an earlier link or "refused" message would satisfy
    // or break the checks of the next one.
    opener.Clear();
    Console::Clear();
    EXPECT_EQ(opener.Open(c.url), c.opened);
    EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.opened);
    EXPECT_EQ(opener.Opened().size(), c.opened ? 1u : 0u);
    EXPECT_EQ(Console::Contains("refused"), !c.opened);
  }
}

TEST(UrlOpenerTest, TheCurrentOpenerIsTheSetOneWhileItLives) {
  {
    RecordingUrlOpener recording;
    UrlOpener::SetCurrent(&recording);
    EXPECT_TRUE(UrlOpener::OpenUrl("https://quarrowen.com/"));
    ASSERT_EQ(recording.Opened().size(), 1u);
    EXPECT_EQ(&UrlOpener::Current(), &recording);
  }
  EXPECT_NE(dynamic_cast<SystemUrlOpener*>(&UrlOpener::Current()), nullptr);
}

class SystemUrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Writes how many arguments it got and the first, then renames the file into place.
    script_ = dir_ / "opener";
    // The unnamed stream closes at the end of this statement, so the script is fully written, and
    // no longer open for writing, before anything runs it.
    std::ofstream(script_)
        << "#!/bin/sh\nout=\"$(dirname \"$0\")/args\"\n"
           "printf '%s\\n' \"$#\" > \"$out.tmp\"\nprintf '%s' \"$1\" >> \"$out.tmp\"\n"
           "mv \"$out.tmp\" \"$out\"\n";
    std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
  }

  std::string WaitForArguments() const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Existence is enough to wait for: the script renames a finished file into place, so a
    // half-written one is never read. If five seconds pass without it, the stream below fails to
    // open and the result is an empty string.
    while (!std::filesystem::exists(dir_ / "args") && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(dir_ / "args");
    std::string text;
    // getline strips the newlines and they are put back only between lines, so a count of 1 and a
    // link come back as "1\n" plus the link.
    for (std::string line; std::getline(in, line);) text += (text.empty() ? "" : "\n") + line;
    return text;
  }

  test_support::TemporaryFolder dir_{"quarrowen-url"};
  std::filesystem::path script_;
};

TEST_F(SystemUrlOpenerTest, ShellCharactersStayInTheOneArgument) {
  const std::string pwned = (dir_ / "pwned").string();
  // A raw space would be refused, so ${IFS} stands in for it: a shell would expand it to
  // whitespace. Each of the substitutions, the command after the semicolon and the final
  // redirection would create the pwned file if a shell parsed the link.
  const std::string url = "https://quarrowen.com/?q=$(touch${IFS}" + pwned + ")&a=`touch${IFS}" +
                          pwned + "`;touch${IFS}" + pwned + "|x>" + pwned + "'\"";
  SystemUrlOpener opener(script_.string());
  ASSERT_TRUE(opener.Open(url));
  // Waiting here also means the script has run before the next line looks for the pwned file.
  EXPECT_EQ(WaitForArguments(), "1\n" + url);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
}

TEST_F(SystemUrlOpenerTest, AMissingOpenerProgramIsLoggedNotFatal) {
  Console::Clear();
  SystemUrlOpener opener((dir_ / "no-such-opener").string());
  EXPECT_FALSE(opener.Open("https://quarrowen.com/"));
  EXPECT_TRUE(Console::Contains("could not start"));
}

}  // namespace
}  // namespace engine
