#pragma once
// The game playing itself: `--autoplay level:N` or `--autoplay free --trips K` loads the
// gameplay scene with the autoplay driver on it, prints one line per event and, when asked,
// a JSON report at the end.

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace engine {
class Engine;
}

namespace app {

struct AutoplayOptions {
  bool free = false;
  int level = 1;
  int trips = 1;  // free mode: the trips to deliver
  bool jsonReport = false;
  // Game time after which a run that has not reached its goal gives up, s.
  float giveUpSeconds = 0.0f;
  // Where the telemetry lines go (none when null).
  std::ostream* telemetry = nullptr;
};

// "level:N" or "free"; nothing (with a message in `error`) for anything else.
std::optional<AutoplayOptions> ParseAutoplay(const std::string& text, std::string& error);

class AutoplayRun {
 public:
  // The scene's build number and name.
  static constexpr int kBuildIndex = 96;
  static constexpr const char* kSceneName = "GamePlayBus Autoplay";

  AutoplayRun(engine::Engine& engine, AutoplayOptions options, std::ostream& out);
  ~AutoplayRun();
  AutoplayRun(const AutoplayRun&) = delete;
  AutoplayRun& operator=(const AutoplayRun&) = delete;

  // Chooses the mode and level for the director and registers the scene; load it next.
  void Prepare();
  // Whether the run has reached its goal, failed or given up.
  bool Done();
  // Ends the run (its report when asked for) and gives the exit code: 0 when it reached its
  // goal.
  int Finish(double wallSeconds, std::int64_t frames);

 private:
  struct State;
  engine::Engine& engine_;
  AutoplayOptions options_;
  std::ostream& out_;
  std::unique_ptr<State> state_;
};

}  // namespace app
