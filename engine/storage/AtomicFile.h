#pragma once
// Crash-safe files. A write goes to a temporary file, is flushed to disk, and replaces the old
// file by rename; the previous good copy stays beside it as "<file>.bak". Nothing ever
// truncates a good file before the new one is whole, so a crash at any moment leaves either
// the old content or the new.
#include <functional>
#include <optional>
#include <string>

namespace eng {

class AtomicFile {
 public:
  /// Writes content to path atomically, keeping the previous version as path + ".bak".
  /// Creates missing parent folders. False (and an error line) on failure; the old file stays.
  static bool Write(const std::string& path, const std::string& content);
  /// The whole file, or nothing when it does not exist or cannot be read.
  static std::optional<std::string> Read(const std::string& path);

  /// Reads path and checks it with `valid`. A file that fails the check is moved aside to
  /// path + ".corrupt-<n>" with a log line, and the backup is tried next (and restored as the
  /// main file when it is good). Nothing when neither is usable.
  static std::optional<std::string> ReadRecovering(const std::string& path,
                                                   const std::function<bool(const std::string&)>& valid);
  static std::string BackupPath(const std::string& path) { return path + ".bak"; }
};

}  // namespace eng
