// The command line's autoplay: what "--autoplay" accepts, and a whole run of level 1 with its
// event lines, its JSON report and its exit code.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "app/AutoplayRun.h"
#include "game/scenes/ShippedCityFixture.h"

namespace {

TEST(ParseAutoplay, TakesALevelNumberOrFreeAndNamesWhatItRefuses) {
  std::string error;
  const auto level = app::ParseAutoplay("level:12", error);
  ASSERT_TRUE(level.has_value());
  EXPECT_FALSE(level->free);
  EXPECT_EQ(level->level, 12);
  const auto free = app::ParseAutoplay("free", error);
  ASSERT_TRUE(free.has_value());
  EXPECT_TRUE(free->free);
  for (const char* bad : {"level:", "level:0", "level:-3", "level:2x", "level 2", "Free", ""}) {
    error.clear();
    EXPECT_FALSE(app::ParseAutoplay(bad, error).has_value()) << bad;
    EXPECT_NE(error.find(std::string("\"") + bad + "\""), std::string::npos) << error;
  }
}

class AutoplayRunTest : public scenes_test::ShippedCityFixture {};

TEST_F(AutoplayRunTest, LevelOnePrintsItsEventsAndEndsWithTheReport) {
  app::AutoplayOptions options;
  options.level = 1;
  options.jsonReport = true;
  std::ostringstream out;
  app::AutoplayRun run(engine, options, out);
  run.Prepare();
  engine.LoadScene(app::AutoplayRun::kBuildIndex);
  std::int64_t frames = 0;
  while (!run.Done() && frames < 20000) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(run.Finish(1.5, frames), 0) << out.str();

  std::istringstream lines(out.str());
  std::string line;
  std::string last;
  int events = 0;
  while (std::getline(lines, line)) {
    if (line.starts_with("[")) ++events;
    last = line;
  }
  EXPECT_EQ(events, 4) << out.str();  // started, boarded, delivered, level complete
  const nlohmann::json report = nlohmann::json::parse(last);
  EXPECT_EQ(report["mode"], "level");
  EXPECT_EQ(report["level"], 1);
  EXPECT_EQ(report["trips"], 1);
  EXPECT_EQ(report["rewards"], nlohmann::json::array({200}));
  EXPECT_EQ(report["levelComplete"], true);
  EXPECT_EQ(report["failed"], false);
  EXPECT_EQ(report["cashAfter"].get<int>() - report["cashBefore"].get<int>(), 200);
  EXPECT_GT(report["simSeconds"].get<double>(), 10.0);
  EXPECT_EQ(report["wallSeconds"], 1.5);
  EXPECT_EQ(report["frames"], frames);
}

TEST_F(AutoplayRunTest, ALevelThatDoesNotExistGivesUpWithAFailingCode) {
  app::AutoplayOptions options;
  options.level = 99;
  std::ostringstream out;
  app::AutoplayRun run(engine, options, out);
  run.Prepare();
  engine.LoadScene(app::AutoplayRun::kBuildIndex);
  for (int i = 0; i < 1000 && !run.Done(); ++i) Frame();
  EXPECT_TRUE(run.Done());
  EXPECT_EQ(run.Finish(0.0, 0), 1);
  EXPECT_NE(out.str().find("gave up"), std::string::npos) << out.str();
}

}  // namespace
