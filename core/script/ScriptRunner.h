#pragma once
// Scripted runs: a text of input commands and checks that drives the real game frame by frame.
// Commands and queries live in tables that later subsystems extend (tap, key, count…).
//
// Output: each failed check prints "FAIL line N: …" and ends the run with status 1; a script
// error (unknown command, bad argument) prints "ERROR line N: …" and ends with status 2; a
// script that completes prints "script passed" and ends with 0.
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ScriptRunner;

/// What a command did: Ok, a failed check (1) or a script error (2), with a message.
struct ScriptStatus {
  int code = 0;
  std::string message;
  static ScriptStatus Ok() { return {}; }
  static ScriptStatus Fail(std::string m) { return {1, std::move(m)}; }
  static ScriptStatus Error(std::string m) { return {2, std::move(m)}; }
};

class ScriptRunner {
 public:
  using Args = std::vector<std::string>;
  using Command = std::function<ScriptStatus(ScriptRunner&, const Args&)>;
  /// A query answers WHAT with its arguments; nothing means "unknown argument".
  using Query = std::function<std::optional<std::string>(const Args&)>;
  /// Runs one frame of the game.
  using FrameFn = std::function<void()>;

  static void RegisterCommand(const std::string& name, Command cmd);
  /// Registers a query; `arity` arguments follow its name (count LABEL has 1); a negative
  /// arity takes up to -arity arguments.
  static void RegisterQuery(const std::string& name, int arity, Query query);
  static bool HasCommand(const std::string& name);

  ScriptRunner(FrameFn frame, std::ostream& out);
  /// Runs a whole script text; returns the exit status (0, 1 or 2).
  int Run(const std::string& text);
  /// Reads and runs a file; status 2 with a message when it cannot be read.
  int RunFile(const std::string& path);

  // For commands:
  void RunFrames(int n);
  /// Runs frames until pred() or the frame budget is spent; true if pred() became true.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames);
  std::ostream& Out() { return out_; }
  /// Evaluates query tokens (name and arguments); nothing with *error set when unknown.
  std::optional<std::string> Evaluate(const Args& tokens, std::string* error);
  int CurrentLine() const { return line_; }

  /// Splits a line into arguments: spaces separate, double quotes group, '#' starts a comment.
  static Args Tokenize(const std::string& line);

 private:
  FrameFn frame_;
  std::ostream& out_;
  int line_ = 0;
  uint64_t logMark_ = 0;
  friend struct ScriptBuiltins;
};
