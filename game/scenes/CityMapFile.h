#pragma once
// Reads and writes the city map file. The writer puts one record on a line, so that a file
// reads and diffs well and an error's line names one node, lane or platform.

#include <filesystem>
#include <string>
#include <vector>

#include "game/scenes/CityMap.h"

namespace game {

class ContentFile;

class CityMapFile {
 public:
  // The shape of every record; throws ContentError naming the file, the line and the field.
  // Links are read as they stand, even when they point outside the node list: Problems says.
  static CityMap Read(const ContentFile& file);
  // What breaks the map's rules, each as "file:line: object: problem": a link, lane node or
  // roundabout node outside the node list, a roundabout node that is not a roundabout, fewer
  // than four platforms, a platform without a trip within reach.
  static std::vector<std::string> Problems(const CityMap& map, const ContentFile& file);
  // Only those that stop the road graph being linked: lane and roundabout nodes outside the
  // node list, a roundabout node of another type.
  static std::vector<std::string> LayoutProblems(const CityMap& map, const ContentFile& file);
  // Read, then throws ContentError with the first problem.
  static CityMap Load(const std::filesystem::path& path);
  // The game's map.
  static CityMap LoadShipped();

  static std::string Write(const CityMap& map);

 private:
  // The same, each problem without its file and line when there is no file.
  static std::vector<std::string> ProblemsIn(const CityMap& map, const ContentFile* file);
  static std::vector<std::string> LayoutProblemsIn(const CityMap& map, const ContentFile* file);
  static CityMap LoadGuarded(const std::filesystem::path& path);

 public:
  // Throws ContentError when the file cannot be written, leaving the file as it was.
  static void Save(const CityMap& map, const std::filesystem::path& path);
};

}  // namespace game
