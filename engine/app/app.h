// App: the window (or a headless stand-in), the platform clock, the fixed-step frame loop,
// letterbox metrics, suspend/resume and the exit request.
//
// One frame, always in this order (the one place it is written down):
//   1. input events queued since the last frame (touches, taps, keys, alert buttons)
//   2. Events hooks: other between-frame answers (store and game-service callbacks)
//   3. one-shot timers that are due
//   4. frame listeners, in registration order
//   5. transitions
//   6. Physics hooks: the physics step, then its collision events
//   7. sprite frames (display::update), then the Late hooks: audio fades, text animations
//   8. drawing (windowed: every loop; headless: only when a picture is asked for)
// The platform clock is the frame count times one step (1000/60 ms), in a window and
// headless alike, so the game runs the same on a 60 Hz and a 144 Hz screen and after a stall.
// A window runs as many steps per drawn picture as real time asks for (up to four).
// The clock, the listeners and the hooks are the loop facility's (engine/loop/loop.h), so the
// facilities that run in the loop need not include the app; the app steps them and names them
// here too, so the game reaches the whole loop through this header.
// Depends on loop, display, input and anim.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/program.h"
#include "engine/loop/loop.h"

namespace nv::app {

struct Config {
  bool headless = false;
  int windowWidth = 1280, windowHeight = 800;  // headless: the size pictures are drawn at
  // Window only: open at exactly windowWidth x windowHeight (asked for by --size, or by a tool
  // that compares pictures) instead of the largest size that fits the screen.
  bool exactWindowSize = false;
  bool fullscreen = false;
  std::string title = program().title;
  // The window's class (X11 WM_CLASS, Wayland app id), whatever the executable is called: the
  // desktop entry's StartupWMClass, by which a desktop ties the window to its menu entry and icon.
  // SDL_VIDEO_X11_WMCLASS or SDL_VIDEO_WAYLAND_WMCLASS in the environment still win.
  std::string windowClass = program().name;
  std::string dataDir;                // empty: found beside the executable (see findDataDir)
  std::string icon = program().icon;  // under dataDir; "" or missing: the system's own
  double stepMs = 1000.0 / 60.0;
  // Window only: "auto" (accelerated with vsync, else software), "software", "opengl",
  // "opengles2".
  std::string renderer = "auto";
};

// Opens the window (or the headless backend) and readies display and input. On failure returns
// false with a message for the player.
bool init(const Config& config, std::string* error);
void shutdown();
bool isHeadless();
const Config& config();

// Finds the game's data folder: $NV_DATA_DIR, <exe dir>/data, then the installed program's
// (<exe dir>/../share/<program> with the default install folders).
// Returns "" and fills `looked` with the places tried when none holds the data.
std::string findDataDir(const char* argv0, std::string* looked);
// Why dir is not a data folder (no such folder, not a folder, or one of the program's data
// folders missing or empty), or "" when it is one.
std::string missingGameData(const std::string& dir);

// Where a window of wantW x wantH opens on a display's usable area (x, y, w, h, without the
// panels) when the window manager adds a frame of the given sizes around it: as asked when
// the framed window fits, otherwise the largest size of the same shape that fits; centred
// with its frame on the area.
struct WindowPlacement {
  int x = 0, y = 0, width = 0, height = 0;
};
struct FrameSizes {
  int top = 0, left = 0, bottom = 0, right = 0;
};
WindowPlacement placeWindow(int wantW, int wantH, int areaX, int areaY, int areaW, int areaH,
                            const FrameSizes& frame);

// The loop's clock, listeners, hooks, suspend/resume, quit listeners and failure line.
using loop::addFrameListener;
using loop::addHook;
using loop::addQuitListener;
using loop::addSystemListener;
using loop::failRun;
using loop::frameCount;
using loop::FrameEvent;
using loop::getTimer;
using loop::Hook;
using loop::isSuspended;
using loop::kExitRunFailed;
using loop::ListenerId;
using loop::liveFrameListeners;
using loop::removeFrameListener;
using loop::removeFrameListenerByKey;
using loop::removeQuitListener;
using loop::removeSystemListener;
using loop::requestExit;
using loop::resume;
using loop::runFailure;
using loop::runQuitListeners;
using loop::suspend;
using loop::SystemEvent;

// Whether an OpenGL renderer of this name (GL_RENDERER) fills its pixels on the CPU (Mesa's
// llvmpipe, softpipe or swrast): there SDL's software renderer draws the same picture for less.
bool isSoftwareRasterizer(const std::string& glRendererName);

// Screen-edge metrics of a letterboxed 1280 x 800 content area on an output of w x h pixels.
struct Metrics {
  double screenLeft = 0, screenTop = 0, screenWidth = 1280, screenHeight = 800;
  double screenRight = 1280, screenBottom = 800, centerX = 640, centerY = 400;
};
Metrics computeMetrics(int outWidth, int outHeight);
// The metrics of the window (or headless picture size) at init.
Metrics screenMetrics();

// Runs one frame at the next clock step (headless and tests).
void stepFrame();
// Runs frames until the clock has moved ms on.
void advance(double ms);
// Called around every clock step of the windowed loop (scripted runs: input, screenshots, the
// end of the run).
struct LoopHooks {
  std::function<void()> beforeStep, afterStep;
};
// The windowed main loop; returns when exit was requested or the window was closed. Each drawn
// frame runs the clock steps the frame pacer gives (frame_pacer.h).
int runLoop(const LoopHooks& hooks = {});

// True once the loop was asked to end (loop::requestExit), a quit signal (SIGINT, SIGTERM,
// SIGHUP) came or the window was lost.
bool exitRequested();

// Draws the current frame into a PNG of the configured size. Returns false on failure.
bool renderPng(const std::string& path);
// Pictures drawn by the windowed loop (and for screenshots).
uint64_t framesDrawn();
// The SDL renderer in use ("software", "opengl", "opengles2", ...), "" before init.
std::string rendererName();

}  // namespace nv::app
