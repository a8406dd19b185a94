// The main menu as the game builds it, headless, while the version check talks to a service
// on this machine that is down, slow (answers after 5 s), answering garbage, or not speaking
// HTTP at all; and with none of ours, where the notice's own check makes a manager that asks
// the shipped address (unresolvable on a machine without the real service). Frames run at the real
// loop's 60 Hz pace for 6.5 s of wall time, covering the first attempts and the retries every 3 s.
// Reported per case: the worst and the mean frame in milliseconds (the work of the frame, not the
// wait for the next one); the goal is a worst frame well under 16 ms in every case.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "bench/TemporaryStore.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "game/menu/MenuSceneBuilder.h"
#include "game/menu/VersionManager.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::LoopbackHttpServer;

constexpr int kMenuScene = 1;
constexpr auto kPace = std::chrono::microseconds(16667);
constexpr auto kRunFor = std::chrono::milliseconds(6500);

enum class Service : int { Shipped = 0, Down = 1, Slow = 2, Garbage = 3, NotHttp = 4 };

std::unique_ptr<LoopbackHttpServer> StartService(Service service) {
  if (service == Service::Shipped) return nullptr;
  auto server = std::make_unique<LoopbackHttpServer>(service != Service::Down);
  LoopbackHttpServer::Reply reply;
  reply.body = "1.3";
  if (service == Service::Slow) reply.delay = std::chrono::seconds(5);
  if (service == Service::Garbage) reply.body = std::string("\x89PNG\r\n\x1a\n\0\xff<html>", 17);
  if (service == Service::NotHttp) {
    reply.raw = true;
    reply.body = "SSH-2.0-OpenSSH_9.2\r\nProtocol mismatch.\r\n";
  }
  server->SetReply(reply);
  return server;
}

void VersionCheckFrame(benchmark::State& state) {
  const auto service = static_cast<Service>(state.range(0));
  bench::TemporaryStore store;
  engine::Application::Version("1.2");
  const auto server = StartService(service);
  double worst = 0.0;
  double total = 0.0;
  long frames = 0;
  bool answered = false;
  for (auto _ : state) {
    engine::Engine engine;
    engine.RegisterScene(kMenuScene, "2. MainMenu",
                         [](engine::Scene& scene) { game::MenuSceneBuilder::Build(scene); });
    engine.LoadScene(kMenuScene);
    // The menu's build and its first frames are not the version check's.
    engine.RunFrames(3, 1.0f / 60.0f);
    if (server != nullptr) {
      auto& manager =
          engine.ActiveScene().CreateObject("VersionManager").AddComponent<game::VersionManager>();
      manager.serviceAddress = server->BaseUrl();
    }
    const Clock::time_point end = Clock::now() + kRunFor;
    Clock::time_point last = Clock::now();
    while (last < end) {
      std::this_thread::sleep_until(last + kPace);
      const Clock::time_point start = Clock::now();
      engine.RunFrame(std::chrono::duration<float>(start - last).count());
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      worst = std::max(worst, ms);
      total += ms;
      ++frames;
      last = start;
    }
    answered = game::VersionManager::HasInstance() &&
               game::VersionManager::Instance().onlineVersionFetched;
    engine.ActiveScene().Clear("", -1);
  }
  state.counters["worst_ms"] = worst;
  state.counters["mean_ms"] = frames > 0 ? total / static_cast<double>(frames) : 0.0;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["answered"] = answered ? 1.0 : 0.0;
  engine::Application::Version("");
}
BENCHMARK(VersionCheckFrame)
    ->ArgName("service")
    ->Arg(static_cast<int>(Service::Shipped))
    ->Arg(static_cast<int>(Service::Down))
    ->Arg(static_cast<int>(Service::Slow))
    ->Arg(static_cast<int>(Service::Garbage))
    ->Arg(static_cast<int>(Service::NotHttp))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
