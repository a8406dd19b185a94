/*
 * Runs one load at a time on an AdRuntime timer. Load drops a loaded ad and restarts the wait, and
 * Finish then reports success or failure through the subclass. Destroy is final: later loads are
 * ignored.
 */
#include "engine/ads/AdUnitState.h"

#include "engine/ads/PrimaryAdNetwork.h"

namespace engine {

void AdUnitState::Load() {
  if (destroyed_) return;
  if (loadTimer_ != 0) AdRuntime::Cancel(loadTimer_);
  loaded_ = false;
  std::weak_ptr<AdUnitState> self = weak_from_this();
  loadTimer_ = AdRuntime::After(PrimaryAdNetwork::Simulation().loadDelaySeconds, [self] {
    // Held while its events are raised, whatever the listeners do with their handle.
    if (std::shared_ptr<AdUnitState> state = self.lock()) state->Finish();
  });
}

void AdUnitState::Destroy() {
  destroyed_ = true;
  loaded_ = false;
  if (loadTimer_ != 0) AdRuntime::Cancel(loadTimer_);
  loadTimer_ = 0;
}

void AdUnitState::Finish() {
  // Cleared before the events, so that a listener can start a new load and its timer id is kept.
  loadTimer_ = 0;
  if (destroyed_) return;
  if (unitId_.empty()) {
    RaiseFailedToLoad({AdErrorCode::InvalidUnitId, "the ad unit identifier is empty"});
    return;
  }
  if (!AdRuntime::DrawFill(PrimaryAdNetwork::Simulation())) {
    RaiseFailedToLoad({AdErrorCode::NoFill, "no ad to show"});
    return;
  }
  loaded_ = true;
  RaiseLoaded();
}

}  // namespace engine
