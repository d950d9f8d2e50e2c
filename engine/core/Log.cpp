/*
 * Filters, numbers, echoes and stores log lines, all through one shared state created on first
 * use. Write passes a line to stderr, then to the sinks, then into the bounded list that Contains
 * searches. Serials go on rising when that list is trimmed or cleared, so a caller can note
 * LastSerial and later look only for newer lines.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <set>

namespace eng {
namespace {

struct LogState {
  std::deque<LogLine> recent;
  size_t capacity = 20000;
  uint64_t serial = 0;
  // Enabled channels matter to debug lines only; the other levels pass without being listed. The
  // transparent comparison allows lookup by string_view without building a string.
  std::set<std::string, std::less<>> channels;
  std::map<int, Log::Sink> sinks;
  int nextSink = 1;
  bool echo = false;
  std::set<std::string, std::less<>> muted;
  LogLevel echoMinimum = LogLevel::Info;
};

// Never destroyed, so lines written during static destruction are still safe.
LogState& State() {
  static LogState* s = new LogState;
  return *s;
}

const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view channel, std::string_view text) {
  LogState& s = State();
  // Returns before a serial is taken, so dropped debug lines leave no gap in the numbering.
  if (level == LogLevel::Debug && !s.channels.contains(channel)) return;
  LogLine line{level, std::string(channel), std::string(text), ++s.serial};
  if (s.echo && level >= s.echoMinimum && !s.muted.contains(channel)) {
    if (channel.empty())
      std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
    else
      std::fprintf(stderr, "[%s:%.*s] %.*s\n", LevelName(level), int(channel.size()), channel.data(),
                   int(text.size()), text.data());
  }
  // A sink may add or remove sinks; iterate over a copy of the ids.
  if (!s.sinks.empty()) {
    std::vector<int> ids;
    for (auto& [id, _] : s.sinks) ids.push_back(id);
    for (int id : ids) {
      auto it = s.sinks.find(id);
      // Looked up again because an earlier sink may have removed this one. A sink added meanwhile
      // gets its first line from a later Write.
      if (it != s.sinks.end()) it->second(line);
    }
  }
  // Stored after the sinks have run, so a sink does not find its own line in Recent. A line
  // written by a sink lands ahead of this one, with a higher serial.
  s.recent.push_back(std::move(line));
  while (s.recent.size() > s.capacity) s.recent.pop_front();
}

void Log::EnableChannel(std::string_view channel, bool on) {
  if (on)
    State().channels.emplace(channel);
  else if (auto it = State().channels.find(channel); it != State().channels.end())
    State().channels.erase(it);
}

bool Log::IsChannelEnabled(std::string_view channel) { return State().channels.contains(channel); }

int Log::AddSink(Sink sink) {
  // Ids start at 1 and are not reused after removal.
  int id = State().nextSink++;
  State().sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

void Log::SetEcho(bool on, LogLevel minimum) {
  State().echo = on;
  State().echoMinimum = minimum;
}

void Log::MuteEcho(std::string_view channel, bool muted) {
  if (muted)
    State().muted.emplace(channel);
  else if (auto it = State().muted.find(channel); it != State().muted.end())
    State().muted.erase(it);
}

const std::deque<LogLine>& Log::Recent() { return State().recent; }

// Searches oldest first and leaves foundSerial untouched when nothing matches. Passing the found
// serial back as afterSerial gives the next match: after 5, the search considers 6 and up.
bool Log::Contains(std::string_view text, uint64_t afterSerial, uint64_t* foundSerial) {
  for (const LogLine& l : State().recent) {
    if (l.serial <= afterSerial) continue;
    if (l.text.find(text) != std::string::npos) {
      if (foundSerial) *foundSerial = l.serial;
      return true;
    }
  }
  return false;
}

uint64_t Log::LastSerial() { return State().serial; }
void Log::ClearRecent() { State().recent.clear(); }
// Zero becomes 1. A smaller capacity trims the list at the next stored line, not here.
void Log::SetCapacity(size_t lines) { State().capacity = lines ? lines : 1; }

}  // namespace eng
