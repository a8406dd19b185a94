/*
 * Checks that booking adds a pending amount to the balance once and that the sum stops at the ends
 * of int. Both values go in through setters, UpdatePendingTransaction moves the one into the
 * other, and the getters are read back.
 */
#include "game/state/VirtualBank.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"

namespace game {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(VirtualBank, BooksThePendingTransactionOnce) {
  engine::Engine engine;
  auto& bank = engine.ActiveScene().CreateObject("director").AddComponent<VirtualBank>();
  EXPECT_EQ(bank.BankBalance(), 0);
  EXPECT_EQ(bank.Transaction(), 0);
  bank.BankBalance(1000);
  bank.Transaction(250);
  bank.UpdatePendingTransaction();
  EXPECT_EQ(bank.BankBalance(), 1250);
  EXPECT_EQ(bank.Transaction(), 0);
  bank.UpdatePendingTransaction();
  EXPECT_EQ(bank.BankBalance(), 1250);
  EXPECT_EQ(bank.Transaction(), 0);
}

TEST(VirtualBank, BalanceStopsAtTheEndsOfTheIntegersInsteadOfWrapping) {
  struct Case {
    int balance, pending, expected;
  };
  // kMax - 10 + 100 would pass the top, so kMax is expected; kMax + kMin is exactly -1, which fits
  // and must come out unclamped.
  const Case cases[] = {
      {kMax - 10, 100, kMax}, {kMax, kMax, kMax}, {kMin + 10, -100, kMin},
      {-500, 200, -300},      {kMax, kMin, -1},
  };
  for (const auto& c : cases) {
    VirtualBank bank;
    bank.BankBalance(c.balance);
    bank.Transaction(c.pending);
    bank.UpdatePendingTransaction();
    EXPECT_EQ(bank.BankBalance(), c.expected) << c.balance << " + " << c.pending;
    EXPECT_EQ(bank.Transaction(), 0);
  }
}

}  // namespace
}  // namespace game
