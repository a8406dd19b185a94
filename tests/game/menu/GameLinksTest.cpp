/*
 * Checks that the links file is read into usable addresses and that a bad one is refused with a
 * message pointing at the place. LinksFile writes JSON text with one field changed,
 * ContentFile::Parse and GameLinks::Read turn it into links or an error, and the tests compare the
 * result. The last test goes through the file on disk and the shared instance instead, where an
 * error is logged and the address stays empty.
 */
#include "game/menu/GameLinks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "MenuFixture.h"
#include "game/state/ContentFile.h"

namespace game {
namespace {

using testing_support::ContentErrorOf;
using GameLinksTest = testing_support::MenuFixture;

// A links file with one field a line (storePage on line 2); `field` gets `value` instead, or is
// left out when `value` is empty; a field named "extra..." is added.
std::string LinksFile(const std::string& field = "", const std::string& value = "") {
  const std::pair<std::string, std::string> fields[] = {
      {"storePage", "\"https://store.example/game\""},
      {"ratingPage", "\"https://store.example/rate\""},
      {"developerPage", "\"https://store.example/dev\""},
      {"otherGamePages", "[\"https://store.example/a\", \"https://store.example/b\"]"},
      {"promotionPage", "\"https://store.example/b\""},
      {"privacyPolicy", "\"https://quarrowen.example/privacy\""},
      {"feedbackAddress", "\"feedback@quarrowen.example\""},
      {"feedbackSubject", "\"Quarrowen feedback\""},
      {"versionService", "\"https://versions.quarrowen.example/\""},
  };
  std::string text = "{";
  const char* separator = "\n";
  for (const auto& [name, authored] : fields) {
    if (name == field && value.empty()) continue;
    // The value goes in as raw JSON, so a case brings its own quotes and can also pass a number or
    // a list.
    text += separator + ("  \"" + name + "\": ") + (name == field ? value : authored);
    separator = ",\n";
  }
  if (!field.empty() && field.find("extra") == 0) text += ",\n  \"" + field + "\": " + value;
  return text + "\n}";
}

TEST_F(GameLinksTest, TheShippedLinksReadAndAGoodFileGivesEveryAddress) {
  EXPECT_FALSE(GameLinks::Instance().StorePage().empty());
  EXPECT_FALSE(LoggedAnError());
  const GameLinks links = GameLinks::Read(ContentFile::Parse(LinksFile(), "links.json"));
  EXPECT_EQ(links.StorePage(), "https://store.example/game");
  EXPECT_EQ(links.OtherGamePages()[1], "https://store.example/b");
  EXPECT_EQ(links.FeedbackAddress(), "feedback@quarrowen.example");
  // The authored value ends in a slash, which reading drops.
  EXPECT_EQ(links.VersionService(), "https://versions.quarrowen.example");
}

TEST_F(GameLinksTest, BadLinksNameTheFileTheLineAndTheField) {
  struct Case {
    std::string field;
    std::string value;
    std::string message;
  };
  const Case cases[] = {
      {"storePage", "", "links.json:1"},
      {"ratingPage", "\"javascript:alert(1)\"", "links.json:3: field 'ratingPage'"},
      {"developerPage", "\"store.example/dev\"", "links.json:4: field 'developerPage'"},
      {"otherGamePages", "[\"https://store.example/a\"]", "links.json:5: field 'otherGamePages'"},
      {"promotionPage", "\"https://store.example/a b\"", "links.json:6: field 'promotionPage'"},
      {"privacyPolicy", "42", "links.json:7"},
      {"feedbackAddress", "\"feedback@x.example?cc=spam@y.example\"",
       "links.json:8: field 'feedbackAddress'"},
      {"feedbackAddress", "\"no address\"", "links.json:8: field 'feedbackAddress'"},
      {"versionService", "\"http://versions.quarrowen.example\"",
       "links.json:10: field 'versionService'"},
      {"extraLink", "\"https://x.example\"", "extraLink"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + " " + c.value);
    // Parsing is inside the lambda too, so an error from either stage is caught.
    const std::string message = ContentErrorOf(
        [&] { GameLinks::Read(ContentFile::Parse(LinksFile(c.field, c.value), "links.json")); });
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

TEST_F(GameLinksTest, ABadShippedFileIsLoggedAndLeavesNoAddressToOpen) {
  std::filesystem::path file = ContentDirectory() / "links" / "links.json";
  std::ofstream(file, std::ios::trunc) << LinksFile("storePage", "\"ftp://store.example\"");
  // The temporary stream is closed at the end of its statement, so the file is complete before the
  // reload.
  ReloadSharedAssets();
  EXPECT_TRUE(LoggedAnError());
  EXPECT_TRUE(engine::Console::Contains("links.json:2"));
  EXPECT_TRUE(GameLinks::Instance().StorePage().empty());
  EXPECT_FALSE(engine::UrlOpener::OpenUrl(GameLinks::Instance().StorePage()));
}

}  // namespace
}  // namespace game
