#pragma once
// How a rewarded video ended, as the ad facade tells its subscribers.

#include <cstdint>

namespace game {

enum class RewardedAdResult : std::int32_t {
  Finished = 0,  // the reward was earned
  Failed = 1,
  Skipped = 2,  // the video was closed
  Unknown = 3,  // never produced
};

}  // namespace game
