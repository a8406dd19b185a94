#pragma once
// A shared float value (see SharedValue.h): the remaining mission time, the distance to the
// target and the bus speed shown by the heads-up display.

#include "game/state/SharedValue.h"

namespace game {

class SharedFloat : public SharedValue<float, SharedFloat> {
 public:
  using SharedValue::SharedValue;

  float Value() const { return _runtimeValue; }
  void Value(float newValue) { _runtimeValue = newValue; }
  // Kept for the scenes that call it; the value never comes from the preferences.
  void GetValueFromPref() {}
};

}  // namespace game
