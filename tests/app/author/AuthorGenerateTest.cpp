/*
 * Generates cities from seeds and holds them to the rules the game relies on, then runs the tool's
 * link command on generated maps. The seeded tests work in memory: a city is generated, linked,
 * written as text and read back before its platforms, roads, start points and buildings are
 * measured. The command tests go through files in the test's own folder instead, since what
 * matters there is the bytes left behind after a first link, a repeated one, a refused one and one
 * whose write fails. The failing write runs in a forked child, so that its file size limit never
 * touches the test process.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <deque>
#include <numbers>

#include "app/author/CityGenerator.h"
#include "app/author/ContentValidator.h"
#include "game/navigation/RoadMapGraph.h"
#include "game/scenes/CityMapFile.h"
#include "game/state/ContentFile.h"
#include "tests/app/author/AuthorFixture.h"

namespace game::author {
namespace {

using testing_support::AuthorTest;
using testing_support::ReadText;
using testing_support::RunTool;

// Yaw is counted from +z towards +x: 0 degrees gives (0, 0, 1) and 90 degrees gives (1, 0, 0). The
// result has length 1, so its dot product with another unit direction is the cosine of the angle
// between them.
engine::Vec3 Heading(float yawDegrees) {
  const float yaw = yawDegrees * std::numbers::pi_v<float> / 180.0f;
  return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

// The nearest point of a lane's centre line and the lane's direction there.
std::pair<float, engine::Vec3> NearestOnLane(const CityMap& map, const CityMap::Lane& lane,
                                             engine::Vec3 point) {
  // Larger than any distance on these maps. A lane with fewer than two nodes has no segment to
  // measure, so it returns this value and a zero direction, and fails both checks made by the
  // caller.
  float best = 1e9f;
  engine::Vec3 direction{0.0f};
  for (std::size_t k = 0; k + 1 < lane.nodes.size(); ++k) {
    const engine::Vec3 a = map.nodes[static_cast<std::size_t>(lane.nodes[k])].position;
    const engine::Vec3 b = map.nodes[static_cast<std::size_t>(lane.nodes[k + 1])].position;
    // How far along the segment the point projects, held between its ends. With a at (0, 0, 0), b
    // at (10, 0, 0) and the point at (4, 0, 3), t is 40 / 100 = 0.4 and the distance 3.
    // Neighbouring nodes must not share a position, because the squared segment length is the
    // divisor.
    const float t = std::clamp(glm::dot(point - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
    const float distance = engine::Distance(point, a + (b - a) * t);
    // Strictly less, so where two segments are equally near, as at the node they share, the
    // direction of the earlier one is kept.
    if (distance < best) {
      best = distance;
      direction = glm::normalize(b - a);
    }
  }
  return {best, direction};
}

// The parameter is the seed handed to the generator.
class GenerateTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(GenerateTest, CityKeepsTheGamesRules) {
  CityMap map = GenerateCity(GetParam());
  // Linking has to come before the map is written: the text, the rule check and the walk over
  // connections further down all use the linked map.
  RoadMapGraph<CityMap>::Link(map);
  const std::string text = CityMapFile::Write(map);
  const ContentFile file = ContentFile::Parse(text, "generated.json");
  EXPECT_EQ(CityMapFile::Problems(map, file), std::vector<std::string>{});
  EXPECT_EQ(CityMapFile::Write(CityMapFile::Read(file)), text) << "reads back as written";
  EXPECT_NEAR(map.size.x, 1500.0f, 1.0f);
  EXPECT_NEAR(map.size.y, 1500.0f, 1.0f);

  // At least twenty platforms, on both kerbs, each with its bay on the lane beside it and
  // facing the way that lane drives.
  ASSERT_GE(map.platforms.size(), 20u);
  int left = 0;
  int right = 0;
  for (const CityMap::Platform& platform : map.platforms) {
    (platform.side == CityMap::Side::Left ? left : right) += 1;
    // Stops the test here because the index is cast to an unsigned type below, where a negative
    // one would become a huge position in the lane list.
    ASSERT_GE(platform.lane, 0);
    const engine::Vec3 along = Heading(platform.yaw);
    // Steps 1.8 m sideways from the platform onto the lane. At yaw 0 the vector is (1, 0, 0), so
    // the bay lies 1.8 m towards -x. The sideways vector turns with the yaw, so platforms of both
    // sides share one formula.
    const engine::Vec3 bay = platform.position - engine::Vec3(along.z, 0.0f, -along.x) * 1.8f;
    const auto [distance, direction] =
        NearestOnLane(map, map.lanes[static_cast<std::size_t>(platform.lane)], bay);
    EXPECT_LT(distance, 0.3f) << platform.name;
    // A cosine of 0.999 allows about 2.5 degrees. A platform facing against its lane would give
    // about -1.
    EXPECT_GT(glm::dot(direction, along), 0.999f) << platform.name;
    for (const CityMap::Solid& building : map.buildings) {
      // Distance along x from the platform to the building's footprint, 0 while within its span. A
      // building 20 m wide centred at x = 100 and a platform at x = 116 give 16 - 10 = 6. With dz
      // this makes the distance to a rectangle aligned with the axes, and 0 inside it.
      const float dx = std::max(
          std::abs(platform.position.x - building.position.x) - building.size.x / 2.0f, 0.0f);
      const float dz = std::max(
          std::abs(platform.position.z - building.position.z) - building.size.z / 2.0f, 0.0f);
      ASSERT_GT(std::hypot(dx, dz), 5.0f) << platform.name << " is built over";
    }
  }
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);

  // Every node reaches every other, and no lane point lies further than a platform's node
  // sphere (25 m) from its neighbours.
  std::vector<bool> reached(map.nodes.size(), false);
  // Breadth-first walk along the connections, starting at node 0. A node is marked as it is
  // queued, so it enters the queue once even when several neighbours lead to it, and loops in the
  // road net end.
  std::deque<int> queue{0};
  reached[0] = true;
  while (!queue.empty()) {
    const int at = queue.front();
    queue.pop_front();
    for (int next : map.nodes[static_cast<std::size_t>(at)].connections) {
      if (!reached[static_cast<std::size_t>(next)]) queue.push_back(next);
      reached[static_cast<std::size_t>(next)] = true;
    }
  }
  EXPECT_EQ(std::count(reached.begin(), reached.end(), false), 0);
  for (const CityMap::Lane& lane : map.lanes) {
    for (std::size_t k = 0; k + 1 < lane.nodes.size(); ++k) {
      // The bound of 21 m keeps 4 m in hand below the 25 m sphere.
      EXPECT_LT(engine::Distance(map.nodes[static_cast<std::size_t>(lane.nodes[k])].position,
                                 map.nodes[static_cast<std::size_t>(lane.nodes[k + 1])].position),
                21.0f);
    }
  }

  // Start points on a lane, facing along it; no building on any lane.
  ASSERT_FALSE(map.startPoints.empty());
  for (const CityMap::StartPoint& start : map.startPoints)
    EXPECT_TRUE(OnRoad(map, start.position, 0.1f)) << start.name;
  for (const CityMap::Solid& building : map.buildings) {
    for (const CityMap::Node& node : map.nodes) {
      // The same footprint distance as for the platforms, now from road nodes and with 6 m to keep
      // clear.
      const float dx =
          std::max(std::abs(node.position.x - building.position.x) - building.size.x / 2.0f, 0.0f);
      const float dz =
          std::max(std::abs(node.position.z - building.position.z) - building.size.z / 2.0f, 0.0f);
      ASSERT_GT(std::hypot(dx, dz), 6.0f) << "a building stands on the road at node " << node.name;
    }
  }
  // Lower bounds instead of exact counts, so the seeds are free to give different numbers.
  EXPECT_GT(map.buildings.size(), 200u);
  EXPECT_GT(map.trees.size(), 100u);
  EXPECT_GT(map.props.size(), 50u);
}

// The last seed does not fit a signed 32-bit integer, so the range of the unsigned parameter is
// covered too.
INSTANTIATE_TEST_SUITE_P(Seeds, GenerateTest, ::testing::Values(1u, 7u, 2024u, 4000000000u));

// Comparing the written text takes in everything the file format stores. Both cities of seed 11
// are made in one process, so state carried over from the first call would show as a difference.
TEST(GenerateSeedTest, SameSeedSameCityOtherSeedOtherCity) {
  const std::string once = CityMapFile::Write(GenerateCity(11));
  EXPECT_EQ(once, CityMapFile::Write(GenerateCity(11)));
  EXPECT_NE(once, CityMapFile::Write(GenerateCity(12)));
}

using LinkCommandTest = AuthorTest;

TEST_F(LinkCommandTest, GeneratedMapLinksOnceAndASecondRunChangesNothing) {
  const auto path = (dir_ / "city.json").string();
  const auto generated = RunTool({"generate", path, "--seed", "3"});
  ASSERT_EQ(generated.code, 0) << generated.err;
  const ContentFile unlinked = ContentFile::Load(path);
  // Generating leaves the connections out, which gives the first link run below something to do.
  EXPECT_TRUE(CityMapFile::Read(unlinked).nodes.front().connections.empty());

  const auto first = RunTool({"link", path});
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_NE(first.out.find("named and linked"), std::string::npos) << first.out;
  const std::string linked = ReadText(path);
  const CityMap map = CityMapFile::Read(ContentFile::Parse(linked, path));
  for (const CityMap::Lane& lane : map.lanes) {
    const CityMap::Node& first_point = map.nodes[static_cast<std::size_t>(lane.nodes.front())];
    const CityMap::Node& last_point = map.nodes[static_cast<std::size_t>(lane.nodes.back())];
    // -1 means no neighbour. These two checks must stop the test, since the values are used as
    // indices right after.
    ASSERT_NE(first_point.previous, -1) << lane.name;
    ASSERT_NE(last_point.next, -1) << lane.name;
    // A lane's own points end at its last node, so the traffic gets from lane to lane through the
    // roundabout nodes joined to both ends.
    EXPECT_EQ(map.nodes[static_cast<std::size_t>(first_point.previous)].type,
              CityMap::NodeKind::Roundabout);
    EXPECT_EQ(map.nodes[static_cast<std::size_t>(last_point.next)].type,
              CityMap::NodeKind::Roundabout);
  }

  const auto second = RunTool({"link", path});
  EXPECT_EQ(second.code, 0) << second.err;
  EXPECT_NE(second.out.find("unchanged"), std::string::npos) << second.out;
  // Compares the whole file, so even a change of formatting by the second run would fail.
  EXPECT_EQ(ReadText(path), linked);
}

TEST_F(LinkCommandTest, LaneOutsideTheNodeListStopsTheLinkAndLeavesTheFile) {
  const auto path = dir_ / "city.json";
  CityMap map = GenerateCity(5);
  // Only the lane's list grows, not the node list, so the index stays 8 past the last valid one
  // and the same sum can be used for the expected message. The lane at index 2 is the one reported
  // as 'Path-3'.
  map.lanes[2].nodes.push_back(static_cast<int>(map.nodes.size()) + 7);
  CityMapFile::Save(map, path);
  const std::string before = ReadText(path);
  const auto run = RunTool({"link", path.string()});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find(path.string() + ":"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("lane 'Path-3': links to node " + std::to_string(map.nodes.size() + 7)),
            std::string::npos)
      << run.err;
  EXPECT_EQ(ReadText(path), before);
}

// The disk fills while the linked map is written: in a child process whose files may grow no
// larger than the unlinked map, as if the disk held no more.
TEST_F(LinkCommandTest, AFailingWriteLeavesTheMapAsItWas) {
  const auto path = dir_ / "city.json";
  CityMapFile::Save(GenerateCity(4), path);
  const std::string before = ReadText(path);

  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // By default this signal ends a process that writes past its limit. Ignored, it lets the write
    // fail with an error, which the tool can then report.
    std::signal(SIGXFSZ, SIG_IGN);
    // Linking adds connections to the text, so the linked map needs more bytes than this limit
    // allows.
    const rlimit limit{before.size(), before.size()};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(90);
    const auto run = RunTool({"link", path.string()});
    // 1 and a message that names the map: the tool said it failed.
    const bool said = run.err.find(path.string() + ": cannot be written") != std::string::npos;
    // Leaves without running destructors or the test framework's own ending, because the folder
    // being removed by the child would take the map away from the parent. 90 means the limit could
    // not be set, 91 that the tool did not fail as expected.
    _exit(run.code == 1 && said ? 0 : 91);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // False when a signal ended the child, in which case there is no exit status to read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the link did not fail with a message naming the map";
  // Compared as a plain truth value, so a failure does not print two whole maps.
  EXPECT_TRUE(ReadText(path) == before) << "the map is not as it was";
  // No half-written file is left beside it.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
    left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"city.json"});

  // Without the limit the same link goes through.
  ASSERT_EQ(RunTool({"link", path.string()}).code, 0);
  // The linked text really differs from the unlinked one, so the unchanged file above came from
  // the failed write and not from a link with nothing to do.
  EXPECT_NE(ReadText(path), before);
}

}  // namespace
}  // namespace game::author
