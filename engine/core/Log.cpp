/*
 * Stores the console's recent lines in one process-wide state and optionally echoes them to
 * standard error. Write filters by level, prints, then stores; the query functions read the same
 * bounded history.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>

namespace engine {
namespace {

constexpr std::size_t kHistory = 2000;

struct ConsoleState {
  std::deque<LogLine> lines;
  bool echo = true;
};

// Built on first use, so logging works even from another file's static initialisers.
ConsoleState& State() {
  static ConsoleState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    case LogLevel::Trace:
      return "trace: ";
    case LogLevel::Info:
      break;
  }
  return "";
}

constexpr LogLevel kLevels[] = {LogLevel::Trace, LogLevel::Info, LogLevel::Warning,
                                LogLevel::Error};

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Trace:
      return "trace";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
  for (LogLevel level : kLevels) {
    if (LogLevelName(level) == name) return level;
  }
  return std::nullopt;
}

void Console::Write(LogLevel level, std::string_view text) {
  if (!Enabled(level)) return;
  auto& state = State();
  if (state.echo) {
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
  state.lines.push_back({level, std::string(text)});
  if (state.lines.size() > kHistory) state.lines.pop_front();
}

std::vector<LogLine> Console::Lines() {
  const auto& lines = State().lines;
  return {lines.begin(), lines.end()};
}

bool Console::Contains(std::string_view fragment) {
  for (const auto& line : State().lines) {
    if (line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

// Empties the history alone; the echo setting and the level stay as they are.
void Console::Clear() { State().lines.clear(); }

void Console::EchoToStderr(bool echo) { State().echo = echo; }

bool Console::EchoesToStderr() { return State().echo; }

}  // namespace engine
