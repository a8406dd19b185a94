/*
 * Runs the tool's validate command on the shipped content and on copies with something broken in
 * them. The parameterized cases each break the map or the levels and then look for one message
 * made of file, line, object and problem. The line is found by searching the changed text for a
 * marker, so no line numbers are written down here. The remaining tests cover several problems in
 * one run, files that are missing, values out of range and folders that hold no content.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/scenes/CityMapFile.h"
#include "game/state/ContentFile.h"
#include "tests/app/author/AuthorFixture.h"

namespace game::author {
namespace {

using testing_support::AuthorTest;
using testing_support::LineOf;
using testing_support::ReadText;
using testing_support::RunTool;
using testing_support::WriteText;

const std::filesystem::path kShipped = QUARROWEN_CONTENT_DIR;

// The other tests start from this content, so it has to be free of problems itself; those that
// expect exactly one problem would otherwise count more.
TEST(ShippedContentTest, ValidatesClean) {
  const auto run = RunTool({"validate", kShipped.string()});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("valid"), std::string::npos);
}

// A copy of the shipped map and levels with one thing broken; where the message must point.
struct Broken {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  // Changes the copies' texts and returns the file and the text that marks the line.
  std::function<std::pair<std::string, std::string>(std::string& map, std::string& levels)> breakIt;
  // The object and the problem follow the file and line in the message. The message is searched
  // and not compared whole, so the problem may be just its beginning, as in "links to node -7".
  const char* object;
  const char* problem;
};

// Reads the map, changes it and writes it all again. Line numbers may differ from the shipped file
// afterwards, so a marker has to be looked up in the returned text.
std::string WithMap(const std::string& text, const std::function<void(CityMap&)>& change) {
  CityMap map = CityMapFile::Read(ContentFile::Parse(text, "city.json"));
  change(map);
  return CityMapFile::Write(map);
}

// The ordered JSON type keeps the keys in file order. Writing with an indent puts each array
// element on a line of its own, so cases whose marker is a short list such as [3] edit the raw
// text instead.
std::string WithLevels(const std::string& text,
                       const std::function<void(nlohmann::ordered_json&)>& change) {
  auto json = nlohmann::ordered_json::parse(text);
  change(json);
  return json.dump(2);
}

// The text with the first `from` replaced by `to`; unchanged when `from` is not there, which
// the marker check then reports.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // Only the first occurrence changes, so the text given must first stand in the object the case
  // is about.
  if (const auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Joins the test's own folder with the case parameter. Parameterized test names contain slashes,
// which the fixture turns into dashes for the folder name.
class ValidateTest : public AuthorTest, public ::testing::WithParamInterface<Broken> {};

// The whole shipped content in the test's folder.
void CopyShipped(const std::filesystem::path& to) {
  // The target may exist already, as the test's folder does, and files of the same name in it are
  // replaced.
  std::filesystem::copy(
      kShipped, to,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

TEST_P(ValidateTest, NamesTheFileTheLineAndTheObject) {
  CopyShipped(dir_.Path());
  std::string map = ReadText(kShipped / "maps" / "city.json");
  std::string levels = ReadText(kShipped / "levels" / "levels.json");
  const auto [file, marker] = GetParam().breakIt(map, levels);
  // Has to come after the copy, which would put the shipped files back over the changed ones.
  WriteText(dir_ / "maps" / "city.json", map);
  WriteText(dir_ / "levels" / "levels.json", levels);

  const auto run = RunTool({"validate", dir_.Path().string()});
  EXPECT_EQ(run.code, 1);
  const std::string& text = file == "maps/city.json" ? map : levels;
  const int line = LineOf(text, marker);
  // 0 means the marker is nowhere in the changed text, so the edit did not take hold and the
  // message check below would prove nothing.
  ASSERT_GT(line, 0) << marker;
  const std::string expected = fmt::format("{}:{}: {}: {}", (dir_ / file).string(), line,
                                           GetParam().object, GetParam().problem);
  // Looks for the one message among all that were printed, since a single break can cause further
  // problems, as when platforms named by the levels are cut away.
  EXPECT_NE(run.err.find(expected), std::string::npos) << "wanted: " << expected << "\ngot:\n"
                                                       << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Copies, ValidateTest,
    ::testing::Values(
        Broken{"LinkToAMissingNode",
               [](std::string& map, std::string&) {
                 // The message gives the index and then the name: node 3 carries the name '4'.
                 map = WithMap(map,
                               [](CityMap& city) { city.nodes[3].connections.push_back(99999); });
                 return std::pair{std::string("maps/city.json"), std::string("99999")};
               },
               "node 3 ('4')", "links to node 99999, outside the node list"},
        Broken{"NextOutsideTheList",
               [](std::string& map, std::string&) {
                 map = WithMap(map, [](CityMap& city) { city.nodes[5].next = -7; });
                 return std::pair{std::string("maps/city.json"), std::string("\"Next\": -7")};
               },
               "node 5 ('6')", "links to node -7"},
        Broken{"OnlyThreePlatforms",
               [](std::string& map, std::string&) {
                 // One below the minimum of 4 that the message states.
                 map = WithMap(map, [](CityMap& city) { city.platforms.resize(3); });
                 return std::pair{std::string("maps/city.json"), std::string("\"Platforms\"")};
               },
               "Platforms", "3 platforms; the trips need at least 4"},
        Broken{"PlatformOutOfReach",
               [](std::string& map, std::string&) {
                 map = WithMap(map, [](CityMap& city) {
                   city.platforms[4].position = {5000.0f, 0.0f, 5000.0f};
                 });
                 return std::pair{std::string("maps/city.json"), std::string("\"Platform 5\"")};
               },
               "platform 'Platform 5'", "no other platform lies within 1000 m"},
        Broken{
            "LevelNamesAMissingPlatform",
            [](std::string&, std::string& levels) {
              // Indices here count from 0 and the messages from 1: Levels[1] with
              // LocationPoints[0] is reported as level 2, sub-mission 1.
              levels = WithLevels(levels, [](auto& json) {
                json["Levels"][1]["LocationPoints"][0]["Drop"] = "Platform 99";
              });
              return std::pair{std::string("levels/levels.json"), std::string("\"Platform 99\"")};
            },
            "level 2, sub-mission 1",
            "Drop names platform 'Platform 99', which the map does not have"},
        Broken{"EmptySubMissionList",
               [](std::string&, std::string& levels) {
                 // An empty array is written as [] on the line of its key, which is what the
                 // marker relies on.
                 levels = WithLevels(levels, [](auto& json) {
                   json["Levels"][2]["LocationPoints"] = nlohmann::ordered_json::array();
                 });
                 return std::pair{std::string("levels/levels.json"),
                                  std::string("\"LocationPoints\": []")};
               },
               "level 3", "its sub-mission list (LocationPoints) is empty"},
        Broken{"StartPointOffTheRoad",
               [](std::string&, std::string& levels) {
                 // Edited as raw text, so the list stays on one line. If the shipped position
                 // changes, nothing is replaced and the test stops at the marker check.
                 const std::string first = "\"Position\": [-3.65, 0.0, -29.07]";
                 if (const auto at = levels.find(first); at != std::string::npos) {
                   levels.replace(at, first.size(), "\"Position\": [123.5, 0.0, 456.5]");
                 }
                 return std::pair{std::string("levels/levels.json"), std::string("123.5")};
               },
               "level 1", "the start point (123.5, 456.5) is not on a lane of the map"},
        Broken{"PickUpWhereTheTripBeforeDrops",
               [](std::string&, std::string& levels) {
                 // Level 2 drops at Platform 3, then picks up at number 3: the same platform.
                 levels = Replaced(levels, "\"Pick\": [\"Platform 4\"]", "\"Pick\": [3]");
                 return std::pair{std::string("levels/levels.json"), std::string("\"Pick\": [3]")};
               },
               "level 2, sub-mission 2",
               "its first pick-up 'Platform 3' is where the sub-mission before drops; the bus is "
               "already there"},
        Broken{"OnePickUpTwiceInARow",
               [](std::string&, std::string& levels) {
                 levels = Replaced(levels, "[\"Platform 4\", \"Platform 5\"]",
                                   "[\"Platform 4\", \"Platform 4\"]");
                 return std::pair{std::string("levels/levels.json"),
                                  std::string("[\"Platform 4\", \"Platform 4\"]")};
               },
               "level 3, sub-mission 1",
               "Pick names 'Platform 4' twice in a row; the bus is already there"},
        Broken{"LevelRuleOfTheGame",
               [](std::string&, std::string& levels) {
                 // This problem is named by its JSON path, which counts from 0, unlike the "level
                 // 1" wording of the other cases.
                 levels = WithLevels(levels, [](auto& json) {
                   json["Levels"][0]["LocationPoints"][0]["MissionReward"] = -555;
                 });
                 return std::pair{std::string("levels/levels.json"), std::string("-555")};
               },
               "'/Levels/0/LocationPoints/0/MissionReward'", "a reward cannot be below 0"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AuthorTest, ValidateReportsEveryProblemAndABadFileOnce) {
  std::string map = ReadText(kShipped / "maps" / "city.json");
  map = WithMap(map, [](CityMap& city) {
    city.nodes[0].connections.push_back(-1);
    // Together with the link to -1 this covers both ends of the valid range, and the two nodes
    // must be reported separately.
    city.nodes[9].connections.push_back(50000);
  });
  WriteText(dir_ / "maps" / "city.json", map);
  // The number given as a name stands on the third line of this text, which is the line expected
  // in the message below.
  WriteText(dir_ / "maps" / "broken.json",
            "{\n  \"Size\": [10, 10],\n  \"Nodes\": [{\"Name\": 4}]\n}\n");
  // Copied into a folder of its own first, so the shipped map does not replace the changed one;
  // the folders other than maps are then moved up beside it.
  CopyShipped(dir_ / "copy");
  for (const char* folder :
       {"levels", "buses", "passengers", "platforms", "state", "ads", "links"}) {
    std::filesystem::rename(dir_ / "copy" / folder, dir_ / folder);
  }
  // Takes away what is left of the copy, including its unchanged map.
  std::filesystem::remove_all(dir_ / "copy");
  const auto run = RunTool({"validate", dir_.Path().string()});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("node 0 ('1'): links to node -1"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("node 9 ('10'): links to node 50000"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find((dir_ / "maps" / "broken.json").string() +
                         ":3: '/Nodes/0/Name': must be a string"),
            std::string::npos)
      << run.err;
  // Two bad links and one unreadable map file: the broken file counts once, however much of it is
  // missing.
  EXPECT_NE(run.err.find("3 problems"), std::string::npos) << run.err;
}

// Every file the game reads must be there; each one missing is named, and only it.
TEST_F(AuthorTest, ValidateNamesEachMissingFile) {
  const char* files[] = {"levels/levels.json",         "buses/catalogue.json",
                         "passengers/passengers.json", "platforms/platform.json",
                         "state/preference_keys.json", "state/shared_global_variables.json",
                         "state/shared_values.json",   "ads/ad_settings.json",
                         "links/links.json",           "maps/city.json"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    // Starts each round from nothing, so the file removed in the round before is back and only one
    // is missing.
    std::filesystem::remove_all(dir_.Path());
    CopyShipped(dir_.Path());
    std::filesystem::remove(dir_ / file);
    const auto run = RunTool({"validate", dir_.Path().string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find((dir_ / file).string() + ": is missing; the game reads "),
              std::string::npos)
        << run.err;
    // Without the map the levels cannot be checked either.
    if (std::string_view(file) != "maps/city.json") {
      // The count is part of the check: a missing file must not draw further complaints from the
      // files that refer to it.
      EXPECT_NE(run.err.find(": 1 problem\n"), std::string::npos) << run.err;
    }
  }
}

// A value no content could mean, in each file the game reads: where it stands and why.
TEST_F(AuthorTest, ValidateRefusesValuesNoContentCouldMean) {
  // Each case replaces one piece of text with another on the same line, so the other lines keep
  // their numbers.
  const struct {
    const char* file;
    const char* from;
    const char* to;
    const char* problem;
    const char* line = nullptr;  // what marks the line of the problem, when not `to`
  } cases[] = {
      {"levels/levels.json", "\"MissionReward\": 150", "\"MissionReward\": 2147483647",
       "a reward of 2147483647 is above 1000000"},
      {"levels/levels.json", "\"TimeLimit\": 70.0", "\"TimeLimit\": 999999.0",
       "999999 s lies outside 0 to 3600 s"},
      {"levels/levels.json", "\"_isLevelEarndReward\": 2200", "\"_isLevelEarndReward\": 2147483647",
       "a cash target of 2147483647 lies outside 0 to 1000000"},
      {"levels/levels.json", "\"_levelTargetMode\": \"None\"",
       "\"_totalSubMissions\": -3, \"_levelTargetMode\": \"None\"", "a count cannot be below 0"},
      {"levels/levels.json", "\"PassengerToPick\": 1", "\"PassengerToPick\": 40",
       "level 1, sub-mission 1: PassengerToPick 40 is more than the 6 slots of a stand"},
      {"buses/catalogue.json", "\"_vehicalPrice\": 12000", "\"_vehicalPrice\": -1",
       "a price cannot be below 0"},
      {"buses/catalogue.json", "\"_vehicalPrice\": 12000", "\"_vehicalPrice\": 2147483647",
       "a price of 2147483647 is above 1000000"},
      {"buses/catalogue.json", "\"_unlockedAtLevel\": 9", "\"_unlockedAtLevel\": 99",
       "level 99 is beyond the 30 levels"},
      {"state/shared_global_variables.json", "\"_gameBalanceValue\": 0",
       "\"_gameBalanceValue\": -100", "a balance of -100 lies outside 0 to 1000000"},
      {"state/shared_global_variables.json", "\"_value\": 1", "\"_value\": -4",
       "level -4 is neither a level from 1"},
      {"state/shared_global_variables.json", "\"_value\": 1", "\"_value\": 31",
       "level 31 is beyond the 30 levels"},
      {"state/shared_values.json", "\"BusSpeed\"", "\"BusSpeedo\"", "has no asset named 'BusSpeed'",
       "\"SharedFloat\""},
      {"state/preference_keys.json", "\"Cash\"", "\"Level\"",
       "key 'Level' is also the key of '_levelValue'", "\"_cashValue\""},
      {"platforms/platform.json", "\"Capacity\": 6", "\"Capacity\": -2",
       "a stand takes at least one passenger"},
      {"passengers/passengers.json", "\"Height\": 1.78", "\"Height\": 17.8",
       "17.8 lies outside 1.4 to 2.1 m"},
      {"ads/ad_settings.json", "\"Bottom\"", "\"Nowhere\"", "'Nowhere' is none of"},
      {"links/links.json", "\"https://play.google", "\"ftp://play.google",
       "is not an http or https link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    std::filesystem::remove_all(dir_.Path());
    CopyShipped(dir_.Path());
    const std::string text = ReadText(dir_ / c.file);
    const std::string changed = Replaced(text, c.from, c.to);
    // Stops when the text to replace is not in the shipped file, since the unchanged content would
    // be valid and the failure below misleading.
    ASSERT_NE(changed, text) << c.from;
    WriteText(dir_ / c.file, changed);
    const auto run = RunTool({"validate", dir_.Path().string()});
    EXPECT_EQ(run.code, 1);
    // The marker is the new text unless the case names another. A renamed asset is reported at the
    // list that lacks it, and a doubled key at the entry that repeats it, so those two cases bring
    // their own marker.
    const std::string where =
        fmt::format("{}:{}: ", (dir_ / c.file).string(), LineOf(changed, c.line ? c.line : c.to));
    const auto at = run.err.find(where);
    ASSERT_NE(at, std::string::npos) << "wanted " << where << "\ngot:\n" << run.err;
    // Cuts out just the message that begins with this file and line, so the problem text cannot be
    // matched in a different message.
    const std::string line = run.err.substr(at, run.err.find('\n', at) - at);
    EXPECT_NE(line.find(c.problem), std::string::npos) << line;
  }
}

TEST_F(AuthorTest, ValidateWantsAContentFolder) {
  const auto missing = RunTool({"validate", (dir_ / "nowhere").string()});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("is not a content folder"), std::string::npos) << missing.err;
  // The test's folder exists but holds nothing yet, which is told apart from a folder that is not
  // there.
  const auto empty = RunTool({"validate", dir_.Path().string()});
  EXPECT_EQ(empty.code, 1);
  EXPECT_NE(empty.err.find("no map files"), std::string::npos) << empty.err;
  // Calls the tool cannot make sense of, without a folder or with an unknown command, give 2;
  // content that fails gives 1.
  EXPECT_EQ(RunTool({"validate"}).code, 2);
  EXPECT_EQ(RunTool({"frobnicate"}).code, 2);
}

}  // namespace
}  // namespace game::author
