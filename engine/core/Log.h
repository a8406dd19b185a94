#pragma once
// The engine's console: every line the game logs goes here. Lines carry no meaning for
// the game; they are for people (and for tests that check a message was given).

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2 };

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
};

template <typename... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
  Console::Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  Console::Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  Console::Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine
