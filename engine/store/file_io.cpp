// POSIX file steps for the store: read, durable write, link, copy, rename, folder sync, keeping
// damaged files aside, per-process temporary names.
#include "engine/store/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/file_read.h"

namespace nv::file_io {
namespace {

// Reads errno, so it must run before cleanup such as close, which may change errno. It returns
// false so that callers can return its result directly.
bool failed(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

StepHook& stepHook() {
  static StepHook hook;
  return hook;
}

// False (errno ENOSPC) when the test hook makes this step fail.
bool stepAllowed(const char* step, const std::string& path) {
  if (!stepHook() || stepHook()(step, path)) return true;
  errno = ENOSPC;
  return false;
}

// A write past the file-size limit (ulimit -f) then fails with EFBIG, as one on a full disk
// fails, and the save says so; by default the system would end the game on the spot, losing
// the run. A handler someone else installed is left as it is.
void failWritesPastTheSizeLimit() {
  static const bool done = [] {
    struct sigaction now {};
    if (::sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL)
      std::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)done;
}

constexpr const char* kTempMark = ".tmp-";

// "<name>.tmp-<process id>", as tempName makes them.
bool isTempName(const std::string& name) {
  const size_t mark = name.rfind(kTempMark);
  if (mark == std::string::npos || mark == 0) return false;
  const size_t digits = mark + std::strlen(kTempMark);
  if (digits == name.size()) return false;
  return name.find_first_not_of("0123456789", digits) == std::string::npos;
}

}  // namespace

void setStepHook(StepHook hook) { stepHook() = std::move(hook); }

// Uses lstat, so a symbolic link counts as existing even when its target is missing.
bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> readFile(const std::string& path, std::string* error) {
  std::string out, why;
  int openErrno = 0;
  if (readWholeFile(path, kMaxFileBytes, out, &why, &openErrno)) return out;
  if (openErrno != 0) {
    // ENOTDIR: part of the folder's path is a file, so no record file can be there.
    if (openErrno != ENOENT && openErrno != ENOTDIR && error)
      *error = "cannot open " + path + ": " + why;
    return std::nullopt;
  }
  // Exists but unusable (not a regular file, too large, unreadable): the caller treats it as
  // damaged.
  if (error) *error = path + ": " + why;
  return std::string();
}

// Creates each level in turn: "a/b/c" tries "a", "a/b" and "a/b/c". Starting at 1 skips the
// leading slash of an absolute path. A level that already exists is accepted.
bool makeDirs(const std::string& path, std::string* error) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    std::string part = path.substr(0, i);
    if (::mkdir(part.c_str(), 0755) == 0) continue;
    if (errno != EEXIST) return failed(error, "cannot create folder " + part);
    struct stat st {};
    if (::stat(part.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
      if (error) *error = part + " is a file, not a folder";
      return false;
    }
  }
  // Catches what the loop lets through: an empty path, for which no folder is tried, and a link
  // whose target is missing.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    if (error) *error = path + " is not a folder";
    return false;
  }
  return true;
}

bool writeDurably(const std::string& path, const std::string& contents, std::string* error) {
  failWritesPastTheSizeLimit();
  if (!stepAllowed("create", path)) return failed(error, "cannot create " + path);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failed(error, "cannot create " + path);
  size_t done = 0;
  while (done < contents.size()) {
    ssize_t n = stepAllowed("write", path)
                    ? ::write(fd, contents.data() + done, contents.size() - done)
                    : -1;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failed(error, "cannot write " + path);
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (!stepAllowed("flush", path) || ::fsync(fd) != 0) {
    failed(error, "cannot flush " + path);
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) return failed(error, "cannot close " + path);
  return true;
}

bool renameOver(const std::string& from, const std::string& to, std::string* error) {
  if (!stepAllowed("rename", to) || ::rename(from.c_str(), to.c_str()) != 0)
    return failed(error, "cannot rename " + from + " to " + to);
  return true;
}

bool exchange(const std::string& a, const std::string& b, std::string* error) {
  if (!stepAllowed("exchange", b) ||
      ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) != 0)
    return failed(error, "cannot swap " + a + " and " + b);
  return true;
}

bool replaceCopy(const std::string& from, const std::string& to, std::string* error) {
  std::string readError;
  auto contents = readFile(from, &readError);
  if (!contents || !readError.empty()) {
    if (error) *error = readError.empty() ? from + " is gone" : readError;
    return false;
  }
  std::string staging = tempName(to);
  if (!writeDurably(staging, *contents, error) || !renameOver(staging, to, error)) {
    ::unlink(staging.c_str());
    return false;
  }
  return true;
}

bool replaceLink(const std::string& from, const std::string& to, std::string* error) {
  // Link under a temporary name, then rename: "to" is always either the old or the new file.
  std::string staging = tempName(to);
  ::unlink(staging.c_str());
  if (!stepAllowed("link", staging) || ::link(from.c_str(), staging.c_str()) != 0) {
    if (errno == ENOSPC) return failed(error, "cannot link " + from + " to " + staging);
    // Some file systems have no hard links: fall back to a durable copy.
    return replaceCopy(from, to, error);
  }
  if (!renameOver(staging, to, error)) {
    ::unlink(staging.c_str());
    return false;
  }
  return true;
}

bool syncDir(const std::string& dir, std::string* error) {
  if (!stepAllowed("sync folder", dir)) return failed(error, "cannot flush folder " + dir);
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failed(error, "cannot open folder " + dir);
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
  if (!ok) failed(error, "cannot flush folder " + dir);
  ::close(fd);
  return ok;
}

std::string damagedName(const std::string& path) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string base = path + ".damaged-" + stamp;
  std::string target = base;
  for (int n = 2; exists(target); ++n) target = base + "-" + std::to_string(n);
  return target;
}

std::optional<std::string> moveAside(const std::string& path, std::string* error) {
  std::string target = damagedName(path);
  if (!renameOver(path, target, error)) return std::nullopt;
  return target;
}

std::optional<std::string> keepAside(const std::string& path, std::string* error) {
  std::string target = damagedName(path);
  if (stepAllowed("link", target) && ::link(path.c_str(), target.c_str()) == 0) return target;
  if (errno == ENOSPC) {
    failed(error, "cannot keep a copy of " + path);
    return std::nullopt;
  }
  if (!replaceCopy(path, target, error)) return std::nullopt;
  return target;
}

std::string tempName(const std::string& path) {
  return path + kTempMark + std::to_string(static_cast<long>(::getpid()));
}

void removeStaleTemps(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (const dirent* entry = ::readdir(d)) {
    if (!isTempName(entry->d_name)) continue;
    std::string path = dir + "/" + entry->d_name;
    if (isRegularFile(path)) ::unlink(path.c_str());
  }
  ::closedir(d);
}

}  // namespace nv::file_io
