#pragma once
// The rewarded-result callback: the result and a message (empty unless the video failed
// before it started). AdsController::RewardedAdEvent names the same type.

#include <functional>
#include <string>

#include "game/ads/RewardedAdResult.h"

namespace game {

using RewardedAdEvent = std::function<void(RewardedAdResult result, std::string message)>;

}  // namespace game
