/*
 * Checks how authored levels become trips to play: first the level records alone, with their
 * reward share, index lookups and copying, then the collector that reads level JSON and loads a
 * level for level mode or free mode. The fixture lays out the platforms, ties the collector to the
 * pool and runs the first frame; a test then reads content and only afterwards asks for a level.
 * That order matters, because the reader resolves platform names and numbers against the pool's
 * children. Tests on drawn trips repeat the load 100 times and check bounds on every round, so
 * they pin the range of a draw and not one result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <numeric>
#include <set>
#include <string>

#include "ContentCases.h"
#include "PoolFixture.h"
#include "game/director/Level.h"
#include "game/director/LevelsCollector.h"
#include "game/state/ContentFile.h"

namespace game {
namespace {

// Sets only the two fields the reward share works with: whether the trip takes part, and the
// reward it holds beforehand.
std::shared_ptr<Point> Trip(bool checkEarn, int reward = 0) {
  auto point = std::make_shared<Point>();
  point->isCheckEarn = checkEarn;
  point->MissionReward = reward;
  return point;
}

TEST(LevelRecords, RandomRewardsShareTheCashTarget) {
  // These tests run without the pool fixture, which seeds for its own tests, so the seed is set
  // here to make the hundred rounds repeat the same draws.
  engine::Random::Seed(7u);
  for (int round = 0; round < 100; ++round) {
    Level level;
    level._levelTargetMode = LevelTargetMode::CashTarget;
    level._isLevelEarndReward = 1000;
    level.LocationPoints = {Trip(true), Trip(true), Trip(true), Trip(true)};
    level.InitLevelParameters();
    int total = 0;
    // An even share of 1000 over four trips is 250. The first three rewards must fall between 188
    // and 249, a little under that share.
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(level.LocationPoints[static_cast<std::size_t>(i)]->MissionReward, 188);
      EXPECT_LT(level.LocationPoints[static_cast<std::size_t>(i)]->MissionReward, 250);
      total += level.LocationPoints[static_cast<std::size_t>(i)]->MissionReward;
    }
    // The last trip takes what the others left, so the sum is exact whatever was drawn: at least
    // 1000 - 3 * 249 = 253 and at most 1000 - 3 * 188 = 436.
    EXPECT_EQ(total + level.LocationPoints[3]->MissionReward, 1000);
  }

  // A trip outside the share keeps its reward and does not count; a level of another kind
  // draws nothing.
  Level level;
  level._levelTargetMode = LevelTargetMode::CashTarget;
  level._isLevelEarndReward = 900;
  // Only the two outer trips take part, so they split the full 900 between them; the 77 in the
  // middle is neither overwritten nor subtracted from the target.
  level.LocationPoints = {Trip(true), Trip(false, 77), Trip(true)};
  level.AssignRandomReward();
  EXPECT_EQ(level.LocationPoints[1]->MissionReward, 77);
  EXPECT_EQ(level.LocationPoints[0]->MissionReward + level.LocationPoints[2]->MissionReward, 900);
  level._levelTargetMode = LevelTargetMode::TimeTarget;
  // The 5 is a marker that a new draw would overwrite. InitLevelParameters looks at the target
  // mode first and leaves a time level's rewards as they are.
  level.LocationPoints[0]->MissionReward = 5;
  level.InitLevelParameters();
  EXPECT_EQ(level.LocationPoints[0]->MissionReward, 5);
}

TEST(LevelRecords, PickIndexAndSubMissionLookups) {
  Point point;
  // Index 3 is stored while there is nothing to pick from; the getter must still give an index of
  // 0 and not the stored 3.
  point.CurrentPickPoint(3);
  EXPECT_EQ(point.CurrentPickPoint(), 0) << "an empty Pick list reads 0";
  EXPECT_EQ(point.PassengerToPick, 1);

  Level level;
  EXPECT_EQ(level.TotalSubMission(), 0);
  // With no trips even index 0 is out of range, so the lookup has to answer null instead of
  // reading the empty list.
  EXPECT_EQ(level.CurrentLocationPoint(), nullptr);
  level.LocationPoints = {Trip(false), Trip(false)};
  level.CurrentSubMission(1);
  EXPECT_EQ(level.CurrentLocationPoint(), level.LocationPoints[1]);
  // 2 is one past the last of two trips. The setter takes it without complaint and the lookup
  // answers null, which is how a caller can tell that the trips have run out.
  level.CurrentSubMission(2);
  EXPECT_EQ(level.CurrentLocationPoint(), nullptr);

  // A copied level keeps its running sub-mission one of its own entries.
  level.CurrentSubMission(1);
  // CurrentPoint shares ownership of a list entry, so copying the pointer alone would leave the
  // copy running the source's trip. The copy has to duplicate its entries and aim CurrentPoint at
  // its own second one.
  level.CurrentPoint = level.LocationPoints[1];
  const Level copy = level;
  EXPECT_EQ(copy.CurrentPoint, copy.LocationPoints[1]);
  EXPECT_NE(copy.CurrentPoint, level.CurrentPoint);
}

// The city's 42 platforms named as the level content names them, within a few hundred metres.
class LevelsTest : public testing_support::PoolFixture {
 protected:
  static constexpr int kPlatforms = 42;

  // The base SetUp comes first because it creates the pool object that AddPlatform hangs children
  // on. Platforms must be added before Start(), since the pool collects them once, in the first
  // frame.
  void SetUp() override {
    PoolFixture::SetUp();
    for (int i = 1; i <= kPlatforms; ++i) {
      // Six columns 60 apart and rows 80 apart: Platform 1 stands at (60, 0, 0), Platform 6 at (0,
      // 0, 80) and Platform 42 at (0, 0, 560). No two share a place, and the largest gap stays
      // well below 1000.
      const int column = i % 6;
      const int row = i / 6;
      AddPlatform("Platform " + std::to_string(i),
                  {60.0f * static_cast<float>(column), 0, 80.0f * static_cast<float>(row)});
    }
    collector_ = &engine_.ActiveScene().CreateObject("Levels").AddComponent<LevelsCollector>();
    collector_->_platformInstanceManager = pool_;
    Start();
  }

  // Called by the tests and not by SetUp, so that the test of bad files can start from its own
  // text.
  void ReadShipped() {
    collector_->ReadAuthored(
        ContentFile::Load(std::filesystem::path(QUARROWEN_CONTENT_DIR) / "levels" / "levels.json"));
  }

  LevelsCollector* collector_ = nullptr;
};

TEST_F(LevelsTest, ShippedLevelsLoadWithTheirPlatformsAndStartPoints) {
  ReadShipped();
  ASSERT_EQ(collector_->LevelsList().size(), 30u);
  int cash = 0;
  int timed = 0;
  for (const Level& level : collector_->LevelsList()) {
    ASSERT_TRUE(level.StartPoint);
    ASSERT_GE(level.TotalSubMission(), 1);
    // Levels are counted for cash but single trips for time, and the time count comes before the
    // skip below so that it takes in cash levels too.
    if (level._levelTargetMode == LevelTargetMode::CashTarget) ++cash;
    for (const auto& point : level.LocationPoints) {
      if (point->isTimeLimitation) ++timed;
      // A cash level's platforms are drawn when it is loaded, and the reader refuses an authored
      // Pick there, so only the other levels must name their platforms.
      if (level._levelTargetMode == LevelTargetMode::CashTarget) continue;
      ASSERT_FALSE(point->Pick.empty());
      EXPECT_TRUE(point->Drop);
    }
  }
  EXPECT_GE(cash, 2);
  EXPECT_GE(timed, 2);
  const Level& first = collector_->LevelsList().front();
  EXPECT_EQ(first.TotalSubMission(), 1) << "the first level is one short trip";
  EXPECT_EQ(first.LocationPoints[0]->Pick[0].Get(), pool_->FindPlatform("Platform 1"));
  EXPECT_EQ(first.LocationPoints[0]->Drop.Get(), pool_->FindPlatform("Platform 2"));
  EXPECT_EQ(first.StartPoint->Position(), engine::Vec3(-3.65f, 0, -29.07f));
  EXPECT_TRUE(collector_->FreeModeLevel().StartPoint);
}

TEST_F(LevelsTest, LevelModeLoadsTheAuthoredTripOrDrawsACashTrip) {
  ReadShipped();
  // The argument is a position counted from 0 while LevelNo counts from 1, so position 0 gives
  // level 1.
  Level* first = collector_->LoadLevelModeLevelToPlay(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->LevelNo, 1);
  EXPECT_EQ(first->CurrentPoint, first->CurrentLocationPoint()) << "the very record, not a copy";
  first->CurrentPoint->MissionReward = 999;
  EXPECT_EQ(first->LocationPoints[0]->MissionReward, 999);

  // A cash-target level at number 2 with a target of 1000.
  Level& cashLevel = collector_->LevelsList()[1];
  cashLevel._levelTargetMode = LevelTargetMode::CashTarget;
  cashLevel._isLevelEarndReward = 1000;
  // Kept before the first load, because each load puts a newly drawn trip in CurrentPoint; the
  // messages are compared with this record.
  const auto authored = cashLevel.LocationPoints[0];
  std::set<int> passengers;
  for (int i = 0; i < 100; ++i) {
    Level* level = collector_->LoadLevelModeLevelToPlay(1);
    ASSERT_NE(level, nullptr);
    const Point& trip = *level->CurrentPoint;
    EXPECT_NE(level->CurrentPoint, authored);
    // With a target of 1000 the drawn reward runs from a quarter of it, 250, to 502, so one trip
    // alone can't reach the target.
    EXPECT_GE(trip.MissionReward, 250);
    EXPECT_LT(trip.MissionReward, 503);
    ASSERT_EQ(trip.Pick.size(), 1u);
    ExpectTrip(trip.Pick[0].Get(), trip.Drop.Get());
    EXPECT_EQ(trip.PickMessage, authored->PickMessage);
    EXPECT_EQ(trip.DropMessage, authored->DropMessage);
    // ExpectTrip records a failure for a missing platform but does not end the test, so the
    // pointer is checked again before it is used.
    if (const BusPlateForm* pickUp = trip.Pick[0].Get()) {
      EXPECT_LT(engine::Distance(pickUp->GetTransform().Position(), level->StartPoint->Position()),
                1000.0f);
    }
    passengers.insert(trip.PassengerToPick);
  }
  // Comparing sets asks for both at once: one and two passengers each turn up in the hundred
  // loads, and no other number does.
  EXPECT_EQ(passengers, (std::set<int>{1, 2}));
}

TEST_F(LevelsTest, FreeModeDrawsTwoDifferentPlatforms) {
  ReadShipped();
  std::set<int> passengers;
  for (int i = 0; i < 100; ++i) {
    Level* level = collector_->LoadFreeModeLevelToPlay();
    ASSERT_NE(level, nullptr);
    // The free level lies outside the numbered list; the lowest int keeps it apart from levels
    // counted from 1.
    EXPECT_EQ(level->LevelNo, std::numeric_limits<int>::min());
    const Point& trip = *level->CurrentPoint;
    ASSERT_EQ(trip.Pick.size(), 1u);
    ExpectTrip(trip.Pick[0].Get(), trip.Drop.Get());
    EXPECT_EQ(trip.MissionReward, 250) << "the authored reward stays";
    passengers.insert(trip.PassengerToPick);
  }
  EXPECT_EQ(passengers, (std::set<int>{1, 2}));
}

TEST_F(LevelsTest, LoadersGiveNoLevelWhereThereIsNone) {
  ReadShipped();
  // The count itself is the first position past the end, so -1 and count test both edges of the
  // list.
  const int count = static_cast<int>(collector_->LevelsList().size());
  EXPECT_EQ(collector_->LoadLevelModeLevelToPlay(-1), nullptr);
  EXPECT_EQ(collector_->LoadLevelModeLevelToPlay(count), nullptr);
  // The first level has a single trip, so sub-mission 5 points past its list. The position is
  // valid, but there is no trip to run and the loader gives no level.
  collector_->LevelsList()[0].CurrentSubMission(5);
  EXPECT_EQ(collector_->LoadLevelModeLevelToPlay(0), nullptr);
  EXPECT_TRUE(LoggedAnError());
}

TEST_F(LevelsTest, BadLevelFilesNameFileLineAndFieldAndChangeNothing) {
  // One ordinary level and one cash level, small but accepted as they stand. Pick mixes a name and
  // a number because both forms are allowed. The cases below search for pieces of this text, so a
  // change in its wording or spacing must be made there too.
  const std::string good = R"({
  "FreeModeLevel": {"StartPoint": {"Position": [0, 0, 0]}, "CurrentPoint": {"PickMessage": "p", "DropMessage": "d"}},
  "Levels": [
    {"_levelTargetMode": "None", "StartPoint": {"Position": [1, 0, 2], "Yaw": 90},
     "LocationPoints": [
       {"PickMessage": "p", "DropMessage": "d", "Pick": ["Platform 1", 3], "Drop": "Platform 2", "isTimeLimitation": true, "TimeLimit": 60}
     ]},
    {"_levelTargetMode": "CashTarget", "StartPoint": {"Position": [0, 0, 0]}, "_isLevelEarndReward": 500,
     "LocationPoints": [{"PickMessage": "cash p", "DropMessage": "cash d"}]}
  ]
})";
  // `from` must occur in the good text exactly as written, `to` replaces it, and `field` is what
  // the error has to mention.
  struct Case {
    const char* from;
    const char* to;
    const char* field;
  };
  // Each case breaks one rule: a platform beyond the 42, by name or by number; an empty Pick; a
  // drop that is also a pick-up; a zero time limit or cash target; a Pick in a cash level; an
  // unknown mode; an unknown key; a level without trips.
  const Case cases[] = {
      {R"("Drop": "Platform 2")", R"("Drop": "Platform 43")", "Platform 43"},
      {R"(["Platform 1", 3])", R"(["Platform 1", 43])", "Pick/1"},
      {R"(["Platform 1", 3])", R"([])", "Pick"},
      {R"("Drop": "Platform 2")", R"("Drop": "Platform 1")", "Drop"},
      {R"("TimeLimit": 60)", R"("TimeLimit": 0)", "TimeLimit"},
      {R"("_isLevelEarndReward": 500)", R"("_isLevelEarndReward": 0)", "_isLevelEarndReward"},
      {R"([{"PickMessage": "cash p")", R"([{"Pick": ["Platform 1"], "PickMessage": "cash p")",
       "LocationPoints/0/Pick"},
      {R"("_levelTargetMode": "None")", R"("_levelTargetMode": "Timed")", "_levelTargetMode"},
      {R"("Yaw": 90)", R"("Yaw": 90, "Height": 3)", "Height"},
      {R"("LocationPoints": [{"PickMessage": "cash p", "DropMessage": "cash d"}])",
       R"("LocationPoints": [])", "LocationPoints"},
  };
  // Reading the unchanged text first shows that it is accepted, so a later error comes from the
  // one change. It also fills the list that the failed reads must leave alone.
  collector_->ReadAuthored(ContentFile::Parse(good, "content/levels/levels.json"));
  ASSERT_EQ(collector_->LevelsList().size(), 2u);
  EXPECT_EQ(collector_->LevelsList()[0].LocationPoints[0]->Pick[1].Get(),
            pool_->FindPlatform("Platform 3"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    // The change reports its own line, which the error must name, so the cases carry no line
    // numbers to keep up to date.
    const auto changed = testing_support::Change(good, c.from, c.to);
    ASSERT_NE(changed.line, 0);
    const std::string error = testing_support::ContentErrorOf([&] {
      collector_->ReadAuthored(ContentFile::Parse(changed.text, "content/levels/levels.json"));
    });
    testing_support::ExpectNames(error, "content/levels/levels.json", changed.line, c.field);
    ASSERT_EQ(collector_->LevelsList().size(), 2u) << "what was read before stays";
    // The size alone would not show a half-applied read. Two of the cases alter this very drop, so
    // it must still be Platform 2 afterwards.
    EXPECT_EQ(collector_->LevelsList()[0].LocationPoints[0]->Drop.Get(),
              pool_->FindPlatform("Platform 2"));
  }
}

}  // namespace
}  // namespace game
