// How long the gameplay world takes to build from the shipped city: reading
// content/maps/city.json and building its ground tiles, road meshes, road graph, blocks and
// platforms into a scene with physics. The gameplay scene is to build in well under 100 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/navigation/NavigationGraph.h"
#include "game/scenes/CityBuilder.h"
#include "game/scenes/CityMapFile.h"

namespace {

void CityBuild(benchmark::State& state) {
  const game::PlatformTemplateBuilder::Layout platform = game::PlatformTemplateBuilder::Load();
  std::size_t nodes = 0;
  for (auto _ : state) {
    auto engine = std::make_unique<engine::Engine>();
    auto physics = std::make_unique<engine::PhysicsWorld>(*engine);
    const game::CityMap map = game::CityMapFile::LoadShipped();
    const game::CityBuilder::World world =
        game::CityBuilder::Build(engine->ActiveScene(), map, platform);
    nodes = world.graph->Nodes().size();
    benchmark::DoNotOptimize(world.root);
    // Tearing the scene down is not part of the build.
    state.PauseTiming();
    physics.reset();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(CityBuild)->Unit(benchmark::kMillisecond);

// The map file alone.
void CityMapRead(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(game::CityMapFile::LoadShipped());
}
BENCHMARK(CityMapRead)->Unit(benchmark::kMillisecond);

}  // namespace
