#pragma once
// The readiness of each ad source behind the primary network, as its start-up reports it.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class AdapterState : std::int32_t { NotReady = 0, Ready = 1 };

struct AdapterStatus {
  std::string name;
  AdapterState state = AdapterState::NotReady;
  std::string description;
};

using InitializationStatus = std::vector<AdapterStatus>;

}  // namespace engine
