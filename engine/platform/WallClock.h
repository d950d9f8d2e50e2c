#pragma once
// The player's local calendar and clock, for reminders scheduled by day and hour. Scripted runs
// and tests set it to a fixed moment, which then advances with unscaled game time.
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct LocalDateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  /// Sunday = 0 … Saturday = 6 (filled in by Normalised).
  int weekday = 0;

  /// The same moment with fields brought into range and the weekday computed.
  LocalDateTime Normalised() const;
  LocalDateTime PlusDays(int days) const;
  /// "YYYY-MM-DDTHH:MM:SS".
  std::string ToString() const;
  /// "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS"; nothing for anything else or an impossible date.
  static std::optional<LocalDateTime> Parse(const std::string& text);
  bool operator==(const LocalDateTime& o) const {
    return year == o.year && month == o.month && day == o.day && hour == o.hour && minute == o.minute &&
           second == o.second;
  }
};

class WallClock {
 public:
  /// The local time now: the system's, or the set moment plus the unscaled time since it was set.
  static LocalDateTime Now();
  /// Fixes the clock at `t` (it advances from there with unscaled game time).
  static void Set(const LocalDateTime& t);
  /// Back to the system clock.
  static void Reset();
};

}  // namespace eng
