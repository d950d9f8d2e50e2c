#pragma once
// Command-line options of the game binary.
#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
  bool headless = false;
  std::optional<int64_t> frames;
  std::string script;
  uint64_t seed = 12345;
  std::string userDir;
  std::string ads;  ///< empty: the desktop stand-in shows its overlay
  std::string map;
  std::string screenshot;
  std::string pictures;  ///< the picture chooser lists this folder only
  int width = 1280, height = 720;
  std::string demo;
  bool verbose = false;
};

/// Parses argv; on a bad or unknown flag returns nothing and sets *error.
std::optional<AppOptions> ParseOptions(int argc, char** argv, std::string* error);
const char* UsageText();
