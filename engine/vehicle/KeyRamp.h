#pragma once
// Keys are all or nothing; a bus's wheel and pedal are not. A key's value eases out from
// rest to full in kRiseSeconds, and back to rest faster, in kReturnSeconds, so that letting
// go straightens the wheel or shuts the throttle promptly. A reversed key goes back through
// rest at the return rate, then out the other way.

namespace engine {

class KeyRamp {
 public:
  static constexpr float kRiseSeconds = 0.15f;
  static constexpr float kReturnSeconds = 0.08f;

  // Moves the value towards `held` (-1 to 1) over a frame of `seconds`; returns it.
  float Update(float held, float seconds);
  float Value() const { return value_; }

 private:
  float value_ = 0.0f;
};

}  // namespace engine
