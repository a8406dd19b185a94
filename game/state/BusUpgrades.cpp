/*
 * Sells rating steps for a bus and works out its raised ratings, with no state of its own: step
 * counts and cash live in the SharedPref passed in. BuyStep, Speed and Control all take the count
 * from Steps, so they work from the same clamped value.
 */
#include "game/state/BusUpgrades.h"

#include <algorithm>
#include <cmath>

#include "game/state/SharedPref.h"

namespace game {

std::string BusUpgrades::StepsKey(Kind kind, int vehicalId) {
  return ItemKey(kind == Kind::Speed ? PrefKeys::SpeedUpgrade : PrefKeys::SteerUpgrade, vehicalId);
}

int BusUpgrades::Steps(const SharedPref& pref, Kind kind, int vehicalId) {
  return std::clamp(pref.GetInt(StepsKey(kind, vehicalId)), 0, kMostSteps);
}

BusUpgrades::Purchase BusUpgrades::BuyStep(SharedPref& pref, Kind kind, int vehicalId) {
  const int owned = Steps(pref, kind, vehicalId);
  if (owned >= kMostSteps) return {Result::AtLimit, owned, 0};
  // With 2 steps owned the next is step 3, at 3 * 500 = 1500.
  const int price = StepPrice(owned + 1);
  if (pref.GameGlobalCash() < price) return {Result::ShortOfCash, owned, price};
  const bool stored = pref.WriteTogether([&] {
    pref.SetGameBalance(-price);
    pref.SetInt(StepsKey(kind, vehicalId), owned + 1);
  });
  if (!stored) return {Result::NotStored, owned, price};
  return {Result::Bought, owned + 1, price};
}

int BusUpgrades::Raised(int rating, int steps, int most) {
  // Steps add up on the catalogue rating and do not compound: 50 with 2 steps is 50 * 112 / 100 =
  // 56.
  const float percent = 100.0f + static_cast<float>(kPercentPerStep * steps);
  return std::min(most,
                  static_cast<int>(std::lround(static_cast<float>(rating) * percent / 100.0f)));
}

int BusUpgrades::Speed(const SharedPref& pref, const SharedVehicalInfo::Vehical& bus) {
  const int steps = Steps(pref, Kind::Speed, bus.VechicalId());
  return Raised(bus.Speed(), steps, SharedVehicalInfo::kMostSpeed);
}

int BusUpgrades::Control(const SharedPref& pref, const SharedVehicalInfo::Vehical& bus) {
  const int steps = Steps(pref, Kind::Steer, bus.VechicalId());
  return Raised(bus.Control(), steps, SharedVehicalInfo::kMostControl);
}

}  // namespace game
