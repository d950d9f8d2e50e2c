#pragma once
// The engine log: levels, per-subsystem channels, sinks and a recent-lines buffer that tests read.
// Main-thread only, like the rest of the engine.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel : uint8_t { Debug = 0, Info = 1, Warning = 2, Error = 3 };

/// One line written to the log.
struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string channel;  ///< subsystem name ("physics", "ui"…); empty for the game's plain lines
  std::string text;
  uint64_t serial = 0;  ///< increasing number of the line since start, never reused
};

/// The process-wide log. Lines at Debug level are kept only for channels switched on with
/// EnableChannel (each subsystem traces its state changes on its own channel, off by default).
class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Write(LogLevel level, std::string_view channel, std::string_view text);

  static void Info(std::string_view text) { Write(LogLevel::Info, {}, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, {}, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, {}, text); }
  /// A trace line of one subsystem; dropped unless that channel is enabled.
  static void Debug(std::string_view channel, std::string_view text) {
    Write(LogLevel::Debug, channel, text);
  }

  static void EnableChannel(std::string_view channel, bool on = true);
  static bool IsChannelEnabled(std::string_view channel);

  /// Adds a sink called for every kept line; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Where lines go on standard error: off for tests, on for the game binary.
  static void SetEcho(bool on, LogLevel minimum = LogLevel::Info);
  /// Keeps one channel's lines out of the echo (they stay in the log and its sinks).
  static void MuteEcho(std::string_view channel, bool muted = true);

  /// The most recent lines (up to the buffer's capacity), oldest first.
  static const std::deque<LogLine>& Recent();
  /// True when a kept line with serial > afterSerial contains the text; sets *foundSerial.
  static bool Contains(std::string_view text, uint64_t afterSerial = 0, uint64_t* foundSerial = nullptr);
  static uint64_t LastSerial();
  /// Forgets the recent lines (sinks, channels and echo stay).
  static void ClearRecent();
  static void SetCapacity(size_t lines);
};

}  // namespace eng
