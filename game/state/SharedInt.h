#pragma once
// A shared integer value (see SharedValue.h).

#include "game/state/SharedValue.h"

namespace game {

class SharedInt : public SharedValue<int, SharedInt> {
 public:
  using SharedValue::SharedValue;

  int value() const { return _runtimeValue; }
  void value(int newValue) { _runtimeValue = newValue; }
};

}  // namespace game
