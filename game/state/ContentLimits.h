#pragma once
// Bounds that no authored value of the game comes near. A value beyond them is a slip of the
// keyboard (a reward of 2147483647, a time limit of a week), not a design, and is refused.

namespace game::content {

// Cash in one authored figure: a trip's reward, a level's cash target, a bus's price, the
// starting balance. The dearest bus costs 12000.
inline constexpr int kMostCash = 1'000'000;
// Seconds for one timed trip: an hour; the longest shipped trip allows about four minutes.
inline constexpr float kLongestTimeLimit = 3600.0f;

}  // namespace game::content
