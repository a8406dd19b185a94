#pragma once
// What the autoplay driver reports as it plays: each a line of its log.

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace game {

// A log line kept in place, so that a long run's log costs no heap allocation per event.
// Longer lines are cut at the capacity.
class AutoplayText {
 public:
  static constexpr std::size_t kCapacity = 255;

  template <typename... Args>
  void Format(fmt::format_string<Args...> format, Args&&... args) {
    size_ = 0;
    Append(format, std::forward<Args>(args)...);
  }
  template <typename... Args>
  void Append(fmt::format_string<Args...> format, Args&&... args) {
    const std::size_t room = kCapacity - size_;
    const auto written =
        fmt::format_to_n(chars_ + size_, room, format, std::forward<Args>(args)...);
    size_ += std::min(written.size, room);
    chars_[size_] = '\0';
  }

  std::string_view View() const { return {chars_, size_}; }
  operator std::string_view() const { return View(); }
  std::string Str() const { return std::string(View()); }
  bool operator==(std::string_view other) const { return View() == other; }
  friend std::ostream& operator<<(std::ostream& out, const AutoplayText& text) {
    return out << text.View();
  }

 private:
  char chars_[kCapacity + 1] = {};
  std::size_t size_ = 0;
};

struct AutoplayEvent {
  enum class Kind {
    TripStarted,
    PassengersBoarded,
    TripDelivered,
    LevelComplete,
    LevelFailed,
    GaveUp
  };
  Kind kind = Kind::TripStarted;
  int trip = 0;          // 1 for the first trip of the run
  int passengers = 0;    // PassengersBoarded: on the bus now
  int reward = 0;        // TripDelivered: the trip's reward; LevelComplete: what the level paid
  float simSeconds = 0;  // game time since the scene started
  float timeLeft = -1;   // TripDelivered on a timed trip: the mission time left, s (else -1)
  AutoplayText text;     // the line as printed

  static const char* KindName(Kind kind);
};

}  // namespace game
