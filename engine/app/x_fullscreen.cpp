#include "engine/app/x_fullscreen.h"

#include "engine/app/xlib_calls.h"
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace nv::app {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// A window manager that follows the desktop conventions names its check window on the root.
bool windowManagerRuns(Display* display, Window root) {
  const XlibCalls& x = xlib();
  const Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool found = x.getWindowProperty(display, root, check, 0, 1, False, XA_WINDOW, &type,
                                         &format, &count, &after, &data) == Success &&
                     type == XA_WINDOW && count == 1;
  if (data) x.free(data);
  return found;
}

}  // namespace

void fitXWindow(SDL_Window* window, const SDL_Rect& windowed) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  const XlibCalls& x = xlib();
  if (!window || !x.sync || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return;
  Display* display = info.info.x11.display;
  const Window win = info.info.x11.window;
  XWindowAttributes now{};
  if (!x.getWindowAttributes(display, win, &now) || windowManagerRuns(display, now.root)) return;
  const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
  SDL_Rect want = windowed;
  if (full && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &want) != 0) return;
  if (want.w <= 0 || want.h <= 0) return;
  if (!full) {
    // SDL's windowed size may have taken the full screen's while it was there.
    SDL_SetWindowSize(window, want.w, want.h);
    SDL_SetWindowPosition(window, want.x, want.y);
  }
  // Without a window manager the window's parent is the root, so its place is on the screen.
  if (now.x == want.x && now.y == want.y && now.width == want.w && now.height == want.h) return;
  x.moveResizeWindow(display, win, want.x, want.y, unsigned(want.w), unsigned(want.h));
  if (full) x.raiseWindow(display, win);
  x.sync(display, False);
}

#else

void fitXWindow(SDL_Window*, const SDL_Rect&) {}

#endif

}  // namespace nv::app
