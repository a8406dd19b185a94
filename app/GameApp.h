#pragma once
// The game's process: its command line, the preference store, the engine with its systems,
// the scene list, and the frame loop.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/AutoplayRun.h"

namespace engine {
class Engine;
}

namespace app {

struct Options {
  bool headless = false;
  // Run this many frames and stop; unlimited when absent.
  std::optional<std::int64_t> frames;
  std::filesystem::path dataDirectory;      // empty: the platform's default
  std::string scene;                        // empty: the start scene
  bool demoScene = false;                   // start in the demo world instead
  std::filesystem::path screenshot;         // written from the last frame of a counted run
  std::optional<AutoplayOptions> autoplay;  // the game plays itself
  std::optional<std::uint32_t> seed;        // the game's random draws start here
  std::filesystem::path record;             // write the player's input here
  std::filesystem::path replay;             // play the input recorded here
  bool telemetry = false;                   // the bus as JSON lines on stdout
};

// The game's scene list (game/state/SceneList.h) with each scene's builder, and the app's own
// preview scenes after it; the gameplay scene prints telemetry lines to `telemetry` when given.
void RegisterScenes(engine::Engine& engine, std::ostream* telemetry = nullptr);

// Runs the game; returns the process's exit code.
int Run(const Options& options);

}  // namespace app
