/*
 * Runs the tool's route command on the shipped map and checks its answers against the map itself.
 * The path is first read as JSON, followed link by link and measured again, and the plain text
 * output is then compared with the same nodes and length. The other tests cover a path from a node
 * to itself and the exit codes: 2 for a node argument that is refused, 1 for a map that cannot be
 * read.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "game/scenes/CityMapFile.h"
#include "game/state/ContentFile.h"
#include "tests/app/author/AuthorFixture.h"

namespace game::author {
namespace {

using testing_support::RunTool;

// Kept as a string because it is passed as a tool argument and also begins the expected error
// messages.
const std::string kMap =
    (std::filesystem::path(QUARROWEN_CONTENT_DIR) / "maps" / "city.json").string();

TEST(RouteCommandTest, JsonPathRunsAlongLinksFromStartToEnd) {
  const CityMap map = CityMapFile::Load(kMap);
  const auto run = RunTool({"route", kMap, "0", "700", "--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  const auto nodes = json.at("nodes").get<std::vector<int>>();
  // At least two nodes are needed before the ends are read and the steps between them walked.
  ASSERT_GE(nodes.size(), 2u);
  EXPECT_EQ(nodes.front(), 0);
  EXPECT_EQ(nodes.back(), 700);
  float length = 0.0f;
  for (std::size_t k = 0; k + 1 < nodes.size(); ++k) {
    const auto& from = map.nodes[static_cast<std::size_t>(nodes[k])];
    const auto& links = from.connections;
    // Each step has to follow a connection stored in the node it leaves, so a path that jumps
    // between unlinked nodes fails even when its length looks right.
    EXPECT_NE(std::find(links.begin(), links.end(), nodes[k + 1]), links.end())
        << "no link " << nodes[k] << "-" << nodes[k + 1];
    length +=
        engine::Distance(from.position, map.nodes[static_cast<std::size_t>(nodes[k + 1])].position);
  }
  // The tolerance covers rounding from summing many floats and from printing the length.
  EXPECT_NEAR(json.at("length").get<float>(), length, 0.05f);
  // No shorter than the straight line, and a grid's detour at most.
  const float crow = engine::Distance(map.nodes[0].position, map.nodes[700].position);
  EXPECT_GE(length, crow);
  // On a square grid the longest detour is the diagonal, about 1.41 times the straight line; 1.6
  // leaves room for bends and roundabouts.
  EXPECT_LE(length, crow * 1.6f);

  // The text as the game prints a path: the node names, then the length.
  const auto text = RunTool({"route", kMap, "0", "700"});
  ASSERT_EQ(text.code, 0) << text.err;
  std::string names;
  for (int index : nodes)
    names += (names.empty() ? "" : ", ") + map.nodes[static_cast<std::size_t>(index)].name;
  // Uses the length from the JSON and not the sum made above, whose last digits may differ and
  // would change the printed text.
  EXPECT_EQ(text.out,
            fmt::format("Nodes: {}\nLength: {}\n", names, json.at("length").get<float>()));
}

TEST(RouteCommandTest, SameNodeIsAOneNodePathOfLengthZero) {
  const auto run = RunTool({"route", kMap, "12", "12", "--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  // Compares parsed values, so spacing and key order do not count and 0 equals 0.0, while an
  // additional key would fail.
  EXPECT_EQ(nlohmann::json::parse(run.out),
            nlohmann::json::parse(R"({"nodes": [12], "length": 0})"));
}

TEST(RouteCommandTest, NodesOutsideTheListAreRefusedByName) {
  // A negative index, one past the list and text that is no number get the same answer. The start
  // node is valid, so the message has to blame TO.
  for (const char* bad : {"-1", "100000", "x3", ""}) {
    const auto run = RunTool({"route", kMap, "0", bad});
    EXPECT_EQ(run.code, 2) << bad;
    EXPECT_NE(run.err.find(kMap + ": TO '" + std::string(bad) + "' is not a node"),
              std::string::npos)
        << run.err;
  }
  const auto missing = RunTool({"route", kMap + ".missing", "0", "1"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find(kMap + ".missing: cannot be read"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace game::author
