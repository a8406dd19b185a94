/*
 * Checks how the pool gathers its platforms and draws pick-ups and drops from them: without the
 * previous trip, within a distance, and with a fallback or nothing when no draw fits. Tests add
 * platforms, run the first frame so that the pool collects them, and then draw. The pool remembers
 * the previous pair and the current pair between calls; a previous pair set once stays in force
 * for the draws that follow. Most loops gather their results in a set, which shows both that
 * nothing forbidden came up and that nothing possible was left out.
 */
#include "game/director/PlatformInstanceManager.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "PoolFixture.h"

namespace game {
namespace {

using PlatformPoolTest = testing_support::PoolFixture;
using Pair = std::pair<BusPlateForm*, BusPlateForm*>;

// A set comparison also fails when a possible result never comes up, so the loops need far more
// draws than there are results, which here are four at most.
constexpr int kDraws = 200;

TEST_F(PlatformPoolTest, CollectsActivePlatformChildrenInChildOrder) {
  BusPlateForm& a = AddPlatform("A", {0, 0, 0});
  poolObject_->CreateChild("Bench");  // no platform
  BusPlateForm& closed = AddPlatform("Closed", {5, 0, 0});
  // Switched off before Start(), so the platform is already inactive when the pool collects.
  closed.Object().SetActive(false);
  BusPlateForm& b = AddPlatform("B", {10, 0, 0});
  Start();
  ASSERT_EQ(pool_->PlatformList().size(), 2u);
  EXPECT_EQ(pool_->GetIndexedPlateFrom(0), &a);
  EXPECT_EQ(pool_->GetIndexedPlateFrom(1), &b);
  EXPECT_EQ(pool_->GetIndexedPlateFrom(2), nullptr);

  // Activated later, it still stays out: the pool is collected once.
  closed.Object().SetActive(true);
  engine_.RunFrame(kFrame);
  EXPECT_EQ(pool_->PlatformList().size(), 2u);
  // The level content finds platforms among the children, collected or not.
  EXPECT_EQ(pool_->FindPlatform("Closed"), &closed);
  // This number is not the index used by GetIndexedPlateFrom: 2 finds Closed here, while index 2
  // of the collected list gives null.
  EXPECT_EQ(pool_->FindPlatform(2), &closed);
  EXPECT_EQ(pool_->FindPlatform("Bench"), nullptr);
  EXPECT_EQ(pool_->FindPlatform(4), nullptr);
}

TEST_F(PlatformPoolTest, PairDrawsLeaveOutThePreviousTripAndTypeAndCloseBothStands) {
  const auto row = AddRow(4);
  Start();
  // Set once, outside the loop. The draws themselves must not replace the previous pair, or the
  // later rounds would let A and B back in.
  pool_->PickUpPrevPlatFrom(row[0]);
  pool_->DropPrevPlatFrom(row[1]);
  std::set<Pair> seen;
  for (int i = 0; i < kDraws; ++i) {
    BusPlateForm* pickUp = nullptr;
    BusPlateForm* drop = nullptr;
    // Takes turns between the plain draw and the one with a distance. The row is only 30 long, so
    // the limit of 1000 rules nothing out and both forms must give the same pairs.
    if (i % 2 == 0) {
      pool_->GetBothPlatFormAgain(pickUp, drop);
    } else {
      pool_->GetBothPlatFormAgain(pickUp, drop, true, 1000.0f, &row[0]->GetTransform());
    }
    seen.insert({pickUp, drop});
    // Roles swap between rounds: a platform that was the pick-up may be the next drop, so each
    // draw has to set the types anew.
    ExpectTrip(pickUp, drop);
    EXPECT_EQ(pool_->CurrentPickUp(), pickUp);
    EXPECT_EQ(pool_->CurrentDrop(), drop);
  }
  // With A and B left out, C and D remain, and they can be paired in just two orders.
  EXPECT_EQ(seen, (std::set<Pair>{{row[2], row[3]}, {row[3], row[2]}}));
  EXPECT_FALSE(LoggedAnError());
}

TEST_F(PlatformPoolTest, SingleDrawsDrawAnewAndTheDropIsNeverThePickUp) {
  const auto row = AddRow(3);
  Start();
  std::set<BusPlateForm*> pickUps;
  for (int i = 0; i < kDraws; ++i) {
    // Reading the pick-up is itself a draw, so the result is kept in a variable; a second call
    // could name another platform.
    BusPlateForm* pickUp = pool_->PickUpPlatFrom();
    pickUps.insert(pickUp);
    EXPECT_EQ(pickUp->ServiceType(), PlateformLocationType::Pickup);
    BusPlateForm* drop = pool_->DropUpPlatFrom();
    EXPECT_NE(drop, pickUp);
    EXPECT_EQ(drop->ServiceType(), PlateformLocationType::Drop);
  }
  EXPECT_EQ(pickUps.size(), 3u) << "every platform gets drawn";

  // Two reads, two draws, both left typed Pickup.
  BusPlateForm* first = pool_->PickUpPlatFrom();
  BusPlateForm* second = nullptr;
  // Ends only because each call draws again; a remembered pick-up would keep this loop running for
  // ever.
  do {
    second = pool_->PickUpPlatFrom();
  } while (second == first);
  EXPECT_EQ(first->ServiceType(), PlateformLocationType::Pickup);
  EXPECT_EQ(second->ServiceType(), PlateformLocationType::Pickup);

  // Of three platforms the previous pair takes two, so with `true` each of the three calls has
  // only the third to give, even when it has just been the pick-up.
  pool_->PickUpPrevPlatFrom(row[0]);
  pool_->DropPrevPlatFrom(row[1]);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(pool_->GetRandomBusPlateFrom(true), row[2]);
    EXPECT_EQ(pool_->PickUpPlatFromA(true), row[2]);
    EXPECT_EQ(pool_->DropUpPlatFromA(true), row[2]) << "no check against the pick-up";
  }
}

// Along the X axis from a reference at the origin: only `near` lies strictly within 1000 of
// it (`edge` lies exactly 1000 away), and only `next` lies within 1000 of `near` (exactly).
TEST_F(PlatformPoolTest, PickUpLimitIsStrictAndDropLimitInclusive) {
  BusPlateForm& edge = AddPlatform("Edge", {-1000, 0, 0});
  BusPlateForm& near = AddPlatform("Near", {400, 0, 0});
  BusPlateForm& next = AddPlatform("Next", {1400, 0, 0});
  BusPlateForm& far = AddPlatform("Far", {0, 0, 5000});
  engine::SceneObject& reference = engine_.ActiveScene().CreateObject("Start");
  Start();
  for (int i = 0; i < kDraws; ++i) {
    BusPlateForm* pickUp = nullptr;
    BusPlateForm* drop = nullptr;
    // From the origin, Next is 1400 away and Far 5000, so Near is the only pick-up. From Near,
    // Edge is 1400 away and Next exactly 1000, so Next is the only drop.
    pool_->GetBothPlatFormAgain(pickUp, drop, true, 1000.0f, &reference.GetTransform());
    ASSERT_EQ(pickUp, &near);
    ASSERT_EQ(drop, &next);
  }
  EXPECT_FALSE(LoggedAnError());

  // Without a reference, the pick-up is any platform, however far.
  std::set<BusPlateForm*> pickUps;
  // Edge and Far have no other platform within 1000 to serve as the drop, so only the pick-ups are
  // compared, and the check for a clean log stands before this loop.
  for (int i = 0; i < kDraws; ++i) {
    BusPlateForm* pickUp = nullptr;
    BusPlateForm* drop = nullptr;
    pool_->GetBothPlatFormAgain(pickUp, drop, true, 1000.0f, nullptr);
    pickUps.insert(pickUp);
  }
  EXPECT_EQ(pickUps, (std::set<BusPlateForm*>{&edge, &near, &next, &far}));
}

TEST_F(PlatformPoolTest, DrawsThatCannotBeSatisfiedEndWithTheBestCandidateAndAnError) {
  BusPlateForm& a = AddPlatform("A", {3000, 0, 0});
  BusPlateForm& b = AddPlatform("B", {2500, 0, 0});
  BusPlateForm& c = AddPlatform("C", {9000, 0, 0});
  engine::SceneObject& reference = engine_.ActiveScene().CreateObject("Start");
  Start();

  // Nothing within 1000 of the reference, nothing within 1000 of the nearest one.
  BusPlateForm* pickUp = nullptr;
  BusPlateForm* drop = nullptr;
  // From the origin A is 3000 away, B 2500 and C 9000, so no pick-up meets the limit and B comes
  // closest. From B, A is 500 away and C 6500.
  pool_->GetBothPlatFormAgain(pickUp, drop, true, 1000.0f, &reference.GetTransform());
  EXPECT_EQ(pickUp, &b) << "the nearest to the reference";
  EXPECT_EQ(drop, &a) << "the nearest to the pick-up";
  EXPECT_TRUE(LoggedAnError());

  // Three platforms and a previous pair: one is left, and the previous pair is let back in
  // for the drop rather than drawing from nothing.
  engine::Console::Clear();
  // A and B are the previous pair, which leaves C for the pick-up and nobody for the drop. Either
  // of the two may come back, so the test accepts both.
  pool_->PickUpPrevPlatFrom(&a);
  pool_->DropPrevPlatFrom(&b);
  pool_->GetBothPlatFormAgain(pickUp, drop);
  EXPECT_EQ(pickUp, &c);
  EXPECT_TRUE(drop == &a || drop == &b);
  EXPECT_TRUE(LoggedAnError());
}

TEST_F(PlatformPoolTest, APoolTooSmallForADrawGivesNothingAndSaysSo) {
  struct Case {
    const char* what;
    int platforms;
  };
  for (const Case c : {Case{"empty pool", 0}, Case{"one platform", 1}}) {
    SCOPED_TRACE(c.what);
    // Each case gets an engine of its own, because the fixture's pool would keep its platforms
    // from one case to the next.
    engine::Engine engine;
    engine::SceneObject& object = engine.ActiveScene().CreateObject("Platforms");
    auto& pool = object.AddComponent<PlatformInstanceManager>();
    if (c.platforms == 1) object.CreateChild("Only").AddComponent<BusPlateForm>();
    engine.RunFrame(kFrame);
    // The log is shared between engines, so it is cleared after the first frame; what the final
    // check finds then comes from the draws.
    engine::Console::Clear();

    // Starting from a real pointer shows that a failed draw writes null to both outputs. This
    // platform sits on the pool object itself and comes after the collecting, so it does not join
    // the pool.
    BusPlateForm* pickUp = &object.AddComponent<BusPlateForm>();  // anything not null
    BusPlateForm* drop = pickUp;
    pool.GetBothPlatFormAgain(pickUp, drop);
    EXPECT_EQ(pickUp, nullptr);
    EXPECT_EQ(drop, nullptr);
    pool.GetBothPlatFormAgain(pickUp, drop, true, 1000.0f, &object.GetTransform());
    EXPECT_EQ(drop, nullptr);
    // In the empty pool the argument is already null; with one platform it is that platform, and
    // no different one exists.
    EXPECT_EQ(pool.GetRandomDiffBusPlateFrom(pool.GetIndexedPlateFrom(0)), nullptr);
    EXPECT_TRUE(LoggedAnError());
    // With one platform a single pick-up still has a candidate, so null is asked of the empty pool
    // only.
    if (c.platforms == 0) {
      EXPECT_EQ(pool.PickUpPlatFrom(), nullptr);
    }
  }
}

}  // namespace
}  // namespace game
