#include "app/GameApp.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <random>
#include <thread>

#include "app/AppPlatform.h"
#include "app/DataFolderLock.h"
#include "app/DemoScene.h"
#include "app/InputRecording.h"
#include "app/StopPreviewScene.h"
#include "app/Telemetry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/UrlOpener.h"
#include "game/menu/MenuSceneBuilder.h"
#include "game/menu/StartSceneBuilder.h"
#include "game/scenes/GameplayDemoDrive.h"
#include "game/scenes/GameplaySceneBuilder.h"
#include "game/state/SceneList.h"

namespace app {
namespace {

std::atomic<bool> stopRequested{false};

extern "C" void OnStopSignal(int) { stopRequested = true; }

constexpr float kFrameSeconds = 1.0f / 60.0f;
// A watched autoplay run stays on its last screen this long before the window closes.
constexpr float kAutoplayEndSeconds = 3.0f;

constexpr int kDemoBuildIndex = 99;

// The exit code of a copy turned away because another one uses its data folder.
constexpr int kFolderInUse = 3;

// The exit code of a run whose recording cannot be read or written.
constexpr int kBadRecording = 2;

// The gameplay scene, with the telemetry lines when `telemetry` is set.
game::GameplayScene BuildGameplay(engine::Scene& scene, std::ostream* telemetry) {
  game::GameplayScene built = game::GameplaySceneBuilder::Build(scene);
  if (telemetry != nullptr) Telemetry::Add(scene, built.director, built.routeLine, *telemetry);
  return built;
}

void TakeScreenshot(AppPlatform& platform, const std::filesystem::path& path) {
  if (!platform.HasWindow()) {
    engine::LogWarning("no screenshot: nothing is drawn without a window");
    return;
  }
  platform.GetRenderer().CaptureScreenshot(path.string());
}

}  // namespace

void RegisterScenes(engine::Engine& engine, std::ostream* telemetry) {
  using game::kGameplayScene, game::kMenuScene, game::kStartScene;
  engine.RegisterScene(kStartScene.buildIndex, kStartScene.Name(),
                       [](engine::Scene& scene) { game::StartSceneBuilder::Build(scene); });
  engine.RegisterScene(kMenuScene.buildIndex, kMenuScene.Name(),
                       [](engine::Scene& scene) { game::MenuSceneBuilder::Build(scene); });
  engine.RegisterScene(kGameplayScene.buildIndex, kGameplayScene.Name(),
                       [telemetry](engine::Scene& scene) { BuildGameplay(scene, telemetry); });
  // The gameplay scene driving itself, for previews and screenshots.
  engine.RegisterScene(kDemoBuildIndex - 2, "GamePlayBus Drive", [telemetry](engine::Scene& scene) {
    game::GameplayDemoDrive::Add(scene, BuildGameplay(scene, telemetry));
  });
  RegisterDemoScene(engine, kDemoBuildIndex);
  RegisterStopPreviewScene(engine, kDemoBuildIndex - 1);
}

int Run(const Options& options) {
  const std::filesystem::path dataDirectory =
      options.dataDirectory.empty() ? engine::DefaultDataDirectory() : options.dataDirectory;
  // Two copies on one store would each play on with their own idea of the progress.
  const DataFolderLock lock(dataDirectory);
  if (lock.Status() == DataFolderLock::State::HeldByAnother) {
    engine::LogError("{}; close it first", lock.Problem());
    return kFolderInUse;
  }
  // A folder that cannot be locked cannot be saved to either: the store says so.
  if (lock.Status() == DataFolderLock::State::Unavailable) engine::LogWarning("{}", lock.Problem());
  // Never null: a store that cannot be saved to has said why and the game plays on.
  auto store = engine::PreferenceStore::Open(dataDirectory);
  engine::PreferenceStore::SetCurrent(store.get());
  // A headless run (tests, the autoplay driver) may press buttons that open links: it
  // writes them down instead of starting a browser.
  engine::RecordingUrlOpener recordedLinks;
  if (options.headless) engine::UrlOpener::SetCurrent(&recordedLinks);
  // Whichever way the run ends, nothing keeps pointing at these once they are gone.
  struct ForgetCurrents {
    ~ForgetCurrents() {
      engine::UrlOpener::SetCurrent(nullptr);
      engine::PreferenceStore::SetCurrent(nullptr);
    }
  } forgetCurrents;

  engine::Engine engine;
  AppPlatform platform(engine, options.headless);
  engine::PhysicsWorld physics(engine);
  // Headless runs make no sound and need no audio device.
  engine::AudioSystem audio(
      engine, options.headless ? engine::AudioOutput::Silent : engine::AudioOutput::Device);
  RegisterScenes(engine, options.telemetry ? &std::cout : nullptr);
  if (options.seed) engine::Random::Seed(*options.seed);
  // A replay is the player: its seed, its frames' lengths and its input.
  std::unique_ptr<InputPlayer> player;
  if (!options.replay.empty()) {
    std::string problem;
    std::optional<InputRecording> recording = InputRecording::Read(options.replay, problem);
    if (!recording) {
      engine::LogError("no replay: {}", problem);
      return kBadRecording;
    }
    player = std::make_unique<InputPlayer>(std::move(*recording));
    engine::Random::Seed(player->Seed());
    platform.Replay(player.get());
  }
  std::unique_ptr<InputRecorder> recorder;
  if (!options.record.empty()) {
    // The seed goes in the recording; a run that names none draws a fresh one.
    const std::uint32_t seed =
        player ? player->Seed() : options.seed.value_or(std::random_device{}());
    engine::Random::Seed(seed);
    recorder = std::make_unique<InputRecorder>(options.record, seed);
    if (!recorder->Problem().empty()) {
      engine::LogError("no recording: {}", recorder->Problem());
      return kBadRecording;
    }
    platform.Record(recorder.get());
  }
  std::unique_ptr<AutoplayRun> autoplay;
  if (options.autoplay) {
    AutoplayOptions autoplayOptions = *options.autoplay;
    if (options.telemetry) autoplayOptions.telemetry = &std::cout;
    autoplay = std::make_unique<AutoplayRun>(engine, autoplayOptions, std::cout);
    autoplay->Prepare();
    engine.LoadScene(AutoplayRun::kBuildIndex);
  } else if (options.demoScene) {
    engine.LoadScene(kDemoBuildIndex);
  } else if (options.scene.empty()) {
    engine.LoadScene(game::kStartScene.buildIndex);
  } else if (engine.HasScene(options.scene)) {
    engine.LoadScene(options.scene);
  } else {
    engine::LogError("there is no scene named '{}'", options.scene);
    return 2;
  }

  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);

  const auto started = std::chrono::steady_clock::now();
  std::int64_t ran = 0;
  auto ended = started;
  auto running = [&] {
    return !stopRequested && !engine.QuitRequested() && !(autoplay && autoplay->Done());
  };
  auto runFrame = [&](float seconds) {
    if (recorder) recorder->Frame(seconds);
    engine.RunFrame(seconds);
  };
  if (player) {
    // The recorded frames, paced to real time when there is a window to watch.
    const std::int64_t frames = options.frames.value_or(-1);
    auto last = std::chrono::steady_clock::now();
    float seconds = 0.0f;
    for (; (frames < 0 || ran < frames) && running() && player->NextFrame(seconds); ++ran) {
      if (platform.HasWindow()) {
        last += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<float>(seconds));
        std::this_thread::sleep_until(last);
      }
      if (ran + 1 == frames && !options.screenshot.empty())
        TakeScreenshot(platform, options.screenshot);
      runFrame(seconds);
    }
    ended = std::chrono::steady_clock::now();
    engine::Log("replay: {} frames played{}", ran,
                player->Finished() ? ", the whole recording" : "");
  } else if (options.headless || options.frames) {
    // Headless, or a counted run: frames of a fixed length, as fast as they go.
    const std::int64_t frames = options.frames.value_or(-1);
    for (; (frames < 0 || ran < frames) && running(); ++ran) {
      if (ran + 1 == frames && !options.screenshot.empty())
        TakeScreenshot(platform, options.screenshot);
      runFrame(kFrameSeconds);
    }
    ended = std::chrono::steady_clock::now();
  } else {
    // Real time: each frame as long as it really took.
    auto last = std::chrono::steady_clock::now();
    auto frame = [&] {
      std::this_thread::sleep_until(last + std::chrono::duration<float>(kFrameSeconds));
      const auto now = std::chrono::steady_clock::now();
      runFrame(std::chrono::duration<float>(now - last).count());
      last = now;
    };
    for (; running(); ++ran) frame();
    ended = std::chrono::steady_clock::now();
    // Whoever watches the game play itself gets a moment to see how it ended.
    const auto shown = std::chrono::steady_clock::now();
    while (autoplay && !stopRequested && !engine.QuitRequested() &&
           std::chrono::steady_clock::now() - shown <
               std::chrono::duration<float>(kAutoplayEndSeconds)) {
      frame();
    }
  }
  const double wall = std::chrono::duration<double>(ended - started).count();
  const int status = autoplay ? autoplay->Finish(wall, ran) : 0;
  engine.Quit();
  return status;
}

}  // namespace app
