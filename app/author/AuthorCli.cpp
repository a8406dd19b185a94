// The content tool's command line: one subcommand for each command, each with its own --help.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <ostream>

#include "app/author/AuthorCommands.h"
#include "engine/core/Log.h"
#include "game/state/ContentDirectory.h"

namespace game::author {
namespace {

// CLI11 has exit codes of its own, but each failed parse leaves RunAuthor as this one.
// AuthorCommands.cpp repeats the value, and the two must stay equal because both reach the caller
// as RunAuthor's result.
constexpr int kUsage = 2;
constexpr std::uint32_t kDefaultSeed = 7;

// Engine lines go to standard error at the chosen level while a command runs; the tool is
// quiet about them otherwise, since it reports through its own output.
class ConsoleForCommand {
 public:
  explicit ConsoleForCommand(std::optional<engine::LogLevel> level)
      : level_(engine::Console::Level()), echo_(engine::Console::EchoesToStderr()) {
    // Without a level nothing is changed here, and the destructor then writes back the values it
    // saved.
    if (!level) return;
    engine::Console::Level(*level);
    engine::Console::EchoToStderr(true);
  }
  // Runs once the command has returned or thrown, so a test that calls RunAuthor finds the console
  // as it was.
  ~ConsoleForCommand() {
    engine::Console::Level(level_);
    engine::Console::EchoToStderr(echo_);
  }
  // A copy would put the old settings back a second time, at the end of its own life.
  ConsoleForCommand(const ConsoleForCommand&) = delete;
  ConsoleForCommand& operator=(const ConsoleForCommand&) = delete;

 private:
  engine::LogLevel level_;
  bool echo_;
};

}  // namespace

int RunAuthor(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  CLI::App cli{"quarrowen-author: makes, links, checks and measures the game's content.",
               "quarrowen-author"};
  cli.set_version_flag("--version", std::string("quarrowen-author ") + QUARROWEN_VERSION);
  // Exactly one subcommand has to be named. The dispatch at the end relies on it: what is not
  // generate, link or route must be validate.
  cli.require_subcommand(1);
  // The tool's own options are read after the command too.
  cli.fallthrough();
  // The options write into these locals by reference during the parse, so they have to outlive it.
  std::string logLevel;
  auto* logOption = cli.add_option("--log", logLevel, "Show the engine's lines from LEVEL up")
                        ->type_name("LEVEL")
                        ->check(CLI::IsMember({"error", "warning", "info", "trace"}));
  std::string contentDirectory;
  cli.add_option("--content-dir", contentDirectory, "The game's content folder, for validate")
      ->type_name("DIR");

  std::string generateTarget;
  std::uint32_t seed = kDefaultSeed;
  CLI::App* generate = cli.add_subcommand("generate", "Write a new city map to OUT (unlinked)");
  generate->add_option("OUT", generateTarget, "The map file to write")->required();
  generate->add_option("--seed", seed, "The city's random seed, 0 to 4294967295")
      ->type_name("N")
      ->default_val(kDefaultSeed);

  std::string linkMap;
  CLI::App* link =
      cli.add_subcommand("link", "Name the lanes and nodes of MAP and write their links back");
  link->add_option("MAP", linkMap, "The map file")->required();

  std::string validateDirectory;
  CLI::App* validate =
      cli.add_subcommand("validate", "Check every content file the game reads from DIR");
  // Not required, since the folder may come from --content-dir instead; the check comes after the
  // parse.
  validate->add_option("DIR", validateDirectory, "The content folder (else --content-dir)");

  std::string routeMap;
  std::string routeFrom;
  std::string routeTo;
  bool json = false;
  CLI::App* route =
      cli.add_subcommand("route", "The shortest path between two nodes, by node-list index");
  route->add_option("MAP", routeMap, "The map file")->required();
  route->add_option("FROM", routeFrom, "The first node's index")->required();
  route->add_option("TO", routeTo, "The last node's index")->required();
  route->add_flag("--json", json, "Print the path as JSON");

  // CLI11 reads its arguments from the back; "help" stands for --help.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  // The back of the reversed list is the first word typed. So "help" alone shows the tool's help,
  // while in "link help" the back is "link" and "help" stays the name of a map.
  if (!reversed.empty() && reversed.back() == "help") reversed.back() = "--help";
  try {
    cli.parse(reversed);
  } catch (const CLI::ParseError& error) {
    // Help and version requests arrive as exceptions too, with code 0. The call prints the text to
    // the stream that suits it.
    const int code = cli.exit(error, out, err);
    return code == 0 ? 0 : kUsage;
  }

  // Named, so that it lives until the command returns; an unnamed temporary would restore the
  // console at once.
  const ConsoleForCommand console(*logOption ? engine::ParseLogLevel(logLevel) : std::nullopt);
  if (*generate) return Generate(generateTarget, seed, out, err);
  if (*link) return Link(linkMap, out, err);
  if (*route) return Route(routeMap, routeFrom, routeTo, json, out, err);
  // validate
  if (validateDirectory.empty()) validateDirectory = contentDirectory;
  // DIR wins where both are given, and this is reached only with neither.
  if (validateDirectory.empty()) {
    err << "quarrowen-author validate: which content folder? give DIR or --content-dir DIR\n";
    return kUsage;
  }
  return Validate(validateDirectory, out, err);
}

}  // namespace game::author
