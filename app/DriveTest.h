#pragma once
// A headless check of the bus's driving: on a flat track it accelerates along a straight
// road to a steady speed, then brakes to a stop, printing the time and speed every 0.5 s.

#include <ostream>

namespace app {

// 0 when the bus reached a steady speed and then stopped; 1 otherwise.
int RunDriveTest(std::ostream& out);

}  // namespace app
