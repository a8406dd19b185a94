/*
 * Keeps the network's initialized flag and its simulation settings in one process-wide state.
 * Initialize sets the flag at once, but its callback waits for a later AdRuntime tick. Simulation
 * returns a reference to the live settings, which loads and shows read when they need them.
 */
#include "engine/ads/PrimaryAdNetwork.h"

#include <utility>

#include "engine/ads/AdRuntime.h"

namespace engine {
namespace {

struct PrimaryState {
  bool initialized = false;
  AdNetworkSimulation simulation;
};

PrimaryState& State() {
  static PrimaryState state;
  return state;
}

}  // namespace

void PrimaryAdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  State().initialized = true;
  AdRuntime::Post([onComplete = std::move(onComplete)] {
    const InitializationStatus status{{"HouseAds", AdapterState::Ready, "Quarrowen house ads"}};
    if (onComplete) onComplete(status);
  });
}

bool PrimaryAdNetwork::IsInitialized() { return State().initialized; }

bool PrimaryAdNetwork::IsTestUnit(std::string_view unitId) {
  return unitId == kTestInterstitialUnitId || unitId == kTestRewardedUnitId ||
         unitId == kTestBannerUnitId || unitId == kTestNativeUnitId;
}

AdNetworkSimulation& PrimaryAdNetwork::Simulation() { return State().simulation; }

void PrimaryAdNetwork::Reset() {
  // Assigned in place, so references obtained from Simulation stay valid and now see the defaults.
  State() = PrimaryState{};
  AdRuntime::Reset();
}

}  // namespace engine
