/*
 * Writes tagged diagnostics to stderr and keeps exceptions thrown by listeners from leaving
 * safeCall: each is counted, logged and then handed to the error hook, if one is set. Broken
 * contracts take a separate path, where an installed assert hook replaces the default of printing
 * and aborting. Both hooks and the count are shared by the whole process and have no locking.
 */
#include "engine/core/log.h"

#include <cstdlib>
#include <exception>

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

namespace {
std::function<void(const std::string&)>& errorHook() {
  static std::function<void(const std::string&)> h;
  return h;
}
unsigned long errorsSoFar = 0;

void raised(const std::string& msg) {
  ++errorsSoFar;
  log("error", msg);
  if (errorHook()) errorHook()(msg);
}
}  // namespace

unsigned long errorsRaised() { return errorsSoFar; }

void setErrorHook(std::function<void(const std::string&)> h) { errorHook() = std::move(h); }

void safeCall(const char* what, const std::function<void()>& fn) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    raised(std::string(what) + ": " + e.what());
  } catch (...) {
    raised(std::string(what) + ": unknown error");
  }
}

void setAssertHook(AssertHook h) { hook() = std::move(h); }

void assertFailed(const char* expr, const char* file, int line) {
  if (hook()) {
    hook()(expr, file, line);
    // A hook that returns lets the caller run on past the failed check.
    return;
  }
  std::fprintf(stderr, "[assert] %s at %s:%d\n", expr, file, line);
  std::abort();
}

}  // namespace nv
