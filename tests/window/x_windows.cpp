#include "window/x_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace xwin {
namespace {

// The window's name: _NET_WM_NAME (UTF-8), else WM_NAME, in whatever 8-bit type it was set
// (a name set through the locale may be COMPOUND_TEXT, which XFetchName does not read).
std::string nameOf(Display* d, Window w) {
  for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 1024, False, AnyPropertyType,
                           &type, &format, &n, &after, &data) == Success &&
        data) {
      std::string name = format == 8 ? std::string(reinterpret_cast<char*>(data), n) : "";
      XFree(data);
      name = name.substr(0, name.find('\0'));
      if (!name.empty()) return name;
    }
  }
  return "";
}

// The pid a window's owner set on it, or -1.
long pidOf(Display* d, Window w) {
  Atom type;
  int format;
  unsigned long n, after;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                         &type, &format, &n, &after, &data) == Success &&
      data) {
    if (format == 32 && n == 1) pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
  }
  return pid;
}

Window findBelow(Display* d, Window under, const std::function<bool(Window)>& wanted) {
  Window root, parent, *kids = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(d, under, &root, &parent, &kids, &n)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < n && !found; ++i) {
    if (wanted(kids[i])) found = kids[i];
    if (!found) found = findBelow(d, kids[i], wanted);
  }
  if (kids) XFree(kids);
  return found;
}

// Other programs open and close windows while the tree is walked (the tests run in parallel on
// one display): a window gone between two requests is an X error that Xlib's default handler
// would answer by ending the test. Such a window is simply not the one looked for.
int ignoreError(Display*, XErrorEvent*) { return 0; }

// use's answer on a connection of its own to the display, such X errors ignored; orElse when
// there is no display to connect to.
template <class R, class F>
R onDisplay(R orElse, F use) {
  XSetErrorHandler(ignoreError);
  Display* d = XOpenDisplay(nullptr);
  if (!d) return orElse;
  const R r = use(d);
  XCloseDisplay(d);
  return r;
}

}  // namespace

bool haveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

unsigned long findWindowTitled(const std::string& title) {
  return onDisplay<unsigned long>(0, [&](Display* d) {
    return findBelow(d, DefaultRootWindow(d), [&](Window k) { return nameOf(d, k) == title; });
  });
}

unsigned long findWindowOfProcess(long pid, int waitMs) {
  return onDisplay<unsigned long>(0, [&](Display* d) {
    Window w = 0;
    for (auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
         !w && std::chrono::steady_clock::now() < end;) {
      w = findBelow(d, DefaultRootWindow(d), [&](Window k) { return pidOf(d, k) == pid; });
      if (!w) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return w;
  });
}

bool classOf(unsigned long window, std::string* instance, std::string* className) {
  if (!window) return false;
  return onDisplay(false, [&](Display* d) {
    XClassHint hint{};
    const bool got = XGetClassHint(d, window, &hint) != 0;
    if (got) {
      *instance = hint.res_name ? hint.res_name : "";
      *className = hint.res_class ? hint.res_class : "";
      if (hint.res_name) XFree(hint.res_name);
      if (hint.res_class) XFree(hint.res_class);
    }
    return got;
  });
}

bool widthOf(unsigned long window, int* width, int* screenWidth) {
  if (!window) return false;
  return onDisplay(false, [&](Display* d) {
    XWindowAttributes a{};
    const bool got = XGetWindowAttributes(d, window, &a) != 0;
    if (got) {
      *width = a.width;
      *screenWidth = a.screen ? WidthOfScreen(a.screen) : 0;
    }
    return got;
  });
}

bool askToClose(unsigned long window) {
  if (!window) return false;
  return onDisplay(false, [&](Display* d) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    return XSendEvent(d, window, False, NoEventMask, &e) != 0;
  });
}

bool unmapWindow(unsigned long window) {
  if (!window) return false;
  return onDisplay(false, [&](Display* d) {
    XUnmapWindow(d, window);
    XSync(d, False);
    return true;
  });
}

bool destroyWindow(unsigned long window) {
  if (!window) return false;
  return onDisplay(false, [&](Display* d) {
    XDestroyWindow(d, window);
    XSync(d, False);
    return true;
  });
}

bool windowBox(unsigned long window, Box& box) {
  if (!window) return false;
  return onDisplay(false, [&](Display* d) {
    XWindowAttributes a{};
    const bool ok = XGetWindowAttributes(d, window, &a) != 0;
    if (ok) box = {a.x, a.y, a.width, a.height};
    return ok;
  });
}

Box screenBox() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return {};
  const Box box{0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
  XCloseDisplay(d);
  return box;
}

bool pressKey(unsigned long window, const char* keysym) {
  if (!window) return false;
  return onDisplay(false, [&](Display* d) {
    bool sent = true;
    for (int type : {KeyPress, KeyRelease}) {
      XEvent e{};
      e.xkey.type = type;
      e.xkey.display = d;
      e.xkey.window = window;
      e.xkey.root = DefaultRootWindow(d);
      e.xkey.time = CurrentTime;
      e.xkey.same_screen = True;
      e.xkey.keycode = XKeysymToKeycode(d, XStringToKeysym(keysym));
      sent =
          XSendEvent(d, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e) && sent;
    }
    XSync(d, False);
    return sent;
  });
}

}  // namespace xwin
