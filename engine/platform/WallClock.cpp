/*
 * Supplies local calendar time, either from the system or from a set moment that moves on with
 * unscaled game time. Set stores the moment together with the game time at that instant, Now adds
 * the seconds elapsed since, and Reset returns to the system clock. Date arithmetic goes through
 * Normalised, which turns fields into a count of seconds since 1970 and back, so callers may add
 * to a field and let it overflow.
 */
#include "engine/platform/WallClock.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"

namespace eng {
namespace {
struct Override {
  bool on = false;
  LocalDateTime at;
  double setAtUnscaled = 0;
};
Override& State() {
  static Override o;
  return o;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian), and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day at the end: January and February belong
  // to the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  // Day of the March-based year: 1 January gives (153 * 10 + 2) / 5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years, or 146097 days; 719468 moves day 0 from 0000-03-01 to 1970-01-01.
  return era * 146097 + int64_t(doe) - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = int64_t(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yy + (m <= 2));
}
}  // namespace

LocalDateTime LocalDateTime::Normalised() const {
  // Months can overflow: fold them into years first.
  int64_t y = year, mo = month - 1;
  // Rounds down for negative months too: month 14 of 2024 becomes February 2025, and month 0
  // becomes December 2023.
  y += mo >= 0 ? mo / 12 : (mo - 11) / 12;
  mo = ((mo % 12) + 12) % 12;
  int64_t days = DaysFromCivil(y, unsigned(mo + 1), 1) + (day - 1);
  int64_t secs = days * 86400 + int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
  // Division in C++ rounds towards zero, so times before 1970 need the offset: -1 second gives day
  // -1 with 86399 seconds left, which is 23:59:59.
  int64_t dayIndex = secs >= 0 ? secs / 86400 : (secs - 86399) / 86400;
  int64_t rem = secs - dayIndex * 86400;
  LocalDateTime out;
  CivilFromDays(dayIndex, out.year, out.month, out.day);
  out.hour = int(rem / 3600);
  out.minute = int(rem % 3600 / 60);
  out.second = int(rem % 60);
  out.weekday = int(((dayIndex % 7) + 11) % 7);  // 1970-01-01 was a Thursday (4)
  return out;
}

LocalDateTime LocalDateTime::PlusDays(int days) const {
  LocalDateTime t = *this;
  t.day += days;
  return t.Normalised();
}

std::string LocalDateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::optional<LocalDateTime> LocalDateTime::Parse(const std::string& text) {
  LocalDateTime t;
  int n = 0;
  char tail = 0;
  // %n stores how many characters were read, and comparing it with the length rejects trailing
  // text. If the form with seconds fails, `t` is reset so no half-read field leaks into the form
  // without them.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                  &t.second, &n) == 6 &&
      size_t(n) == text.size()) {
  } else if (t = LocalDateTime(), n = 0;
             std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%n%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &n,
                         &tail) == 5 &&
             size_t(n) == text.size()) {
  } else {
    return std::nullopt;
  }
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59 ||
      t.hour < 0 || t.minute < 0 || t.second < 0)
    return std::nullopt;
  LocalDateTime norm = t.Normalised();
  // Normalising turns 31 April into 1 May, so a changed day reveals a date that does not exist.
  if (norm.day != t.day) return std::nullopt;  // 31 April and the like
  return norm;
}

LocalDateTime WallClock::Now() {
  const Override& o = State();
  if (o.on) {
    LocalDateTime t = o.at;
    // Whole seconds are added and may pass 59: 23:59:50 plus 15.7 seconds gives second 65, which
    // Normalised turns into 00:00:05 of the next day.
    t.second += int(Time::UnscaledTime() - o.setAtUnscaled);
    return t.Normalised();
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  LocalDateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  // Normalised is what fills in the weekday here.
  return t.Normalised();
}

void WallClock::Set(const LocalDateTime& t) {
  State() = {true, t.Normalised(), Time::UnscaledTime()};
}

void WallClock::Reset() { State() = {}; }

}  // namespace eng
