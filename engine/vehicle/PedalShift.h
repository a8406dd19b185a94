#pragma once
// When an arcade pedal held against the bus's way of travel (back in drive or neutral,
// forward in reverse) changes the gear instead of braking.
//
// A press that meets the bus rolling is a brake, and stays one while it is held, however
// long the bus then stands: braking to a stop at a bay never backs the bus up. With the bus
// standing, the gear changes on the next press, at once, or when a press begun at rest has
// been held kHoldToShift seconds with the bus still (a tap at rest only brakes).

namespace engine {

class PedalShift {
 public:
  static constexpr float kHoldToShift = 0.6f;

  // One frame of `seconds`: whether the pedal is down and whether the bus stands (does not
  // move the gear's way). True on the frame the gear should change.
  bool Update(bool pressed, bool standing, float seconds);
  // Forgets the presses, as when the gear changed.
  void Reset() { *this = PedalShift{}; }

 private:
  enum class Press { None, Braking, FromRest };
  Press press_ = Press::None;
  bool rearmed_ = false;   // a press ended at rest and the bus has not moved off since
  float stillFor_ = 0.0f;  // seconds the current press from rest has held the bus still
};

}  // namespace engine
