// The secondary video network: start-up, placements' readiness, showing by name, and what
// its listeners hear.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdNetworkFixture.h"

namespace ads_testing {
namespace {

using engine::SecondaryAdNetwork;

// Writes down every call as one line.
class Recorder : public engine::SecondaryAdsListener {
 public:
  // Each callback adds a line starting with its own word, so one comparison of the whole list
  // checks which calls came, for which placement and in what order.
  void OnSecondaryAdsReady(const std::string& placementId) override {
    lines.push_back("ready " + placementId);
  }
  void OnSecondaryAdsDidError(engine::SecondaryAdsError, const std::string&) override {
    lines.push_back("error");
  }
  void OnSecondaryAdsDidStart(const std::string& placementId) override {
    lines.push_back("start " + placementId);
  }
  void OnSecondaryAdsDidFinish(const std::string& placementId,
                               engine::SecondaryShowResult result) override {
    // Anything that is neither Completed nor Skipped is written as failed.
    const char* how = result == engine::SecondaryShowResult::Completed ? " completed"
                      : result == engine::SecondaryShowResult::Skipped ? " skipped"
                                                                       : " failed";
    lines.push_back("finish " + placementId + how);
  }
  void OnSecondaryAdsAdLoaded(const std::string& placementId) override {
    lines.push_back("loaded " + placementId);
  }
  void OnSecondaryAdsFailedToLoad(const std::string& placementId, engine::SecondaryAdsError,
                                  const std::string&) override {
    lines.push_back("failed " + placementId);
  }
  std::vector<std::string> lines;
};

// The network is reached through static calls, so the fixture sets its placements and registers
// the recorder before a test starts it up. Each test calls Initialize itself, after changing any
// simulation setting it needs.
class SecondaryNetworkTest : public AdNetworkFixture {
 protected:
  SecondaryNetworkTest() {
    SecondaryAdNetwork::Simulation().placements = {"rewardedVideo"};
    SecondaryAdNetwork::AddListener(recorder);
  }
  // This body runs before the recorder member is destroyed, so the network is not left with a
  // listener that no longer exists.
  ~SecondaryNetworkTest() override { SecondaryAdNetwork::RemoveListener(recorder); }
  Recorder recorder;
};

TEST_F(SecondaryNetworkTest, PlacementsBecomeReadyAfterStartUp) {
  EXPECT_FALSE(SecondaryAdNetwork::IsReady("rewardedVideo"));
  SecondaryAdNetwork::Initialize("1234567", true);
  EXPECT_TRUE(SecondaryAdNetwork::IsTestMode());
  // The two waits bracket the simulated load time: nothing is ready at 0.9 s, and the placement is
  // ready by 0.9 + 0.2 = 1.1 s. The other tests use 1.1 s as one complete load.
  RunSeconds(0.9f);
  EXPECT_FALSE(SecondaryAdNetwork::IsReady("rewardedVideo"));
  RunSeconds(0.2f);
  EXPECT_TRUE(SecondaryAdNetwork::IsReady("rewardedVideo"));
  EXPECT_FALSE(SecondaryAdNetwork::IsReady("Interstitial_Android"))
      << "not among this network's placements";
  // A load is reported twice, and the order counts: loaded comes before ready.
  EXPECT_EQ(recorder.lines,
            (std::vector<std::string>{"loaded rewardedVideo", "ready rewardedVideo"}));
}

TEST_F(SecondaryNetworkTest, StartUpWithoutAGameIdentifierLoadsNothing) {
  SecondaryAdNetwork::Initialize("", false);
  // This is longer than the 1.1 s in which a load finishes elsewhere, so a load that had started
  // would have left a line.
  RunSeconds(2.0f);
  EXPECT_FALSE(SecondaryAdNetwork::IsInitialized());
  EXPECT_FALSE(SecondaryAdNetwork::IsReady("rewardedVideo"));
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"error"}));
}

TEST_F(SecondaryNetworkTest, ShownVideoFinishesWatchedOrSkippedAndLoadsAgain) {
  SecondaryAdNetwork::Initialize("1234567", false);
  SecondaryAdNetwork::Show("rewardedVideo");  // not ready yet
  EXPECT_EQ(Showing(), nullptr);
  RunSeconds(1.1f);
  // Drops what was recorded during start-up, so the list compared at the end begins with the first
  // real show.
  recorder.lines.clear();

  SecondaryAdNetwork::Show("rewardedVideo");
  // Showing uses the ad up at once: the placement stops being ready while its video is still on
  // screen, not when it finishes.
  EXPECT_FALSE(SecondaryAdNetwork::IsReady("rewardedVideo"));
  // Stops the test here on null, because the next check dereferences the result.
  ASSERT_NE(Showing(), nullptr);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // check.
  EXPECT_EQ(Showing()->Title().rfind("Ride the ", 0), 0u) << "not a test ad";
  EXPECT_TRUE(WatchShowingVideo());
  // The finished video makes the placement load again without another call, which gives the second
  // loaded and ready pair in the list below.
  RunSeconds(1.1f);
  EXPECT_TRUE(SecondaryAdNetwork::IsReady("rewardedVideo"));
  SecondaryAdNetwork::Show("rewardedVideo");
  // Closing the second video without watching it through is what turns its result into skipped.
  EXPECT_TRUE(CloseShowingAd());
  EXPECT_EQ(recorder.lines,
            (std::vector<std::string>{"start rewardedVideo", "finish rewardedVideo completed",
                                      "loaded rewardedVideo", "ready rewardedVideo",
                                      "start rewardedVideo", "finish rewardedVideo skipped"}));
}

TEST_F(SecondaryNetworkTest, ShowThatFailsFinishesAtOnceAndTheNextShows) {
  // Only one show is set to fail, so the second one in this test runs normally.
  SecondaryAdNetwork::Simulation().failingShows = 1;
  SecondaryAdNetwork::Initialize("1234567", false);
  RunSeconds(1.1f);
  recorder.lines.clear();
  SecondaryAdNetwork::Show("rewardedVideo");
  EXPECT_EQ(Showing(), nullptr);
  // A failing show goes straight to its finish line. There is no start line, so a listener must
  // not count on having heard a start before every finish.
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"finish rewardedVideo failed"}));
  // The failed show has still used the ad up, and the placement must load again before the next
  // one.
  EXPECT_FALSE(SecondaryAdNetwork::IsReady("rewardedVideo"));

  RunSeconds(1.1f);
  ASSERT_TRUE(SecondaryAdNetwork::IsReady("rewardedVideo")) << "the placement loads again";
  SecondaryAdNetwork::Show("rewardedVideo");
  EXPECT_TRUE(CloseShowingAd());
  EXPECT_EQ(recorder.lines,
            (std::vector<std::string>{"finish rewardedVideo failed", "loaded rewardedVideo",
                                      "ready rewardedVideo", "start rewardedVideo",
                                      "finish rewardedVideo skipped"}));
}

TEST_F(SecondaryNetworkTest, FailedLoadTriesAgainLater) {
  SecondaryAdNetwork::Simulation().failingLoads = 1;
  SecondaryAdNetwork::Initialize("1234567", false);
  RunSeconds(1.1f);
  // A failed load leaves one failed line and neither loaded nor ready.
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"failed rewardedVideo"}));
  // The wait uses the network's own constant, so the test follows a change of the retry time.
  RunSeconds(SecondaryAdNetwork::kRetrySeconds);
  EXPECT_TRUE(SecondaryAdNetwork::IsReady("rewardedVideo"));
}

TEST_F(SecondaryNetworkTest, ListenerRemovedWhileTheOthersAreToldHearsNoMore) {
  Recorder second;
  class Remover : public Recorder {
   public:
    Recorder* other = nullptr;
    // Writes its own line first, then removes the other listener from inside the callback, while
    // the network is still going through its listeners.
    void OnSecondaryAdsAdLoaded(const std::string& placementId) override {
      Recorder::OnSecondaryAdsAdLoaded(placementId);
      SecondaryAdNetwork::RemoveListener(*other);
    }
  } remover;
  remover.other = &second;
  // The fixture's destructor removes the recorder a second time, so removing a listener that is
  // not registered has to be harmless.
  SecondaryAdNetwork::RemoveListener(recorder);
  // The order of these two matters: the remover must be told first. If second came first, it would
  // already have written its loaded line before being removed.
  SecondaryAdNetwork::AddListener(remover);
  SecondaryAdNetwork::AddListener(second);
  SecondaryAdNetwork::Initialize("1234567", false);
  RunSeconds(1.1f);
  // The remover is a local and is gone before the fixture's destructor runs, so it has to be taken
  // out here.
  SecondaryAdNetwork::RemoveListener(remover);
  // Empty means that second missed both the rest of the round in which it was removed and the
  // ready call after it.
  EXPECT_TRUE(second.lines.empty());
  EXPECT_EQ(remover.lines,
            (std::vector<std::string>{"loaded rewardedVideo", "ready rewardedVideo"}));
}

}  // namespace
}  // namespace ads_testing
