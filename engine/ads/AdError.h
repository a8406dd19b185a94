#pragma once
// Why an ad could not be loaded or shown.

#include <cstdint>
#include <string>

namespace engine {

enum class AdErrorCode : std::int32_t {
  NoFill = 0,
  InvalidUnitId = 1,
  NotReady = 2,
  Simulated = 3
};

struct AdError {
  AdErrorCode code = AdErrorCode::NoFill;
  std::string message;
};

}  // namespace engine
