#include "app/author/AuthorCommands.h"

#include <fmt/format.h>

#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/author/CityGenerator.h"
#include "app/author/ContentValidator.h"
#include "game/navigation/RoadMapGraph.h"
#include "game/scenes/CityMapFile.h"
#include "game/state/ContentFile.h"

namespace game::author {
namespace {

constexpr int kDone = 0;
constexpr int kProblems = 1;
constexpr int kUsage = 2;
constexpr std::uint32_t kDefaultSeed = 7;

constexpr const char* kUsageText =
    "usage: quarrowen-author COMMAND ...\n"
    "  generate OUT [--seed N]    write a new city map to OUT (unlinked)\n"
    "  link MAP                   name the lanes and nodes of MAP and write their links back\n"
    "  validate DIR               check the maps in DIR/maps and the levels in DIR/levels\n"
    "  route MAP FROM TO [--json] the shortest path between two nodes, by node-list index\n";

template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int Usage(std::ostream& err, const std::string& problem) {
  err << "quarrowen-author: " << problem << "\n" << kUsageText;
  return kUsage;
}

int Generate(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  std::optional<std::string> target;
  std::uint32_t seed = kDefaultSeed;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--seed") {
      const auto parsed = i + 1 < arguments.size() ? ParseNumber<std::uint32_t>(arguments[i + 1]) : std::nullopt;
      if (!parsed) return Usage(err, "--seed takes a whole number from 0 to 4294967295");
      seed = *parsed;
      ++i;
    } else if (!target) {
      target = arguments[i];
    } else {
      return Usage(err, fmt::format("generate: unexpected '{}'", arguments[i]));
    }
  }
  if (!target) return Usage(err, "generate: where to? give OUT");
  const CityMap map = GenerateCity(seed);
  try {
    CityMapFile::Save(map, *target);
  } catch (const ContentError& error) {
    err << error.what() << "\n";
    return kProblems;
  }
  out << fmt::format("{}: a city of {:g} x {:g} m from seed {}: {} nodes in {} lanes, {} roundabouts, {} platforms, "
                     "{} buildings, {} trees, {} props, {} start points\n",
                     *target, map.size.x, map.size.y, seed, map.nodes.size(), map.lanes.size(), map.roundabouts.size(),
                     map.platforms.size(), map.buildings.size(), map.trees.size(), map.props.size(),
                     map.startPoints.size());
  return kDone;
}

bool ReportProblems(const CityMap& map, const ContentFile& file, std::ostream& err) {
  const std::vector<std::string> problems = CityMapFile::Problems(map, file);
  for (const std::string& problem : problems) err << problem << "\n";
  return !problems.empty();
}

int Link(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() != 2) return Usage(err, "link takes one map file");
  const std::filesystem::path path = arguments[1];
  try {
    const ContentFile file = ContentFile::Load(path);
    CityMap map = CityMapFile::Read(file);
    const std::string before = CityMapFile::Write(map);
    const std::vector<std::string> problems = CityMapFile::LayoutProblems(map, file);
    for (const std::string& problem : problems) err << problem << "\n";
    if (!problems.empty()) return kProblems;
    RoadMapGraph<CityMap>::Link(map);
    const std::string after = CityMapFile::Write(map);
    if (after == before) {
      out << fmt::format("{}: {} nodes in {} lanes; names and links unchanged\n", path.string(), map.nodes.size(),
                         map.lanes.size());
      return kDone;
    }
    CityMapFile::Save(map, path);
    out << fmt::format("{}: {} nodes in {} lanes and {} roundabouts named and linked\n", path.string(),
                       map.nodes.size(), map.lanes.size(), map.roundabouts.size());
  } catch (const ContentError& error) {
    err << error.what() << "\n";
    return kProblems;
  }
  return kDone;
}

int Validate(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() != 2) return Usage(err, "validate takes one content folder");
  const std::vector<std::string> problems = ValidateContent(arguments[1]);
  for (const std::string& problem : problems) err << problem << "\n";
  if (!problems.empty()) {
    err << fmt::format("{}: {} problem{}\n", arguments[1], problems.size(), problems.size() == 1 ? "" : "s");
    return kProblems;
  }
  out << fmt::format("{}: the maps and the levels are valid\n", arguments[1]);
  return kDone;
}

int Route(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  std::vector<std::string> positional;
  bool json = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--json") {
      json = true;
    } else {
      positional.push_back(arguments[i]);
    }
  }
  if (positional.size() != 3) return Usage(err, "route takes a map file and two node indices");
  const std::string& path = positional[0];
  try {
    const ContentFile file = ContentFile::Load(path);
    const CityMap map = CityMapFile::Read(file);
    if (ReportProblems(map, file, err)) return kProblems;
    int ends[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      const auto index = ParseNumber<int>(positional[static_cast<std::size_t>(k) + 1]);
      if (!index || *index < 0 || static_cast<std::size_t>(*index) >= map.nodes.size()) {
        err << fmt::format("{}: {} '{}' is not a node: give an index from 0 to {}\n", path, k == 0 ? "FROM" : "TO",
                           positional[static_cast<std::size_t>(k) + 1], map.nodes.size() - 1);
        return kUsage;
      }
      ends[k] = *index;
    }
    const RoadMapRoute route = RoadMapGraph<CityMap>::Route(map, ends[0], ends[1]);
    if (json) {
      // The length with the digits a float holds, not those of its double.
      const double length = std::stod(fmt::format("{}", route.length));
      out << nlohmann::json{{"nodes", route.nodes}, {"length", length}}.dump() << "\n";
    } else {
      out << route.text << "\n";
    }
  } catch (const ContentError& error) {
    err << error.what() << "\n";
    return kProblems;
  }
  return kDone;
}

}  // namespace

int RunAuthor(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.empty()) return Usage(err, "no command given");
  const std::string& command = arguments[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsageText;
    return kDone;
  }
  if (command == "generate") return Generate(arguments, out, err);
  if (command == "link") return Link(arguments, out, err);
  if (command == "validate") return Validate(arguments, out, err);
  if (command == "route") return Route(arguments, out, err);
  return Usage(err, fmt::format("unknown command '{}'", command));
}

}  // namespace game::author
