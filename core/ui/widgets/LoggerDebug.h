#pragma once
// The on-screen log for testers: a rich-text area showing the latest information, warning and
// error lines in green, yellow and red, each stamped with the time of day. It empties itself
// once it holds maxLines pieces, so it never grows past one screen.
//
// The last created logger is the Instance; other behaviours write to it only when it exists:
//   if (LoggerDebug* log = LoggerDebug::Instance()) log->LogInfo("...");
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class LoggerDebug : public eng::Component {
 public:
  /// The text area the lines go to; when unset at creation, the first Text on this object or
  /// below it (inactive ones included).
  eng::Handle<eng::ui::Text> debugAreaText;
  /// Authored: whether the log shows. When false, the logger and its text area disable
  /// themselves as soon as they are enabled.
  bool enableDebug = true;
  /// The number of line pieces at which the area is emptied before the next line.
  int maxLines = 15;

  /// The last created logger that still exists, or nullptr.
  static LoggerDebug* Instance() { return s_instance.Get(); }

  /// The clock that stamps the lines, as "HH:mm:ss.fff". The local time of day unless
  /// replaced (tests put a fixed clock here); null restores the default.
  static void SetClock(std::function<std::string()> clock);
  /// The stamp of now, from the clock.
  static std::string Now();

  /// An information line for the on-screen log: written now when a logger exists, else kept
  /// (the last maxLines of them) and written when the first logger is created. For lines of
  /// start-up, before any screen exists.
  static void Info(const std::string& message);
  /// Forgets the kept lines (tests).
  static void ClearHeld();

  /// A green line.
  void LogInfo(const std::string& message);
  /// A yellow line.
  void LogWarning(const std::string& message);
  /// A red line.
  void LogError(const std::string& message);
  /// Empties the area when its text, split at line breaks, has maxLines pieces or more.
  void ClearLines();
  /// The text shown now (empty without a text area).
  std::string Text() const;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Append(const char* color, const std::string& message);
  static inline eng::Handle<LoggerDebug> s_instance;
};
