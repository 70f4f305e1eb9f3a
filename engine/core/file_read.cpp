// Whole-file reads that never block on a pipe and never fill the memory from a device.
#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace nv {
namespace {

// The limit as a person reads it: "4 MB", or "512 bytes" where it is no whole number of MB.
std::string sizeLimitText(size_t maxBytes) {
  if (maxBytes >= (1u << 20) && maxBytes % (1u << 20) == 0)
    return std::to_string(maxBytes >> 20) + " MB";
  return std::to_string(maxBytes) + " bytes";
}

}  // namespace

bool readWholeFile(const std::string& path, size_t maxBytes, std::string& out, std::string* why,
                   int* openErrno) {
  out.clear();
  if (openErrno) *openErrno = 0;
  auto fail = [&](const std::string& reason) {
    out.clear();
    if (why) *why = reason;
    return false;
  };
  // Not blocking: opening a named pipe would otherwise wait for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (openErrno) *openErrno = errno;
    return fail(std::strerror(errno));
  }
  std::string reason;
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    reason = std::strerror(errno);
  else if (S_ISDIR(info.st_mode))
    reason = "it is a folder, not a file";
  else if (!S_ISREG(info.st_mode))
    reason = "it is not a regular file (a pipe, a device or a socket)";
  else if (static_cast<unsigned long long>(info.st_size) > maxBytes)
    reason = "it is larger than " + sizeLimitText(maxBytes);
  else
    out.reserve(static_cast<size_t>(info.st_size));
  char buf[65536];
  while (reason.empty()) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) reason = std::strerror(errno);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
    if (out.size() > maxBytes) reason = "it is larger than " + sizeLimitText(maxBytes);
  }
  ::close(fd);
  if (!reason.empty()) return fail(reason);
  return true;
}

}  // namespace nv
