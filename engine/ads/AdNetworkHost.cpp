/*
 * Turns each component update into one AdRuntime::Tick call.
 */
#include "engine/ads/AdNetworkHost.h"

#include "engine/ads/AdRuntime.h"

namespace engine {

void AdNetworkHost::OnUpdate() { AdRuntime::Tick(); }

}  // namespace engine
