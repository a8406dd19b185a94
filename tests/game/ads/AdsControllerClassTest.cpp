// The ad driver: interstitials with a completion that runs exactly once, the fallback to the
// secondary network, and the banner placed over an interface rectangle.

#include <gtest/gtest.h>

#include <string>

#include "AdsGameFixture.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "game/ads/AdsControllerClass.h"

namespace ads_testing {
namespace {

using engine::PrimaryAdNetwork;
using engine::SecondaryAdNetwork;
using game::AdsControllerClass;

// Holds one driver at a time and a counter of completions, so a test can tell a callback that
// never ran from one that ran twice.
class AdsControllerClassTest : public AdsGameFixture {
 protected:
  // Replaces the driver of an earlier call, which makes references returned before invalid.
  // Without a rectangle the driver has nothing to place a banner over.
  AdsControllerClass& Driver(engine::UiRect* rect = nullptr) {
    driver = std::make_unique<AdsControllerClass>(settings, rect);
    return *driver;
  }
  // The callback captures the fixture, and all callbacks made here add to the same counter.
  std::function<void()> Counting() {
    return [this] { ++completions; };
  }
  // rfind with position 0 tests whether a line starts with the text, and the result adds 0 or 1.
  // The console may hold earlier requests, so compare a count from before with one from after.
  static int RequestsLogged() {
    int count = 0;
    for (const auto& line : engine::Console::Lines())
      count += line.text.rfind("Requesting interstitial", 0) == 0;
    return count;
  }

  std::unique_ptr<AdsControllerClass> driver;
  int completions = 0;
};

TEST_F(AdsControllerClassTest, CompletionRunsOnceWhenTheShownInterstitialCloses) {
  AdsControllerClass& ads = Driver();
  ads.RequestInterstitial();
  // A simulated load takes about one second, so 1.1 s is just enough for it to finish.
  RunSeconds(1.1f);
  ads.ShowInterstitialWithCallBack(Counting());
  ASSERT_NE(Showing(), nullptr);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(CloseShowingAd());
  EXPECT_EQ(completions, 1);
  // The next interstitial is on its way at once.
  ASSERT_NE(ads.InterstitialInstance(), nullptr);
  // Waiting out the next load shows that it neither appears by itself nor runs the old completion
  // again.
  RunSeconds(1.1f);
  EXPECT_TRUE(ads.InterstitialInstance()->IsLoaded());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Showing(), nullptr);
}

TEST_F(AdsControllerClassTest, CompletionAskedWhileLoadingStartsAFreshLoad) {
  AdsControllerClass& ads = Driver();
  ads.RequestInterstitial();
  RunSeconds(0.5f);
  ads.ShowInterstitialWithCallBack(Counting());
  // The first load would have ended now; the fresh one needs another half second.
  RunSeconds(0.6f);
  EXPECT_EQ(Showing(), nullptr);
  // The request was renewed at 0.5 s, so its load ends at about 1.5 s: nothing may show at 1.1 s,
  // and the ad has to be up at 1.6 s.
  RunSeconds(0.5f);
  ASSERT_NE(Showing(), nullptr) << "the freshly loaded ad is shown for the waiting completion";
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(CloseShowingAd());
  RunSeconds(2.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(AdsControllerClassTest, FailedPrimaryLoadFallsBackToTheSecondaryInterstitial) {
  for (const bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watched" : "skipped");
    completions = 0;
    AdsControllerClass& ads = Driver();
    ads.InitSecondary();
    RunSeconds(1.1f);
    ASSERT_TRUE(ads.IsSecondaryInterstitialAdAvailable());
    // Set after the secondary ad has loaded, and for one load only. No interstitial was requested
    // before, so the call below starts the load that fails.
    PrimaryAdNetwork::Simulation().failingLoads = 1;
    ads.ShowInterstitialWithCallBack(Counting());
    RunSeconds(1.1f);
    ASSERT_NE(Showing(), nullptr) << "the secondary ad stands in";
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(watch ? WatchShowingVideo() : CloseShowingAd());
    EXPECT_EQ(completions, 1);
    // Two more seconds leave time for a second, unwanted run of the completion, for example from a
    // load started after the ad closed.
    RunSeconds(2.0f);
    EXPECT_EQ(completions, 1);
    // The driver goes first, then the network it was using is reset, so the next pass starts
    // without a secondary ad left over.
    driver.reset();
    SecondaryAdNetwork::Reset();
  }
}

TEST_F(AdsControllerClassTest, WithNoAdAnywhereTheCompletionRunsWhenTheLoadFails) {
  AdsControllerClass& ads = Driver();
  PrimaryAdNetwork::Simulation().failingLoads = 1;
  ads.ShowInterstitialWithCallBack(Counting());
  // The checks at 0.9 s and 1.1 s enclose the end of the failing load, so the completion is tied
  // to the failure and not to the call.
  RunSeconds(0.9f);
  EXPECT_EQ(completions, 0);
  RunSeconds(0.2f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Showing(), nullptr);
  RunSeconds(3.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(AdsControllerClassTest, AnInterstitialThatFailsToShowStillEndsInItsCompletion) {
  struct Case {
    const char* name;
    bool secondaryReady;
    int secondaryFailingShows;
    bool secondaryStandsIn;
  };
  const Case cases[] = {
      {"no secondary", false, 0, false},
      {"secondary stands in", true, 0, true},
      {"secondary fails too", true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    completions = 0;
    AdsControllerClass& ads = Driver();
    if (c.secondaryReady) ads.InitSecondary();
    SecondaryAdNetwork::Simulation().failingShows = c.secondaryFailingShows;
    ads.RequestInterstitial();
    RunSeconds(1.1f);
    ASSERT_TRUE(ads.InterstitialInstance()->IsLoaded());
    // Set after the load, so the ad counts as loaded and fails only when it is shown.
    PrimaryAdNetwork::Simulation().failingShows = 1;
    ads.ShowInterstitialWithCallBack(Counting());
    if (c.secondaryStandsIn) {
      ASSERT_NE(Showing(), nullptr);
      EXPECT_EQ(completions, 0);
      EXPECT_TRUE(CloseShowingAd());
    }
    EXPECT_EQ(Showing(), nullptr);
    EXPECT_EQ(completions, 1);
    // The next one is the primary's again, shown and closed.
    ads.ShowInterstitialWithCallBack(Counting());
    RunSeconds(1.1f);
    ASSERT_NE(Showing(), nullptr);
    EXPECT_TRUE(CloseShowingAd());
    EXPECT_EQ(completions, 2);
    driver.reset();
    SecondaryAdNetwork::Reset();
  }
}

TEST_F(AdsControllerClassTest, ARewardRunsOnlyAfterAnAdWasOnTheScreen) {
  struct Case {
    const char* what;
    bool secondaryReady;
    int failingPrimaryLoads;
    bool adShown;
  };
  const Case cases[] = {
      {"the primary interstitial, closed", false, 0, true},
      {"the secondary ad standing in", true, 1, true},
      {"no ad anywhere", false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    completions = 0;
    AdsControllerClass& ads = Driver();
    if (c.secondaryReady) {
      ads.InitSecondary();
      RunSeconds(1.1f);
    }
    PrimaryAdNetwork::Simulation().failingLoads = c.failingPrimaryLoads;
    ads.ShowInterstitialForReward(Counting());
    RunSeconds(1.1f);
    // With no ad anywhere nothing may appear, and the reward must stay unpaid even after the load
    // has failed.
    EXPECT_EQ(Showing() != nullptr, c.adShown);
    EXPECT_EQ(completions, 0) << "nothing before the ad has closed";
    if (c.adShown) EXPECT_TRUE(CloseShowingAd());
    RunSeconds(2.0f);
    EXPECT_EQ(completions, c.adShown ? 1 : 0);
    // A plain completion still runs when its load fails.
    driver.reset();
    SecondaryAdNetwork::Reset();
    PrimaryAdNetwork::Simulation().failingLoads = 1;
    // The secondary network has just been reset, so no ad can stand in and the failed load has to
    // end in the completion.
    Driver().ShowInterstitialWithCallBack(Counting());
    RunSeconds(1.1f);
    // The counter was not cleared in between: a reward that was paid gives 1 + 1, one that was not
    // gives 0 + 1.
    EXPECT_EQ(completions, c.adShown ? 2 : 1);
    driver.reset();
    PrimaryAdNetwork::Reset();
  }
}

TEST_F(AdsControllerClassTest, ClosingTheBannersAdRunsTheWaitingCompletion) {
  engine::UiRect& rect = Rect({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {320.0f, 50.0f});
  AdsControllerClass& ads = Driver(&rect);
  ads.RequestBanner();
  ads.ShowBanner();
  RunSeconds(1.1f);
  ASSERT_NE(ads.BannerViewInstance(), nullptr);
  ASSERT_TRUE(ads.BannerViewInstance()->IsDrawn());
  // Raised after the banner has loaded, so the interstitial asked for next is still loading when
  // the banner is clicked and its completion is left waiting.
  PrimaryAdNetwork::Simulation().loadDelaySeconds = 30.0f;
  ads.ShowInterstitialWithCallBack(Counting());
  // Counted after the driver's own request, so the one extra line expected below can only come
  // from closing the banner's ad.
  const int requests = RequestsLogged();
  ads.BannerViewInstance()->Click();
  EXPECT_TRUE(CloseShowingAd());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(RequestsLogged(), requests + 1) << "a new interstitial is asked for";
}

TEST_F(AdsControllerClassTest, BannerIsMadeOverTheRectangleInDensityIndependentUnits) {
  // 300 x 150 px at the bottom centre of a 1080 x 1920 px screen at 480 dpi.
  UseScreen(1080, 1920, 480.0f);
  engine::UiRect& rect = Rect({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {300.0f, 150.0f});
  AdsControllerClass& ads = Driver(&rect);
  EXPECT_FLOAT_EQ(rect.WorldPosition().x, 540.0f);
  // The bottom centre is at x = 540, so the left edge is 540 - 150 = 390. The result counts y from
  // the top, which gives 1920 - 150 = 1770.
  EXPECT_EQ(ads.UiRectToScreenSpace(rect), (engine::Rect{390.0f, 1770.0f, 300.0f, 150.0f}));
  EXPECT_FLOAT_EQ(ads.convertPixelsToDp(300.0f), 100.0f);

  ads.RequestBanner();
  EXPECT_EQ(ads.BannerViewInstance(), nullptr) << "made through the dispatcher";
  Frames(1);
  engine::BannerView* banner = ads.BannerViewInstance();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->Size(), (engine::AdSize{100, 50}));
  // At 480 dpi one unit is 480 / 160 = 3 px, so the size is 300 / 3 by 150 / 3 and the position
  // 390 / 3 = 130 and 1770 / 3 = 590.
  EXPECT_EQ(banner->Position(), (engine::AdPoint{130, 590}));
  EXPECT_EQ(banner->UnitId(), PrimaryAdNetwork::kTestBannerUnitId);
  EXPECT_FALSE(banner->IsShown());
  ads.ShowBanner();
  RunSeconds(1.1f);
  ASSERT_NE(banner->Drawn(), nullptr);
  // Checks the way back as well: the banner, made in whole units, has to cover the same pixels as
  // the rectangle.
  const engine::Rect drawn = banner->Drawn()->ScreenRect();
  const engine::Rect wanted = rect.ScreenRect();
  EXPECT_NEAR(drawn.x, wanted.x, 0.01f);
  EXPECT_NEAR(drawn.y, wanted.y, 0.01f);
  EXPECT_NEAR(drawn.width, wanted.width, 0.01f);
  EXPECT_NEAR(drawn.height, wanted.height, 0.01f);
}

TEST_F(AdsControllerClassTest, BannerShowsAndHidesInTheOrderAskedFor) {
  engine::UiRect& rect = Rect({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {320.0f, 50.0f});
  AdsControllerClass& ads = Driver(&rect);
  // Showing before any request must not crash; it leaves a message in the console and makes no
  // banner.
  ads.ShowBanner();
  Frames(1);
  EXPECT_TRUE(engine::Console::Contains("Banner Is Null"));
  ads.RequestBanner();
  RunSeconds(1.1f);
  // Shown and hidden again before the dispatcher ran the show: it stays hidden.
  ads.ShowBanner();
  ads.HideBanner();
  // Gives the dispatcher time to run the earlier show, which must not bring the banner back after
  // the hide.
  Frames(2);
  EXPECT_FALSE(ads.BannerViewInstance()->IsShown());
  ads.ShowBanner();
  Frames(1);
  EXPECT_TRUE(ads.BannerViewInstance()->IsDrawn());
  settings.IsBannerEnabled(false);
  ads.HideBanner();
  EXPECT_TRUE(engine::Console::Contains("Banner not enabled"));
  EXPECT_FALSE(ads.BannerViewInstance()->IsShown()) << "hidden all the same";
}

TEST_F(AdsControllerClassTest, FetchingAsksForTheFormatsSwitchedOn) {
  struct Case {
    bool interstitial;
    bool banner;
  };
  for (const Case c :
       {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(::testing::Message()
                 << "interstitial " << c.interstitial << ", banner " << c.banner);
    settings.IsLoadingInterstitialEnabled(c.interstitial);
    settings.IsBannerEnabled(c.banner);
    engine::UiRect& rect = Rect({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {320.0f, 50.0f});
    // A new driver for each combination, since an ad kept from the pass before would make the null
    // checks below fail.
    AdsControllerClass& ads = Driver(&rect);
    bool called = false;
    ads.StartFetchingAds([&] { called = true; });
    // The banner is made through the dispatcher, so it cannot exist before a frame has run.
    Frames(1);
    EXPECT_FALSE(called) << "the driver leaves the callback to the facade";
    EXPECT_EQ(ads.InterstitialInstance() != nullptr, c.interstitial);
    EXPECT_EQ(ads.BannerViewInstance() != nullptr, c.banner);
  }
}

TEST_F(AdsControllerClassTest, SecondaryFinishRunsTheClickCallbackEveryTime) {
  AdsControllerClass& ads = Driver();
  ads.InitManager();
  RunSeconds(1.1f);
  int clicks = 0;
  // The callback is handed over once and kept: the interstitial shown later gets none of its own,
  // yet closing it raises the count to 2.
  ads.ShowRewardedAdSecondary([&] { ++clicks; });
  EXPECT_TRUE(CloseShowingAd());
  // The network needs another load before it has a second ad to show.
  RunSeconds(1.1f);
  ads.ShowInterstitialAdSecondary();
  EXPECT_TRUE(CloseShowingAd());
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace ads_testing
