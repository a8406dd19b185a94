/*
 * Reads each content file in a fixed table with the game's own reader classes and turns what they
 * reject into lines of text. ValidateGameFiles walks the table; an entry's check lets a reader go
 * through the file, and a ContentError becomes one problem. Level numbers are compared with the
 * count the caller passes in, and the platform layout's slot count goes back out through
 * ContentFacts for the caller's checks of the levels. A ContentError in one file does not stop the
 * files after it.
 */
#include "app/author/ContentFilesCheck.h"

#include <fmt/format.h>

#include <functional>
#include <limits>
#include <system_error>

#include "game/ads/AdsSettings.h"
#include "game/menu/GameLinks.h"
#include "game/scenes/PassengerTemplateBuilder.h"
#include "game/scenes/PlatformTemplateBuilder.h"
#include "game/state/SharedBool.h"
#include "game/state/SharedFloat.h"
#include "game/state/SharedGlobalVariables.h"
#include "game/state/SharedInt.h"
#include "game/state/SharedPref.h"
#include "game/state/SharedString.h"
#include "game/state/SharedVehicalInfo.h"

namespace game::author {
namespace {

using Pointer = ContentFile::Pointer;

// The shared values the game's scenes look up by name.
constexpr const char* kGameFloats[] = {"MissionTimeLeft", "DistanceToTarget", "BusSpeed"};

// Each value is read into a temporary that is dropped at once; the read matters only for the
// ContentError it may end in, which stops the check of the whole file at the first bad value.
template <typename Value>
void ReadValues(const ContentFile& file, const char* group) {
  const Pointer at = Pointer() / group;
  if (!file.Json().contains(at) || !file.Json().at(at).is_object()) return;  // the reader says so
  for (const auto& [name, value] : file.Json().at(at).items()) Value().ReadAuthored(file, name);
}

void ReadSharedValues(const ContentFile& file) {
  // Read as the game reads one asset: the file's shape and the asset's value.
  for (const char* name : kGameFloats) SharedFloat().ReadAuthored(file, name);
  ReadValues<SharedBool>(file, "SharedBool");
  ReadValues<SharedInt>(file, "SharedInt");
  ReadValues<SharedFloat>(file, "SharedFloat");
  ReadValues<SharedString>(file, "SharedString");
}

// A level number that the content names must be one of its levels.
void CheckLevelNumber(std::vector<std::string>& problems, const ContentFile& file,
                      const Pointer& at, const std::string& object,
                      std::optional<std::size_t> levelCount) {
  if (!levelCount || !file.Json().contains(at) || !file.Json().at(at).is_number_integer()) return;
  const long long number = file.Json().at(at).get<long long>();
  // The bound is inclusive because level numbers count from 1: with 10 levels, 10 passes and 11 is
  // reported. Zero and negative numbers pass.
  if (number != std::numeric_limits<int>::min() && number > static_cast<long long>(*levelCount)) {
    problems.push_back(ProblemAt(
        file, at, object, fmt::format("level {} is beyond the {} levels", number, *levelCount)));
  }
}

struct GameFile {
  const char* path;
  const char* holds;
  // Reads the file as the game does and checks it against the other files.
  std::function<void(const ContentFile&, std::optional<std::size_t>, ContentFacts&,
                     std::vector<std::string>&)>
      check;
};

const std::vector<GameFile>& GameFiles() {
  static const std::vector<GameFile> files = {
      {"buses/catalogue.json", "the bus catalogue",
       [](const ContentFile& file, auto levels, ContentFacts&, auto& problems) {
         // The catalogue's reader goes first, so a file it rejects with an error never gets to the
         // loop, which takes the bus list to be there.
         SharedVehicalInfo().ReadAuthored(file);
         const Pointer buses("/_vehicalsListValue");
         for (std::size_t i = 0; i < file.Json().at(buses).size(); ++i) {
           CheckLevelNumber(problems, file, buses / i / "_unlockedAtLevel",
                            fmt::format("bus '{}'", file.String(buses / i / "_vehicalName")),
                            levels);
         }
       }},
      {"passengers/passengers.json", "the passenger templates",
       [](const ContentFile& file, auto, ContentFacts&, auto&) {
         PassengerTemplateBuilder::Read(file);
       }},
      {"platforms/platform.json", "the platform layout",
       [](const ContentFile& file, auto, ContentFacts& facts, auto&) {
         // Set only when the layout is read without an error; otherwise standSlots stays empty and
         // the levels' passenger check is skipped.
         facts.standSlots = PlatformTemplateBuilder::Read(file).slots.size();
       }},
      {"state/preference_keys.json", "the preference keys",
       [](const ContentFile& file, auto, ContentFacts&, auto&) {
         SharedPref::SharedVariables::Read(file);
       }},
      {"state/shared_global_variables.json", "the shared game state",
       [](const ContentFile& file, auto levels, ContentFacts&, auto& problems) {
         SharedGlobalVariables().ReadAuthored(file);
         CheckLevelNumber(problems, file, Pointer("/_value"), "shared game state", levels);
       }},
      {"state/shared_values.json", "the shared values",
       [](const ContentFile& file, auto, ContentFacts&, auto&) { ReadSharedValues(file); }},
      {"ads/ad_settings.json", "the ad settings",
       [](const ContentFile& file, auto, ContentFacts&, auto&) {
         AdsSettings().ReadAuthored(file);
       }},
      {"links/links.json", "the outside addresses",
       [](const ContentFile& file, auto, ContentFacts&, auto&) { GameLinks::Read(file); }},
  };
  return files;
}

}  // namespace

std::string ProblemAt(const ContentFile& file, const Pointer& at, const std::string& object,
                      const std::string& problem) {
  // A missing value has no line, so the search climbs to its parents: /Levels/2/StartPoint, when
  // absent, is reported on the line of /Levels/2. The climb has to stop at the root pointer, which
  // is its own parent.
  Pointer near = at;
  while (!near.empty() && file.LineOf(near) == 0) near = near.parent_pointer();
  return fmt::format("{}:{}: {}: {}", file.Path().string(), file.LineOf(near), object, problem);
}

std::vector<std::string> ValidateGameFiles(const std::filesystem::path& directory,
                                           std::optional<std::size_t> levelCount,
                                           ContentFacts& facts) {
  std::vector<std::string> problems;
  for (const GameFile& game : GameFiles()) {
    const std::filesystem::path path = directory / game.path;
    std::error_code error;
    // The error_code overload reports failure without throwing; a path that cannot be examined
    // counts as missing.
    if (!std::filesystem::exists(path, error)) {
      problems.push_back(
          fmt::format("{}: is missing; the game reads {} from it", path.string(), game.holds));
      continue;
    }
    try {
      // Problems that a check pushed before it threw stay in the list, and the error is added
      // after them.
      ContentFile::LoadWith(
          path, [&](const ContentFile& file) { game.check(file, levelCount, facts, problems); });
    } catch (const ContentError& failure) {
      problems.emplace_back(failure.what());
    }
  }
  return problems;
}

}  // namespace game::author
