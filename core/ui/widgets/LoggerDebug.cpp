/*
 * Builds stamped, coloured lines and appends them to a single text area that doubles as the log's
 * storage. Static Info is the entry that works at any time: with an instance it logs directly,
 * without one it keeps the line until Awake writes the kept lines out. The instance, the clock and
 * the kept lines are shared by all loggers, and a newly created logger takes over as the instance.
 */
#include "core/ui/widgets/LoggerDebug.h"

#include <vector>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/GameObject.h"

namespace {

std::string WallClock() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t secs = system_clock::to_time_t(now);
  // The remainder leaves just the milliseconds within the current second, which tm does not carry.
  int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
  return buf;
}

std::function<std::string()>& Clock() {
  // Being local to the function, the clock is created on first use, so a line logged during static
  // start-up still gets a stamp.
  static std::function<std::string()> clock = WallClock;
  return clock;
}

}  // namespace

void LoggerDebug::SetClock(std::function<std::string()> clock) { Clock() = clock ? std::move(clock) : WallClock; }

std::string LoggerDebug::Now() { return Clock()(); }

namespace {
// Lines written before any logger existed, with their stamps.
std::vector<std::string>& Held() {
  static std::vector<std::string> held;
  return held;
}
constexpr size_t kHeldMax = 15;
}  // namespace

void LoggerDebug::ClearHeld() { Held().clear(); }

void LoggerDebug::Info(const std::string& message) {
  if (LoggerDebug* l = Instance()) {
    l->LogInfo(message);
    return;
  }
  // Stamped now rather than when written out, so the line keeps the time at which it was logged.
  Held().push_back(Now() + " " + message);
  // The sixteenth line pushes out the oldest, leaving 15.
  if (Held().size() > kHeldMax) Held().erase(Held().begin());
}

void LoggerDebug::Awake() {
  s_instance = this;
  if (!debugAreaText.Get()) debugAreaText = gameObject()->GetComponentInChildren<eng::ui::Text>(true);
  if (auto* t = debugAreaText.Get()) {
    t->text.clear();
    for (const std::string& line : Held()) t->text += "<color=\"green\">" + line + "</color>\n";
  }
  // Emptied so that a logger created later does not repeat these lines.
  Held().clear();
}

void LoggerDebug::OnEnable() {
  auto* t = debugAreaText.Get();
  if (t) t->SetEnabled(enableDebug);
  if (!enableDebug) {
    SetEnabled(false);
    return;
  }
  if (t) t->text += "<color=\"white\">" + Now() + " LoggerDebug enabled</color>\n";
}

void LoggerDebug::OnDestroy() {
  // A newer logger may already have taken the place, and destroying an older one must not unset
  // it.
  if (s_instance.Get() == this) s_instance = nullptr;
}

void LoggerDebug::LogInfo(const std::string& message) { Append("green", message); }
void LoggerDebug::LogWarning(const std::string& message) { Append("yellow", message); }
void LoggerDebug::LogError(const std::string& message) { Append("red", message); }

void LoggerDebug::Append(const char* color, const std::string& message) {
  // Room is made before the new line is added, so the newest line is never the one wiped.
  ClearLines();
  auto* t = debugAreaText.Get();
  if (!t) return;
  t->text += std::string("<color=\"") + color + "\">" + Now() + " " + message + "</color>\n";
}

void LoggerDebug::ClearLines() {
  auto* t = debugAreaText.Get();
  if (!t) return;
  // Pieces of the text split at line breaks: one more than the number of breaks.
  long pieces = 1;
  for (char c : t->text)
    if (c == '\n') ++pieces;
  // Each line ends in a break, so 14 lines make 15 pieces: with maxLines at 15, the fifteenth line
  // starts on an empty area. Breaks inside a message count too.
  if (pieces >= maxLines) t->text.clear();
}

std::string LoggerDebug::Text() const {
  auto* t = debugAreaText.Get();
  return t ? t->text : std::string();
}
