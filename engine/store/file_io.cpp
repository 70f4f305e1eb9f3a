// POSIX file steps for the store: read, durable write, link, rename, folder sync, move aside.
#include "engine/store/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace nv::file_io {
namespace {

// Reads errno, so it must run before cleanup such as close, which may change errno. It returns
// false so that callers can return its result directly.
bool failed(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

}  // namespace

// Uses lstat, so a symbolic link counts as existing even when its target is missing.
bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// A missing file gives no value and leaves the error untouched, while a file that cannot be opened
// gives no value and sets the error. Callers need the error text to tell the two apart.
std::optional<std::string> readFile(const std::string& path, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: part of the folder's path is a file, so no record file can be there.
    if (errno != ENOENT && errno != ENOTDIR) failed(error, "cannot open " + path);
    return std::nullopt;
  }
  std::string out;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failed(error, "cannot read " + path);
      ::close(fd);
      return std::string();  // exists but unreadable: the caller treats it as damaged
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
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

// Truncates the file in place, so a crash midway can leave it partly written; write to a spare
// name and rename it when the old contents must survive. The fsync covers the contents, while the
// folder entry needs syncDir.
bool writeDurably(const std::string& path, const std::string& contents, std::string* error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failed(error, "cannot create " + path);
  size_t done = 0;
  while (done < contents.size()) {
    ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failed(error, "cannot write " + path);
      ::close(fd);
      return false;
    }
    // A write may take only part of the data: if 4 of 10 bytes went out, the next round sends the
    // other 6.
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    failed(error, "cannot flush " + path);
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) return failed(error, "cannot close " + path);
  return true;
}

bool renameOver(const std::string& from, const std::string& to, std::string* error) {
  if (::rename(from.c_str(), to.c_str()) != 0)
    return failed(error, "cannot rename " + from + " to " + to);
  return true;
}

bool replaceLink(const std::string& from, const std::string& to, std::string* error) {
  // Link under a temporary name, then rename: "to" is always either the old or the new file.
  std::string staging = to + ".tmp";
  ::unlink(staging.c_str());
  // The staging name was unlinked first because link refuses a name that exists, so a leftover
  // would force the copy. Any link failure leads to the copy, whatever its cause.
  if (::link(from.c_str(), staging.c_str()) != 0) {
    // Some file systems have no hard links: fall back to a durable copy.
    std::string readError;
    auto contents = readFile(from, &readError);
    if (!contents) {
      if (error) *error = readError.empty() ? from + " is gone" : readError;
      return false;
    }
    if (!writeDurably(staging, *contents, error)) return false;
  }
  return renameOver(staging, to, error);
}

// Makes created or renamed entries in the folder last through a crash; flushing a file does not by
// itself ensure that for its name.
bool syncDir(const std::string& dir, std::string* error) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failed(error, "cannot open folder " + dir);
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
  if (!ok) failed(error, "cannot flush folder " + dir);
  ::close(fd);
  return ok;
}

std::optional<std::string> moveAside(const std::string& path, std::string* error) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string base = path + ".damaged-" + stamp;
  std::string target = base;
  // The stamp counts whole seconds, so a second file moved within the same second gets "-2", the
  // next "-3", and no earlier one is overwritten.
  for (int n = 2; exists(target); ++n) target = base + "-" + std::to_string(n);
  if (!renameOver(path, target, error)) return std::nullopt;
  return target;
}

}  // namespace nv::file_io
