// The window manager's close request (WM_DELETE_WINDOW, what a close button or Alt+F4 sends),
// sent straight to the window of a child process on the X display of the test run, and that
// window destroyed by another program.
#pragma once
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <thread>

namespace quit_test {

namespace detail {
// The first window at or under `w` whose _NET_WM_PID is pid (0 when none).
inline Window windowOf(Display* d, Window w, Atom pidAtom, unsigned long pid, int depth) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    const bool match = format == 32 && count == 1 && *reinterpret_cast<unsigned long*>(data) == pid;
    XFree(data);
    if (match) return w;
  }
  if (depth == 0) return 0;
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  Window found = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n && !found; ++i)
      found = windowOf(d, children[i], pidAtom, pid, depth - 1);
    if (children) XFree(children);
  }
  return found;
}
}  // namespace detail

// The window of process pid on display d, waiting up to waitMs for it (0 when none).
inline Window findWindowOf(Display* d, pid_t pid, int waitMs) {
  const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
  Window w = 0;
  for (auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
       !w && std::chrono::steady_clock::now() < end;) {
    w = detail::windowOf(d, DefaultRootWindow(d), pidAtom, static_cast<unsigned long>(pid), 3);
    if (!w) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return w;
}

// Finds the window of process pid (waiting up to waitMs for it) and asks it to close. False
// when there is no display or no such window.
inline bool askWindowToClose(pid_t pid, int waitMs) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  const Window w = findWindowOf(d, pid, waitMs);
  if (w) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &ev);
    XFlush(d);
  }
  XCloseDisplay(d);
  return w != 0;
}

// Destroys the window of process pid from outside, as `xdotool windowclose` does: the game's
// next requests on it fail with X errors. False when there is no display or no such window.
inline bool destroyWindowOf(pid_t pid, int waitMs) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  const Window w = findWindowOf(d, pid, waitMs);
  if (w) {
    XDestroyWindow(d, w);
    XSync(d, False);
  }
  XCloseDisplay(d);
  return w != 0;
}

}  // namespace quit_test
