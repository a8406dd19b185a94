/*
 * Checks that a city map survives being written to JSON text and read back, and that malformed
 * maps are refused with an error that says where the fault is. A small hand-built map feeds the
 * round trip and both error tests. Those error tests write it to text, swap one fragment for a bad
 * one and look for the changed line in the message, the first by parsing text in memory and the
 * second by loading a file from disk. The shipped map is held to the writer's exact output.
 */
#include "game/scenes/CityMapFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/director/ContentCases.h"
#include "game/state/ContentFile.h"
#include "game/state/StateFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace game {
namespace {

const std::filesystem::path kShipped =
    std::filesystem::path(QUARROWEN_CONTENT_DIR) / "maps" / "city.json";

// One of every record, with the values the writer leaves out or spells specially.
CityMap SmallCity() {
  CityMap map;
  map.size = {300.0f, 200.0f};
  map.seed = 42;
  // Links are indices into this list: node 0 has 3 before it and 1 after it, and -1 stands for no
  // neighbour. The error tests rely on node 2 being the only one of type None and the only one
  // with connections 0, 1, so reordering or editing nodes breaks their expected paths.
  map.nodes = {
      {"1", CityMap::NodeKind::LanePoint, {1.25f, 0.0f, -3.5f}, 3, 1, true, false, {3, 1}},
      {"2", CityMap::NodeKind::LanePoint, {21.25f, 0.0f, -3.5f}, 0, -1, false, true, {0}},
      {"Hand Made", CityMap::NodeKind::None, {5.0f, 0.5f, 5.0f}, -1, -1, false, false, {0, 1}},
      {"Roundabout 1",
       CityMap::NodeKind::Roundabout,
       {-20.0f, 0.0f, -3.5f},
       -1,
       -1,
       false,
       false,
       {0}},
  };
  map.lanes = {{"Path-1", {0, 1}}};
  map.roundabouts = {{"Roundabout 1", 3, 16.0f, 6.0f}};
  // Two points are the fewest the reader accepts, so removing one gives the bad road used below.
  map.roads = {{{{-20.0f, 0.0f, 0.0f}, {40.0f, 0.0f, 0.0f}}, 7.2f}};
  map.platforms = {{"Platform 1", {10.0f, 0.0f, -7.1f}, 90.0f, CityMap::Side::Left, 0}};
  map.buildings = {{CityMap::Shape::Box,
                    {30.0f, 0.0f, 30.0f},
                    {20.0f, 12.0f, 14.0f},
                    0.0f,
                    {0.8f, 0.7f, 0.6f, 1.0f}},
                   {CityMap::Shape::Cylinder,
                    {60.0f, 0.0f, 30.0f},
                    {10.0f, 30.0f, 10.0f},
                    45.0f,
                    {0.5f, 0.5f, 0.5f, 1.0f}}};
  map.trees = {{{12.0f, 0.0f, 8.0f}, 7.5f, 2.25f, {0.2f, 0.5f, 0.2f, 1.0f}}};
  // The only colour here whose alpha is not 1, so an alpha lost on the way would be noticed.
  map.props = {{CityMap::Shape::Cylinder,
                {4.0f, 0.0f, 4.2f},
                {0.3f, 6.5f, 0.3f},
                0.0f,
                {0.2f, 0.2f, 0.25f, 0.5f}}};
  map.startPoints = {{"Start 1", {1.25f, 0.0f, -3.5f}, 90.0f}};
  return map;
}

TEST(CityMapFileTest, WrittenMapReadsBackAsWrittenRecordForRecord) {
  const CityMap original = SmallCity();
  const std::string text = CityMapFile::Write(original);
  const CityMap read = CityMapFile::Read(ContentFile::Parse(text, "city.json"));
  // Equal text alone is not enough: a field dropped by the writer and defaulted by the reader
  // would give the same text twice. The field checks below catch that.
  EXPECT_EQ(CityMapFile::Write(read), text);

  EXPECT_EQ(read.size, original.size);
  EXPECT_EQ(read.seed, 42u);
  ASSERT_EQ(read.nodes.size(), 4u);
  for (std::size_t i = 0; i < read.nodes.size(); ++i) {
    EXPECT_EQ(read.nodes[i].name, original.nodes[i].name);
    EXPECT_EQ(read.nodes[i].type, original.nodes[i].type);
    EXPECT_EQ(read.nodes[i].position, original.nodes[i].position);
    EXPECT_EQ(read.nodes[i].previous, original.nodes[i].previous);
    EXPECT_EQ(read.nodes[i].next, original.nodes[i].next);
    EXPECT_EQ(read.nodes[i].firstNode, original.nodes[i].firstNode);
    EXPECT_EQ(read.nodes[i].lastNode, original.nodes[i].lastNode);
    EXPECT_EQ(read.nodes[i].connections, original.nodes[i].connections);
  }
  EXPECT_EQ(read.lanes[0].nodes, (std::vector<int>{0, 1}));
  EXPECT_EQ(read.roundabouts[0].node, 3);
  EXPECT_EQ(read.roads[0].centre.size(), 2u);
  EXPECT_EQ(read.platforms[0].side, CityMap::Side::Left);
  EXPECT_EQ(read.platforms[0].yaw, 90.0f);
  EXPECT_EQ(read.platforms[0].lane, 0);
  EXPECT_EQ(read.buildings[1].shape, CityMap::Shape::Cylinder);
  EXPECT_EQ(read.buildings[1].yaw, 45.0f);
  EXPECT_EQ(read.props[0].color.a, 0.5f);
  EXPECT_EQ(read.trees[0].crownRadius, 2.25f);
  EXPECT_EQ(read.startPoints[0].name, "Start 1");
}

TEST(CityMapFileTest, ShippedMapIsStoredAsTheWriterWritesIt) {
  // Binary mode keeps line endings untranslated, so the comparison is byte for byte.
  std::ifstream in(kShipped, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const CityMap map = CityMapFile::LoadShipped();
  EXPECT_EQ(CityMapFile::Write(map), text.str());
}

TEST(CityMapFileTest, BadRecordsNameTheFileTheLineAndTheField) {
  const std::string good = CityMapFile::Write(SmallCity());
  struct Case {
    const char* from;
    const char* to;
    const char* field;
  };
  // Each fragment must match the writer's spelling, such as 300.0 rather than 300. An island
  // radius of 16.0 equals the roundabout's radius, which shows that the limit is strict.
  const Case cases[] = {
      {"\"Side\": \"Left\"", "\"Side\": \"Middle\"",
       "'/Platforms/0/Side': 'Middle' is none of Left, Right"},
      {"\"Type\": \"None\"", "\"Type\": \"Junction\"", "'/Nodes/2/Type'"},
      {"\"Connections\": [0, 1]", "\"Connections\": [0, \"1\"]",
       "'/Nodes/2/Connections/1': must be an integer"},
      {"\"Previous\": 3", "\"Previous\": 3, \"Prev\": 3", "'/Nodes/0/Prev': is not a field"},
      {"\"Size\": [300.0, 200.0]", "\"Size\": [300.0]", "field 'Size': must be two numbers"},
      {"\"IslandRadius\": 6.0", "\"IslandRadius\": 16.0",
       "'/Roundabouts/0/IslandRadius': must be less than Radius"},
      {"\"Centre\": [[-20.0, 0.0, 0.0], [40.0, 0.0, 0.0]]", "\"Centre\": [[-20.0, 0.0, 0.0]]",
       "'/Roads/0/Centre': a road runs through at least two points"},
      {"\"Size\": [20.0, 12.0, 14.0]", "\"Size\": [20.0, 0.0, 14.0]",
       "'/Buildings/0/Size': every edge must be longer than 0"},
      {"\"Seed\": 42", "\"Seed\": -1", "field 'Seed': must be a whole number from 0 to 4294967295"},
  };
  for (const Case& c : cases) {
    const auto changed = testing_support::Change(good, c.from, c.to);
    ASSERT_GT(changed.line, 0) << c.from;
    const std::string error = testing_support::ContentErrorOf(
        [&] { CityMapFile::Read(ContentFile::Parse(changed.text, "maps/city.json")); });
    testing_support::ExpectNames(error, "maps/city.json", changed.line, c.field);
  }
}

// Loading reads a good file without finding lines; a bad one is read again to say where.
TEST(CityMapFileTest, LoadSaysWhereABadMapIsBad) {
  const std::string good = CityMapFile::Write(SmallCity());
  struct Case {
    const char* from;
    // Owns its text, since the deep case is joined at run time and a plain pointer to that
    // temporary would dangle.
    std::string to;
    const char* message;
  };
  // Brackets balance and a comma follows, so only the depth is at fault. The list's own bracket is
  // at column 12 and depth 2, inside the outer object; depth 65, the first past the limit, falls
  // 63 columns on, at 75.
  const std::string deep = std::string(200'000, '[') + std::string(200'000, ']') + ", ";
  const Case cases[] = {
      {"\"Lanes\": [", "\"Lanes\": [" + deep, ":75: lists and objects nest more than 64 deep here"},
      {"\"Connections\": [0, 1]", "\"Connections\": [0, 1, 9]",
       ": node 2 ('Hand Made'): links to node 9, outside the node list (nodes 0 to 3)"},
      {"\"Side\": \"Left\"", "\"Side\": \"Middle\"",
       ": '/Platforms/0/Side': 'Middle' is none of Left, Right"},
      {"\"Lanes\": [", "\"Lanes\": [,", ":13: not valid JSON"},
  };
  const test_support::TemporaryFolder folder("quarrowen-city");
  const auto path = folder / "city.json";
  for (const Case& c : cases) {
    const auto changed = testing_support::Change(good, c.from, c.to);
    ASSERT_GT(changed.line, 0) << c.from;
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // Load opens the file.
    std::ofstream(path, std::ios::binary) << changed.text;
    const std::string error = testing_support::ContentErrorOf([&] { CityMapFile::Load(path); });
    const std::string where = path.string() + ":" + std::to_string(changed.line);
    EXPECT_NE(error.find(where + c.message), std::string::npos) << error;
  }
  // A good file must still load through the same call.
  EXPECT_EQ(CityMapFile::Load(kShipped).nodes.size(), CityMapFile::LoadShipped().nodes.size());
}

}  // namespace
}  // namespace game
