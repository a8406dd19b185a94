/*
 * Lets the game play itself and reports how it went. ParseAutoplay turns the option text into
 * options; Prepare sets the mode and level and registers a scene builder that adds the driver. The
 * caller then loads that scene, asks Done between frames and calls Finish at the end. State links
 * these calls: it keeps a Ref to the driver, which can come back null, and the cash read before
 * play.
 */
#include "app/AutoplayRun.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>

#include "app/Telemetry.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/scenes/GameplaySceneBuilder.h"
#include "game/state/GameMode.h"
#include "game/state/SharedGlobalVariables.h"
#include "game/state/SharedPref.h"

namespace app {
namespace {

// A level gets this long, a free trip this long each, before the run gives up.
constexpr float kLevelSeconds = 1800.0f;
constexpr float kFreeTripSeconds = 420.0f;

}  // namespace

std::optional<AutoplayOptions> ParseAutoplay(const std::string& text, std::string& error) {
  AutoplayOptions options;
  if (text == "free") {
    options.free = true;
    return options;
  }
  constexpr std::string_view kLevel = "level:";
  if (text.rfind(kLevel, 0) == 0) {
    const char* first = text.data() + kLevel.size();
    const char* last = text.data() + text.size();
    // The whole rest of the text must be a number: "level:12" gives 12, while "level:3x" stops
    // short of the end, "level:" has no digits, and a number too big for an int reports a failure.
    // "level:0" parses but falls below the lowest level.
    const auto [end, failure] = std::from_chars(first, last, options.level);
    if (failure == std::errc() && end == last && first != last && options.level >= 1)
      return options;
  }
  error = fmt::format("--autoplay takes \"level:N\" (N from 1) or \"free\", not \"{}\"", text);
  return std::nullopt;
}

struct AutoplayRun::State {
  engine::Ref<game::AutoplayDriver> driver;
  int cashBefore = 0;
  bool loaded = false;
};

AutoplayRun::AutoplayRun(engine::Engine& engine, AutoplayOptions options, std::ostream& out)
    : engine_(engine), options_(options), out_(out), state_(std::make_unique<State>()) {
  // Zero or less means no limit was chosen. A free run of 3 trips then gets 3 * 420 = 1260 s, a
  // level run 1800 s.
  if (options_.giveUpSeconds <= 0.0f) {
    options_.giveUpSeconds =
        options_.free ? kFreeTripSeconds * static_cast<float>(options_.trips) : kLevelSeconds;
  }
}

AutoplayRun::~AutoplayRun() = default;

void AutoplayRun::Prepare() {
  game::SharedGlobalVariables& shared = game::SharedGlobalVariables::Instance();
  shared.GamePlayingMode(options_.free ? game::GameMode::FreeMode : game::GameMode::LevelsMode);
  shared.LevelNo(options_.free ? 0 : options_.level);
  // Read before the scene is built, so the report can set it against the cash at the end.
  state_->cashBefore = game::SharedPref::Instance().GameGlobalCash();
  engine_.RegisterScene(kBuildIndex, kSceneName, [this](engine::Scene& scene) {
    const game::GameplayScene built = game::GameplaySceneBuilder::Build(scene);
    if (options_.telemetry != nullptr) {
      Telemetry::Add(scene, built.director, built.routeLine, *options_.telemetry);
    }
    game::AutoplayDriver& driver = game::AutoplayDriver::Add(scene);
    // The trips goal applies to free mode; a level run leaves it at 0.
    driver.tripsGoal = options_.free ? options_.trips : 0;
    driver.onEvent = [this](const game::AutoplayEvent& event) {
      // Flushed at each event, so a reader on a pipe sees the line when it happens rather than at
      // exit.
      out_ << event.text << '\n' << std::flush;
    };
    state_->driver = &driver;
    state_->loaded = true;
  });
}

bool AutoplayRun::Done() {
  game::AutoplayDriver* driver = state_->driver.Get();
  // Before the scene is built this gives false and the run goes on; once it has been built, a
  // missing driver means there is nothing left to wait for.
  if (driver == nullptr) return state_->loaded;  // the scene went away under it
  if (!driver->Finished() && engine_.GetTime().Now() > options_.giveUpSeconds) {
    driver->GiveUp(fmt::format("no result after {:.0f} s of game time", options_.giveUpSeconds));
  }
  return driver->Finished();
}

int AutoplayRun::Finish(double wallSeconds, std::int64_t frames) {
  const game::AutoplayDriver* driver = state_->driver.Get();
  // A driver that is gone counts as a failure, so the exit code is then 1.
  const bool succeeded = driver != nullptr && driver->Succeeded();
  if (options_.jsonReport) {
    nlohmann::json report;
    report["mode"] = options_.free ? "free" : "level";
    report["level"] = options_.free ? nlohmann::json(nullptr) : nlohmann::json(options_.level);
    report["trips"] = driver != nullptr ? driver->Trips() : 0;
    // Each trip's reward as paid (free mode) or booked (level mode), and what the level's
    // completion paid into the store: neither is worked out from the other.
    report["rewards"] = driver != nullptr ? driver->Rewards() : std::vector<int>{};
    const bool complete = driver != nullptr && driver->LevelComplete();
    report["levelComplete"] = complete;
    // Null rather than 0 when the level was not completed, which keeps "paid nothing" apart from
    // "never paid".
    report["levelPaid"] =
        complete ? nlohmann::json(driver->LevelEarnings()) : nlohmann::json(nullptr);
    report["failed"] = !succeeded;
    report["cashBefore"] = state_->cashBefore;
    report["cashAfter"] = game::SharedPref::Instance().GameGlobalCash();
    // When the run ended, not when the window closed after it.
    const bool ended = driver != nullptr && driver->Finished() && !driver->Events().empty();
    report["simSeconds"] = ended ? driver->Events().back().simSeconds : engine_.GetTime().Now();
    report["wallSeconds"] = wallSeconds;
    report["frames"] = frames;
    out_ << report.dump() << '\n' << std::flush;
  }
  return succeeded ? 0 : 1;
}

}  // namespace app
