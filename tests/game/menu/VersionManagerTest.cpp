/*
 * Exercises the version check from parsing a version string to the notice the player sees, with a
 * loopback HTTP server giving the answers. A VersionManager asks the server and keeps the parsed
 * result; a CheckForUpdate, created as a scene load would, reads that result after a delay and
 * shows its panel or leaves it hidden. The fetch and the notice run on separate clocks, so the
 * tests wait for a request, an error line or a finished routine before they look at the outcome.
 * Delays are measured in real time from a moment noted just before.
 */
#include "game/menu/VersionManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/core/Time.h"
#include "game/menu/CheckForUpdate.h"
#include "game/state/SceneList.h"
#include "support/LoopbackHttpServer.h"

namespace game {
namespace {

using ::testing_support::LoopbackHttpServer;
using testing_support::MenuFixture;

// Each good part is added to ten times the number so far: "1.2.3" goes 1, 12, 123. A part above
// nine carries over, so "1.10" is 1 * 10 + 10 = 20 and ties with "2.0".
TEST(VersionNumberTest, PartsAreWeightedNotDigits) {
  struct Case {
    const char* version;
    int number;
    bool failed;
  };
  // A part that cannot be read sets the flag and leaves the number so far unscaled: "1.3a" stays
  // at 1 and "1..2" goes from 1 straight to 12. The number is still returned, so callers must look
  // at the flag before comparing.
  const Case cases[] = {
      {"1.2", 12, false},
      {"1.3", 13, false},
      {"1.10", 20, false},
      {"2.0", 20, false},
      {"1.2.3", 123, false},
      {"7", 7, false},
      {"1.3\n", 13, false},
      {"0.1.0", 10, false},
      {"1.3a", 1, true},
      {"a.3", 3, true},
      {"1..2", 12, true},
      {"", 0, true},
      {"1.", 1, true},
      {"v1.2", 2, true},
      {"99999999999", 0, true},
      // Past the integers: no order can be trusted.
      {"9.9.9.9.9.9.9.9.9.9.9", 999999999, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // Reset for each row, so that a flag raised by an earlier row cannot pass for this one's.
    bool failed = false;
    EXPECT_EQ(VersionManager::VersionNumber(c.version, failed), c.number);
    EXPECT_EQ(failed, c.failed);
  }
}

class VersionManagerTest : public MenuFixture {
 protected:
  VersionManager& StartManager(const LoopbackHttpServer& server) {
    auto& object = Engine().ActiveScene().CreateObject("VersionManager");
    auto& manager = object.AddComponent<VersionManager>();
    // Set only after AddComponent has returned, so the first request has to wait for a later
    // frame; one built during AddComponent would go to another address.
    manager.serviceAddress = server.BaseUrl();
    return manager;
  }

  // A scene load's notice: a hidden panel and the component, as the scene builds them.
  CheckForUpdate& LoadNotice() {
    auto& root = Engine().ActiveScene().CreateObject("Canvas");
    auto& panel = Engine().ActiveScene().CreateObject("VersionUpdatePanel", &root);
    panel.SetActive(false);
    // The component sits on the root and not on the panel, because its delayed check has to run
    // while the panel is inactive.
    auto& notice = root.AddComponent<CheckForUpdate>();
    notice.VersionUpdatePanel = panel;
    return notice;
  }

  static engine::SceneObject& Panel(const CheckForUpdate& notice) {
    engine::SceneObject* panel = notice.VersionUpdatePanel.Get();
    // ASSERT macros need a void function, so a lost panel is reported by an exception, which fails
    // the test with this text.
    if (panel == nullptr) throw std::logic_error("the notice has lost its panel");
    return *panel;
  }
  static bool Shown(const CheckForUpdate& notice) { return Panel(notice).ActiveSelf(); }
};

TEST_F(VersionManagerTest, TheAnswerDecidesWhetherTheNoticeShowsTwoSecondsAfterTheLoad) {
  struct Case {
    const char* what;
    const char* installed;
    int status;
    const char* answer;
    bool fetched;
    bool parsingFailed;
    int online;
    bool shown;
  };
  // The parsing flag covers both versions: with "1.2-beta" installed the online number is still
  // read as 13, but the result is not used. An answer of one character is not taken as a version,
  // so it leaves fetched false without logging an error.
  const Case cases[] = {
      {"a newer version", "1.2", 200, "1.3", true, false, 13, true},
      {"the same version", "1.2", 200, "1.2", true, false, 12, false},
      {"a newer version with a newline", "1.2", 200, "1.3\n", true, false, 13, true},
      {"1.10 is 20, as 2.0 is", "2.0", 200, "1.10", true, false, 20, false},
      {"1.10 is newer than 1.9", "1.9", 200, "1.10", true, false, 20, true},
      {"an older version", "1.2", 200, "1.1", true, false, 11, false},
      {"a part that is no number", "1.2", 200, "1.3a", true, true, 1, false},
      {"an installed version that is no number", "1.2-beta", 200, "1.3", true, true, 13, false},
      {"a single character", "1.2", 200, "7", false, false, 0, false},
      {"an empty answer", "1.2", 200, "", false, false, 0, false},
      {"a server error", "1.2", 500, "1.3", false, false, 0, false},
      {"no such page", "1.2", 404, "1.3", false, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives each row a fresh world, as the manager and the error lines of one row would spoil the
    // next. The pair stays balanced because gtest calls SetUp before the first row and TearDown
    // after the last.
    TearDown();
    SetUp();
    engine::Application::Version(c.installed);
    LoopbackHttpServer server;
    server.SetReply(c.status, c.answer);
    VersionManager& manager = StartManager(server);
    // A failed request is retried, so its routine keeps running and the error line ends the wait;
    // an answer with status 200 ends the routine instead. Asking for a target first stops the wait
    // from ending before the routine has begun.
    ASSERT_TRUE(RunUntil([&] {
      return !server.Targets().empty() && (ErrorLines() > 0 || !manager.fetchRoutine.IsRunning());
    }));
    EXPECT_EQ(server.Targets()[0], "/get_version.php?package=com.quarrowen.coachbus");
    EXPECT_EQ(manager.onlineVersionFetched, c.fetched);
    EXPECT_EQ(manager.parsingFailed, c.parsingFailed);
    EXPECT_EQ(manager.onlineVersion, c.online);
    EXPECT_EQ(manager.HasReliableInfo(), c.fetched && !c.parsingFailed);
    EXPECT_EQ(ErrorLines(), c.status >= 400 ? 1 : 0);
    if (c.status >= 400) {
      EXPECT_TRUE(engine::Console::Contains("ERROR: HTTP " + std::to_string(c.status)));
    }
    if (c.fetched) {
      EXPECT_EQ(manager.onlineVersionString, c.answer);
    }

    CheckForUpdate& notice = LoadNotice();
    // The checks at 1.9 s and 2.1 s enclose the two-second delay, so a notice that shows too early
    // fails as surely as one that comes late.
    const double loaded = Engine().GetTime().RealTimePrecise();
    RunToRealTime(loaded + 1.9);
    EXPECT_FALSE(Shown(notice));
    RunToRealTime(loaded + 2.1);
    EXPECT_EQ(Shown(notice), c.shown);
  }
}

TEST_F(VersionManagerTest, AnUnreachableServiceIsAskedAgainEveryThreeRealSeconds) {
  // Created down but with its address already fixed, so the manager can keep asking the same place
  // before and after Up().
  LoopbackHttpServer server(false);
  // Frozen play must not hold the retries back.
  Engine().GetTime().TimeScale(engine::Time::kFrozen);
  VersionManager& manager = StartManager(server);
  ASSERT_TRUE(RunUntil([] { return ErrorLines() == 1; }));
  const double failedAt = Engine().GetTime().RealTimePrecise();
  // The installed version is worked out even though nothing has answered, and the retries must
  // leave it as it is.
  EXPECT_EQ(manager.installedVersion, 12);

  RunToRealTime(failedAt + 2.9);
  EXPECT_EQ(ErrorLines(), 1);
  // Up, but failing with a server error: that is retried too.
  server.SetReply(500, "busy");
  // The reply is set before the server comes up, so the first request that gets through is sure to
  // meet the 500.
  server.Up();
  RunToRealTime(failedAt + 3.0);
  ASSERT_TRUE(RunUntil([] { return ErrorLines() == 2; }));
  EXPECT_TRUE(engine::Console::Contains("ERROR: HTTP 500"));
  EXPECT_FALSE(manager.HasReliableInfo());

  server.SetReply(200, "1.3");
  const double secondFailure = Engine().GetTime().RealTimePrecise();
  RunToRealTime(secondFailure + 2.9);
  // One target, not two: the attempt made while the server was down logged an error but never
  // reached it.
  EXPECT_EQ(server.Targets().size(), 1u);
  RunToRealTime(secondFailure + 3.0);
  ASSERT_TRUE(RunUntil([&] { return manager.onlineVersionFetched; }));
  EXPECT_EQ(server.Targets().size(), 2u);
  EXPECT_EQ(ErrorLines(), 2);
  EXPECT_EQ(manager.installedVersion, 12);
  EXPECT_EQ(manager.onlineVersion, 13);
  EXPECT_TRUE(manager.HasReliableInfo());
  EXPECT_TRUE(manager.UpdateAvailable());
  EXPECT_FALSE(manager.fetchRoutine.IsRunning());
}

TEST_F(VersionManagerTest, TheNoticeIsConsideredOnLoadsOneFourAndSevenAndTheCountRestartsOnQuit) {
  LoopbackHttpServer server(false);
  server.SetReply(200, "1.3");
  Engine().RegisterScene(kMenuScene.buildIndex, kMenuScene.Name(),
                         [this](engine::Scene&) { LoadNotice(); });
  // Each load replaces the scene, so the manager must be kept or its retries and its answer would
  // go with the first one.
  StartManager(server).Object().KeepAcrossLoads();
  ASSERT_TRUE(RunUntil([] { return ErrorLines() == 1; }));

  std::vector<int> shownOn;
  for (int load = 1; load <= 8; ++load) {
    SCOPED_TRACE(load);
    Engine().LoadScene(kMenuScene.buildIndex);
    Engine().RunFrames(2, 0.01f);  // the load, then the new scene's first frame
    auto* notice = Engine().ActiveScene().FindObjectOfType<CheckForUpdate>();
    ASSERT_NE(notice, nullptr);
    // The first check comes before the answer: nothing shows, the service comes up after.
    if (load == 1) server.Up();
    ASSERT_TRUE(RunUntil([&] { return !notice->IsInvoking(); }, 0.1f));
    if (Shown(*notice)) shownOn.push_back(load);
  }
  // Load 1 is considered too, but no answer has come by then. Loads 4 and 7 follow at steps of
  // three, and load 8 is not considered.
  EXPECT_EQ(shownOn, (std::vector<int>{4, 7}));
  EXPECT_EQ(VersionManager::Instance().onlineVersion, 13);

  Engine().Quit();
  EXPECT_EQ(SharedPref::Instance().GetInt(PrefKeys::NotificationCounter), 0);
}

TEST_F(VersionManagerTest, TheNoticesButtonsHideItAndTheUpdateOneOpensTheStorePage) {
  CheckForUpdate& notice = LoadNotice();
  Panel(notice).SetActive(true);
  notice.CheckVersionLater();
  EXPECT_FALSE(Shown(notice));
  EXPECT_TRUE(Opener().Opened().empty());
  // Shown again because the first button hid it; otherwise the second hiding would prove nothing.
  Panel(notice).SetActive(true);
  notice.CheckVersionYes();
  EXPECT_FALSE(Shown(notice));
  ASSERT_EQ(Opener().Opened().size(), 1u);
  EXPECT_EQ(Opener().Opened()[0],
            "https://play.google.com/store/apps/details?id=com.quarrowen.coachbus");
}

TEST_F(VersionManagerTest, ACheckWithoutAManagerMakesOneThatHasNoAnswerYet) {
  CheckForUpdate& notice = LoadNotice();
  // HasInstance only looks, while Instance creates a manager when there is none, so the order of
  // these checks matters.
  ASSERT_FALSE(VersionManager::HasInstance());
  notice.CheckVersion();
  ASSERT_TRUE(VersionManager::HasInstance());
  VersionManager& made = VersionManager::Instance();
  EXPECT_EQ(made.Object().Name(), "VersionManager");
  // The manager was made on behalf of a notice that goes with its scene, so it has to outlive that
  // scene to bring an answer to a later one.
  EXPECT_TRUE(made.Object().KeptAcrossLoads());
  EXPECT_FALSE(made.HasReliableInfo());
  EXPECT_FALSE(Shown(notice));
  EXPECT_EQ(&VersionManager::Instance(), &made);
}

TEST_F(VersionManagerTest, TheIdentifierIsOneEncodedParameter) {
  // Left as they are, "&" and "=" would start a second parameter named x. Encoded as %26 and %3D,
  // with the space as %20, they stay inside package.
  engine::Application::Identifier("com.quarrowen&x=1 2");
  VersionManager& manager =
      Engine().ActiveScene().CreateObject("VersionManager").AddComponent<VersionManager>();
  manager.serviceAddress = "https://versions.quarrowen.com";
  EXPECT_EQ(manager.RequestUrl(),
            "https://versions.quarrowen.com/get_version.php?package=com.quarrowen%26x%3D1%202");
  engine::Application::Identifier("");
  manager.serviceAddress.clear();
  EXPECT_EQ(manager.RequestUrl(),
            "https://versions.quarrowen.example/get_version.php?package=com.quarrowen.coachbus");
}

}  // namespace
}  // namespace game
