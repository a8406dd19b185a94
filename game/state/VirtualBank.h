#pragma once
// A bank balance with a pending transaction, carried by the gameplay director's scene. The
// cash that counts is the stored one (SharedPref); nothing in the game's flow calls this.

#include "engine/core/Component.h"

namespace game {

class VirtualBank : public engine::Component {
 public:
  int BankBalance() const { return _bankBalance; }
  void BankBalance(int value) { _bankBalance = value; }

  int Transaction() const { return _pendingTransactionBalance; }
  void Transaction(int value) { _pendingTransactionBalance = value; }

  // Books the pending transaction into the balance (stopping at the ends of the 32-bit
  // integers) and clears it.
  void UpdatePendingTransaction();

 private:
  int _bankBalance = 0;
  int _pendingTransactionBalance = 0;
};

}  // namespace game
