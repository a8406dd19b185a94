// The ad facade: one process-wide facade across scene loads, the start-up and fetching
// contract, interstitials on request, and rewarded videos with their results told one frame
// after the network's event.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AdsGameFixture.h"
#include "engine/ads/RewardedAd.h"
#include "game/ads/AdsController.h"
#include "game/state/SceneList.h"

namespace ads_testing {
namespace {

using engine::PrimaryAdNetwork;
using engine::SecondaryAdNetwork;
using game::AdsController;
using game::RewardedAdResult;

// One call of a result callback as the subscriber heard it. The defaulted equality lets whole
// vectors of these be compared, so a single check covers how many results came, in what order,
// with what message and in which frame.
struct Told {
  RewardedAdResult result;
  std::string message;
  std::uint64_t frame;
  friend bool operator==(const Told&, const Told&) = default;
};

class AdsControllerTest : public AdsGameFixture {
 protected:
  // Builds the facade on a new object of the active scene and leaves StartInit to the caller, so a
  // test can look at the facade, or set network failures, before anything starts.
  AdsController& MakeFacade(engine::UiRect* rect = nullptr) {
    AdsController& facade =
        engine.ActiveScene().CreateObject("AdsController").AddComponent<AdsController>();
    facade.AdsSettingsAsset(settings);
    facade.RectBannerSize(rect);
    return facade;
  }
  // The 1.1 seconds after StartInit are enough for a simulated load to end, so a rewarded video is
  // ready unless the test made loading fail beforehand.
  AdsController& StartedFacade() {
    AdsController& facade = MakeFacade();
    facade.StartInit();
    RunSeconds(1.1f);
    return facade;
  }
  std::uint64_t Frame() const { return engine.GetTime().FrameCount(); }
  // A subscriber that writes down what it is told and when.
  AdsController::RewardedAdEvent Recorder(std::vector<Told>& into) {
    // The frame is read when the result arrives, not when the recorder is made. The lambda holds a
    // reference to the caller's vector, so that vector must live for as long as results can still
    // be told.
    return [this, &into](RewardedAdResult result, std::string message) {
      into.push_back({result, std::move(message), Frame()});
    };
  }
  // Drops message and frame for tests where just the order of the results matters.
  static std::vector<RewardedAdResult> Results(const std::vector<Told>& told) {
    std::vector<RewardedAdResult> results;
    results.reserve(told.size());
    for (const Told& t : told) results.push_back(t.result);
    return results;
  }
};

// The first facade has to be the same object before and after the load, so the addresses are
// compared rather than a mere non-null check.
TEST_F(AdsControllerTest, OneFacadeSurvivesSceneLoadsAndLaterOnesDestroyThemselves) {
  engine.RegisterScene(game::kMenuScene.buildIndex, game::kMenuScene.Name(), [](engine::Scene&) {});
  EXPECT_EQ(AdsController::Instance(), nullptr);
  AdsController& facade = MakeFacade();
  EXPECT_EQ(AdsController::Instance(), &facade);
  engine.LoadScene(game::kMenuScene.name);
  Frames(2);
  ASSERT_EQ(AdsController::Instance(), &facade);
  AdsController& second = MakeFacade();
  // The object is looked at before the next frame runs, because its destruction is already queued
  // by the time AddComponent has returned; after that frame the pointer must not be used.
  engine::SceneObject* secondObject = &second.Object();
  EXPECT_TRUE(secondObject->IsDestroyQueued());
  Frames(1);
  EXPECT_EQ(AdsController::Instance(), &facade);
  EXPECT_TRUE(facade.Object().KeptAcrossLoads());
}

// Goes through Create instead of MakeFacade, so no rectangle comes from the test. The banner can
// be drawn after the load only if its rectangle outlives the start scene.
TEST_F(AdsControllerTest, StartScenesFacadeKeepsItsBannerRectangleAcrossLoads) {
  engine.RegisterScene(game::kMenuScene.buildIndex, game::kMenuScene.Name(), [](engine::Scene&) {});
  AdsController& facade = AdsController::Create(engine.ActiveScene(), settings);
  facade.StartInit();
  // The start scene hops to the menu at once.
  facade.StartAdsFetching([this] { engine.LoadScene(game::kMenuScene.name); });
  RunSeconds(1.1f);
  ASSERT_EQ(AdsController::Instance(), &facade);
  // Fetched after the scene change, so the view under test is the one the driver holds in the
  // menu.
  engine::BannerView* banner = facade.Driver()->BannerViewInstance();
  ASSERT_NE(banner, nullptr);
  facade.ShowBanner();
  Frames(1);
  ASSERT_NE(banner->Drawn(), nullptr);
  // Bottom centre of the 1280 x 720 screen.
  const engine::Rect drawn = banner->Drawn()->ScreenRect();
  // The centre is checked instead of the left edge, which keeps the check independent of the
  // banner's width: half of 1280 is 640.
  EXPECT_NEAR(drawn.x + drawn.width / 2.0f, 640.0f, 1.0f);
  EXPECT_NEAR(drawn.y, 0.0f, 1.0f);
  EXPECT_GT(drawn.width, 0.0f);
}

TEST_F(AdsControllerTest, StartUpStartsBothNetworksAndLoadsARewardedVideo) {
  AdsController& facade = MakeFacade();
  facade.IsFirstTimeLoaded(true);
  facade.StartInit();
  // StartInit itself clears the first-load flag set two lines above.
  EXPECT_FALSE(facade.IsFirstTimeLoaded());
  EXPECT_TRUE(PrimaryAdNetwork::IsInitialized());
  EXPECT_TRUE(SecondaryAdNetwork::IsInitialized());
  // The video object exists as soon as StartInit returns, while its availability is checked after
  // the load time. Its identifier is the test one because the fixture's settings have test mode
  // on.
  ASSERT_NE(facade.CurrentRewardedAd(), nullptr);
  EXPECT_EQ(facade.CurrentRewardedAd()->UnitId(), PrimaryAdNetwork::kTestRewardedUnitId);
  RunSeconds(1.1f);
  EXPECT_TRUE(facade.IsPrimaryRewardedAdAvailable());
  EXPECT_TRUE(facade.IsSecondaryRewardedAdAvailable());
}

// Code in the callback may rely on the interstitial object being there, but not on an ad being
// loaded in it.
TEST_F(AdsControllerTest, FetchingRunsItsCallbackInTheSameCallBeforeAnyAd) {
  AdsController& facade = MakeFacade();
  facade.StartInit();
  bool called = false;
  facade.StartAdsFetching([&] {
    called = true;
    // A failed ASSERT inside a lambda leaves just the lambda. The flag is therefore set first, so
    // the check after the call still tells whether the callback ran.
    ASSERT_NE(facade.Driver()->InterstitialInstance(), nullptr);
    EXPECT_FALSE(facade.Driver()->InterstitialInstance()->IsLoaded());
  });
  EXPECT_TRUE(called);
}

// StartInit is left out on purpose. The interstitial's completion has to come within the call,
// since the caller's next step waits on it; the reward stays unpaid even after three frames.
TEST_F(AdsControllerTest, InterstitialCompletionRunsAtOnceBeforeStartUpButARewardDoesNot) {
  AdsController& facade = MakeFacade();
  int completions = 0;
  facade.ShowInterstitialWithCallBack([&] { ++completions; });
  EXPECT_EQ(completions, 1);
  int rewards = 0;
  facade.ShowRewardSimpleAdOutSide([&] { ++rewards; });
  Frames(3);
  EXPECT_EQ(rewards, 0) << "no ad was seen, so nothing is paid";
}

// Two recorders write into one vector, so each network event should add two neighbouring entries:
// both Finished first, then both Skipped, because closing a fully watched video is told as Skipped
// too.
TEST_F(AdsControllerTest, RewardedResultsReachEverySubscriptionOneFrameAfterTheEvent) {
  AdsController& facade = StartedFacade();
  std::vector<Told> told;
  facade.OnRewardedAdDidFinish().AddListener(Recorder(told));
  facade.OnRewardedAdDidFinish().AddListener(Recorder(told));
  engine::RewardedAd* video = facade.CurrentRewardedAd();
  std::uint64_t earnedFrame = 0;
  std::uint64_t closedFrame = 0;
  // These listeners sit on the video's own events and note the frame in which the network raised
  // them, the base for the expected frames below.
  video->OnUserEarnedReward().AddListener([&](const engine::AdReward&) { earnedFrame = Frame(); });
  video->OnAdClosed().AddListener([&] { closedFrame = Frame(); });
  facade.ShowRewardVideoAdOutSide();
  ASSERT_TRUE(WatchShowingVideo());
  // Both events have been raised by now, yet the subscribers have heard nothing: the results wait
  // for the next frame.
  EXPECT_TRUE(told.empty());
  Frames(1);
  // Zero means the reward event was not raised; without this check the expected list would be
  // built on a meaningless frame.
  ASSERT_NE(earnedFrame, 0u);
  const std::vector<Told> wanted{{RewardedAdResult::Finished, "", earnedFrame + 1},
                                 {RewardedAdResult::Finished, "", earnedFrame + 1},
                                 {RewardedAdResult::Skipped, "", closedFrame + 1},
                                 {RewardedAdResult::Skipped, "", closedFrame + 1}};
  // The extra frames would bring to light a result told twice or late.
  Frames(3);
  EXPECT_EQ(told, wanted);
}

TEST_F(AdsControllerTest, ClosedVideoIsFollowedByANewOneWithoutAReward) {
  AdsController& facade = StartedFacade();
  std::vector<Told> told;
  facade.OnRewardedAdDidFinish().AddListener(Recorder(told));
  facade.ShowRewardedAd();
  // A video that is on screen no longer counts as available, so a second one can't be requested
  // from it.
  EXPECT_FALSE(facade.IsPrimaryRewardedAdAvailable());
  // Closed without being watched to the end, so Skipped comes alone, with no Finished before it.
  ASSERT_TRUE(CloseShowingAd());
  Frames(1);
  EXPECT_EQ(Results(told), (std::vector<RewardedAdResult>{RewardedAdResult::Skipped}));
  RunSeconds(1.1f);
  EXPECT_TRUE(facade.IsPrimaryRewardedAdAvailable()) << "the next video loaded";
}

TEST_F(AdsControllerTest, SubscriberThatLeavesOnItsRewardIsPaidOnce) {
  // The shop's way: act on Finished, then unsubscribe.
  AdsController& facade = StartedFacade();
  int paid = 0;
  std::vector<RewardedAdResult> heard;
  // Declared ahead of the lambda, which captures it by reference: the value is known only once
  // AddListener returns, and the callback needs it to remove itself.
  engine::AdEvent<RewardedAdResult, std::string>::ListenerId id = 0;
  facade.ShowRewardVideoAdOutSide();
  id = facade.OnRewardedAdDidFinish().AddListener([&](RewardedAdResult result, const std::string&) {
    heard.push_back(result);
    if (result != RewardedAdResult::Finished) return;
    // The listener is removed from within its own call. The Skipped that follows the close must
    // then pass it by, which is why one entry is expected in the list.
    facade.OnRewardedAdDidFinish().RemoveListener(id);
    ++paid;
  });
  ASSERT_TRUE(WatchShowingVideo());
  Frames(3);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(heard, (std::vector<RewardedAdResult>{RewardedAdResult::Finished}));
}

TEST_F(AdsControllerTest, FailedShowIsToldNextFrame) {
  AdsController& facade = StartedFacade();
  std::vector<Told> told;
  facade.OnRewardedAdDidFinish().AddListener(Recorder(told));
  // Makes one show fail. The load has already succeeded in StartedFacade, so the failure comes
  // from showing and not from a missing video.
  PrimaryAdNetwork::Simulation().failingShows = 1;
  const std::uint64_t shownIn = Frame();
  facade.ShowRewardedAd();
  // A failed show keeps the same one-frame delay as a reward or a close, and its message is empty.
  EXPECT_TRUE(told.empty());
  Frames(2);
  EXPECT_EQ(told, (std::vector<Told>{{RewardedAdResult::Failed, "", shownIn + 1}}));
}

TEST_F(AdsControllerTest, WithNoVideoAnywhereFailureIsToldAtOnce) {
  // Switched off before StartInit, so no primary video is made; with no time run either, neither
  // network has anything to show.
  settings.IsRewardedAdEnabled(false);
  AdsController& facade = MakeFacade();
  facade.StartInit();  // the secondary placement is not ready yet
  EXPECT_FALSE(facade.IsRewardedAdAvailable());
  std::vector<Told> subscribed;
  facade.OnRewardedAdDidFinish().AddListener(Recorder(subscribed));
  facade.ShowRewardedAd();
  // No frame has run since the show, so an equal frame number means the result came inside the
  // call. This is the one failure that carries a message and has no delay.
  EXPECT_EQ(subscribed, (std::vector<Told>{{RewardedAdResult::Failed, "don't know why", Frame()}}));
  std::vector<Told> direct;
  // The overload with a callback answers that callback alone; the subscriber list must stay at the
  // one entry from the call before.
  facade.ShowRewardedAd(Recorder(direct));
  EXPECT_EQ(direct, (std::vector<Told>{{RewardedAdResult::Failed, "don't know why", Frame()}}));
  EXPECT_EQ(subscribed.size(), 1u) << "the direct result is not told to the subscribers";
}

TEST_F(AdsControllerTest, FailedRewardedLoadIsNotRetriedAndTheSecondaryStandsIn) {
  // Set before the facade is made, because StartInit already begins the load that has to fail.
  PrimaryAdNetwork::Simulation().failingLoads = 1;
  AdsController& facade = StartedFacade();
  // Far longer than the 1.1 seconds a load takes, so a retry would have shown up by now.
  RunSeconds(10.0f);
  EXPECT_FALSE(facade.IsPrimaryRewardedAdAvailable());
  ASSERT_TRUE(facade.IsSecondaryRewardedAdAvailable());
  std::vector<Told> told;
  facade.OnRewardedAdDidFinish().AddListener(Recorder(told));
  facade.ShowRewardedAd();
  // The placement stops being ready once its video is shown, which proves that the secondary
  // network was the one chosen.
  EXPECT_FALSE(SecondaryAdNetwork::IsReady(AdsController::kSecondaryRewardedPlacement));
  ASSERT_TRUE(WatchShowingVideo());
  Frames(3);
  EXPECT_TRUE(told.empty()) << "a secondary video tells no result";
}

TEST_F(AdsControllerTest, BannerAndInterstitialsGoThroughTheDriver) {
  engine::UiRect& rect = Rect({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {320.0f, 50.0f});
  AdsController& facade = MakeFacade(&rect);
  facade.StartInit();
  facade.StartAdsFetching([] {});
  RunSeconds(1.1f);
  facade.ShowBanner();
  Frames(1);
  ASSERT_NE(facade.Driver()->BannerViewInstance(), nullptr);
  EXPECT_TRUE(facade.Driver()->BannerViewInstance()->IsDrawn());
  facade.HideBanner();
  // Hiding is checked with no frame in between, whereas showing was given one frame to draw.
  EXPECT_FALSE(facade.Driver()->BannerViewInstance()->IsDrawn());
  int completions = 0;
  facade.ShowInterstitialWithCallBack([&] { ++completions; });
  ASSERT_TRUE(CloseShowingAd());
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace ads_testing
