#include "Options.h"

#include <cstdlib>
#include <cstring>

namespace {
bool ParseInt(const char* s, int64_t* out) {
  if (!s || !*s) return false;
  char* end = nullptr;
  long long v = std::strtoll(s, &end, 10);
  if (*end) return false;
  *out = v;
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
      o.frames = n;
    } else if (a == "--seed") {
      const char* v = value("--seed");
      int64_t n;
      if (!v) return std::nullopt;
      if (!ParseInt(v, &n)) {
        *error = "--seed needs a whole number";
        return std::nullopt;
      }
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
      char x = 0;
      if (std::sscanf(v, "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 16 || h < 16 || w > 8192 || h > 8192) {
        *error = "--size takes WxH, e.g. 1280x720";
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
    } else if (a == "--demo") {
      const char* v = value("--demo");
      if (!v) return std::nullopt;
      o.demo = v;
    } else {
      *error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}
