#include "engine/app/x_error_trap.h"

#include "engine/app/xlib_calls.h"

namespace nv::app {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

using ErrorHandler = XlibCalls::ErrorHandler;
using IOErrorHandler = XlibCalls::IOErrorHandler;

// The handler is process-wide; renderers are made on the main thread only.
std::string caught;

int keepFirstError(Display* display, XErrorEvent* e) {
  if (!caught.empty()) return 0;
  char text[256] = "";
  xlib().getErrorText(display, e->error_code, text, sizeof text);
  caught = std::string(text) + " (X request " + std::to_string(e->request_code) + "." +
           std::to_string(e->minor_code) + ")";
  return 0;
}

// The run-long guard: main thread only, as SDL's own X calls are.
struct RunGuard {
  bool set = false;
  ErrorHandler previous = nullptr;
  IOErrorHandler previousIO = nullptr;
  std::string first;
  void (*onConnectionLost)() = nullptr;
  Display* display = nullptr;
  Window window = 0;
};
RunGuard& runGuard() {
  static RunGuard guard;
  return guard;
}

int keepFirstRunError(Display* display, XErrorEvent* e) {
  RunGuard& guard = runGuard();
  if (!guard.first.empty()) return 0;
  char text[256] = "";
  xlib().getErrorText(display, e->error_code, text, sizeof text);
  guard.first = std::string(text) + " (X request " + std::to_string(e->request_code) + "." +
                std::to_string(e->minor_code) + ")";
  return 0;
}

// The X server is gone (it ended, or the connection to it broke): Xlib ends the process when
// this returns, so what must outlive the run is kept first.
int keepWhatOutlivesTheRun(Display*) {
  RunGuard& guard = runGuard();
  if (guard.first.empty()) guard.first = "the connection to the X server was lost";
  if (auto lost = guard.onConnectionLost) {
    guard.onConnectionLost = nullptr;
    lost();
  }
  return 0;
}

}  // namespace

void guardRunAgainstXErrors(SDL_Window* window, void (*onConnectionLost)()) {
  RunGuard& guard = runGuard();
  guard.first.clear();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (guard.set || !window || !SDL_GetWindowWMInfo(window, &info) ||
      info.subsystem != SDL_SYSWM_X11 || !xlib().setErrorHandler)
    return;
  guard.previous = xlib().setErrorHandler(keepFirstRunError);
  guard.previousIO = xlib().setIOErrorHandler(keepWhatOutlivesTheRun);
  guard.onConnectionLost = onConnectionLost;
  guard.display = info.info.x11.display;
  guard.window = info.info.x11.window;
  guard.set = true;
}

std::string runXError() { return runGuard().first; }

void probeRunWindow() {
  RunGuard& guard = runGuard();
  if (!guard.set || !guard.first.empty()) return;
  XWindowAttributes attributes{};
  // A round trip: a window destroyed meanwhile answers with an error, which the guard keeps.
  xlib().getWindowAttributes(guard.display, guard.window, &attributes);
}

void releaseRunXErrorGuard() {
  RunGuard& guard = runGuard();
  if (!guard.set) return;
  xlib().setErrorHandler(guard.previous);
  xlib().setIOErrorHandler(guard.previousIO);
  guard = RunGuard{};
}

XErrorTrap::XErrorTrap(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  if (!xlib().setErrorHandler) return;
  display_ = info.info.x11.display;
  xlib().sync(static_cast<Display*>(display_), False);  // errors of earlier requests are not ours
  caught.clear();
  previous_ = reinterpret_cast<void*>(xlib().setErrorHandler(keepFirstError));
}

XErrorTrap::~XErrorTrap() {
  if (!display_) return;
  xlib().sync(static_cast<Display*>(display_), False);
  xlib().setErrorHandler(reinterpret_cast<ErrorHandler>(previous_));
}

std::string XErrorTrap::firstError() {
  if (!display_) return "";
  xlib().sync(static_cast<Display*>(display_), False);
  return caught;
}

#else

XErrorTrap::XErrorTrap(SDL_Window*) {}
XErrorTrap::~XErrorTrap() = default;
std::string XErrorTrap::firstError() { return ""; }
void guardRunAgainstXErrors(SDL_Window*, void (*)()) {}
std::string runXError() { return ""; }
void probeRunWindow() {}
void releaseRunXErrorGuard() {}

#endif

}  // namespace nv::app
