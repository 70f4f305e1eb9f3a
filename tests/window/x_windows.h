// Other programs' windows on the test's X display, found and closed as a window manager would.
// Kept apart from the tests: Xlib's macros clash with gtest's names.
#pragma once
#include <string>

namespace xwin {

// Whether $DISPLAY names an X display for the window checks to use, and what they fail with
// when it does not.
bool haveDisplay();
inline constexpr const char* kNoDisplay =
    "no X display: run the tests under xvfb-run, as ./test.sh does";

// The first window on $DISPLAY whose name (WM_NAME) is title, or 0.
unsigned long findWindowTitled(const std::string& title);
// The first window on $DISPLAY that process pid says is its own (_NET_WM_PID), waiting up to
// waitMs for it to appear; 0 when there is none by then.
unsigned long findWindowOfProcess(long pid, int waitMs);
// The window's class as its owner set it (WM_CLASS: instance name and class name); false when
// it has none.
bool classOf(unsigned long window, std::string* instance, std::string* className);
// The window's width and the width of the screen it is on, in pixels; false when the window is
// gone.
bool widthOf(unsigned long window, int* width, int* screenWidth);
// Asks the window to close (WM_DELETE_WINDOW), as a window manager's close button does.
bool askToClose(unsigned long window);

// Unmaps the window from outside (hides it, as minimising does where no window manager runs).
bool unmapWindow(unsigned long window);
// Destroys the window from outside, as `xdotool windowclose` does: its owner is not asked.
bool destroyWindow(unsigned long window);

// The window's place and size on the screen (its parent being the root: no window manager),
// and the screen's size. False when the window is gone.
struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};
bool windowBox(unsigned long window, Box& box);
Box screenBox();
// A key pressed and let go in the window (keysym: X's name, "F11"), as the X server sends it.
bool pressKey(unsigned long window, const char* keysym);

}  // namespace xwin
