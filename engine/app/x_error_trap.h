// Catches the X errors raised while a renderer is made. A broken OpenGL driver (GL present but
// its driver missing or failing) reports its failure as an X protocol error, which Xlib's
// default handler, and SDL's that hands on to it, answers by ending the process; caught, the
// failure is a renderer that could not be made and the window can fall back to another.
// Off X11 (Wayland, headless) it catches nothing.
#pragma once
#include <string>

struct SDL_Window;

namespace nv::app {

class XErrorTrap {
 public:
  explicit XErrorTrap(SDL_Window* window);
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

  // Waits until the X server has answered every request sent so far, then returns the first
  // error caught since the trap was set, as text ("" when none).
  std::string firstError();

 private:
  void* display_ = nullptr;
  void* previous_ = nullptr;
};

// For the rest of a run in a window: an X error (the window destroyed by another program, say)
// no longer ends the process on the spot, before anything is saved. The first one is kept, and
// the run ends as a closed window does. When the X server itself goes, the process cannot go
// on: onConnectionLost runs (once) before Xlib ends it. Off X11 it does nothing.
void guardRunAgainstXErrors(SDL_Window* window, void (*onConnectionLost)());
// The first X error since the guard was set, as text ("" when none).
std::string runXError();
// Asks the X server about the run's window, so that a window destroyed while the game draws
// nothing into it (hidden, suspended) is found too: the error is then runXError's.
void probeRunWindow();
// Hands X errors back to the handler that was there before (after SDL has shut down).
void releaseRunXErrorGuard();

}  // namespace nv::app
