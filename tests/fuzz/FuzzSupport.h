#pragma once
// Shared set-up of the fuzz harnesses: a quiet log and a private user folder, made once.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

/// A temporary folder for this run (created on first use); the log stops echoing.
inline const std::string& Folder() {
  static const std::string dir = [] {
    eng::Log::SetEcho(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "physbox-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    return tmpl;
  }();
  return dir;
}

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace fuzz
