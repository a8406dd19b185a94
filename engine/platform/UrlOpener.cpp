/*
 * Filters a link by its characters and scheme, then hands it to the opener's Launch(). On desktop
 * Linux the system opener starts a separate program and returns without waiting for it; elsewhere
 * SDL opens the link. Open() has to run the filter first, because Launch() does no checking of its
 * own.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#define QUARROWEN_SPAWN_OPENER 1
#endif

namespace engine {

namespace {

UrlOpener* current = nullptr;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

UrlOpener::~UrlOpener() {
  if (current == this) current = nullptr;
}

bool UrlOpener::IsAllowed(std::string_view url) {
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // Spaces, control characters and raw non-ASCII bytes belong percent-encoded in a link.
    if (byte <= 0x20 || byte >= 0x7f) return false;
  }
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (!StartsWithNoCase(url, scheme)) continue;
    const std::string_view rest = url.substr(scheme.size());
    const std::size_t hostEnd = rest.find_first_of("/?#");
    return hostEnd != 0 && !rest.empty();
  }
  return StartsWithNoCase(url, "mailto:") && url.size() > 7;
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    LogWarning("url: refused to open '{}': only http, https and mailto links are opened", url);
    return false;
  }
  return Launch(std::string(url));
}

UrlOpener& UrlOpener::Current() {
  if (current != nullptr) return *current;
  static SystemUrlOpener system;
  return system;
}

void UrlOpener::SetCurrent(UrlOpener* opener) { current = opener; }

bool SystemUrlOpener::Launch(const std::string& url) {
#ifdef QUARROWEN_SPAWN_OPENER
  // The link is one argument of the program: nothing in it is read by a shell.
  std::string program = program_;
  std::string link = url;
  // posix_spawnp takes argv as non-const char pointers, hence the local copies, and finds the end
  // of the list by the null.
  char* argv[] = {program.data(), link.data(), nullptr};
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (failed != 0) {
    LogWarning("url: could not start {} to open '{}': {}", program_, url, std::strerror(failed));
    return false;
  }
  // The opener may take a while (it can wait for the browser); reap it off to the side.
  std::thread([pid] {
    // The thread holds only its own copy of pid, so it can outlive this opener. Without the wait,
    // the finished child would stay a zombie.
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  // True means the program started; its exit status is not looked at.
  return true;
#else
  if (SDL_OpenURL(url.c_str()) != 0) {
    LogWarning("url: could not open '{}': {}", url, SDL_GetError());
    return false;
  }
  return true;
#endif
}

}  // namespace engine
