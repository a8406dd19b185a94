// Cash for ads (no interstitial, no pay; the watched video's 200, paid once, the handler gone
// with the menu), the share sheet, the store links, the rating stars and the cash label.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuSceneFixture.h"
#include "game/menu/GameLinks.h"
#include "game/menu/RatingBar.h"
#include "game/menu/setcash.h"

namespace game {
namespace {

// Follows cash and outgoing requests from the menu to where they end up: the preference store, the
// labels, the recorded share sheet and the recorded URL opener. SetUp opens the menu with the shop
// showing, and the ad tests then raise the video's finish event themselves instead of playing an
// ad. The expected sums build on a starting balance of 1000. RatingBarTest reuses this setup and
// adds a row of stars.
class MenuRewardsTest : public testing_support::MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    OpenMenu();
    Menu().Shop_Panel(true);
  }
  int Cash() const { return Prefs().GetInt(Keys().Cash()); }
  // Returned by reference, so that the tests count listeners on the live event and raise it just
  // as a finished ad would.
  AdsController::RewardedAdDidFinishEvent& VideoFinished() {
    return Must(ads).OnRewardedAdDidFinish();
  }
  const GameLinks& Links() const { return GameLinks::Instance(); }
};

TEST_F(MenuRewardsTest, TheInterstitialPaysNothingWhenNoAdCanBeShown) {
  Menu().GetCashWithAds(1);  // the facade was never started: there is no ad to see
  // A few frames pass first, so that a payment or dialog put off to the next frames would be
  // caught too.
  Engine().RunFrames(3, 0.02f);
  EXPECT_EQ(Cash(), 1000);
  EXPECT_EQ(TextOf(Menu()._gameBalanceView), "1000");
  EXPECT_FALSE(Must(dialog).Object().ActiveSelf());
  EXPECT_TRUE(Shown(Menu().shopPanel)) << "the shop stays open";
}

TEST_F(MenuRewardsTest, AWatchedVideoPaysTwoHundredOnceHoweverOftenTheButtonWasPressed) {
  // Counts are compared with this starting value, so listeners that others have on the same event
  // do not matter.
  const std::size_t before = VideoFinished().ListenerCount();
  Menu().GetCashWithAds(2);
  Menu().GetCashWithAds(2);
  EXPECT_TRUE(Menu().IsWaitingForRewardedVideo());
  EXPECT_EQ(VideoFinished().ListenerCount(), before + 1);

  // None of these results may pay or use up the waiting handler: it must still be there for the
  // Finished result below, which takes the cash from 1000 to 1200.
  for (RewardedAdResult result :
       {RewardedAdResult::Skipped, RewardedAdResult::Failed, RewardedAdResult::Unknown}) {
    VideoFinished().Invoke(result, "");
  }
  EXPECT_EQ(Cash(), 1000);
  EXPECT_TRUE(Shown(Menu().shopPanel)) << "a skipped video leaves the shop open";
  EXPECT_FALSE(Must(dialog).Object().ActiveSelf());

  VideoFinished().Invoke(RewardedAdResult::Finished, "");
  EXPECT_EQ(Cash(), 1200);
  EXPECT_EQ(TextOf(Menu()._gameBalanceView), "1200");
  EXPECT_EQ(dialogText->Content(), "You Recived 200 $ Cash");
  EXPECT_FALSE(Shown(Menu().shopPanel));
  EXPECT_FALSE(Menu().IsWaitingForRewardedVideo());
  EXPECT_EQ(VideoFinished().ListenerCount(), before);
  // A later video seen elsewhere pays nothing here.
  VideoFinished().Invoke(RewardedAdResult::Finished, "");
  EXPECT_EQ(Cash(), 1200);
}

TEST_F(MenuRewardsTest, TheVideoHandlerGoesWithTheMenu) {
  const std::size_t before = VideoFinished().ListenerCount();
  Menu().GetCashWithAds(2);
  ASSERT_EQ(VideoFinished().ListenerCount(), before + 1);
  // Leaves the menu while it still waits for the video. The scene check comes before the listener
  // count, which would prove nothing if the menu were still loaded.
  Engine().LoadScene(kGamePlay);
  Engine().RunFrames(2, 0.02f);
  ASSERT_EQ(Engine().ActiveScene().BuildIndex(), kGamePlay);
  EXPECT_EQ(VideoFinished().ListenerCount(), before);
  VideoFinished().Invoke(RewardedAdResult::Finished, "");  // would run on the destroyed menu
  EXPECT_EQ(Cash(), 1000);
}

TEST_F(MenuRewardsTest, SharingHandsTheStorePageToTheShareSheetAtTheEndOfTheFrame) {
  Menu()._btnShareCall();
  // Nothing is handed over during the call itself; the request arrives only once a frame has run.
  EXPECT_TRUE(Sheet().Shown().empty());
  Engine().RunFrame(0.02f);
  ASSERT_EQ(Sheet().Shown().size(), 1u);
  const engine::ShareIntent& intent = Sheet().Shown()[0];
  EXPECT_EQ(intent.action, "ACTION_SEND");
  EXPECT_EQ(intent.type, "text/plain");
  EXPECT_EQ(intent.Extra("EXTRA_SUBJECT"), "Quarrowen");
  EXPECT_EQ(intent.Extra("EXTRA_TEXT"), Links().StorePage());
  EXPECT_EQ(intent.chooserTitle, "Share Via");
}

TEST_F(MenuRewardsTest, TheStoreLinksOpenTheirConfiguredPages) {
  Menu()._btnRateGameCall();
  Menu()._btnMoreGameCall();
  Menu()._btnOtherGameOneCall();
  Menu()._btnOtherGameTwoCall();
  // In the order of the calls above; comparing whole lists catches a missing, repeated or swapped
  // page.
  const std::vector<std::string> expected = {Links().StorePage(), Links().DeveloperPage(),
                                             Links().OtherGamePages()[0],
                                             Links().OtherGamePages()[1]};
  EXPECT_EQ(Opener().Opened(), expected);
}

TEST_F(MenuRewardsTest, TheCashLabelFollowsTheStoreAndAddBalanceLeavesTheDisplay) {
  auto& labelObject = Engine().ActiveScene().CreateObject("CashLabel");
  engine::Text& label = labelObject.AddComponent<engine::Text>();
  labelObject.AddComponent<setcash>()._prefVariables = &Prefs();
  Engine().RunFrame(0.02f);
  EXPECT_EQ(label.Content(), "$1000");
  // The store goes to 1050 at once, the menu's own balance text stays at 1000, and the setcash
  // label catches up in the next frame.
  Menu().AddBalance(50);
  EXPECT_EQ(Cash(), 1050);
  EXPECT_EQ(TextOf(Menu()._gameBalanceView), "1000");
  Engine().RunFrame(0.02f);
  EXPECT_EQ(label.Content(), "$1050");
}

class RatingBarTest : public MenuRewardsTest {
 protected:
  RatingBar& MakeStars() {
    engine::Scene& scene = Engine().ActiveScene();
    auto& widget = scene.CreateObject("Rating");
    RatingBar& bar = widget.AddComponent<RatingBar>();
    for (int i = 0; i < 5; ++i) {
      engine::Image& star = scene.CreateObject("Star", &widget).AddComponent<engine::Image>();
      // Stars start dark, so any that are lit later were lit by the bar.
      star.Enabled(false);
      bar.stars.push_back(&star);
    }
    // The stars and this listener must be in place before the frame below, because the bar lights
    // its stars and raises its opening rating during it.
    bar.onRatingSet.AddListener([this](int rating) { raised.push_back(rating); });
    Engine().RunFrame(0.02f);
    return bar;
  }
  std::vector<bool> Lit(const RatingBar& bar) const {
    std::vector<bool> lit;
    for (const auto& star : bar.stars) lit.push_back(Must(star.Get()).Enabled());
    return lit;
  }
  std::vector<int> raised;
};

TEST_F(RatingBarTest, AFreshStoreLightsFourStarsAndATapRatesAndStores) {
  RatingBar& bar = MakeStars();
  EXPECT_EQ(Lit(bar), (std::vector<bool>{true, true, true, true, false}));
  EXPECT_EQ(raised, (std::vector<int>{4}));
  // The four stars shown at the start are only a default: they are raised to listeners but not
  // stored until the player taps.
  EXPECT_FALSE(Prefs().HasKey(RatingBar::KEY_RATING_STARS));
  // Takes the star's index from zero, so 1 means two stars.
  bar.onStarCheck(1);
  EXPECT_EQ(Lit(bar), (std::vector<bool>{true, true, false, false, false}));
  // The key is spelled out here to pin its text; a changed constant would lose the ratings players
  // have already stored.
  EXPECT_EQ(Prefs().GetInt("rating-stars"), 2);
  EXPECT_EQ(raised, (std::vector<int>{4, 2}));
}

TEST_F(RatingBarTest, OnlyFourStarsOrMoreLeadToTheStore) {
  RatingBar& bar = MakeStars();
  // Index 2 is three stars and opens nothing; indexes 3 and 4 are four and five stars and open the
  // rating page once each, hence two entries below.
  bar.onStarCheck(2);
  bar.OkFeedback();
  EXPECT_TRUE(Opener().Opened().empty());
  bar.onStarCheck(3);
  bar.OkFeedback();
  bar.onStarCheck(4);
  bar.OkFeedback();
  EXPECT_EQ(Opener().Opened(),
            (std::vector<std::string>{Links().RatingPage(), Links().RatingPage()}));
}

TEST_F(RatingBarTest, TheFeedbackMailKeepsEachPartInItsPlace) {
  RatingBar& bar = MakeStars();
  bar.sendMail();
  // The & and = inside the subject must come out as %26 and %3D, or the mail program would read a
  // second body field; spaces become %20.
  bar.sendEmail("a@b.example", "Hi&body=spam", "x y");
  EXPECT_EQ(Opener().Opened(),
            (std::vector<std::string>{
                "mailto:" + Links().FeedbackAddress() + "?subject=Quarrowen%20feedback&body=%20",
                "mailto:a@b.example?subject=Hi%26body%3Dspam&body=x%20y"}));
}

}  // namespace
}  // namespace game
