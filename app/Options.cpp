/*
 * Builds an AppOptions from its defaults, overwriting fields as flags are met from left to right,
 * so the last use of a repeated flag wins. A flag with a value consumes the argument after it, and
 * numbers and sizes go through the strict parsers below. The first problem ends the parse with a
 * message, which main prints above the usage text before it returns 2.
 */
#include "Options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
// The whole text as a decimal number; false for junk after it or a number out of range.
bool ParseInt(const char* s, int64_t* out) {
  if (!s || !*s) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
  // reject a good number.
  errno = 0;
  long long v = std::strtoll(s, &end, 10);
  if (*end || errno == ERANGE) return false;
  *out = v;
  return true;
}

// "WxH" with both sides in 16..8192 and nothing after them.
bool ParseSize(const char* s, int* w, int* h) {
  const char* x = std::strchr(s, 'x');
  if (!x) return false;
  // The copy ends the left side where ParseInt expects the end of text: "1280x720" gives "1280"
  // and "720". In "1280x720x2" the right side is "720x2", refused for its tail.
  std::string left(s, x);
  int64_t a = 0, b = 0;
  if (!ParseInt(left.c_str(), &a) || !ParseInt(x + 1, &b)) return false;
  if (a < 16 || b < 16 || a > 8192 || b > 8192) return false;
  *w = int(a);
  *h = int(b);
  return true;
}
}  // namespace

const char* UsageText() {
  return "usage: physbox [--headless] [--frames N] [--script FILE] [--seed N] [--user-dir DIR]\n"
         "               [--ads grant|skip|none] [--map LABEL] [--screenshot FILE] [--size WxH]\n"
         "               [--pictures DIR] [--demo render|ui] [--verbose]\n";
}

std::optional<AppOptions> ParseOptions(int argc, char** argv, std::string* error) {
  AppOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves i onto the value, so the loop's own ++i steps past it: with --frames at index 1, the
    // value is argv[2] and parsing goes on at 3.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        *error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--frames") {
      const char* v = value("--frames");
      int64_t n;
      if (!v) return std::nullopt;
      if (!ParseInt(v, &n) || n < 0) {
        *error = "--frames needs a whole number >= 0";
        return std::nullopt;
      }
      // An explicit 0 differs from no flag: RunHeadless then runs no counted frames, while an
      // unset count lets its other options decide.
      o.frames = n;
    } else if (a == "--seed") {
      const char* v = value("--seed");
      int64_t n;
      if (!v) return std::nullopt;
      if (!ParseInt(v, &n)) {
        *error = "--seed needs a whole number";
        return std::nullopt;
      }
      // A negative seed wraps modulo 2^64, so -1 becomes 18446744073709551615.
      o.seed = uint64_t(n);
    } else if (a == "--script") {
      const char* v = value("--script");
      if (!v) return std::nullopt;
      o.script = v;
    } else if (a == "--user-dir") {
      const char* v = value("--user-dir");
      if (!v) return std::nullopt;
      o.userDir = v;
    } else if (a == "--ads") {
      const char* v = value("--ads");
      if (!v) return std::nullopt;
      o.ads = v;
      if (o.ads != "grant" && o.ads != "skip" && o.ads != "none") {
        *error = "--ads takes grant, skip or none";
        return std::nullopt;
      }
    } else if (a == "--map") {
      const char* v = value("--map");
      if (!v) return std::nullopt;
      o.map = v;
    } else if (a == "--pictures") {
      const char* v = value("--pictures");
      if (!v) return std::nullopt;
      o.pictures = v;
    } else if (a == "--screenshot") {
      const char* v = value("--screenshot");
      if (!v) return std::nullopt;
      o.screenshot = v;
    } else if (a == "--size") {
      const char* v = value("--size");
      if (!v) return std::nullopt;
      int w = 0, h = 0;
      if (!ParseSize(v, &w, &h)) {
        *error = "--size takes WxH, e.g. 1280x720";
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
    } else if (a == "--demo") {
      const char* v = value("--demo");
      if (!v) return std::nullopt;
      // The name is not checked here; BuildDemo refuses an unknown one later.
      o.demo = v;
    } else {
      *error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}
