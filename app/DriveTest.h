#pragma once
// A headless check of the bus's driving: on a flat track it accelerates along a straight
// road to a steady speed, then brakes to a stop; then, on the player's keys, coasts, brakes
// from 50 km/h and holds the brake (the bus must stay put), and presses it again to reverse.
// It prints the time and speed every 0.5 s and a line of figures for each phase.

#include <ostream>

namespace app {

// 0 when every phase went as it should; 1 otherwise, after a line saying what failed.
int RunDriveTest(std::ostream& out);

}  // namespace app
