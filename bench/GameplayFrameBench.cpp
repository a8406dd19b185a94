// The gameplay scene on the shipped content, headless: how long it takes to build (the
// whole scene: city, road graph, platforms, levels, bus templates, passengers, HUD,
// minimap and director; under 100 ms is the goal), and what one frame of play costs once
// "Play" is pressed and the bus drives to the pick-up platform (physics, triggers, route
// guidance, the director and the HUD model; far below 1 ms is the goal).

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/TemporaryStore.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/scenes/GameplayDemoDrive.h"
#include "game/scenes/GameplaySceneBuilder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using bench::TemporaryStore;

void GameplaySceneBuild(benchmark::State& state) {
  TemporaryStore store;
  for (auto _ : state) {
    auto engine = std::make_unique<engine::Engine>();
    auto physics = std::make_unique<engine::PhysicsWorld>(*engine);
    game::GameplayScene built = game::GameplaySceneBuilder::Build(engine->ActiveScene());
    benchmark::DoNotOptimize(built.director);
    // Tearing the scene down is not part of the build.
    state.PauseTiming();
    engine->ActiveScene().Clear("", -1);
    physics.reset();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(GameplaySceneBuild)->Unit(benchmark::kMillisecond);

void GameplayFrame(benchmark::State& state) {
  TemporaryStore store;
  engine::Engine engine;
  engine::PhysicsWorld physics(engine);
  const game::GameplayScene built = game::GameplaySceneBuilder::Build(engine.ActiveScene());
  game::GameplayDemoDrive& drive = game::GameplayDemoDrive::Add(engine.ActiveScene(), built);
  // Start-up, the opening instruction and "Play"; the bus then drives off.
  engine.RunFor(1.0f, kFrame);
  if (!drive.Pressed()) state.SkipWithError("the opening instruction never came");
  for (auto _ : state) engine.RunFrame(kFrame);
  engine.ActiveScene().Clear("", -1);
}
BENCHMARK(GameplayFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
