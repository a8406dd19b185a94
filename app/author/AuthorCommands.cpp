/*
 * Carries out the content tool's commands on map files and content folders, with results on one
 * stream, problems on the other and an exit code for the caller. The map commands load and read a
 * file, check it, and only then link it or search it, so a map with problems is neither rewritten
 * nor routed. A ContentError thrown while Generate, Link or Route works with a file becomes a
 * printed line and code 1. The commands share no state, so they can run in any order on their own
 * files.
 */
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
// The whole text has to be the number. For an int "12" gives 12, while "12x" stops early, "" and
// "+5" do not parse and 99999999999 overflows, so these give nullopt. "-1" does parse, and range
// is the caller's affair.
template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// True means that problems were found and printed, so the caller has to stop.
bool ReportProblems(const CityMap& map, const ContentFile& file, std::ostream& err) {
  const std::vector<std::string> problems = CityMapFile::Problems(map, file);
  for (const std::string& problem : problems) err << problem << "\n";
  return !problems.empty();
}

}  // namespace

int Generate(const std::filesystem::path& target, std::uint32_t seed, std::ostream& out,
             std::ostream& err) {
  // The city is complete before the target is opened, and the summary is printed only after a
  // successful save.
  const CityMap map = GenerateCity(seed);
  try {
    CityMapFile::Save(map, target);
  } catch (const ContentError& error) {
    err << error.what() << "\n";
    return kProblems;
  }
  out << fmt::format(
      "{}: a city of {:g} x {:g} m from seed {}: {} nodes in {} lanes, {} roundabouts, {} "
      "platforms, "
      "{} buildings, {} trees, {} props, {} start points\n",
      target.string(), map.size.x, map.size.y, seed, map.nodes.size(), map.lanes.size(),
      map.roundabouts.size(), map.platforms.size(), map.buildings.size(), map.trees.size(),
      map.props.size(), map.startPoints.size());
  return kDone;
}

int Link(const std::filesystem::path& path, std::ostream& out, std::ostream& err) {
  try {
    const ContentFile file = ContentFile::Load(path);
    CityMap map = CityMapFile::Read(file);
    // Taken before Link alters the map, to be compared with the text afterwards.
    const std::string before = CityMapFile::Write(map);
    // A map fresh from generate has no links yet, so the layout is checked here, before Link gives
    // it any.
    const std::vector<std::string> problems = CityMapFile::LayoutProblems(map, file);
    for (const std::string& problem : problems) err << problem << "\n";
    if (!problems.empty()) return kProblems;
    RoadMapGraph<CityMap>::Link(map);
    const std::string after = CityMapFile::Write(map);
    // Both texts come from the same writer, so a file that differs only in its formatting counts
    // as unchanged. It is then not written at all, and a second run leaves it alone.
    if (after == before) {
      out << fmt::format("{}: {} nodes in {} lanes; names and links unchanged\n", path.string(),
                         map.nodes.size(), map.lanes.size());
      return kDone;
    }
    CityMapFile::Save(map, path);
    out << fmt::format("{}: {} nodes in {} lanes and {} roundabouts named and linked\n",
                       path.string(), map.nodes.size(), map.lanes.size(), map.roundabouts.size());
  } catch (const ContentError& error) {
    err << error.what() << "\n";
    return kProblems;
  }
  return kDone;
}

int Validate(const std::filesystem::path& directory, std::ostream& out, std::ostream& err) {
  const std::vector<std::string> problems = ValidateContent(directory);
  for (const std::string& problem : problems) err << problem << "\n";
  if (!problems.empty()) {
    err << fmt::format("{}: {} problem{}\n", directory.string(), problems.size(),
                       problems.size() == 1 ? "" : "s");
    return kProblems;
  }
  out << fmt::format("{}: every content file the game reads is valid\n", directory.string());
  return kDone;
}

int Route(const std::string& path, const std::string& from, const std::string& to, bool json,
          std::ostream& out, std::ostream& err) {
  // Lets one loop check both ends; k also picks the word FROM or TO for the message.
  const std::string* positional[] = {&from, &to};
  try {
    const ContentFile file = ContentFile::Load(path);
    const CityMap map = CityMapFile::Read(file);
    // Comes before the indices are looked at, so a map with problems gives 1 even when FROM or TO
    // is wrong too.
    if (ReportProblems(map, file, err)) return kProblems;
    int ends[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      const auto index = ParseNumber<int>(*positional[k]);
      // With 10 nodes 0 to 9 pass, while 10, -1 and "3x" are refused with code 2.
      if (!index || *index < 0 || static_cast<std::size_t>(*index) >= map.nodes.size()) {
        err << fmt::format("{}: {} '{}' is not a node: give an index from 0 to {}\n", path,
                           k == 0 ? "FROM" : "TO", *positional[k], map.nodes.size() - 1);
        return kUsage;
      }
      ends[k] = *index;
    }
    const RoadMapRoute route = RoadMapGraph<CityMap>::Route(map, ends[0], ends[1]);
    // A float 0.1 widened to double would print as 0.10000000149011612. Going through its shortest
    // text gives 0.1.
    if (json) {
      // The length with the digits a float holds, not those of its double.
      const double length = std::stod(fmt::format("{}", route.length));
      // The JSON object sorts its keys, so "length" is printed before "nodes".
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

}  // namespace game::author
