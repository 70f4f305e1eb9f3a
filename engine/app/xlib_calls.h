// Private to the app: the few Xlib calls the window needs of its own (X errors, full screen
// without a window manager), on X11 only.
#pragma once
#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
namespace nv::app {

struct XlibCalls {
  using ErrorHandler = int (*)(Display*, XErrorEvent*);
  using IOErrorHandler = int (*)(Display*);
  ErrorHandler (*setErrorHandler)(ErrorHandler) = nullptr;
  IOErrorHandler (*setIOErrorHandler)(IOErrorHandler) = nullptr;
  int (*getErrorText)(Display*, int, char*, int) = nullptr;
  int (*sync)(Display*, Bool) = nullptr;
  Status (*getWindowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
  Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
  int (*getWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                           unsigned long*, unsigned long*, unsigned char**) = nullptr;
  int (*free)(void*) = nullptr;
  int (*moveResizeWindow)(Display*, Window, int, int, unsigned, unsigned) = nullptr;
  int (*raiseWindow)(Display*, Window) = nullptr;
};

// Xlib as SDL loaded it: looked up rather than linked, so the game needs no X library of its
// own where SDL runs on Wayland. Every call is null where Xlib is not loaded (or lacks one).
const XlibCalls& xlib();

}  // namespace nv::app
#endif
