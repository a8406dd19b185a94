#pragma once
// The pool of the map's platforms, from which free mode and cash-target levels draw their
// trips. Its direct children are the platforms; they are collected once, on the first frame.
// Every draw is uniform over its candidates. A pair draw leaves out the previous trip's pair
// (which the director writes when a trip is served), never returns one platform twice, sets
// the platforms' service types and switches off both bus stands' volumes.
//
// A draw that cannot be satisfied (no candidate, or none within the distance limit) does not
// draw for ever: after kDrawAttempts draws it logs an error and takes the best candidate
// there is, the one nearest to what the limit measures from. Where leaving out the previous
// pair leaves no candidate at all, the previous pair is let back in (with a logged error).
// The map is expected to avoid all of this: at least four active platforms, and from every
// place a trip can end an eligible platform closer than 1000 m, with another within 1000 m
// of that one.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/stops/BusPlateForm.h"

namespace engine {
class Transform;
}

namespace game {

class PlatformInstanceManager : public engine::Component {
 public:
  // How often a limited draw is repeated before it settles for the best candidate.
  static constexpr int kDrawAttempts = 64;

  void OnFirstFrame() override;

  const std::vector<engine::Ref<BusPlateForm>>& PlatformList() const { return _platformList; }

  // Each read draws anew: a random platform, stored as the current pick-up, typed Pickup.
  BusPlateForm* PickUpPlatFrom();
  // A random platform other than the current pick-up, stored as the current drop, typed Drop.
  BusPlateForm* DropUpPlatFrom();
  // As PickUpPlatFrom; with isChange the previous trip's pair is left out.
  BusPlateForm* PickUpPlatFromA(bool isChange);
  // A random platform (no check against the pick-up), stored as the current drop, typed Drop.
  BusPlateForm* DropUpPlatFromA(bool isChange);

  BusPlateForm* PickUpPrevPlatFrom() const { return _pickUpPrevPlatFrom.Get(); }
  void PickUpPrevPlatFrom(BusPlateForm* platform) { _pickUpPrevPlatFrom = platform; }
  BusPlateForm* DropPrevPlatFrom() const { return _dropUpPrevPlatFrom.Get(); }
  void DropPrevPlatFrom(BusPlateForm* platform) { _dropUpPrevPlatFrom = platform; }

  // The current pair: of the last draws.
  BusPlateForm* CurrentPickUp() const { return _pickUpPlatFrom.Get(); }
  BusPlateForm* CurrentDrop() const { return _dropUpPlatFrom.Get(); }

  // A uniform draw from the pool; with isChange, the previous trip's pair left out. Null
  // (logged) when there is no candidate.
  BusPlateForm* GetRandomBusPlateFrom(bool isChange);
  // A draw that is not `pickUpPlatform`.
  BusPlateForm* GetRandomDiffBusPlateFrom(const BusPlateForm* pickUpPlatform);

  // A pick-up and a drop, neither of the previous trip's pair, no distance limits.
  void GetBothPlatFormAgain(BusPlateForm*& CurrentPlatForm, BusPlateForm*& DropPlatForm);
  // The same with limits: the pick-up strictly closer than MaxDistance to _playerPosition
  // (any distance when it is absent), the drop at most MaxDistance from the pick-up.
  // isMinDistance has no effect.
  void GetBothPlatFormAgain(BusPlateForm*& CurrentPlatForm, BusPlateForm*& DropPlatForm,
                            bool isMinDistance, float MaxDistance,
                            const engine::Transform* _playerPosition);

  // The pool entry at an index, or null outside the pool.
  BusPlateForm* GetIndexedPlateFrom(int plateformIndex) const;

  // The platforms among the direct children, found by object name or by their 1-based
  // number in child order, whether collected yet or not (the level content names them so).
  BusPlateForm* FindPlatform(std::string_view name) const;
  BusPlateForm* FindPlatform(int number) const;

  // Switches off the volumes of a platform's bus stand.
  static void SwitchOffStandVolumes(BusPlateForm& platform);

 private:
  using Candidates = std::vector<BusPlateForm*>;

  // Every platform, into `into`.
  void Pool(Candidates& into) const;
  // The pool without the previous pair and without `taken`; the pool without `taken` (the
  // previous pair let back in, logged) when that leaves nothing. Made into `eligible`.
  const Candidates& Eligible(const BusPlateForm* taken, Candidates& eligible) const;
  static BusPlateForm* Draw(const Candidates& candidates);
  // Draws until `fits` holds, at most kDrawAttempts times; then the candidate nearest to
  // `from`, logged as an error when even that does not fit.
  static BusPlateForm* DrawWithin(const Candidates& candidates, const engine::Transform& from,
                                  float maxDistance, bool inclusive, std::string_view what);
  void StorePair(BusPlateForm& pickUp, BusPlateForm& drop);

  std::vector<engine::Ref<BusPlateForm>> _platformList;
  engine::Ref<BusPlateForm> _pickUpPlatFrom;
  engine::Ref<BusPlateForm> _dropUpPlatFrom;
  engine::Ref<BusPlateForm> _pickUpPrevPlatFrom;
  engine::Ref<BusPlateForm> _dropUpPrevPlatFrom;
  // Draws' working lists, kept from trip to trip.
  mutable Candidates candidates_;
  mutable Candidates picks_;
  mutable Candidates drops_;
};

}  // namespace game
