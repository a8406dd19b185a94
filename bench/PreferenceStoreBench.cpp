// The preference store on a real file in a temporary directory: the cost of a committed
// write (int and string, with each durability) and of a read.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <string>

#include "bench/TemporaryStore.h"
#include "engine/platform/PreferenceStore.h"

namespace {

using bench::TemporaryStore;

// The game writes a few dozen keys over and over (cash, level flags, bus flags).
const std::array<std::string, 64>& Keys() {
  // Built by the lambda on the first call and kept for the life of the process, so later calls
  // only return the reference. The names run from Level1 to Level64.
  static const auto keys = [] {
    std::array<std::string, 64> made;
    for (std::size_t i = 0; i < made.size(); ++i) made[i] = fmt::format("Level{}", i + 1);
    return made;
  }();
  return keys;
}

// Reads the number registered with Arg, 0 or 1, and casts it unchecked. Only a benchmark
// registered with an Arg may call this, which leaves out the two read benchmarks.
engine::PreferenceDurability Durability(const benchmark::State& state) {
  return static_cast<engine::PreferenceDurability>(state.range(0));
}

void SetLabel(benchmark::State& state) {
  state.SetLabel(Durability(state) == engine::PreferenceDurability::PowerLoss
                     ? "synchronous=FULL"
                     : "synchronous=NORMAL");
}

void BM_PreferenceStoreWriteInt(benchmark::State& state) {
  TemporaryStore store(Durability(state));
  if (!store) return state.SkipWithError("no store");
  std::size_t i = 0;
  for (auto _ : state) {
    // The index wraps after 64 writes while the value goes on rising, so a key gets a different
    // number at each visit: Level1 is set to 0, then 64, then 128.
    if (!store->SetInt(Keys()[i % Keys().size()], static_cast<int>(i))) {
      return state.SkipWithError("write failed");
    }
    ++i;
  }
  SetLabel(state);
}
BENCHMARK(BM_PreferenceStoreWriteInt)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PreferenceStoreWriteString(benchmark::State& state) {
  TemporaryStore store(Durability(state));
  if (!store) return state.SkipWithError("no store");
  std::size_t i = 0;
  const std::string name = "Player name with a few more letters";
  for (auto _ : state) {
    // The text is the same each time, so from the 65th iteration on a key is given the value it
    // already holds, unlike in the int benchmark.
    if (!store->SetString(Keys()[i % Keys().size()], name))
      return state.SkipWithError("write failed");
    ++i;
  }
  SetLabel(state);
}
BENCHMARK(BM_PreferenceStoreWriteString)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PreferenceStoreReadInt(benchmark::State& state) {
  TemporaryStore store(engine::PreferenceDurability::ProcessCrash);
  if (!store) return state.SkipWithError("no store");
  // Fills all 64 keys before timing starts, so that each timed read finds a stored value.
  for (const auto& key : Keys()) store->SetInt(key, 1);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetInt(Keys()[i % Keys().size()]));
    ++i;
  }
}
BENCHMARK(BM_PreferenceStoreReadInt)->Unit(benchmark::kMicrosecond);

void BM_PreferenceStoreReadString(benchmark::State& state) {
  TemporaryStore store(engine::PreferenceDurability::ProcessCrash);
  if (!store) return state.SkipWithError("no store");
  for (const auto& key : Keys()) store->SetString(key, "Player name");
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetString(Keys()[i % Keys().size()]));
    ++i;
  }
}
BENCHMARK(BM_PreferenceStoreReadString)->Unit(benchmark::kMicrosecond);

// Opening a store of a full game's keys: the whole store is read into memory at open.
void BM_PreferenceStoreOpen(benchmark::State& state) {
  TemporaryStore seed(engine::PreferenceDurability::ProcessCrash);
  if (!seed) return state.SkipWithError("no store");
  // With the registered argument of 200 this writes key0 to key199, outside the timed loop.
  for (int i = 0; i < state.range(0); ++i) seed->SetInt(fmt::format("key{}", i), i);
  for (auto _ : state) {
    // The store is local to the loop body, so each iteration times closing it as well as opening
    // it. The seed store stays open on the same directory meanwhile.
    auto store = engine::PreferenceStore::Open(seed.Directory());
    if (!store) return state.SkipWithError("open failed");
    benchmark::DoNotOptimize(store.get());
  }
}
BENCHMARK(BM_PreferenceStoreOpen)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
