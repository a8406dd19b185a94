#pragma once
// Asks the version service which version of the game is current and compares it with the
// installed one. One process-wide object on a scene object that survives scene loads,
// normally placed in the start scene so that the answer is in before any notice asks. While
// the service cannot be reached it asks again every 3 s of real time; once an answer is in
// it is kept for the rest of the process.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/WebRequest.h"

namespace game {

class VersionManager : public engine::Component {
 public:
  // Between two attempts while the service fails (real seconds).
  static constexpr float kRetrySeconds = 3.0f;
  static constexpr std::string_view kServicePath = "/get_version.php?package=";

  std::string installedVersionString;
  std::string onlineVersionString;
  int installedVersion = 0;
  int onlineVersion = 0;
  bool parsingFailed = false;
  bool onlineVersionFetched = false;

  // The service's base address; empty: the one in the game's links.
  std::string serviceAddress;
  engine::WebRequestOptions requestOptions;

  // The instance; when there is none, a new "VersionManager" object that survives loads.
  static VersionManager& Instance();
  static bool HasInstance() { return static_cast<bool>(_instance); }

  bool HasReliableInfo() const { return !parsingFailed && onlineVersionFetched; }
  bool UpdateAvailable() const { return installedVersion < onlineVersion; }

  // A dotted version as one number: each part, read as a decimal integer, is added to ten
  // times the number so far ("1.10" is 20, as is "2.0"). A part that is not an integer, or a
  // number past the integers, sets `failed` and adds nothing.
  static int VersionNumber(std::string_view version, bool& failed);

  // The request's address: the base, the path and the identifier, encoded.
  std::string RequestUrl() const;

  // The first one made is the instance and lives through scene loads from then on.
  void OnCreate() override;
  void OnFirstFrame() override;

  engine::RoutineHandle fetchRoutine;

 private:
  engine::Routine FetchVersion();

  static engine::Ref<VersionManager> _instance;
};

}  // namespace game
