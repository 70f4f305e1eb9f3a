/*
 * Fills one table of Xlib entry points from the copy of libX11 already in the process; the static
 * local makes the lookup run once, on the first call of xlib(), so a library loaded after that
 * call is not noticed.
 */
#include "engine/app/xlib_calls.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>

#include <type_traits>

namespace nv::app {

const XlibCalls& xlib() {
  static const XlibCalls x = [] {
    XlibCalls out;
    void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!lib) return out;
    auto find = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      return fn != nullptr;
    };
    // All or nothing: one missing symbol empties the whole table, so a caller that tests a single
    // pointer may use the others.
    if (!find(out.setErrorHandler, "XSetErrorHandler") ||
        !find(out.setIOErrorHandler, "XSetIOErrorHandler") ||
        !find(out.getErrorText, "XGetErrorText") || !find(out.sync, "XSync") ||
        !find(out.getWindowAttributes, "XGetWindowAttributes") ||
        !find(out.internAtom, "XInternAtom") ||
        !find(out.getWindowProperty, "XGetWindowProperty") || !find(out.free, "XFree") ||
        !find(out.moveResizeWindow, "XMoveResizeWindow") || !find(out.raiseWindow, "XRaiseWindow"))
      out = {};
    return out;
  }();
  return x;
}

}  // namespace nv::app
#endif
