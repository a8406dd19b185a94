/*
 * Keeps the map's platforms as a pool and draws the pick-up and drop of a trip from it.
 * OnFirstFrame fills the pool from the active children, so a draw made earlier finds nothing. Each
 * draw copies the pool into a scratch list, takes out the platforms that may not be used and picks
 * one at random. The chosen platforms are marked with their service type and remembered, and a
 * later drop draw relies on the remembered pick-up. The scratch lists are members reused between
 * calls, so a list is good only until the next draw that fills it.
 */
#include "game/director/PlatformInstanceManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/stops/BusPlateForm.h"
#include "game/stops/BusStand.h"

namespace game {
namespace {

using Candidates = std::vector<BusPlateForm*>;

// Removes the first occurrence; an absent or empty entry changes nothing.
void Remove(Candidates& candidates, const BusPlateForm* platform) {
  if (platform == nullptr) return;
  if (auto it = std::find(candidates.begin(), candidates.end(), platform); it != candidates.end()) {
    candidates.erase(it);
  }
}

float DistanceBetween(const BusPlateForm& platform, const engine::Transform& from) {
  return engine::Distance(platform.GetTransform().Position(), from.Position());
}

}  // namespace

void PlatformInstanceManager::OnFirstFrame() {
  _platformList.clear();
  engine::Transform& self = GetTransform();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    engine::SceneObject& child = self.Child(i).Object();
    // Inactive children stay out of the draws, though FindPlatform can still return them.
    if (!child.ActiveInHierarchy()) continue;
    if (BusPlateForm* platform = child.GetComponent<BusPlateForm>())
      _platformList.emplace_back(platform);
  }
}

void PlatformInstanceManager::Pool(Candidates& into) const {
  into.clear();
  for (const auto& platform : _platformList) {
    // Drops references that have become empty, so the lists drawn from hold no null.
    if (platform) into.push_back(platform.Get());
  }
}

// Fills `eligible` with the pool less `taken` and less the previous trip's pair. If that leaves
// nothing, the previous pair is let back in, but not `taken`. With platforms A, B and C and a
// previous pair of A and B, the pick-up must be C; the drop then has nothing left and is drawn
// from A and B. The result is empty only when the pool has no platform besides `taken`.
const PlatformInstanceManager::Candidates& PlatformInstanceManager::Eligible(
    const BusPlateForm* taken, Candidates& eligible) const {
  // `eligible` must be a different list from this one, because candidates_ is still needed for the
  // fallback.
  Candidates& candidates = candidates_;
  Pool(candidates);
  Remove(candidates, taken);
  eligible = candidates;
  Remove(eligible, _pickUpPrevPlatFrom.Get());
  Remove(eligible, _dropUpPrevPlatFrom.Get());
  if (!eligible.empty() || candidates.empty()) return eligible;
  engine::LogError(
      "platform pool: leaving out the previous trip's platforms leaves none to draw from; {} of {} "
      "platforms drawn from with them let back in",
      candidates.size(), _platformList.size());
  eligible = candidates;
  return eligible;
}

BusPlateForm* PlatformInstanceManager::Draw(const Candidates& candidates) {
  if (candidates.empty()) return nullptr;
  // Range leaves out its upper bound for whole numbers, so the size itself is never used as an
  // index.
  return candidates[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

// Tries random draws first, which keeps the choice random among the platforms in reach. When
// kDrawAttempts draws all miss, it measures every candidate and takes the nearest, even one beyond
// maxDistance, so a list with platforms in it still yields a trip.
BusPlateForm* PlatformInstanceManager::DrawWithin(const Candidates& candidates,
                                                  const engine::Transform& from, float maxDistance,
                                                  bool inclusive, std::string_view what) {
  if (candidates.empty()) return nullptr;
  const auto fits = [&](float distance) {
    // A platform exactly maxDistance away counts for an inclusive search and not for the other
    // kind.
    return inclusive ? distance <= maxDistance : distance < maxDistance;
  };
  for (int attempt = 0; attempt < kDrawAttempts; ++attempt) {
    BusPlateForm* drawn = Draw(candidates);
    if (fits(DistanceBetween(*drawn, from))) return drawn;
  }
  BusPlateForm* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (BusPlateForm* candidate : candidates) {
    const float distance = DistanceBetween(*candidate, from);
    if (distance < nearestDistance) {
      nearest = candidate;
      nearestDistance = distance;
    }
  }
  // Tells bad luck from a real lack: if the nearest is in reach the draws merely missed it,
  // otherwise no candidate is in reach.
  if (fits(nearestDistance)) {
    engine::LogWarning(
        "platform pool: no {} within {} m of '{}' in {} draws; taking the nearest, '{}'", what,
        maxDistance, from.Object().Name(), kDrawAttempts, nearest->Object().Name());
  } else {
    engine::LogError(
        "platform pool: no {} lies within {} m of '{}'; taking the nearest, '{}' at {} m", what,
        maxDistance, from.Object().Name(), nearest->Object().Name(), nearestDistance);
  }
  return nearest;
}

BusPlateForm* PlatformInstanceManager::GetRandomBusPlateFrom(bool isChange) {
  Candidates& candidates = picks_;
  Pool(candidates);
  // Unlike Eligible, this does not let the previous pair back in, so a pool of just those two
  // gives null.
  if (isChange) {
    Remove(candidates, _pickUpPrevPlatFrom.Get());
    Remove(candidates, _dropUpPrevPlatFrom.Get());
  }
  BusPlateForm* drawn = Draw(candidates);
  if (drawn == nullptr) engine::LogError("platform pool: no platform to draw from");
  return drawn;
}

BusPlateForm* PlatformInstanceManager::GetRandomDiffBusPlateFrom(
    const BusPlateForm* pickUpPlatform) {
  Candidates& others = picks_;
  Pool(others);
  // A null or a repeat of the pick-up costs one attempt. The pick-up is removed only after all of
  // them fail, and then the first platform left is taken without a draw.
  for (int attempt = 0; attempt < kDrawAttempts; ++attempt) {
    BusPlateForm* drawn = Draw(others);
    if (drawn != nullptr && drawn != pickUpPlatform) return drawn;
  }
  Remove(others, pickUpPlatform);
  if (others.empty()) {
    engine::LogError("platform pool: no platform other than the pick-up to draw from");
    return nullptr;
  }
  engine::LogWarning("platform pool: no other platform in {} draws; taking '{}'", kDrawAttempts,
                     others.front()->Object().Name());
  return others.front();
}

BusPlateForm* PlatformInstanceManager::PickUpPlatFrom() { return PickUpPlatFromA(false); }

BusPlateForm* PlatformInstanceManager::PickUpPlatFromA(bool isChange) {
  BusPlateForm* drawn = GetRandomBusPlateFrom(isChange);
  // Stored even when null, so a failed draw also clears the remembered pick-up.
  _pickUpPlatFrom = drawn;
  if (drawn != nullptr) drawn->ServiceType(PlateformLocationType::Pickup);
  return drawn;
}

BusPlateForm* PlatformInstanceManager::DropUpPlatFrom() {
  // Uses the pick-up remembered by an earlier call, so the pick-up has to be drawn first. If none
  // is remembered, any platform will do.
  BusPlateForm* drawn = GetRandomDiffBusPlateFrom(_pickUpPlatFrom.Get());
  _dropUpPlatFrom = drawn;
  if (drawn != nullptr) drawn->ServiceType(PlateformLocationType::Drop);
  return drawn;
}

BusPlateForm* PlatformInstanceManager::DropUpPlatFromA(bool isChange) {
  BusPlateForm* drawn = GetRandomBusPlateFrom(isChange);
  _dropUpPlatFrom = drawn;
  if (drawn != nullptr) drawn->ServiceType(PlateformLocationType::Drop);
  return drawn;
}

void PlatformInstanceManager::GetBothPlatFormAgain(BusPlateForm*& CurrentPlatForm,
                                                   BusPlateForm*& DropPlatForm) {
  CurrentPlatForm = Draw(Eligible(nullptr, picks_));
  // The pick-up is passed as taken, so the two differ and a trip needs at least two platforms.
  DropPlatForm = CurrentPlatForm != nullptr ? Draw(Eligible(CurrentPlatForm, drops_)) : nullptr;
  if (CurrentPlatForm == nullptr || DropPlatForm == nullptr) {
    engine::LogError("platform pool: {} platforms cannot make a trip", _platformList.size());
    CurrentPlatForm = DropPlatForm = nullptr;
    return;
  }
  StorePair(*CurrentPlatForm, *DropPlatForm);
}

void PlatformInstanceManager::GetBothPlatFormAgain(BusPlateForm*& CurrentPlatForm,
                                                   BusPlateForm*& DropPlatForm,
                                                   bool /*isMinDistance*/, float MaxDistance,
                                                   const engine::Transform* _playerPosition) {
  // The results stay null until both platforms are found. On failure the caller gets no half trip
  // and the remembered pair is left as it was.
  CurrentPlatForm = DropPlatForm = nullptr;
  const Candidates& pickUps = Eligible(nullptr, picks_);
  BusPlateForm* pickUp = nullptr;
  if (_playerPosition != nullptr) {
    pickUp = DrawWithin(pickUps, *_playerPosition, MaxDistance, false, "pick-up platform");
    if (pickUp != nullptr) {
      engine::Log("platform pool: pick-up '{}' is {} m from '{}'", pickUp->Object().Name(),
                  DistanceBetween(*pickUp, *_playerPosition), _playerPosition->Object().Name());
    }
  } else {
    pickUp = Draw(pickUps);
  }
  // Distance is measured from the pick-up, not from the player: with a limit of 1000 m, a drop in
  // reach may lie nearly 2000 m from the player.
  BusPlateForm* drop = pickUp != nullptr
                           ? DrawWithin(Eligible(pickUp, drops_), pickUp->GetTransform(),
                                        MaxDistance, true, "drop platform")
                           : nullptr;
  if (pickUp == nullptr || drop == nullptr) {
    engine::LogError("platform pool: {} platforms cannot make a trip", _platformList.size());
    return;
  }
  engine::Log("platform pool: drop '{}' is {} m from pick-up '{}'", drop->Object().Name(),
              DistanceBetween(*drop, pickUp->GetTransform()), pickUp->Object().Name());
  CurrentPlatForm = pickUp;
  DropPlatForm = drop;
  StorePair(*pickUp, *drop);
}

void PlatformInstanceManager::StorePair(BusPlateForm& pickUp, BusPlateForm& drop) {
  SwitchOffStandVolumes(drop);
  SwitchOffStandVolumes(pickUp);
  pickUp.ServiceType(PlateformLocationType::Pickup);
  drop.ServiceType(PlateformLocationType::Drop);
  _pickUpPlatFrom = &pickUp;
  _dropUpPlatFrom = &drop;
}

BusPlateForm* PlatformInstanceManager::GetIndexedPlateFrom(int plateformIndex) const {
  if (plateformIndex < 0 || static_cast<std::size_t>(plateformIndex) >= _platformList.size())
    return nullptr;
  return _platformList[static_cast<std::size_t>(plateformIndex)].Get();
}

BusPlateForm* PlatformInstanceManager::FindPlatform(std::string_view name) const {
  const engine::Transform& self = GetTransform();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    engine::SceneObject& child = self.Child(i).Object();
    if (child.Name() != name) continue;
    if (BusPlateForm* platform = child.GetComponent<BusPlateForm>()) return platform;
  }
  return nullptr;
}

// Counts from 1 over all platform children, inactive ones too, while GetIndexedPlateFrom counts
// from 0 over the active ones. If the first of three platforms is inactive, number 2 here and
// index 0 there are the same platform. Reading the children directly also lets it work before the
// first frame.
BusPlateForm* PlatformInstanceManager::FindPlatform(int number) const {
  const engine::Transform& self = GetTransform();
  int seen = 0;
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    BusPlateForm* platform = self.Child(i).Object().GetComponent<BusPlateForm>();
    if (platform != nullptr && ++seen == number) return platform;
  }
  return nullptr;
}

// Disables the stand's colliders one by one, skipping empty entries; a platform without a stand is
// left as it is.
void PlatformInstanceManager::SwitchOffStandVolumes(BusPlateForm& platform) {
  BusStand* stand = platform.BusStandObj();
  if (stand == nullptr) return;
  for (const auto& volume : stand->StandCollider()) {
    if (volume) volume->Enabled(false);
  }
}

}  // namespace game
