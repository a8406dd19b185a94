#pragma once
// Tuning a bus in the garage: the player buys steps of a bus's speed or handling, one at a
// time, up to kMostSteps steps of each. Step n costs n times kStepPrice (500, 1000,
// 1500...). The steps bought are stored per bus under a prefix key of their own followed by
// the bus's id, as the store's other per-bus keys are, and each step raises the bus's rating
// by kPercentPerStep of its catalogue value: the menu's sliders and the gameplay bus's top
// speed or steering angle follow the raised rating.

#include <string>
#include <string_view>

#include "game/state/SharedVehicalInfo.h"

namespace game {

class SharedPref;

class BusUpgrades {
 public:
  enum class Kind { Speed, Steer };
  enum class Result { Bought, AtLimit, ShortOfCash, NotStored };

  static constexpr int kMostSteps = 5;
  static constexpr int kStepPrice = 500;
  static constexpr int kPercentPerStep = 6;

  // What a press of an upgrade button did: the steps owned afterwards and the price paid
  // (or, short of cash, the price asked).
  struct Purchase {
    Result result = Result::NotStored;
    int steps = 0;
    int price = 0;
  };

  // The key of a bus's steps of one kind: the kind's prefix key followed by the bus's id.
  static std::string StepsKey(Kind kind, int vehicalId);
  // The steps bought, 0 when none is stored; a stored value outside 0 to kMostSteps is
  // held to that range.
  static int Steps(const SharedPref& pref, Kind kind, int vehicalId);
  // The price of step `step` (counted from 1).
  static int StepPrice(int step) { return kStepPrice * step; }
  // Buys the next step of the bus: the cash is debited and the step stored together, or
  // neither. Nothing is written at the limit or when the cash does not cover the price.
  static Purchase BuyStep(SharedPref& pref, Kind kind, int vehicalId);

  // The bus's ratings with its bought steps, within the catalogue's rating ranges.
  static int Speed(const SharedPref& pref, const SharedVehicalInfo::Vehical& bus);
  static int Control(const SharedPref& pref, const SharedVehicalInfo::Vehical& bus);
  // A rating raised by `steps` steps, rounded, never above `most`.
  static int Raised(int rating, int steps, int most);
};

}  // namespace game
