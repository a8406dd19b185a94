// The command line's autoplay: what "--autoplay" accepts, and a whole run of level 1 with its
// event lines, its JSON report and its exit code.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <sstream>
#include <string>

#include "app/AutoplayRun.h"
#include "game/director/GameController.h"
#include "game/director/Level.h"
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

class AutoplayRunTest : public scenes_test::ShippedCityFixture {
 protected:
  // Plays level `level` with its JSON report; `eachFrame` runs after every frame. Gives the
  // exit code, what was printed in `out`, and the frames played in `frames`.
  int PlayLevel(int level, std::ostringstream& out, std::int64_t& frames,
                const std::function<void()>& eachFrame = {}) {
    app::AutoplayOptions options;
    options.level = level;
    options.jsonReport = true;
    app::AutoplayRun run(engine, options, out);
    run.Prepare();
    engine.LoadScene(app::AutoplayRun::kBuildIndex);
    frames = 0;
    while (!run.Done() && frames < 20000) {
      Frame();
      ++frames;
      if (eachFrame) eachFrame();
    }
    return run.Finish(1.5, frames);
  }

  static nlohmann::json Report(const std::ostringstream& out) {
    const std::string text = out.str();
    const std::size_t last = text.rfind('\n', text.size() - 2);
    return nlohmann::json::parse(text.substr(last == std::string::npos ? 0 : last + 1));
  }
};

TEST_F(AutoplayRunTest, LevelOnePrintsItsEventsAndEndsWithTheReport) {
  std::ostringstream out;
  std::int64_t frames = 0;
  EXPECT_EQ(PlayLevel(1, out, frames), 0) << out.str();

  std::istringstream lines(out.str());
  std::string line;
  int events = 0;
  while (std::getline(lines, line)) events += line.starts_with("[") ? 1 : 0;
  EXPECT_EQ(events, 4) << out.str();  // started, boarded, delivered, level complete
  const nlohmann::json report = Report(out);
  EXPECT_EQ(report["mode"], "level");
  EXPECT_EQ(report["level"], 1);
  EXPECT_EQ(report["trips"], 1);
  EXPECT_EQ(report["rewards"], nlohmann::json::array({200}));
  EXPECT_EQ(report["levelComplete"], true);
  EXPECT_EQ(report["levelPaid"], 200);
  EXPECT_EQ(report["failed"], false);
  EXPECT_EQ(report["cashAfter"].get<int>() - report["cashBefore"].get<int>(), 200);
  EXPECT_GT(report["simSeconds"].get<double>(), 10.0);
  EXPECT_EQ(report["wallSeconds"], 1.5);
  EXPECT_EQ(report["frames"], frames);
}

TEST_F(AutoplayRunTest, TheReportSaysWhatTheTripBookedAndWhatTheStoreReceived) {
  // Level 1's earnings already hold 50 when it starts (nothing clears them at load), so the
  // level pays 250 for its one trip of 200: the two figures part, and each stays as it is.
  std::ostringstream out;
  std::int64_t frames = 0;
  bool seeded = false;
  PlayLevel(1, out, frames, [&] {
    const auto* director = scene().FindObjectOfType<game::GameController>();
    game::Level* level = director != nullptr ? director->CurrentLevel() : nullptr;
    if (seeded || level == nullptr) return;
    level->LevelReward(50);
    seeded = true;
  });
  ASSERT_TRUE(seeded);
  const nlohmann::json report = Report(out);
  EXPECT_EQ(report["rewards"], nlohmann::json::array({200})) << out.str();
  EXPECT_EQ(report["levelPaid"], 250) << out.str();
  EXPECT_EQ(report["cashAfter"].get<int>() - report["cashBefore"].get<int>(), 250);
  EXPECT_NE(out.str().find("level 1 complete: paid 250"), std::string::npos) << out.str();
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
