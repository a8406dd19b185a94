/*
 * Checks how bus upgrades are priced, limited, stored and turned into a higher rating. Purchases
 * go through the shared preferences, which hold both the cash and the number of steps, so the
 * tests prepare and inspect the same store that BuyStep changes. Passing an amount to
 * GameGlobalCash adds to the cash rather than replacing it, and the sums below rely on that and on
 * a cash of 0 at the start.
 */
#include "game/state/BusUpgrades.h"

#include <gtest/gtest.h>

#include "StateFixture.h"
#include "game/state/SharedPref.h"

namespace game {
namespace {

using Kind = BusUpgrades::Kind;
using Result = BusUpgrades::Result;

class BusUpgradesTest : public testing_support::StateFixture {
 protected:
  SharedPref& Prefs() const { return SharedPref::Instance(); }
  int Cash() const { return Prefs().GameGlobalCash(); }
};

TEST_F(BusUpgradesTest, EachStepCostsMoreUpToTheLimitAndIsPaidFromTheCash) {
  Prefs().GameGlobalCash(8000);
  int expectedCash = 8000;
  for (int step = 1; step <= BusUpgrades::kMostSteps; ++step) {
    SCOPED_TRACE(step);
    const BusUpgrades::Purchase bought = BusUpgrades::BuyStep(Prefs(), Kind::Speed, 2);
    EXPECT_EQ(bought.result, Result::Bought);
    // Step n costs 500 * n: 500, 1000, 1500, 2000 and 2500 make 7500 in all, which leaves 500 of
    // the 8000.
    EXPECT_EQ(bought.price, 500 * step);
    EXPECT_EQ(bought.steps, step);
    expectedCash -= 500 * step;
    EXPECT_EQ(Cash(), expectedCash);
  }
  // At the limit nothing more is sold, whatever the cash.
  const BusUpgrades::Purchase more = BusUpgrades::BuyStep(Prefs(), Kind::Speed, 2);
  // The 500 left would not pay for another step at the rising price, so AtLimit instead of
  // ShortOfCash shows that the limit counts before the cash.
  EXPECT_EQ(more.result, Result::AtLimit);
  EXPECT_EQ(more.steps, 5);
  EXPECT_EQ(Cash(), 8000 - 7500);
  EXPECT_EQ(Prefs().GetInt(BusUpgrades::StepsKey(Kind::Speed, 2)), 5);
}

TEST_F(BusUpgradesTest, ACashShortOfTheNextStepBuysNothingAndAnEqualCashBuysIt) {
  Prefs().SetInt(BusUpgrades::StepsKey(Kind::Steer, 1), 1);
  Prefs().GameGlobalCash(999);
  const BusUpgrades::Purchase refused = BusUpgrades::BuyStep(Prefs(), Kind::Steer, 1);
  EXPECT_EQ(refused.result, Result::ShortOfCash);
  EXPECT_EQ(refused.price, 1000) << "the price asked is the second step's";
  EXPECT_EQ(Cash(), 999);
  EXPECT_EQ(BusUpgrades::Steps(Prefs(), Kind::Steer, 1), 1);
  // Adds 1 to the 999, which makes exactly the 1000 asked and leaves 0 after the purchase.
  Prefs().GameGlobalCash(1);
  EXPECT_EQ(BusUpgrades::BuyStep(Prefs(), Kind::Steer, 1).result, Result::Bought);
  EXPECT_EQ(Cash(), 0);
  EXPECT_EQ(BusUpgrades::Steps(Prefs(), Kind::Steer, 1), 2);
}

TEST_F(BusUpgradesTest, StepsAreKeptPerBusAndPerKindUnderTheirOwnKeys) {
  Prefs().GameGlobalCash(100000);
  BusUpgrades::BuyStep(Prefs(), Kind::Speed, 2);
  BusUpgrades::BuyStep(Prefs(), Kind::Speed, 2);
  BusUpgrades::BuyStep(Prefs(), Kind::Steer, 12);
  EXPECT_EQ(Store().GetInt("speed_upgrade2"), 2);
  EXPECT_EQ(Store().GetInt("steer_upgrade12"), 1);
  EXPECT_EQ(BusUpgrades::Steps(Prefs(), Kind::Steer, 2), 0);
  EXPECT_EQ(BusUpgrades::Steps(Prefs(), Kind::Speed, 1), 0);
  EXPECT_EQ(BusUpgrades::Steps(Prefs(), Kind::Speed, 12), 0) << "bus 12 is not bus 1 followed by 2";
  EXPECT_FALSE(Store().HasKey("speed_upgrade1"));
  // A stored value out of range reads as the nearest end of the range.
  Prefs().SetInt(BusUpgrades::StepsKey(Kind::Speed, 3), -4);
  Prefs().SetInt(BusUpgrades::StepsKey(Kind::Steer, 3), 99);
  EXPECT_EQ(BusUpgrades::Steps(Prefs(), Kind::Speed, 3), 0);
  EXPECT_EQ(BusUpgrades::Steps(Prefs(), Kind::Steer, 3), BusUpgrades::kMostSteps);
  EXPECT_EQ(BusUpgrades::BuyStep(Prefs(), Kind::Steer, 3).result, Result::AtLimit);
}

TEST_F(BusUpgradesTest, EachStepRaisesTheRatingWithinItsRange) {
  struct Case {
    int rating;
    int steps;
    int most;
    int raised;
  };
  // The figures fit 6 percent of the starting rating per step, not compounded: 70 with five steps
  // gains 21 and gives 91, and one step's 74.2 becomes 74. The third number caps the result, so
  // 190 + 57 = 247 ends at 200.
  const Case cases[] = {{70, 0, 200, 70},   {70, 1, 200, 74}, {70, 5, 200, 91},
                        {190, 5, 200, 200}, {34, 5, 60, 44},  {58, 2, 60, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rating * 10 + c.steps);
    EXPECT_EQ(BusUpgrades::Raised(c.rating, c.steps, c.most), c.raised);
  }
}

}  // namespace
}  // namespace game
