#pragma once
// A shared true/false value (see SharedValue.h).

#include "game/state/SharedValue.h"

namespace game {

class SharedBool : public SharedValue<bool, SharedBool> {
 public:
  using SharedValue::SharedValue;

  bool value() const { return _runtimeValue; }
  void value(bool newValue) { _runtimeValue = newValue; }
};

}  // namespace game
