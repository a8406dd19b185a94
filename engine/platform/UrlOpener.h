#pragma once
// Opens web pages and mail links in the device's own apps. Only http, https and mailto
// links are opened; anything else (file:, javascript:, intent:, a bare path, a link with
// spaces or control characters) is refused and logged. The link is handed over as it is,
// never through a shell.
//
// Game code calls UrlOpener::OpenUrl(); the process-wide opener is the system's unless a
// test or tool has set another (RecordingUrlOpener).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  UrlOpener() = default;
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;
  virtual ~UrlOpener();

  // True when the link was handed to the system; a refused link is logged.
  bool Open(std::string_view url);
  // Whether Open() would hand the link over: an http(s) link with a host, or a mailto link.
  static bool IsAllowed(std::string_view url);

  // The process-wide opener; the system's when none is set. An opener that is destroyed
  // while current stops being current.
  static UrlOpener& Current();
  static void SetCurrent(UrlOpener* opener);
  static bool OpenUrl(std::string_view url) { return Current().Open(url); }

 protected:
  virtual bool Launch(const std::string& url) = 0;
};

// Desktop: starts the opener program (xdg-open) with the link as its one argument, without
// waiting for it. Elsewhere: SDL_OpenURL.
class SystemUrlOpener : public UrlOpener {
 public:
  explicit SystemUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

 protected:
  bool Launch(const std::string& url) override;

 private:
  std::string program_;
};

// Opens nothing and remembers what it was asked to open (tests, headless runs).
class RecordingUrlOpener : public UrlOpener {
 public:
  const std::vector<std::string>& Opened() const { return opened_; }
  void Clear() { opened_.clear(); }

 protected:
  bool Launch(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine
