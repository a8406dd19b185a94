// quarrowen: the game.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <iostream>

#include "app/DriveTest.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "game/state/ContentDirectory.h"

// An exception no layer below caught ends the run with its message, not with terminate().
int main(int argc, char** argv) try {
  CLI::App cli{
      "Quarrowen: drive a coach bus through the city, pick up passengers at the "
      "platforms and take them where they are going."};
  cli.set_version_flag("--version", std::string("quarrowen ") + QUARROWEN_VERSION);

  app::Options options;
  std::string dataDirectory;
  // -1 stands for "not given". The check below refuses negative input, so a typed 0 stays distinct
  // and is passed on.
  std::int64_t frames = -1;
  cli.add_flag("--headless", options.headless, "Run without a window or sound");
  cli.add_option("--data-dir", dataDirectory, "Keep the player's progress in DIR")
      ->type_name("DIR");
  cli.add_option("--frames", frames, "Run N frames, then exit")
      ->type_name("N")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--scene", options.scene, "Start in the scene with this name")->type_name("NAME");
  cli.add_flag("--demo-scene", options.demoScene, "Show the demo world instead of the game");
  std::string screenshot;
  cli.add_option("--screenshot", screenshot, "With --frames: write the last frame to FILE as a PNG")
      ->type_name("FILE");
  bool driveTest = false;
  cli.add_flag("--drive-test", driveTest, "Drive a bus on a test track and report its speeds");
  std::string autoplay;
  cli.add_option("--autoplay", autoplay, "Let the game play itself: \"level:N\" or \"free\"")
      ->type_name("WHAT");
  int trips = 1;
  cli.add_option("--trips", trips, "With --autoplay free: the trips to deliver")
      ->type_name("K")
      ->check(CLI::PositiveNumber);
  std::uint32_t seed = 0;
  // The option itself is kept because its value cannot tell an explicit --seed 0 from no seed at
  // all.
  auto* seedOption =
      cli.add_option("--seed", seed, "Start the game's random draws from S")->type_name("S");
  std::string report;
  cli.add_option("--report", report, "With --autoplay: end with a report in this format")
      ->type_name("FORMAT")
      ->check(CLI::IsMember({"json"}));
  std::string record;
  cli.add_option("--record", record,
                 "Write the seed and the player's input, frame by frame, to FILE")
      ->type_name("FILE");
  std::string replay;
  cli.add_option("--replay", replay, "Play the input recorded in FILE again, frame for frame")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  bool telemetry = false;
  cli.add_flag("--telemetry", telemetry,
               "Print the bus and its route as a JSON line ten times a game second");
  std::string contentDirectory;
  cli.add_option("--content-dir", contentDirectory, "Read the game's content from DIR")
      ->type_name("DIR");
  std::string logLevel = "info";
  cli.add_option("--log", logLevel, "Log lines from LEVEL up: error, warning, info or trace")
      ->type_name("LEVEL")
      ->check(CLI::IsMember({"error", "warning", "info", "trace"}));
  // The macro returns from main by itself for --help, --version and bad arguments, so the code
  // below sees only options that passed their checks.
  CLI11_PARSE(cli, argc, argv);
  // Set ahead of the first log line below, so that --log governs that line too.
  engine::Console::Level(engine::ParseLogLevel(logLevel).value_or(engine::LogLevel::Info));
  // Comes before the drive test and the game, so both start with the content directory settled. A
  // non-empty string is the reason it failed.
  if (const std::string problem =
          game::UseContentDirectory(contentDirectory, game::ProcessContentSearch());
      !problem.empty()) {
    std::cerr << "quarrowen: " << problem << '\n';
    return 1;
  }
  engine::Log("content: {}", game::ContentDirectory().string());
  // Returns before --autoplay is parsed and before the options are filled in, so a drive test
  // takes no notice of them; its result is the exit code.
  if (driveTest) return app::RunDriveTest(std::cout);
  if (!autoplay.empty()) {
    std::string error;
    options.autoplay = app::ParseAutoplay(autoplay, error);
    // An autoplay text that cannot be parsed exits with 2; content problems and exceptions exit
    // with 1.
    if (!options.autoplay) {
      std::cerr << error << '\n';
      return 2;
    }
    // Trips and report format live inside the autoplay options, so --trips and --report change
    // nothing without --autoplay.
    options.autoplay->trips = trips;
    options.autoplay->jsonReport = report == "json";
  }
  // The option tests true only if --seed was on the command line; otherwise options.seed keeps its
  // default.
  if (*seedOption) options.seed = seed;

  options.record = record;
  options.replay = replay;
  options.telemetry = telemetry;
  options.dataDirectory = dataDirectory;
  options.screenshot = screenshot;
  if (frames >= 0) options.frames = frames;
  return app::Run(options);
} catch (const std::exception& error) {
  // This handler belongs to the whole function body, so main's locals, options included, are
  // already destroyed here and only argc and argv could still be used.
  std::cerr << "quarrowen: " << error.what() << '\n';
  return 1;
}
