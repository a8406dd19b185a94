/*
 * Adds the pending amount to the balance, then zeroes it so that a repeated call books nothing
 * twice.
 */
#include "game/state/VirtualBank.h"

#include "game/state/SaturatingAdd.h"

namespace game {

void VirtualBank::UpdatePendingTransaction() {
  _bankBalance = SaturatingAdd(_bankBalance, _pendingTransactionBalance);
  _pendingTransactionBalance = 0;
}

}  // namespace game
