#include "engine/core/log.h"

#include <cstdlib>

namespace nv {
namespace {
AssertHook& hook() {
  static AssertHook h;
  return h;
}
}  // namespace

void log(const char* tag, const std::string& message) {
  std::fprintf(stderr, "[%s] %s\n", tag, message.c_str());
}

void setAssertHook(AssertHook h) { hook() = std::move(h); }

void assertFailed(const char* expr, const char* file, int line) {
  if (hook()) {
    hook()(expr, file, line);
    return;
  }
  std::fprintf(stderr, "[assert] %s at %s:%d\n", expr, file, line);
  std::abort();
}

}  // namespace nv
