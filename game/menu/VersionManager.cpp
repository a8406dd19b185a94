#include "game/menu/VersionManager.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PercentEncoding.h"
#include "game/menu/GameLinks.h"

namespace game {

engine::Ref<VersionManager> VersionManager::_instance;

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// One part as a signed decimal, blanks around it allowed (a service may end with a newline).
bool ReadPart(std::string_view part, std::int64_t& value) {
  while (!part.empty() && IsSpace(part.front())) part.remove_prefix(1);
  while (!part.empty() && IsSpace(part.back())) part.remove_suffix(1);
  if (!part.empty() && part.front() == '+') part.remove_prefix(1);
  if (part.empty()) return false;
  int parsed = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), parsed);
  if (error != std::errc() || end != part.data() + part.size()) return false;
  value = parsed;
  return true;
}

}  // namespace

int VersionManager::VersionNumber(std::string_view version, bool& failed) {
  std::int64_t number = 0;
  while (true) {
    const std::size_t dot = version.find('.');
    std::int64_t part = 0;
    if (ReadPart(version.substr(0, dot), part)) {
      const std::int64_t next = number * 10 + part;
      if (next > std::numeric_limits<int>::max() || next < std::numeric_limits<int>::min()) {
        failed = true;  // too many parts to compare: treated like an unreadable one
      } else {
        number = next;
      }
    } else {
      failed = true;
    }
    if (dot == std::string_view::npos) break;
    version.remove_prefix(dot + 1);
  }
  return static_cast<int>(number);
}

VersionManager& VersionManager::Instance() {
  if (VersionManager* existing = _instance.Get()) return *existing;
  engine::SceneObject& object =
      engine::Engine::Current().ActiveScene().CreateObject("VersionManager");
  object.KeepAcrossLoads();
  VersionManager& created = object.AddComponent<VersionManager>();
  // Recorded at once, so that a second ask before its first frame does not make another.
  _instance = created;
  return created;
}

std::string VersionManager::RequestUrl() const {
  std::string base =
      serviceAddress.empty() ? GameLinks::Instance().VersionService() : serviceAddress;
  return base + std::string(kServicePath) +
         engine::PercentEncode(engine::Application::Identifier());
}

void VersionManager::OnCreate() {
  if (_instance) return;
  _instance = *this;
  Object().KeepAcrossLoads();
}

void VersionManager::OnFirstFrame() { fetchRoutine = StartRoutine(FetchVersion()); }

engine::Routine VersionManager::FetchVersion() {
  Object().KeepAcrossLoads();
  _instance = *this;
  // Attempts until one is answered; each starts again from the installed version.
  while (true) {
    installedVersionString = engine::Application::Version();
    installedVersion = VersionNumber(installedVersionString, parsingFailed);

    engine::WebRequest request = engine::WebRequest::Get(RequestUrl(), requestOptions);
    co_await request.Send();
    if (request.Failed()) {
      engine::LogError("ERROR: {}", request.Error());
      request = engine::WebRequest();  // let the failed one go before waiting
      co_await engine::WaitRealSeconds{kRetrySeconds};
      continue;
    }
    const std::string& answer = request.Text();
    if (answer.size() > 1) {
      onlineVersionString = answer;
      onlineVersion = VersionNumber(onlineVersionString, parsingFailed);
      onlineVersionFetched = true;
    }
    co_return;
  }
}

}  // namespace game
