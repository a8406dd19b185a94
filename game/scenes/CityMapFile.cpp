/*
 * Loads, checks and writes the city map as JSON. Loading tries a quick pass over the bare JSON
 * first, and repeats the work with line numbers when that pass finds something wrong, so that the
 * error can point at a place. CityMapReader judges the shape of single records, while the checks
 * here judge what spans records: links into the node list, roundabout nodes and distances between
 * platforms. Writing leaves out several values that the reader fills in by default, so the two
 * sides must agree on those defaults.
 */
#include "game/scenes/CityMapFile.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "game/scenes/CityMapReader.h"
#include "game/scenes/CityRules.h"
#include "game/state/ContentDirectory.h"
#include "game/state/ContentFile.h"
#include "game/state/ContentWriting.h"

namespace game {
namespace {

using Pointer = ContentFile::Pointer;
using Json = nlohmann::ordered_json;

// Metres to the centimetre, and the same digits after a read and a write.
double Round(float value, double unit = 100.0) {
  // Works in double, because a float such as 0.1f widened as it stands would be written with a
  // long tail of digits. `unit` is the number of steps in one: with 100, 12.346 becomes 1234.6,
  // then 1235, then 12.35.
  return std::round(static_cast<double>(value) * unit) / unit;
}
Json Vec(engine::Vec3 v) { return Json::array({Round(v.x), Round(v.y), Round(v.z)}); }
Json Color(engine::Vec4 c) {
  Json color = Json::array({Round(c.r, 1000.0), Round(c.g, 1000.0), Round(c.b, 1000.0)});
  // An opaque colour is written with three numbers; the reader puts alpha back to 1 when the
  // fourth is missing.
  if (c.a < 1.0f) color.push_back(Round(c.a, 1000.0));
  return color;
}

Json SolidJson(const CityMap::Solid& solid) {
  // The JSON type keeps fields in the order they are set, so this order is the one in the file.
  // Box and a yaw of 0 are left out, being what the reader assumes when they are absent.
  Json json;
  if (solid.shape != CityMap::Shape::Box) json["Shape"] = std::string(EnumName(solid.shape));
  json["Position"] = Vec(solid.position);
  json["Size"] = Vec(solid.size);
  if (solid.yaw != 0.0f) json["Yaw"] = Round(solid.yaw);
  json["Color"] = Color(solid.color);
  return json;
}

// A compact record with a blank after every comma and colon outside strings.
std::string Line(const Json& record) {
  // Walks the compact text once and copies it, adding blanks as it goes: [1,2] becomes [1, 2],
  // while the name "A, B" keeps its single blank because separators within strings are left alone.
  const std::string compact = record.dump();
  std::string spaced;
  spaced.reserve(compact.size() + compact.size() / 4);
  bool inString = false;
  for (std::size_t i = 0; i < compact.size(); ++i) {
    const char c = compact[i];
    spaced += c;
    if (inString) {
      // An escaped character is copied together with its backslash. Otherwise the quote in \"
      // would seem to end the string, and blanks would be added in the wrong places from there on.
      if (c == '\\' && i + 1 < compact.size())
        spaced += compact[++i];
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == ',' || c == ':') {
      spaced += ' ';
    }
  }
  return spaced;
}

// The separator goes before each record but the first, so no comma trails the list, which JSON
// would not allow. For the same reason `last` must be true for the file's final list and false for
// the others. An empty list is written as [] on one line.
template <typename Record, typename ToJson>
void WriteList(std::string& out, const char* field, const std::vector<Record>& records,
               ToJson toJson, bool last) {
  out += fmt::format("  \"{}\": [", field);
  for (std::size_t i = 0; i < records.size(); ++i) {
    out += i == 0 ? "\n    " : ",\n    ";
    out += Line(toJson(records[i]));
  }
  out += records.empty() ? "]" : "\n  ]";
  out += last ? "\n" : ",\n";
}

// Looks the node up for its name, so the index must lie within the list.
std::string NodeName(const CityMap& map, std::size_t index) {
  return fmt::format("node {} ('{}')", index, map.nodes[index].name);
}

}  // namespace

CityMap CityMapFile::Read(const ContentFile& file) {
  // The reader gets the file as well as its tree, so a bad value is reported through the file and
  // not by NeedsLines.
  return ContentFile::Guarded(file.Path(),
                              [&] { return CityMapReader(file.Json(), &file).Read(); });
}

namespace {

// Collects "file:line: object: problem" lines, each on the line of the value it is about.
// Without a file (a quick check) each line is 0.
class ProblemList {
 public:
  explicit ProblemList(const ContentFile* file) : file_(file) {}
  void Add(const Pointer& at, const std::string& object, const std::string& problem) {
    // Without a file the text holds just the object and the problem. The quick pass in LoadGuarded
    // asks merely whether the list is empty.
    if (file_ == nullptr) {
      problems_.push_back(fmt::format("{}: {}", object, problem));
      return;
    }
    // A value that is absent has no line of its own, so this climbs to the nearest enclosing value
    // that has one. A missing /Platforms, for example, is reported at the top of the tree.
    Pointer near = at;
    while (!near.empty() && file_->LineOf(near) == 0) near = near.parent_pointer();
    problems_.push_back(
        fmt::format("{}:{}: {}: {}", file_->Path().string(), file_->LineOf(near), object, problem));
  }
  // Moves the list out, so it is called once, after the last Add.
  std::vector<std::string> Take() { return std::move(problems_); }

 private:
  const ContentFile* file_;
  std::vector<std::string> problems_;
};

std::string Outside(int index, std::size_t count) {
  return fmt::format("links to node {}, outside the node list (nodes 0 to {})", index,
                     static_cast<int>(count) - 1);
}

// The sign is tested before the cast, since a negative index would turn into a huge unsigned one.
bool Inside(int index, std::size_t count) {
  return index >= 0 && static_cast<std::size_t>(index) < count;
}

}  // namespace

std::vector<std::string> CityMapFile::LayoutProblems(const CityMap& map, const ContentFile& file) {
  return LayoutProblemsIn(map, &file);
}

// Checks the nodes named by lanes and roundabouts. ProblemsIn includes these results, so a rule
// added here also applies when a map is loaded.
std::vector<std::string> CityMapFile::LayoutProblemsIn(const CityMap& map,
                                                       const ContentFile* file) {
  ProblemList problems(file);
  const std::size_t count = map.nodes.size();
  for (std::size_t i = 0; i < map.lanes.size(); ++i) {
    const CityMap::Lane& lane = map.lanes[i];
    const std::string object = fmt::format("lane '{}'", lane.name);
    if (lane.nodes.empty()) problems.Add(Pointer("/Lanes") / i, object, "has no nodes");
    for (std::size_t n = 0; n < lane.nodes.size(); ++n) {
      if (!Inside(lane.nodes[n], count))
        problems.Add(Pointer("/Lanes") / i / "Nodes" / n, object, Outside(lane.nodes[n], count));
    }
  }
  for (std::size_t i = 0; i < map.roundabouts.size(); ++i) {
    const CityMap::Roundabout& roundabout = map.roundabouts[i];
    const Pointer at = Pointer("/Roundabouts") / i / "Node";
    const std::string object = fmt::format("roundabout '{}'", roundabout.name);
    if (!Inside(roundabout.node, count)) {
      // The node's type is looked up only after its index has proved to be inside the list.
      problems.Add(at, object, Outside(roundabout.node, count));
    } else if (map.nodes[static_cast<std::size_t>(roundabout.node)].type !=
               CityMap::NodeKind::Roundabout) {
      problems.Add(at, object,
                   fmt::format("its node {} is not a Roundabout node", roundabout.node));
    }
  }
  return problems.Take();
}

std::vector<std::string> CityMapFile::Problems(const CityMap& map, const ContentFile& file) {
  return ProblemsIn(map, &file);
}

// Gathers problems in a fixed order: links of nodes, then lanes and roundabouts, then platforms.
// The order matters to Load, which reports just the first one.
std::vector<std::string> CityMapFile::ProblemsIn(const CityMap& map, const ContentFile* file) {
  ProblemList problems(file);
  const std::size_t count = map.nodes.size();
  for (std::size_t i = 0; i < map.nodes.size(); ++i) {
    const CityMap::Node& node = map.nodes[i];
    const Pointer at = Pointer("/Nodes") / i;
    // -1 stands for no link in Previous and Next and passes. Connections get no such exception, so
    // a -1 in them is reported as outside the list.
    if (node.previous != -1 && !Inside(node.previous, count))
      problems.Add(at / "Previous", NodeName(map, i), Outside(node.previous, count));
    if (node.next != -1 && !Inside(node.next, count))
      problems.Add(at / "Next", NodeName(map, i), Outside(node.next, count));
    for (std::size_t c = 0; c < node.connections.size(); ++c) {
      if (!Inside(node.connections[c], count)) {
        problems.Add(at / "Connections" / c, NodeName(map, i), Outside(node.connections[c], count));
      }
    }
  }
  std::vector<std::string> all = problems.Take();
  for (std::string& problem : LayoutProblemsIn(map, file)) all.push_back(std::move(problem));

  ProblemList platforms(file);
  // With too few platforms the reach test is skipped, so the map gets this one message instead of
  // one for each stranded platform.
  if (map.platforms.size() < static_cast<std::size_t>(city::kMinimumPlatforms)) {
    platforms.Add(Pointer("/Platforms"), "Platforms",
                  fmt::format("{} platforms; the trips need at least {}", map.platforms.size(),
                              city::kMinimumPlatforms));
  } else {
    // From where a trip ends the next pick-up lies strictly within reach, and a drop other
    // than where the bus stands lies within reach of the pick-up.
    for (std::size_t p = 0; p < map.platforms.size(); ++p) {
      // Here p is where a trip ends, a the next pick-up and b the drop. The search stops at the
      // first pair that works; at worst it tries every triple, so its time grows with the cube of
      // the platform count.
      bool served = false;
      bool anyPickUp = false;
      for (std::size_t a = 0; a < map.platforms.size() && !served; ++a) {
        // A pick-up exactly at the reach is refused, whereas a drop at exactly that distance from
        // the pick-up is accepted. Keep < and <= apart when changing this.
        if (a == p || engine::Distance(map.platforms[p].position, map.platforms[a].position) >=
                          city::kTripReach)
          continue;
        // Remembers that a pick-up was near even if no drop was, which decides between the two
        // messages below.
        anyPickUp = true;
        for (std::size_t b = 0; b < map.platforms.size() && !served; ++b) {
          served = b != a && b != p &&
                   engine::Distance(map.platforms[a].position, map.platforms[b].position) <=
                       city::kTripReach;
        }
      }
      if (!served) {
        platforms.Add(
            Pointer("/Platforms") / p, fmt::format("platform '{}'", map.platforms[p].name),
            anyPickUp
                ? fmt::format(
                      "the platforms within {:g} m have no further one within {:g} m for a drop",
                      city::kTripReach, city::kTripReach)
                : fmt::format("no other platform lies within {:g} m for the next trip",
                              city::kTripReach));
      }
    }
  }
  for (std::string& problem : platforms.Take()) all.push_back(std::move(problem));
  return all;
}

CityMap CityMapFile::Load(const std::filesystem::path& path) {
  return ContentFile::Guarded(path, [&] { return LoadGuarded(path); });
}

CityMap CityMapFile::LoadGuarded(const std::filesystem::path& path) {
  // A good map is read from the bare JSON; only a bad one pays for finding every value's
  // line, to say where it is bad.
  std::error_code error;
  // Directories, and files that cannot be opened, go to ContentFile::Load instead of the quick
  // pass. The error_code form of the test does not throw; if the test itself fails, it counts as
  // no directory and the opening below decides.
  if (std::filesystem::is_directory(path, error)) return Read(ContentFile::Load(path));
  // Binary mode keeps the bytes as they are in the file, without translated line ends.
  std::ifstream in(path, std::ios::binary);
  if (!in) return Read(ContentFile::Load(path));
  std::ostringstream read;
  read << in.rdbuf();
  const std::string text = read.str();
  // Before any tree is built: a text nested without end would take the memory.
  ContentFile::CheckNesting(text, path);
  // The last argument turns exceptions off: broken JSON gives a discarded value, and the slow pass
  // then takes over.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_discarded()) {
    // Given no file, the reader throws NeedsLines at the first bad value. That, broken JSON and a
    // non-empty problem list all lead on to the slow pass below.
    try {
      CityMap map = CityMapReader(json, nullptr).Read();
      if (ProblemsIn(map, nullptr).empty()) return map;
    } catch (const CityMapReader::NeedsLines&) {
    }
  }
  // Parses the text already in memory rather than reading the file again, so both passes judge the
  // same bytes even if the file changes meanwhile.
  const ContentFile file = ContentFile::Parse(text, path);
  CityMap map = Read(file);
  const std::vector<std::string> problems = Problems(map, file);
  if (!problems.empty()) throw ContentError(problems.front());
  return map;
}

CityMap CityMapFile::LoadShipped() { return Load(ContentDirectory() / "maps" / "city.json"); }

std::string CityMapFile::Write(const CityMap& map) {
  std::string out = "{\n";
  // The numbers go through Json's own dump to look as they do in the records: 1500 is written as
  // 1500.0.
  out += fmt::format("  \"Size\": [{}, {}],\n", Json(Round(map.size.x)).dump(),
                     Json(Round(map.size.y)).dump());
  out += fmt::format("  \"Seed\": {},\n", map.seed);
  WriteList(
      out, "Nodes", map.nodes,
      [](const CityMap::Node& node) {
        Json json;
        json["Name"] = node.name;
        json["Type"] = std::string(EnumName(node.type));
        json["Position"] = Vec(node.position);
        // Links of -1 and flags that are false are left out, and the reader restores exactly these
        // values. Connections are written even when empty.
        if (node.previous != -1) json["Previous"] = node.previous;
        if (node.next != -1) json["Next"] = node.next;
        if (node.firstNode) json["FirstNode"] = true;
        if (node.lastNode) json["LastNode"] = true;
        json["Connections"] = node.connections;
        return json;
      },
      false);
  WriteList(
      out, "Lanes", map.lanes,
      [](const CityMap::Lane& lane) {
        return Json{{"Name", lane.name}, {"Nodes", lane.nodes}};
      },
      false);
  WriteList(
      out, "Roundabouts", map.roundabouts,
      [](const CityMap::Roundabout& roundabout) {
        return Json{{"Name", roundabout.name},
                    {"Node", roundabout.node},
                    {"Radius", Round(roundabout.radius)},
                    {"IslandRadius", Round(roundabout.islandRadius)}};
      },
      false);
  WriteList(
      out, "Roads", map.roads,
      [](const CityMap::Road& road) {
        // Starts as an explicit array, because a default Json value is null and would stay so for
        // a road without points.
        Json centre = Json::array();
        for (engine::Vec3 point : road.centre) centre.push_back(Vec(point));
        return Json{{"Centre", centre}, {"Width", Round(road.width)}};
      },
      false);
  WriteList(
      out, "Platforms", map.platforms,
      [](const CityMap::Platform& platform) {
        Json json{{"Name", platform.name},
                  {"Position", Vec(platform.position)},
                  {"Yaw", Round(platform.yaw)},
                  {"Side", std::string(EnumName(platform.side))}};
        // A platform without a lane is written without the field; the reader turns that back into
        // -1.
        if (platform.lane != -1) json["Lane"] = platform.lane;
        return json;
      },
      false);
  WriteList(out, "Buildings", map.buildings, SolidJson, false);
  WriteList(
      out, "Trees", map.trees,
      [](const CityMap::Tree& tree) {
        return Json{{"Position", Vec(tree.position)},
                    {"Height", Round(tree.height)},
                    {"CrownRadius", Round(tree.crownRadius)},
                    {"Color", Color(tree.color)}};
      },
      false);
  WriteList(out, "Props", map.props, SolidJson, false);
  WriteList(
      out, "StartPoints", map.startPoints,
      [](const CityMap::StartPoint& start) {
        return Json{
            {"Name", start.name}, {"Position", Vec(start.position)}, {"Yaw", Round(start.yaw)}};
      },
      true);
  out += "}\n";
  return out;
}

// The whole text is made before ReplaceFile is called. The map is not checked against Problems
// here, so a map that breaks the rules is written too, and Load will refuse it.
void CityMapFile::Save(const CityMap& map, const std::filesystem::path& path) {
  content::ReplaceFile(path, Write(map));
}

}  // namespace game
