/*
 * Runs text scripts against the game, one line at a time. Run splits a line with Tokenize, finds
 * its first word in the command table and calls the handler, which moves the game on through the
 * frame callback. Commands and queries sit in two process-wide tables shared by all runners, and
 * constructing the first runner adds the built-in ones. expect and wait-until read a query through
 * Evaluate and compare its text in Check. The first status that is not Ok ends the script, and its
 * code (1 failed, 2 script error) becomes the result.
 */
#include "core/script/ScriptRunner.h"

#include "core/script/ScriptCommands.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"

namespace {

struct QueryEntry {
  int arity = 0;
  ScriptRunner::Query fn;
};

// Built on first use, so commands can be registered before any runner exists, even during static
// initialisation.
std::map<std::string, ScriptRunner::Command>& Commands() {
  static std::map<std::string, ScriptRunner::Command> c;
  return c;
}
std::map<std::string, QueryEntry>& Queries() {
  static std::map<std::string, QueryEntry> q;
  return q;
}

// The whole text has to be a finite number: "1e3" gives 1000, while "5s", "nan" and empty text
// give nothing. Check relies on this to tell numbers from texts.
std::optional<double> AsNumber(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

std::optional<double> ScriptSeconds(const std::string& text) {
  auto v = AsNumber(text);
  if (!v || *v < 0 || *v > kScriptMaxSeconds) return std::nullopt;
  return v;
}

// Whole values may be written in any form, so "60" and "6e1" both give 60, but "1.5" is refused.
// The upper bound is 5184000, so the cast cannot overflow an int.
std::optional<int> ScriptFrameCount(const std::string& text) {
  auto v = AsNumber(text);
  if (!v || *v < 0 || *v != std::floor(*v) || *v > kScriptMaxSeconds * 60) return std::nullopt;
  return int(*v);
}

namespace {

// Joins the tokens from "from" up to but not including "to" with single spaces. Quotes and the
// original spacing are gone by then.
std::string Join(const ScriptRunner::Args& a, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to && i < a.size(); ++i) {
    if (!out.empty()) out += ' ';
    out += a[i];
  }
  return out;
}


}  // namespace

struct ScriptBuiltins {
  static void Install();
  /// The position of the comparison operator among the tokens (0 when there is none).
  static size_t FindOp(const ScriptRunner::Args& a);
  /// Compares the query's value with `want`: Ok when it holds, Fail when not, Error for a bad
  /// query or an order comparison of texts. *got receives the value.
  static ScriptStatus Check(ScriptRunner& r, const ScriptRunner::Args& query, const std::string& op,
                            const std::string& want, std::string* got);
};

size_t ScriptBuiltins::FindOp(const ScriptRunner::Args& a) {
  static const char* kOps[] = {"==", "!=", "<", "<=", ">", ">=", "contains", "!contains"};
  // Starts at 1 because token 0 has to be the query name, which leaves 0 free to mean none. The
  // first match wins: "saved coins >= 10" gives 2.
  for (size_t i = 1; i < a.size(); ++i)
    for (const char* op : kOps)
      if (a[i] == op) return i;
  return 0;
}

ScriptStatus ScriptBuiltins::Check(ScriptRunner& r, const ScriptRunner::Args& query, const std::string& op,
                                   const std::string& want, std::string* got) {
  std::string err;
  auto value = r.Evaluate(query, &err);
  if (!value) return ScriptStatus::Error(err);
  *got = *value;
  bool ok;
  // Both contains forms work on the plain text even for numbers, so 120 contains 2.
  if (op == "contains")
    ok = value->find(want) != std::string::npos;
  else if (op == "!contains")
    ok = value->find(want) == std::string::npos;
  else {
    // Two numbers are compared by value, so "1.0" == "1" holds. If either side is not a number,
    // the texts have to match exactly.
    auto gn = AsNumber(*value), wn = AsNumber(want);
    int cmp;
    if (gn && wn)
      cmp = *gn < *wn ? -1 : (*gn > *wn ? 1 : 0);
    else {
      if (op != "==" && op != "!=") return ScriptStatus::Error("'" + op + "' compares numbers only");
      // 1 means only that the texts differ, not which comes first, which is why the order
      // operators were refused above.
      cmp = value->compare(want) == 0 ? 0 : 1;
    }
    ok = (op == "==" && cmp == 0) || (op == "!=" && cmp != 0) || (op == "<" && cmp < 0) ||
         (op == "<=" && cmp <= 0) || (op == ">" && cmp > 0) || (op == ">=" && cmp >= 0);
  }
  // The message is left empty because the callers word their own from the query and the value in
  // *got.
  return ok ? ScriptStatus::Ok() : ScriptStatus::Fail("");
}


// A later registration under the same name replaces the earlier one. The built-ins go in with the
// first runner, so a command of the same name registered before that is lost, and one registered
// afterwards wins.
void ScriptRunner::RegisterCommand(const std::string& name, Command cmd) { Commands()[name] = std::move(cmd); }
void ScriptRunner::RegisterQuery(const std::string& name, int arity, Query query) {
  Queries()[name] = {arity, std::move(query)};
}
bool ScriptRunner::HasCommand(const std::string& name) { return Commands().contains(name); }

ScriptRunner::ScriptRunner(FrameFn frame, std::ostream& out) : frame_(std::move(frame)), out_(out) {
  ScriptBuiltins::Install();
}

// Splits at blanks; a quoted part keeps its blanks and may sit inside a word, so x"a b" is the one
// token xa b. A # outside quotes ends the line. There are no escapes, and an unclosed quote runs
// to the end of the line.
ScriptRunner::Args ScriptRunner::Tokenize(const std::string& line) {
  Args out;
  std::string cur;
  // "have" records that a quote was opened, so that "" yields an empty token instead of vanishing.
  bool inQuotes = false, have = false;
  for (char c : line) {
    if (inQuotes) {
      if (c == '"')
        inQuotes = false;
      else
        cur += c;
    } else if (c == '"') {
      inQuotes = true;
      have = true;
    } else if (c == '#') {
      break;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (have || !cur.empty()) out.push_back(cur);
      cur.clear();
      have = false;
    } else {
      cur += c;
    }
  }
  if (have || !cur.empty()) out.push_back(cur);
  return out;
}

void ScriptRunner::RunFrames(int n) {
  for (int i = 0; i < n; ++i) frame_();
}

// Tests before each frame and once more after the last, so a condition that already holds costs no
// frame, and maxFrames 0 means one test without running anything.
bool ScriptRunner::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    frame_();
  }
  return pred();
}

// Tokens are the query name and its arguments. *error is written only when the result is empty.
std::optional<std::string> ScriptRunner::Evaluate(const Args& tokens, std::string* error) {
  if (tokens.empty()) {
    *error = "missing query";
    return std::nullopt;
  }
  auto it = Queries().find(tokens[0]);
  if (it == Queries().end()) {
    *error = "unknown query '" + tokens[0] + "'";
    return std::nullopt;
  }
  // The name itself is not counted. With arity -1, zero or one argument passes and two are
  // refused.
  const int given = int(tokens.size()) - 1, arity = it->second.arity;
  // A negative arity takes up to -arity arguments (an optional filter).
  if (arity >= 0 ? given != arity : given > -arity) {
    *error = "query '" + tokens[0] + "' takes " + (arity >= 0 ? std::to_string(arity) : "up to " + std::to_string(-arity)) +
             " argument(s)";
    return std::nullopt;
  }
  Args args(tokens.begin() + 1, tokens.end());
  auto v = it->second.fn(args);
  if (!v) *error = "query '" + Join(tokens, 0, tokens.size()) + "' has no value";
  return v;
}

int ScriptRunner::RunFile(const std::string& path) {
  // A folder opens as a stream that reads nothing, which would pass as an empty script.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    out_ << "ERROR: cannot read script " << path << " (not a file)\n";
    return 2;
  }
  std::ifstream in(path);
  if (!in) {
    out_ << "ERROR: cannot read script " << path << "\n";
    return 2;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    out_ << "ERROR: cannot read script " << path << "\n";
    return 2;
  }
  return Run(ss.str());
}

int ScriptRunner::Run(const std::string& text) {
  // A script error is reported before anything runs, so a typo never costs a long run.
  {
    std::istringstream pre(text);
    std::string raw;
    int n = 0;
    // Only command names are checked in this pass; arguments are judged when their line is
    // reached.
    while (std::getline(pre, raw)) {
      ++n;
      Args tokens = Tokenize(raw);
      if (!tokens.empty() && !Commands().contains(tokens[0])) {
        out_ << "ERROR line " << n << ": unknown command '" << tokens[0] << "'\n";
        return 2;
      }
    }
  }
  std::istringstream in(text);
  std::string raw;
  line_ = 0;
  // expect-log looks only at lines logged from here on, not at what the game wrote while loading.
  logMark_ = eng::Log::LastSerial();
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the number in a message matches the line in the
    // script.
    ++line_;
    Args tokens = Tokenize(raw);
    if (tokens.empty()) continue;
    auto it = Commands().find(tokens[0]);
    if (it == Commands().end()) {
      out_ << "ERROR line " << line_ << ": unknown command '" << tokens[0] << "'\n";
      return 2;
    }
    Args args(tokens.begin() + 1, tokens.end());
    // The handler gets this runner and may run many frames before it returns.
    ScriptStatus st = it->second(*this, args);
    if (st.code == 1) {
      out_ << "FAIL line " << line_ << ": " << st.message << "\n";
      return 1;
    }
    if (st.code == 2) {
      out_ << "ERROR line " << line_ << ": " << st.message << "\n";
      return 2;
    }
  }
  out_ << "script passed\n";
  return 0;
}

void ScriptBuiltins::Install() {
  // Guards against a second installation: another runner would add another log sink, and each
  // error line would then be counted twice.
  static bool done = false;
  if (done) return;
  done = true;
  using Args = ScriptRunner::Args;

  ScriptRunner::RegisterCommand("frames", [](ScriptRunner& r, const Args& a) {
    if (a.size() != 1) return ScriptStatus::Error("frames takes a count");
    auto n = ScriptFrameCount(a[0]);
    if (!n) return ScriptStatus::Error("bad frame count '" + a[0] + "' (a whole number up to " +
                                       std::to_string(int(kScriptMaxSeconds * 60)) + ")");
    r.RunFrames(*n);
    return ScriptStatus::Ok();
  });

  ScriptRunner::RegisterCommand("wait", [](ScriptRunner& r, const Args& a) {
    if (a.size() != 1) return ScriptStatus::Error("wait takes seconds");
    auto s = ScriptSeconds(a[0]);
    if (!s) return ScriptStatus::Error("bad seconds '" + a[0] + "' (0 to " + std::to_string(int(kScriptMaxSeconds)) + ")");
    // The tiny slack absorbs rounding in the summed clock, which could otherwise cost one frame
    // too many.
    double target = eng::Time::TimeD() + *s - 1e-9;
    // Paused game time never advances; give up after 20x the frames the wait would need.
    int budget = int(*s * 60 * 20) + 60;
    // "wait 2" may run up to 2460 frames. The result is ignored, so a wait that uses up its budget
    // still counts as Ok and the script goes on.
    r.RunUntil([&] { return eng::Time::TimeD() >= target; }, budget);
    return ScriptStatus::Ok();
  });

  ScriptRunner::RegisterCommand("print", [](ScriptRunner& r, const Args& a) {
    std::string err;
    auto v = r.Evaluate(a, &err);
    if (!v) return ScriptStatus::Error(err);
    // Flushed at once: a driver outside the game may be waiting for the line.
    r.Out() << Join(a, 0, a.size()) << ": " << *v << std::endl;
    return ScriptStatus::Ok();
  });

  ScriptRunner::RegisterCommand("expect", [](ScriptRunner& r, const Args& a) {
    size_t opIndex = FindOp(a);
    if (!opIndex || opIndex + 1 >= a.size()) return ScriptStatus::Error("expect takes WHAT OP VALUE");
    Args query(a.begin(), a.begin() + opIndex);
    // All that follows the operator is the value, so text with spaces needs no quotes here, unlike
    // in wait-until.
    std::string want = Join(a, opIndex + 1, a.size());
    std::string got;
    ScriptStatus st = Check(r, query, a[opIndex], want, &got);
    // Only a failed comparison gets this wording; a script error keeps the message from Check.
    if (st.code == 1)
      return ScriptStatus::Fail("expected " + Join(query, 0, query.size()) + " " + a[opIndex] + " " + want + ", got " + got);
    return st;
  });

  // Runs frames until a check holds: the same WHAT OP VALUE as expect, then an optional timeout.
  ScriptRunner::RegisterCommand("wait-until", [](ScriptRunner& r, const Args& a) {
    size_t opIndex = FindOp(a);
    // The value is a single token, with at most one more after it. In "errors == 0 5" the operator
    // is at 1, 0 is the value and 5 the timeout; a value with spaces has to be quoted.
    if (!opIndex || opIndex + 1 >= a.size() || opIndex + 3 < a.size())
      return ScriptStatus::Error("wait-until takes WHAT OP VALUE [TIMEOUT]");
    Args query(a.begin(), a.begin() + opIndex);
    const std::string& op = a[opIndex];
    const std::string& want = a[opIndex + 1];
    // Seconds, used when the script gives no timeout.
    double timeout = 30;
    if (opIndex + 2 < a.size()) {
      auto t = ScriptSeconds(a[opIndex + 2]);
      if (!t) return ScriptStatus::Error("bad timeout '" + a[opIndex + 2] + "'");
      timeout = *t;
    }
    std::string got;
    ScriptStatus last;
    // Stops on an error as well as on success, since a bad query would not come right by waiting.
    // A timeout of 0 still makes one check, and 0.01 is rounded up to one frame.
    bool held = r.RunUntil(
        [&] {
          last = Check(r, query, op, want, &got);
          return last.code != 1;
        },
        int(std::ceil(timeout * 60)));
    // Has to come before the test of held: an error also ends the wait with held true and would
    // otherwise pass as Ok.
    if (last.code == 2) return last;
    if (!held)
      return ScriptStatus::Fail(Join(query, 0, query.size()) + " " + op + " " + want + " did not hold within " +
                                std::to_string(int(timeout)) + " s, got " + got);
    return ScriptStatus::Ok();
  });

  ScriptRunner::RegisterCommand("echo", [](ScriptRunner& r, const Args& a) {
    // Flushed at once, like print: a driver outside the game may be waiting for the line.
    r.Out() << Join(a, 0, a.size()) << std::endl;
    return ScriptStatus::Ok();
  });

  ScriptRunner::RegisterCommand("expect-log", [](ScriptRunner& r, const Args& a) {
    if (a.empty()) return ScriptStatus::Error("expect-log takes TEXT");
    std::string text = Join(a, 0, a.size());
    uint64_t mark = r.logMark_;
    // The mark moves on even when the text is not found, so each expect-log covers only the lines
    // since the one before it. Two texts logged in the same stretch cannot be checked by two
    // expect-log lines in a row.
    r.logMark_ = eng::Log::LastSerial();
    if (!eng::Log::Contains(text, mark)) return ScriptStatus::Fail("no log line contains \"" + text + "\"");
    return ScriptStatus::Ok();
  });

  // Error lines of the whole run: a sink counts them from the first runner on.
  static uint64_t errorLines = 0;
  eng::Log::AddSink([](const eng::LogLine& line) {
    if (line.level == eng::LogLevel::Error) ++errorLines;
  });
  // Not tied to logMark_, so neither expect-log nor the start of a new script resets the count.
  ScriptRunner::RegisterQuery("errors", 0, [](const Args&) -> std::optional<std::string> {
    return std::to_string(errorLines);
  });
  ScriptRunner::RegisterQuery("setting", 1, [](const Args& a) -> std::optional<std::string> {
    // A value in quotes is read as a JSON string, which undoes its escapes too. The length check
    // below keeps a lone quote mark from being parsed.
    std::string v = eng::StoredSettings::Describe(a[0]);
    // Text settings print bare, like the other queries' values.
    if (v.size() >= 2 && v.front() == '"') return nlohmann::json::parse(v).get<std::string>();
    return v;
  });
  ScriptRunner::RegisterQuery("time", 0, [](const Args&) -> std::optional<std::string> {
    // Printed with six decimals, so 1.5 shows as 1.500000; comparisons still treat it as a number.
    return std::to_string(eng::Time::TimeD());
  });
  ScriptRunner::RegisterQuery("rss", 0, [](const Args&) -> std::optional<std::string> {
    // Resident memory in kB, as the kernel counts it (Linux).
    std::ifstream status("/proc/self/status");
    std::string line;
    // Skips the six characters of the label; strtol then passes over the blanks and stops before
    // the unit.
    while (std::getline(status, line))
      if (line.rfind("VmRSS:", 0) == 0) return std::to_string(std::strtol(line.c_str() + 6, nullptr, 10));
    // Reached where the file or the line does not exist; Evaluate then reports that the query has
    // no value.
    return std::nullopt;
  });
  ScriptRunner::RegisterQuery("saved", 1, [](const Args& a) -> std::optional<std::string> {
    auto v = eng::SaveStore::Load(a[0]);
    // Printed as JSON, so unlike with "setting" a saved text keeps its quotes. A key with nothing
    // stored reads as null.
    return v ? v->dump() : std::string("null");
  });
}
