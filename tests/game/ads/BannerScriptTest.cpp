// The stand-alone banner: made over the first rectangle two seconds in, then moved from
// rectangle to rectangle.

#include <gtest/gtest.h>

#include <vector>

#include "AdsGameFixture.h"
#include "engine/ads/BannerView.h"
#include "game/ads/BannerScript.h"

namespace ads_testing {
namespace {

using game::BannerScript;

class BannerScriptTest : public AdsGameFixture {
 protected:
  // Rectangles 100 x 40 px, their top-left corners 200 px apart along the top of the screen.
  BannerScript& Placer(int rectangles) {
    std::vector<engine::Ref<engine::UiRect>> rects;
    rects.reserve(static_cast<std::size_t>(rectangles));
    for (int i = 0; i < rectangles; ++i) {
      // Anchor and pivot are both the top-left corner and y points up, so an offset of -10 lies 10
      // px below the top edge. Ad units count down from the top, and at the fixture's 160 dpi one
      // unit is one pixel, hence y = 10 in the tests.
      rects.emplace_back(Rect({0.0f, 1.0f}, {0.0f, 1.0f}, {200.0f * static_cast<float>(i), -10.0f},
                              {100.0f, 40.0f}));
    }
    BannerScript& placer = engine.ActiveScene().CreateObject("Banner").AddComponent<BannerScript>();
    placer.Containers(std::move(rects));
    return placer;
  }
};

TEST_F(BannerScriptTest, TestBannerStandsOverTheFirstRectangleAfterTwoSeconds) {
  BannerScript& placer = Placer(2);
  // The two runs bracket the two-second delay: nothing at 1.9 s, a banner at 2.1 s.
  RunSeconds(1.9f);
  EXPECT_EQ(placer.BannerViewInstance(), nullptr);
  RunSeconds(0.2f);
  engine::BannerView* banner = placer.BannerViewInstance();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->UnitId(), engine::PrimaryAdNetwork::kTestBannerUnitId);
  EXPECT_EQ(banner->Size(), (engine::AdSize{100, 40}));
  EXPECT_EQ(banner->Position(), (engine::AdPoint{0, 10}));
  EXPECT_TRUE(banner->IsShown());
  EXPECT_TRUE(engine::Console::Contains("Banner size 100 x 40"));
}

TEST_F(BannerScriptTest, ChangePositionWalksTheRectanglesRoundAndRound) {
  struct Case {
    int rectangles;
    std::vector<int> visited;
  };
  // The expected steps count on from index 1 although the banner starts over rectangle 0: (1 + 1)
  // mod 3 = 2, (1 + 1) mod 2 = 0. With three rectangles the first move therefore passes over
  // rectangle 1.
  const Case cases[] = {
      {3, {2, 0, 1, 2, 0}},
      {2, {0, 1, 0}},
      {1, {0, 0}},  // one rectangle: the banner stays where it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rectangles);
    // Placers from earlier cases stay in the scene; the checks read just the one made here.
    BannerScript& placer = Placer(c.rectangles);
    RunSeconds(2.1f);
    ASSERT_NE(placer.BannerViewInstance(), nullptr);
    for (const int wanted : c.visited) {
      placer.ChangePosition();
      EXPECT_EQ(placer.Index(), wanted);
      EXPECT_EQ(placer.BannerViewInstance()->Position(), (engine::AdPoint{200 * wanted, 10}));
      EXPECT_EQ(placer.BannerViewInstance()->Size(), (engine::AdSize{100, 40}));
    }
  }
}

TEST_F(BannerScriptTest, UnitsFollowTheScreenDensity) {
  // At 320 dpi one ad unit is two pixels, so the rectangle at (200, 100) sized 300 x 60 gives a
  // banner at (100, 50) sized 150 x 30.
  UseScreen(1280, 720, 320.0f);
  BannerScript& placer = engine.ActiveScene().CreateObject("Banner").AddComponent<BannerScript>();
  engine::UiRect& rect = Rect({0.0f, 1.0f}, {0.0f, 1.0f}, {200.0f, -100.0f}, {300.0f, 60.0f});
  placer.Containers({&rect});
  EXPECT_EQ(placer.UiRectToScreenSpace(rect), (engine::Rect{200.0f, 100.0f, 300.0f, 60.0f}));
  EXPECT_FLOAT_EQ(placer.convertDpToPixel(50.0f), 100.0f);
  RunSeconds(2.1f);
  ASSERT_NE(placer.BannerViewInstance(), nullptr);
  EXPECT_EQ(placer.BannerViewInstance()->Position(), (engine::AdPoint{100, 50}));
  EXPECT_EQ(placer.BannerViewInstance()->Size(), (engine::AdSize{150, 30}));
}

TEST_F(BannerScriptTest, ChangePositionBeforeTheBannerExistsMovesNothing) {
  BannerScript& placer = Placer(3);
  Frames(1);
  // With no banner to move, the call still advances the index to 2. The banner is later made over
  // rectangle 0 regardless, and the next call goes from 2 to 0, so it stays where it is.
  placer.ChangePosition();
  EXPECT_EQ(placer.BannerViewInstance(), nullptr);
  RunSeconds(2.1f);
  ASSERT_NE(placer.BannerViewInstance(), nullptr);
  EXPECT_EQ(placer.BannerViewInstance()->Position(), (engine::AdPoint{0, 10}));
  placer.ChangePosition();
  EXPECT_EQ(placer.BannerViewInstance()->Position(), (engine::AdPoint{0, 10}))
      << "index 2 was used already";
}

}  // namespace
}  // namespace ads_testing
