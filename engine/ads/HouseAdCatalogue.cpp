/*
 * Holds a fixed table of buses and hands out references into it, which stay valid for the whole
 * run. Draw picks an entry by a random index through At.
 */
#include "engine/ads/HouseAdCatalogue.h"

#include <array>

#include "engine/core/Random.h"

namespace engine {
namespace {

constexpr std::array<HouseAdBus, 4> kBuses{{
    {"City Shuttle", {0.93f, 0.72f, 0.12f, 1.0f}},
    {"Coastal Express", {0.16f, 0.45f, 0.78f, 1.0f}},
    {"Mountain Liner", {0.78f, 0.18f, 0.16f, 1.0f}},
    {"Night Coach", {0.42f, 0.24f, 0.62f, 1.0f}},
}};

}  // namespace

int HouseAdCatalogue::Count() { return static_cast<int>(kBuses.size()); }

// Out-of-range indices are clamped: with four buses, -1 gives entry 0 and 9 gives entry 3.
const HouseAdBus& HouseAdCatalogue::At(int index) {
  const int last = Count() - 1;
  const int held = index < 0 ? 0 : (index > last ? last : index);
  return kBuses[static_cast<std::size_t>(held)];
}

const HouseAdBus& HouseAdCatalogue::Draw() { return At(Random::Range(0, Count())); }

}  // namespace engine
