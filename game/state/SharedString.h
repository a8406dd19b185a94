#pragma once
// A shared text value (see SharedValue.h).

#include <string>

#include "game/state/SharedValue.h"

namespace game {

class SharedString : public SharedValue<std::string, SharedString> {
 public:
  using SharedValue::SharedValue;

  const std::string& value() const { return _runtimeValue; }
  void value(std::string_view newValue) { _runtimeValue = std::string(newValue); }
};

}  // namespace game
