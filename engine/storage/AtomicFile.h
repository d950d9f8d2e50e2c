#pragma once
// Crash-safe files. A write goes to a temporary file, is flushed to disk, and replaces the old
// file by rename; the previous good copy stays beside it as "<file>.bak". Nothing ever
// truncates a good file before the new one is whole, so a crash at any moment leaves either
// the old content or the new.
#include <functional>
#include <optional>
#include <string>

namespace eng {

/// Problems with the player's files worth telling the player about (the log has the details).
enum class StorageProblem { SaveFailed, FileSetAside };

class AtomicFile {
 public:
  /// The largest file read or written: the game's saves are a few kilobytes, and a file far
  /// larger is damage that would otherwise cost seconds on every save.
  static constexpr size_t kMaxFileBytes = 4u * 1024 * 1024;

  enum class ReadStatus { Ok, Missing, Refused };
  struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string text;    ///< the content, when Ok
    std::string reason;  ///< why it was refused (not a regular file, over the size limit…)
  };
  /// Reads a whole regular file of at most kMaxFileBytes without blocking (a FIFO or device in
  /// its place is refused, never waited on).
  static ReadResult ReadChecked(const std::string& path);

  /// Writes content to path atomically, keeping the previous version as path + ".bak".
  /// Creates missing parent folders. False (and an error line) on failure, content over
  /// kMaxFileBytes included; the old file stays.
  static bool Write(const std::string& path, const std::string& content);
  /// The whole file, or nothing when it does not exist or cannot be read (ReadChecked; a refusal
  /// is logged).
  static std::optional<std::string> Read(const std::string& path);

  /// Reads path and checks it with `valid`. A file that fails the check is moved aside to
  /// path + ".corrupt-<n>" with a log line, and the backup is tried next (and restored as the
  /// main file when it is good). Nothing when neither is usable.
  static std::optional<std::string> ReadRecovering(const std::string& path,
                                                   const std::function<bool(const std::string&)>& valid);
  static std::string BackupPath(const std::string& path) { return path + ".bak"; }

  /// Called on every failed write and every file set aside (the game shows the player a
  /// notice); one listener, replaced by the next call, none by default.
  static void SetProblemListener(std::function<void(StorageProblem, const std::string& path)> listener);

 private:
  static void Report(StorageProblem problem, const std::string& path);
};

}  // namespace eng
