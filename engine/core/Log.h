#pragma once
// The engine's console: every line the game logs goes here. Lines carry no meaning for
// the game; they are for people (and for tests that check a message was given).
//
// A line below the console's level costs one comparison: it is neither formatted nor stored.
// Arguments are still evaluated by the caller, so a trace line passes only what is at hand.

#include <fmt/format.h>

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// From the most to the least detailed.
enum class LogLevel : int { Trace = 0, Info = 1, Warning = 2, Error = 3 };

// "trace", "info", "warning" or "error"; nothing for any other text.
std::optional<LogLevel> ParseLogLevel(std::string_view name);
std::string_view LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

class Console {
 public:
  static void Write(LogLevel level, std::string_view text);
  // The most recent lines, oldest first (a bounded history).
  static std::vector<LogLine> Lines();
  static bool Contains(std::string_view fragment);
  static void Clear();
  // Whether lines are also printed to standard error (on by default).
  static void EchoToStderr(bool echo);
  static bool EchoesToStderr();
  // The least severe level kept; info unless set.
  static LogLevel Level() { return level_.load(std::memory_order_relaxed); }
  static void Level(LogLevel level) { level_.store(level, std::memory_order_relaxed); }
  static bool Enabled(LogLevel level) { return level >= Level(); }

 private:
  static inline std::atomic<LogLevel> level_{LogLevel::Info};
};

template <typename... Args>
void LogAt(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
  if (!Console::Enabled(level)) return;
  Console::Write(level, fmt::format(format, std::forward<Args>(args)...));
}

// The game's flow, step by step: per-frame and per-step lines nobody needs in a normal run.
template <typename... Args>
void LogTrace(fmt::format_string<Args...> format, Args&&... args) {
  LogAt(LogLevel::Trace, format, std::forward<Args>(args)...);
}
template <typename... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
  LogAt(LogLevel::Info, format, std::forward<Args>(args)...);
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  LogAt(LogLevel::Warning, format, std::forward<Args>(args)...);
}
template <typename... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  LogAt(LogLevel::Error, format, std::forward<Args>(args)...);
}

}  // namespace engine
