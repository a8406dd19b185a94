#pragma once
// The hidden component that drives the simulated ad networks each frame.

#include "engine/core/Component.h"

namespace engine {

class AdNetworkHost : public Component {
 public:
  void OnUpdate() override;
};

}  // namespace engine
