/*
 * Replaces whole files so that a reader finds either the old content or the new, and recovers from
 * a backup when the main file is unusable. Write fills and flushes a temporary file, links the
 * current file as the backup, then renames the temporary one into place. ReadChecked does all the
 * reading; Read turns its result into an optional, and ReadRecovering adds the caller's validity
 * check, sets bad files aside and puts the backup back through Write. Failed writes and files set
 * aside also reach one process-wide listener.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// write may accept only part of the data, so the loop advances by what was taken and goes on. A
// call interrupted by a signal is repeated; on other errors errno is left for the caller's log
// line.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

// A rename is stored in the directory, so the directory needs its own fsync for the new name to
// survive a power cut. A bare file name has no parent path, hence ".". This is best effort: a
// failure is not reported.
void SyncDirectory(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

namespace {
// A function-local static is built on first use, so setting a listener during another file's
// static initialisation works.
std::function<void(StorageProblem, const std::string&)>& Listener() {
  static std::function<void(StorageProblem, const std::string&)> l;
  return l;
}
}  // namespace

void AtomicFile::SetProblemListener(std::function<void(StorageProblem, const std::string&)> listener) {
  Listener() = std::move(listener);
}

void AtomicFile::Report(StorageProblem problem, const std::string& path) {
  if (auto& l = Listener()) l(problem, path);
}

bool AtomicFile::Write(const std::string& path, const std::string& content) {
  // Exactly 4194304 bytes still passes; one more is refused before anything on disk is touched.
  if (content.size() > kMaxFileBytes) {
    Log::Error("Cannot write " + path + ": " + std::to_string(content.size()) + " bytes is over the limit of " +
               std::to_string(kMaxFileBytes) + "; the file keeps its previous content");
    Report(StorageProblem::SaveFailed, path);
    return false;
  }
  fs::path p(path);
  std::error_code ec;
  // The error code is not examined, because a folder that could not be made shows up as a failed
  // open below.
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  // Kept in the same folder as the target, since rename cannot move a file across filesystems.
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Cannot write " + path + ": " + std::strerror(errno));
    Report(StorageProblem::SaveFailed, path);
    return false;
  }
  // The data must be on disk before the rename; otherwise a crash could leave the new name
  // pointing at incomplete content.
  bool ok = WriteAll(fd, content.data(), content.size()) && ::fsync(fd) == 0;
  // close comes first in the expression so that it runs even when the write has already failed.
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    Log::Error("Cannot write " + path + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    Report(StorageProblem::SaveFailed, path);
    return false;
  }
  // Keep the current good copy as the backup: a hard link never leaves `path` missing.
  if (fs::exists(p, ec)) {
    std::string bak = BackupPath(path);
    // link refuses an existing name, so the link is made under a temporary name, cleared of
    // leftovers first, and then renamed over the old backup.
    std::string bakTmp = bak + ".tmp";
    ::unlink(bakTmp.c_str());
    if (::link(path.c_str(), bakTmp.c_str()) == 0) {
      ::rename(bakTmp.c_str(), bak.c_str());
    } else {
      // For filesystems without hard links. A failed copy does not stop the save.
      fs::copy_file(p, bak, fs::copy_options::overwrite_existing, ec);
    }
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error("Cannot replace " + path + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    Report(StorageProblem::SaveFailed, path);
    return false;
  }
  SyncDirectory(p.parent_path());
  return true;
}

AtomicFile::ReadResult AtomicFile::ReadChecked(const std::string& path) {
  ReadResult r;
  // Non-blocking, so a FIFO in the file's place cannot hang start-up waiting for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Only a file that does not exist counts as Missing; a permission error, for example, is
    // Refused.
    r.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Refused;
    if (r.status == ReadStatus::Refused) r.reason = std::strerror(errno);
    return r;
  }
  struct stat st {};
  // A directory can be opened read-only, so this check is what turns it away.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    r.status = ReadStatus::Refused;
    r.reason = "not a regular file";
    return r;
  }
  if (uint64_t(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    r.status = ReadStatus::Refused;
    r.reason = std::to_string(uint64_t(st.st_size)) + " bytes is over the limit of " + std::to_string(kMaxFileBytes);
    return r;
  }
  std::string text;
  text.reserve(size_t(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // The size from fstat can be out of date by now, so the limit is enforced again on what is
    // really read. Testing n < 0 first keeps -1 from being converted to a huge size_t.
    if (n < 0 || text.size() + size_t(n) > kMaxFileBytes) {
      ::close(fd);
      r.status = ReadStatus::Refused;
      r.reason = n < 0 ? std::strerror(errno) : "the file grew over the limit while being read";
      return r;
    }
    if (n == 0) break;
    text.append(buf, size_t(n));
  }
  ::close(fd);
  r.status = ReadStatus::Ok;
  r.text = std::move(text);
  return r;
}

std::optional<std::string> AtomicFile::Read(const std::string& path) {
  ReadResult r = ReadChecked(path);
  if (r.status == ReadStatus::Refused) Log::Error("Cannot read " + path + ": " + r.reason);
  if (r.status != ReadStatus::Ok) return std::nullopt;
  return std::move(r.text);
}

std::optional<std::string> AtomicFile::ReadRecovering(const std::string& path,
                                                      const std::function<bool(const std::string&)>& valid) {
  ReadResult first = ReadChecked(path);
  if (first.status == ReadStatus::Ok && valid(first.text)) return std::move(first.text);
  std::error_code ec;
  // A file that does not parse, is over the size limit or is no regular file at all is moved
  // aside (never deleted), so the backup can take its place and the next save replaces it.
  if (first.status != ReadStatus::Missing) {
    std::string aside;
    // Takes the first free number: with .corrupt-1 and .corrupt-2 present, the file becomes
    // .corrupt-3, so earlier damaged copies are kept.
    for (int n = 1;; ++n) {
      aside = path + ".corrupt-" + std::to_string(n);
      if (!fs::exists(aside, ec)) break;
    }
    fs::rename(path, aside, ec);
    const std::string why = first.status == ReadStatus::Refused ? " (" + first.reason + ")" : "";
    Log::Error("Save file " + path + " is damaged" + why + "; kept aside as " + aside);
    Report(StorageProblem::FileSetAside, path);
  }
  // A missing main file comes straight here, so a surviving backup is enough to restore it.
  auto bak = Read(BackupPath(path));
  if (bak && valid(*bak)) {
    Log::Warning("Using the backup of " + path);
    // With the main file gone, Write finds nothing to link as a backup, so the good .bak is not
    // replaced. The content is returned whether or not this write succeeds.
    Write(path, *bak);
    return bak;
  }
  return std::nullopt;
}

}  // namespace eng
