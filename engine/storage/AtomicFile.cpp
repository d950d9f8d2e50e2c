#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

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

void SyncDirectory(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

bool AtomicFile::Write(const std::string& path, const std::string& content) {
  fs::path p(path);
  std::error_code ec;
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Cannot write " + path + ": " + std::strerror(errno));
    return false;
  }
  bool ok = WriteAll(fd, content.data(), content.size()) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    Log::Error("Cannot write " + path + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Keep the current good copy as the backup: a hard link never leaves `path` missing.
  if (fs::exists(p, ec)) {
    std::string bak = BackupPath(path);
    std::string bakTmp = bak + ".tmp";
    ::unlink(bakTmp.c_str());
    if (::link(path.c_str(), bakTmp.c_str()) == 0) {
      ::rename(bakTmp.c_str(), bak.c_str());
    } else {
      fs::copy_file(p, bak, fs::copy_options::overwrite_existing, ec);
    }
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error("Cannot replace " + path + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  SyncDirectory(p.parent_path());
  return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

std::optional<std::string> AtomicFile::ReadRecovering(const std::string& path,
                                                      const std::function<bool(const std::string&)>& valid) {
  auto main = Read(path);
  if (main && valid(*main)) return main;
  std::error_code ec;
  if (main) {
    std::string aside;
    for (int n = 1;; ++n) {
      aside = path + ".corrupt-" + std::to_string(n);
      if (!fs::exists(aside, ec)) break;
    }
    fs::rename(path, aside, ec);
    Log::Error("Save file " + path + " is damaged; kept aside as " + aside);
  }
  auto bak = Read(BackupPath(path));
  if (bak && valid(*bak)) {
    Log::Warning("Using the backup of " + path);
    Write(path, *bak);
    return bak;
  }
  return std::nullopt;
}

}  // namespace eng
