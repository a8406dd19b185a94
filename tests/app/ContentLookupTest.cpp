// Where the game finds its content: beside its executable, then in the XDG data
// directories, then the source tree's folder, unless one is chosen on the command line.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/state/ContentDirectory.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Paths = std::vector<fs::path>;

TEST(ContentCandidates, ExecutableThenDataDirectoriesThenTheSourceTree) {
  struct Case {
    const char* what;
    game::ContentSearch search;
    Paths expected;
  };
  // The executable's place is found by going up from bin and into share, and "quarrowen" is
  // appended to each data directory, but the source tree's folder is used as given. In the third
  // case "/a/", "/a" and "/b/../a" are three spellings of one place, so a single result remains.
  const Case cases[] = {
      {"all three",
       {"/opt/q/bin/quarrowen", "/a:/b", "/src/content"},
       {"/opt/q/share/quarrowen", "/a/quarrowen", "/b/quarrowen", "/src/content"}},
      {"XDG's default when unset or empty",
       {"", "", ""},
       {"/usr/local/share/quarrowen", "/usr/share/quarrowen"}},
      {"relative and empty entries left out, each place once",
       {"", "rel/dir::/a/:/a:/b/../a", ""},
       {"/a/quarrowen"}},
      {"a data directory that is the executable's",
       {"/usr/bin/quarrowen", "/usr/share", ""},
       {"/usr/share/quarrowen"}},
  };
  for (const Case& c : cases) EXPECT_EQ(game::ContentCandidates(c.search), c.expected) << c.what;
}

// Each test builds its own prefix, data directories and source tree under root_, so the outcome
// does not depend on what is installed on the machine.
class ContentLookupTest : public ::testing::Test {
 protected:
  // The content directory is shared by the whole process and the tests change it; without the
  // restore, later tests would look for content in this test's folder.
  void SetUp() override { previous_ = game::ContentDirectory(); }
  void TearDown() override { game::ContentDirectory(previous_); }

  // A folder with the game's content folders (empty: the lookup checks only the folders).
  fs::path MakeContent(const fs::path& at) {
    for (const char* folder :
         {"ads", "buses", "levels", "links", "maps", "passengers", "platforms", "state"}) {
      fs::create_directories(root_ / at / folder);
    }
    return root_ / at;
  }

  // Gives the candidates prefix/share/quarrowen, xdg1/quarrowen, xdg2/quarrowen and
  // source/content, in that order.
  game::ContentSearch Search() const {
    return {root_ / "prefix/bin/quarrowen",
            (root_ / "xdg1").string() + ":" + (root_ / "xdg2").string(), root_ / "source/content"};
  }

  test_support::TemporaryFolder root_{"quarrowen-content"};
  fs::path previous_;
};

// Content is added from the lowest-ranked place to the highest, so each step shows the new place
// winning over one that already serves.
TEST_F(ContentLookupTest, TheFirstPlaceHoldingTheContentIsUsed) {
  MakeContent("source/content");
  EXPECT_EQ(game::UseContentDirectory("", Search()), "");
  EXPECT_EQ(game::ContentDirectory(), root_ / "source/content") << "the developer's fallback";

  MakeContent("xdg2/quarrowen");
  // xdg1 ranks above xdg2, so passing it over shows that a folder holding only some of the content
  // does not count.
  fs::create_directories(root_ / "xdg1/quarrowen/maps");  // not the whole content
  EXPECT_EQ(game::UseContentDirectory("", Search()), "");
  EXPECT_EQ(game::ContentDirectory(), root_ / "xdg2/quarrowen");

  MakeContent("prefix/share/quarrowen");
  EXPECT_EQ(game::UseContentDirectory("", Search()), "");
  EXPECT_EQ(game::ContentDirectory(), root_ / "prefix/share/quarrowen");

  // A chosen folder overrides them all.
  const fs::path chosen = MakeContent("mine");
  EXPECT_EQ(game::UseContentDirectory(chosen, Search()), "");
  EXPECT_EQ(game::ContentDirectory(), chosen);
}

TEST_F(ContentLookupTest, NoContentAnywhereNamesEveryPlaceLookedIn) {
  game::ContentSearch search = Search();
  search.developerFallback.clear();  // as where the source tree is gone
  // The content is on disk but its place is no longer a candidate, so the lookup must fail and the
  // message must not mention it.
  MakeContent("source/content");
  const std::string problem = game::UseContentDirectory("", search);
  EXPECT_NE(problem.find("no content folder found"), std::string::npos) << problem;
  for (const char* place : {"prefix/share/quarrowen", "xdg1/quarrowen", "xdg2/quarrowen"}) {
    EXPECT_NE(problem.find((root_ / place).string()), std::string::npos) << problem;
  }
  EXPECT_EQ(problem.find("source/content"), std::string::npos) << problem;
  EXPECT_NE(problem.find("--content-dir"), std::string::npos) << problem;
  EXPECT_EQ(game::ContentDirectory(), previous_) << "left as it was";
}

TEST_F(ContentLookupTest, AChosenFolderWithoutTheContentIsRefusedByName) {
  // The first place searched holds complete content, so a fallback to the search would succeed and
  // show up in the checks below.
  MakeContent("prefix/share/quarrowen");
  fs::create_directories(root_ / "partial/maps");
  const std::string missing = game::UseContentDirectory(root_ / "nowhere", Search());
  EXPECT_EQ(missing, "content folder '" + (root_ / "nowhere").string() + "' is not a folder");
  // Only "maps" exists here, and the message names "ads", the first of the missing folders in
  // MakeContent's order.
  const std::string partial = game::UseContentDirectory(root_ / "partial", Search());
  EXPECT_EQ(partial, "content folder '" + (root_ / "partial").string() + "' has no 'ads' folder");
  EXPECT_EQ(game::ContentDirectory(), previous_) << "the search is not tried instead";
}

}  // namespace
