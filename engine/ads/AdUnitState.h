#pragma once
// What every loadable ad object of the primary network shares: its unit identifier, whether
// it is loaded, a load in progress and whether it has been destroyed. A destroyed object
// raises no more events. Loads finish on the main thread, in the host's update.

#include <memory>
#include <string>

#include "engine/ads/AdError.h"
#include "engine/ads/AdRuntime.h"

namespace engine {

class AdUnitState : public std::enable_shared_from_this<AdUnitState> {
 public:
  explicit AdUnitState(std::string unitId) : unitId_(std::move(unitId)) {}
  AdUnitState(const AdUnitState&) = delete;
  AdUnitState& operator=(const AdUnitState&) = delete;
  virtual ~AdUnitState() = default;

  const std::string& UnitId() const { return unitId_; }
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  bool IsDestroyed() const { return destroyed_; }
  // Spends the loaded ad (a show uses it up).
  void Spend() { loaded_ = false; }

  // Starts a load that ends after the simulation's delay; a load in progress starts over.
  void Load();
  void Destroy();

 protected:
  virtual void RaiseLoaded() = 0;
  virtual void RaiseFailedToLoad(const AdError& error) = 0;

 private:
  void Finish();

  std::string unitId_;
  bool loaded_ = false;
  bool destroyed_ = false;
  AdRuntime::TimerId loadTimer_ = 0;
};

}  // namespace engine
