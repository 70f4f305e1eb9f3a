// Full screen on an X display where no window manager runs: nobody acts on the full-screen
// request SDL sends, so the X window would keep its size while SDL takes it to have the
// screen's (the picture drawn for the screen, cropped to the window).
#pragma once

struct SDL_Window;
struct SDL_Rect;

namespace nv::app {

// Where no window manager runs on window's X display, moves and sizes the X window (and SDL's
// idea of it) to the whole display in full screen, else to windowed (its place and size out of
// full screen). With a window manager (which does this itself) or off X11, does nothing.
void fitXWindow(SDL_Window* window, const SDL_Rect& windowed);

}  // namespace nv::app
