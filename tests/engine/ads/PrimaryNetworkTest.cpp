// The primary network: its dispatcher, loads with their delay, fill and failures, the house
// ads it shows for interstitials and rewarded videos, and banners.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ads/AdMainThreadDispatcher.h"
#include "engine/ads/AdNetworkFixture.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/ui/UiRect.h"

namespace ads_testing {
namespace {

using engine::AdErrorCode;
using engine::AdMainThreadDispatcher;
using engine::AdRequest;
using engine::PrimaryAdNetwork;

class PrimaryNetworkTest : public AdNetworkFixture {};

// What an interstitial told, in order.
struct InterstitialLog {
  // The listeners keep the address of this log, so it must not be copied or moved and has to live
  // as long as the ad can still tell something.
  explicit InterstitialLog(engine::InterstitialAd& ad) {
    ad.OnAdLoaded().AddListener([this] { events.push_back("loaded"); });
    ad.OnAdFailedToLoad().AddListener([this](const engine::AdError& error) {
      events.push_back("failed");
      codes.push_back(error.code);
    });
    ad.OnAdOpening().AddListener([this] { events.push_back("opening"); });
    ad.OnAdClosed().AddListener([this] { events.push_back("closed"); });
  }
  std::vector<std::string> events;
  // One code for each "failed" in the events, in the same order.
  std::vector<AdErrorCode> codes;
};

// Work is held back until a frame runs, even when it is handed over on the main thread, and work
// handed over while the queue is being run waits for the frame after. Without that second rule,
// work that hands itself over again could keep one frame from ending.
TEST_F(PrimaryNetworkTest, DispatcherRunsWorkOnceInTheNextFrameUpdate) {
  std::vector<std::string> ran;
  Frames(1);
  AdMainThreadDispatcher::RunOnMainThread([&] {
    ran.push_back("first");
    // Handed over from dispatched work: one more frame.
    AdMainThreadDispatcher::RunOnMainThread([&] { ran.push_back("second"); });
  });
  EXPECT_TRUE(ran.empty());
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  Frames(5);
  // Five more frames add nothing, so finished work has left the queue.
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(PrimaryNetworkTest, StartUpReportsTheAdaptersInTheNextFrame) {
  engine::InitializationStatus told;
  int calls = 0;
  PrimaryAdNetwork::Initialize([&](const engine::InitializationStatus& status) {
    told = status;
    ++calls;
  });
  EXPECT_TRUE(PrimaryAdNetwork::IsInitialized());
  // The network counts as initialized at once, but the callback has to wait for the dispatcher and
  // must not run inside the call.
  EXPECT_EQ(calls, 0);
  Frames(2);
  EXPECT_EQ(calls, 1);
  // Stops here when there are no adapters, because the first one is read next.
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.front().state, engine::AdapterState::Ready);
}

// Failures take the same delay as successful loads, so the one pair of waits fits all cases. The
// code of a case is compared only when its load is meant to fail.
TEST_F(PrimaryNetworkTest, LoadsFinishAfterTheDelayAsTheSimulationSays) {
  struct Case {
    const char* name;
    std::string unitId;
    float fillRate;
    int failingLoads;
    bool loads;
    AdErrorCode code;
  };
  const Case cases[] = {
      {"fills", "unit/a", 1.0f, 0, true, AdErrorCode::NoFill},
      {"test unit fills", std::string(PrimaryAdNetwork::kTestInterstitialUnitId), 1.0f, 0, true,
       AdErrorCode::NoFill},
      {"no fill", "unit/a", 0.0f, 0, false, AdErrorCode::NoFill},
      {"forced failure", "unit/a", 1.0f, 1, false, AdErrorCode::NoFill},
      {"empty unit", "", 1.0f, 0, false, AdErrorCode::InvalidUnitId},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The simulation is shared by all ads and outlives each round, so the three values are set
    // anew before every load.
    PrimaryAdNetwork::Simulation().loadDelaySeconds = 0.5f;
    PrimaryAdNetwork::Simulation().fillRate = c.fillRate;
    PrimaryAdNetwork::Simulation().failingLoads = c.failingLoads;
    engine::InterstitialAd ad(c.unitId);
    InterstitialLog log(ad);
    ad.LoadAd(AdRequest::Default());
    // 0.4 s is short of the delay of 0.5 s, and the 0.2 s that follow bring the total to 0.6 s,
    // past it. The gaps are wider than a frame of 1/60 s, so rounding to whole frames does not
    // matter.
    RunSeconds(0.4f);
    EXPECT_TRUE(log.events.empty());
    RunSeconds(0.2f);
    EXPECT_EQ(ad.IsLoaded(), c.loads);
    EXPECT_EQ(log.events, (std::vector<std::string>{c.loads ? "loaded" : "failed"}));
    if (!c.loads) {
      EXPECT_EQ(log.codes, (std::vector<AdErrorCode>{c.code}));
    }
  }
}

TEST_F(PrimaryNetworkTest, SeededFillDrawsRepeat) {
  PrimaryAdNetwork::Simulation().fillRate = 0.5f;
  PrimaryAdNetwork::Simulation().loadDelaySeconds = 0.0f;
  auto draw = [&] {
    // Seeding inside the function starts both runs from the same point of the random sequence.
    engine::Random::Seed(99);
    std::vector<bool> filled;
    for (int i = 0; i < 12; ++i) {
      engine::InterstitialAd ad("unit/a");
      ad.LoadAd(AdRequest::Default());
      // Even without a delay the result arrives with a frame, not within the load call.
      Frames(1);
      filled.push_back(ad.IsLoaded());
    }
    return filled;
  };
  const std::vector<bool> first = draw();
  EXPECT_EQ(draw(), first);
  // Twelve draws that all came out alike would repeat under any seed, so both outcomes have to
  // occur for the comparison above to mean something.
  EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
  EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST_F(PrimaryNetworkTest, InterstitialShowsAHouseAdWhoseCloseWakesLate) {
  PrimaryAdNetwork::Simulation().closeDelaySeconds = 2.0f;
  engine::InterstitialAd ad{std::string(PrimaryAdNetwork::kTestInterstitialUnitId)};
  InterstitialLog log(ad);
  ad.Show();  // not loaded: nothing
  EXPECT_EQ(Showing(), nullptr);
  ad.LoadAd(AdRequest::Default());
  // Longer than the default load delay, which this test leaves as it is.
  RunSeconds(1.1f);
  // Play frozen: the ad still counts in real time.
  engine.GetTime().TimeScale(engine::Time::kFrozen);
  ad.Show();
  ASSERT_NE(Showing(), nullptr);
  // Showing uses up the loaded ad; another show needs another load.
  EXPECT_FALSE(ad.IsLoaded());
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // of the title and leaves the rest open.
  EXPECT_EQ(Showing()->Title().rfind("Test ad - Ride the ", 0), 0u) << Showing()->Title();
  EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opening"}));
  // Closing is refused right after opening and again 1.5 s later. With the next 0.6 s the ad has
  // been up for 2.1 s, past the delay of 2 s, and the third try works.
  Showing()->Close();
  RunSeconds(1.5f);
  Showing()->Close();
  ASSERT_NE(Showing(), nullptr) << "closed before its button woke";
  RunSeconds(0.6f);
  Showing()->Close();
  // The closed event is told within the call to Close, while the view itself may take the next
  // frames to go.
  EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
  Frames(2);
  EXPECT_EQ(Showing(), nullptr);
}

// One failing show is set, so the first show uses it up and the second goes through without
// changing the simulation.
TEST_F(PrimaryNetworkTest, InterstitialShowThatFailsIsToldAtOnceAndTheNextShows) {
  PrimaryAdNetwork::Simulation().failingShows = 1;
  engine::InterstitialAd ad("unit/a");
  InterstitialLog log(ad);
  ad.LoadAd(AdRequest::Default());
  RunSeconds(1.1f);
  ad.Show();
  // Within the call, as the driver that shows it needs: it has not yet marked the ad shown.
  EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "failed"}));
  EXPECT_EQ(log.codes, (std::vector<AdErrorCode>{AdErrorCode::Simulated}));
  EXPECT_EQ(Showing(), nullptr);
  EXPECT_FALSE(ad.IsLoaded()) << "a failed show spends the ad";

  // The failed show left the ad unloaded, so it needs a new load before it can be shown.
  ad.LoadAd(AdRequest::Default());
  RunSeconds(1.1f);
  ad.Show();
  ASSERT_NE(Showing(), nullptr);
  EXPECT_TRUE(CloseShowingAd());
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"loaded", "failed", "loaded", "opening", "closed"}));
}

TEST_F(PrimaryNetworkTest, DestroyedAdsTellNothing) {
  engine::InterstitialAd loading("unit/a");
  InterstitialLog loadingLog(loading);
  loading.LoadAd(AdRequest::Default());
  // Destroyed while its load is still waiting, so the delay runs out below without a "loaded" or a
  // "failed".
  loading.Destroy();

  engine::InterstitialAd shown("unit/b");
  InterstitialLog shownLog(shown);
  shown.LoadAd(AdRequest::Default());
  RunSeconds(1.1f);
  shown.Show();
  // Destroyed with its house ad on the screen: what was told before stays in the log, but the
  // closing that follows is not added to it.
  shown.Destroy();
  EXPECT_TRUE(CloseShowingAd()) << "the ad on the screen stays for the player to close";
  Frames(2);
  EXPECT_TRUE(loadingLog.events.empty());
  EXPECT_EQ(shownLog.events, (std::vector<std::string>{"loaded", "opening"}));
}

// The skipped case closes as soon as the button wakes, before the video has ended, and so earns
// nothing. In the watched case the reward is told before the closing.
TEST_F(PrimaryNetworkTest, RewardedVideoEarnsOnlyWhenWatchedToItsEnd) {
  struct Case {
    const char* name;
    bool watch;
    int failingShows;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"watched", true, 0, {"opening", "earned", "closed"}},
      {"skipped", false, 0, {"opening", "closed"}},
      {"show fails", false, 1, {"failedToShow"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set in each round, so the failure forced by the last case applies to that case alone.
    PrimaryAdNetwork::Simulation().failingShows = c.failingShows;
    engine::RewardedAd ad("unit/rewarded");
    std::vector<std::string> events;
    ad.OnAdOpening().AddListener([&] { events.push_back("opening"); });
    ad.OnAdFailedToShow().AddListener(
        [&](const engine::AdError&) { events.push_back("failedToShow"); });
    ad.OnUserEarnedReward().AddListener(
        [&](const engine::AdReward&) { events.push_back("earned"); });
    ad.OnAdClosed().AddListener([&] { events.push_back("closed"); });
    ad.LoadAd(AdRequest::Default());
    RunSeconds(1.1f);
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    // When the show fails there is no ad on the screen and neither branch runs; trying to close
    // one would return false and fail the test.
    if (c.watch) {
      EXPECT_TRUE(WatchShowingVideo());
    } else if (Showing() != nullptr) {
      EXPECT_TRUE(CloseShowingAd());
    }
    Frames(2);
    EXPECT_EQ(events, c.events);
    // Holds for all three cases: a failed show spends the loaded video just as a finished one
    // does.
    EXPECT_FALSE(ad.IsLoaded());
  }
}

// Unlike an interstitial, which stays silent when shown too early, a rewarded video reports the
// failure within the call.
TEST_F(PrimaryNetworkTest, RewardedVideoNotLoadedFailsToShow) {
  engine::RewardedAd ad("unit/rewarded");
  std::vector<AdErrorCode> failures;
  ad.OnAdFailedToShow().AddListener(
      [&](const engine::AdError& error) { failures.push_back(error.code); });
  ad.Show();
  EXPECT_EQ(failures, (std::vector<AdErrorCode>{AdErrorCode::NotReady}));
  EXPECT_EQ(Showing(), nullptr);
}

TEST_F(PrimaryNetworkTest, BannerIsDrawnOverItsUnitsOnlyWhileLoadedAndShown) {
  engine::Screen::SetSize(1080, 1920);
  engine::Screen::Dpi(320.0f);  // two pixels a unit
  engine::BannerView banner("unit/banner", {160, 25}, 10, 20);
  // A banner counts as shown from the start, but it is drawn only once an ad has loaded as well.
  EXPECT_TRUE(banner.IsShown());
  EXPECT_EQ(banner.Drawn(), nullptr) << "drawn before it loaded";
  banner.LoadAd(AdRequest::Default());
  RunSeconds(1.1f);
  ASSERT_TRUE(banner.IsLoaded());
  ASSERT_NE(banner.Drawn(), nullptr);
  // 20 units from the top of a 1920 px screen, 25 high: pixels 1830 to 1880 from the bottom.
  const engine::Rect drawn = banner.Drawn()->ScreenRect();
  // At two pixels a unit, the offset of 10 units gives 20 px, the width of 160 units 320 px and
  // the height of 25 units 50 px.
  EXPECT_NEAR(drawn.x, 20.0f, 0.01f);
  EXPECT_NEAR(drawn.y, 1830.0f, 0.01f);
  EXPECT_NEAR(drawn.width, 320.0f, 0.01f);
  EXPECT_NEAR(drawn.height, 50.0f, 0.01f);
  banner.Hide();
  EXPECT_EQ(banner.Drawn(), nullptr);
  // Moved while hidden, and the new place holds when it is shown again without another load. At
  // the top edge its lower side lies at 1920 - 50 = 1870 px.
  banner.SetPosition(0, 0);
  banner.Show();
  ASSERT_NE(banner.Drawn(), nullptr);
  EXPECT_NEAR(banner.Drawn()->ScreenRect().y, 1870.0f, 0.01f);
  EXPECT_EQ(banner.Size(), (engine::AdSize{160, 25}));
}

TEST_F(PrimaryNetworkTest, BannerOverlayTellsClosedWhenThePlayerClosesIt) {
  engine::BannerView banner("unit/banner", {320, 50}, 0, 0);
  int closed = 0;
  banner.OnAdClosed().AddListener([&] { ++closed; });
  // A click counts only once the banner has an ad; the same click after the load opens a
  // full-screen ad over the game.
  banner.Click();  // not loaded: nothing to open
  EXPECT_EQ(Showing(), nullptr);
  banner.LoadAd(AdRequest::Default());
  RunSeconds(1.1f);
  banner.Click();
  ASSERT_NE(Showing(), nullptr);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(CloseShowingAd());
  // Told once and by the time the button press returns, since no frame runs between the press and
  // this check.
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace ads_testing
