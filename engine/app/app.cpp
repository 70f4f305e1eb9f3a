#include "engine/app/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>

#include "engine/anim/anim.h"
#include "engine/app/frame_pacer.h"
#include "engine/app/gl_probe.h"
#include "engine/app/soft_window.h"
#include "engine/app/x_error_trap.h"
#include "engine/app/x_fullscreen.h"
#include "engine/core/log.h"
#include "engine/display/display.h"
#include "engine/display/display_host.h"
#include "engine/display/mapping.h"
#include "engine/input/input.h"
#include "engine/loop/loop.h"

namespace nv::app {
namespace {

constexpr const char* kNoDisplay =
    "no display found (no X11 or Wayland session). Run it inside one, or under a virtual "
    "display (put xvfb-run -a before the command)";

struct State {
  Config cfg;
  bool ready = false;
  SDL_Window* window = nullptr;
  SDL_Rect windowed{0, 0, 0, 0};  // the window's place and size out of full screen
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* target = nullptr;  // headless drawing surface
  SoftWindow soft;                // the software renderer's own picture, in a window
  uint64_t drawn = 0;
  Metrics metrics;
};
State& st() {
  static State s;
  return s;
}

// A quit signal only raises this flag; the loop sees it between steps and ends as it would for
// a closed window. SDL's own handlers only queue an event, and a headless run pumps no events,
// so they would swallow the signal: ours are the only ones.
// SIGHUP is the terminal the game was started from closing: a quit like the others.
volatile std::sig_atomic_t quitSignalled = 0;
constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

void onQuitSignal(int) { quitSignalled = 1; }

void installQuitSignals() {
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  // A second signal ends the process at once, for a run that no longer reaches its loop.
  action.sa_flags = SA_RESETHAND;
  for (int sig : kQuitSignals) {
    // A game started with the hang-up ignored (nohup) keeps running when the terminal goes.
    struct sigaction now {};
    if (sig == SIGHUP && sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) continue;
    sigaction(sig, &action, nullptr);
  }
}

void restoreQuitSignals() {
  for (int sig : kQuitSignals) {
    struct sigaction now {};
    if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler == onQuitSignal)
      std::signal(sig, SIG_DFL);
  }
}

void outputSize(int& w, int& h) {
  State& s = st();
  if (s.window) {
    SDL_GetRendererOutputSize(s.renderer, &w, &h);
  } else {
    w = s.cfg.windowWidth;
    h = s.cfg.windowHeight;
  }
}

void updateMapping() {
  State& s = st();
  if (s.soft.renderer()) s.soft.fit(display::laidOutArea());
  int ow, oh;
  outputSize(ow, oh);
  int ww = ow, wh = oh;
  if (s.window) SDL_GetWindowSize(s.window, &ww, &wh);
  // Mouse and touch come in window units; the renderer may have more pixels (high DPI).
  display::Mapping m = display::mappingFor(ww, wh);
  input::setMapping(m, ww, wh);
}

SDL_Rect usableArea() {
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0 || area.w <= 0 || area.h <= 0)
    SDL_GetDisplayBounds(0, &area);
  return area;
}

// The window icon, baked with the rest of the art; without it the system's icon stays.
void setWindowIcon() {
  State& s = st();
  if (s.cfg.icon.empty()) return;
  const std::string path = s.cfg.dataDir + "/" + s.cfg.icon;
  std::string why;
  SDL_Surface* icon = display::loadImageFile(path, &why);
  if (!icon) {
    nv::log("app", "no window icon: " + path + " (" + why + ")");
    return;
  }
  SDL_SetWindowIcon(s.window, icon);
  SDL_FreeSurface(icon);
}

// Opens the window so that it fits the display's usable area, centred. The window manager's
// frame is not known before the window is shown, and a window moved or resized right after it
// is shown lands where the window manager likes, so where the asked size is tight for the
// display, room is left for a generous frame and the frame's corner is placed (a new window's
// position is its frame's, by its north-west gravity).
bool openWindow(std::string* error) {
  State& s = st();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.cfg.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  int w = s.cfg.windowWidth, h = s.cfg.windowHeight;
  const SDL_Rect area = usableArea();
  // Also in full screen: the size is the one the window gets back when it leaves full screen.
  if (area.w > 0 && area.h > 0 && !s.cfg.exactWindowSize) {
    const FrameSizes kRoomyFrame{40, 8, 8, 8};
    WindowPlacement p = placeWindow(w, h, area.x, area.y, area.w, area.h, kRoomyFrame);
    if (p.width != w || p.height != h) {
      x = p.x - kRoomyFrame.left;
      y = p.y - kRoomyFrame.top;
      w = p.width;
      h = p.height;
    }
  }
  s.windowed = {x == SDL_WINDOWPOS_CENTERED ? area.x + std::max(0, (area.w - w) / 2) : x,
                y == SDL_WINDOWPOS_CENTERED ? area.y + std::max(0, (area.h - h) / 2) : y, w, h};
  s.window = SDL_CreateWindow(s.cfg.title.c_str(), x, y, w, h, flags);
  if (!s.window) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  setWindowIcon();
  return true;
}

void toggleFullscreen() {
  State& s = st();
  const bool fs = SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (!fs) {
    SDL_GetWindowPosition(s.window, &s.windowed.x, &s.windowed.y);
    SDL_GetWindowSize(s.window, &s.windowed.w, &s.windowed.h);
  }
  SDL_SetWindowFullscreen(s.window, fs ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  fitXWindow(s.window, s.windowed);
}

void drawNow() {
  State& s = st();
  int w, h;
  outputSize(w, h);
  display::draw(w, h);
  ++s.drawn;
}

int driverIndex(const std::string& name) {
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
  }
  return -1;
}

// The software renderer's picture goes to the window's surface. Left to itself, SDL shows that
// surface through an OpenGL texture, which where OpenGL is itself software (llvmpipe) costs as
// much CPU again as the drawing, and its memory; the window system's own copy shows the same
// pixels.
void softwareToWindowDirectly() { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); }

// SDL_CreateRenderer with the X errors it raises caught (x_error_trap.h): a renderer made while
// the driver raised one is not trusted and is destroyed again. xError: the first error, if any.
SDL_Renderer* createRenderer(SDL_Window* window, int index, Uint32 flags, std::string* xError) {
  XErrorTrap trap(window);
  SDL_Renderer* r = SDL_CreateRenderer(window, index, flags);
  *xError = trap.firstError();
  if (r && !xError->empty()) {
    SDL_DestroyRenderer(r);
    r = nullptr;
  }
  return r;
}

// The software renderer for the window: drawing a picture of its own, scaled to the window
// (soft_window.h); SDL's renderer for the window's surface where that cannot be had.
SDL_Renderer* softwareRenderer(SDL_Window* window, int index, std::string* xError) {
  softwareToWindowDirectly();
  State& s = st();
  {
    XErrorTrap trap(window);
    std::string why;
    const bool opened = s.soft.open(window, &why);
    *xError = trap.firstError();
    if (opened && xError->empty()) {
      display::setSoftwareTarget(s.soft.picture());
      return s.soft.renderer();
    }
    s.soft.close();
    nv::log("app", "the software renderer draws into the window itself (" +
                       (xError->empty() ? why : *xError) + ")");
  }
  SDL_Renderer* r = createRenderer(window, index, SDL_RENDERER_PRESENTVSYNC, xError);
  if (!r && xError->empty()) r = createRenderer(window, index, 0, xError);
  return r;
}

// The name of the OpenGL implementation behind a GL renderer, or "" (not a GL renderer). Its
// context is current once the renderer is made.
std::string glRendererOf(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)
    return "";
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// "auto": the first accelerated renderer with vsync, unless its OpenGL fills pixels on the CPU;
// else SDL's software one, also where the accelerated one fails in the driver.
SDL_Renderer* makeRenderer(SDL_Window* window, const std::string& which, std::string* error) {
  SDL_Renderer* r = nullptr;
  std::string xError;
  if (which == "auto") {
    // Asked first in a child: a software rasteriser, once loaded, would stay in the game. Where
    // the child cannot tell, the accelerated renderer's own context is asked.
    std::string gl = probeGlRenderer();
    if (!isSoftwareRasterizer(gl)) {
      r = createRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, &xError);
      if (r) {
        gl = glRendererOf(r);
        if (isSoftwareRasterizer(gl)) {
          SDL_DestroyRenderer(r);
          r = nullptr;
        }
      } else if (!xError.empty()) {
        nv::log("app", "no accelerated renderer (the driver failed: " + xError +
                           "); drawing with the software renderer");
      }
    }
    if (isSoftwareRasterizer(gl))
      nv::log("app", "OpenGL here is " + gl +
                         ", which draws on the CPU; drawing with the software renderer, which "
                         "costs less for the same picture (--renderer opengl forces OpenGL)");
    if (!r) r = softwareRenderer(window, driverIndex("software"), &xError);
    if (!r && error)
      *error = "cannot make a renderer: " + (xError.empty() ? SDL_GetError() : xError);
    return r;
  }
  const int index = driverIndex(which);
  if (index < 0) {
    if (error) *error = "this SDL has no \"" + which + "\" renderer";
    return nullptr;
  }
  if (which == "software") {
    r = softwareRenderer(window, index, &xError);
  } else {
    r = createRenderer(window, index, SDL_RENDERER_PRESENTVSYNC, &xError);
    if (!r && xError.empty()) r = createRenderer(window, index, 0, &xError);
  }
  if (!r && error)
    *error = "cannot make the \"" + which + "\" renderer here: " +
             (xError.empty() ? std::string(SDL_GetError()) : "the driver failed: " + xError) +
             (which == "software" ? "" : ". --renderer software draws without it");
  return r;
}

}  // namespace

bool init(const Config& config, std::string* error) {
  State& s = st();
  s.cfg = config;
  if (s.cfg.headless) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  // Without a session there is nothing to probe, and the probe itself prints noise (the
  // Wayland client's complaint about XDG_RUNTIME_DIR) before our message.
  if (!s.cfg.headless && !std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
      !std::getenv("WAYLAND_DISPLAY")) {
    if (error) *error = kNoDisplay;
    return false;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL reads these when it opens the window; without them the class is the executable's name.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", s.cfg.windowClass.c_str(), 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", s.cfg.windowClass.c_str(), 0);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    if (error) *error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  quitSignalled = 0;
  loop::start();
  installQuitSignals();
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (s.cfg.headless) {
    s.target = SDL_CreateRGBSurfaceWithFormat(0, s.cfg.windowWidth, s.cfg.windowHeight, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    s.renderer = s.target ? SDL_CreateSoftwareRenderer(s.target) : nullptr;
    display::setSoftwareTarget(s.target);
    if (!s.renderer) {
      if (error) *error = std::string("cannot make the software renderer: ") + SDL_GetError();
      return false;
    }
  } else {
    const char* drv = SDL_GetCurrentVideoDriver();
    if (!drv || std::string(drv) == "dummy" || std::string(drv) == "offscreen") {
      if (error) *error = kNoDisplay;
      return false;
    }
    if (!openWindow(error)) return false;
    s.renderer = makeRenderer(s.window, s.cfg.renderer, error);
    if (!s.renderer) {
      SDL_DestroyWindow(s.window);
      s.window = nullptr;
      SDL_Quit();
      return false;
    }
    SDL_SetWindowMinimumSize(s.window, 320, 200);
    // After the renderer: an OpenGL one (even one let go again) makes the window anew.
    if (s.cfg.fullscreen) fitXWindow(s.window, s.windowed);
    // With the X server gone no step can follow: the quit listeners run as the process ends.
    guardRunAgainstXErrors(s.window, [] {
      nv::log("app", "the connection to the X server was lost; the run ends");
      runQuitListeners();
      // Xlib ends the process itself, with a failure, once this returns.
      if (!loop::runFailure().empty())
        std::fprintf(stderr, "%s: %s\n", program().name.c_str(), loop::runFailure().c_str());
    });
  }
  display::init(s.renderer, s.cfg.dataDir);
  int ow, oh;
  // The software window's picture is sized for the laid-out screen, so that comes first.
  if (!s.soft.renderer() || !s.soft.windowPixels(ow, oh)) outputSize(ow, oh);
  s.metrics = computeMetrics(ow, oh);
  // The game lays out its screen edges once, from these metrics; later sizes show this area.
  display::setLaidOutArea(
      {s.metrics.screenLeft, s.metrics.screenTop, s.metrics.screenRight, s.metrics.screenBottom});
  updateMapping();
  anim::setNow(0);
  s.ready = true;
  return true;
}

void shutdown() {
  State& s = st();
  // SDL waits for a window it destroys to be unmapped, which a window already destroyed by
  // another program never is: that window and SDL are left to the end of the process.
  const bool windowLost = s.window && !runXError().empty();
  display::shutdown();
  if (s.renderer && s.renderer != s.soft.renderer()) SDL_DestroyRenderer(s.renderer);
  display::setSoftwareTarget(nullptr);
  s.soft.close();
  if (s.target) SDL_FreeSurface(s.target);
  if (s.window && !windowLost) SDL_DestroyWindow(s.window);
  s.renderer = nullptr;
  s.target = nullptr;
  s.window = nullptr;
  s.ready = false;
  IMG_Quit();
  if (!windowLost) {
    SDL_Quit();
    releaseRunXErrorGuard();
  }
  restoreQuitSignals();
}

bool isHeadless() { return st().cfg.headless; }
const Config& config() { return st().cfg; }

WindowPlacement placeWindow(int wantW, int wantH, int areaX, int areaY, int areaW, int areaH,
                            const FrameSizes& frame) {
  WindowPlacement p{0, 0, std::max(wantW, 1), std::max(wantH, 1)};
  const int roomW = areaW - frame.left - frame.right, roomH = areaH - frame.top - frame.bottom;
  if (roomW > 0 && roomH > 0 && (p.width > roomW || p.height > roomH)) {
    // Exactly the asked shape (1280 x 800 is 160 steps of 8 x 5), so the picture needs no bars;
    // a shape too coarse for that is only rounded.
    const int step = std::gcd(p.width, p.height), unitW = p.width / step, unitH = p.height / step;
    const int k = std::min(roomW / unitW, roomH / unitH);
    if (k >= 1) {
      p.width = k * unitW;
      p.height = k * unitH;
    } else {
      const double scale = std::min(double(roomW) / p.width, double(roomH) / p.height);
      p.width = std::clamp(static_cast<int>(std::floor(p.width * scale + 1e-9)), 1, roomW);
      p.height = std::clamp(static_cast<int>(std::floor(p.height * scale + 1e-9)), 1, roomH);
    }
  }
  const int outerW = p.width + frame.left + frame.right;
  const int outerH = p.height + frame.top + frame.bottom;
  p.x = areaX + std::max(0, (areaW - outerW) / 2) + frame.left;
  p.y = areaY + std::max(0, (areaH - outerH) / 2) + frame.top;
  return p;
}

bool isSoftwareRasterizer(const std::string& glRendererName) {
  // By the name's words: "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer";
  // a GPU's name may mention LLVM (its shader compiler) but not these.
  std::string name = glRendererName;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (name.find(word) != std::string::npos) return true;
  return false;
}

Metrics computeMetrics(int w, int h) {
  Metrics m;
  double scale = std::min(w / 1280.0, h / 800.0);
  double visW = w / scale, visH = h / scale;
  m.screenLeft = -(visW - 1280.0) / 2.0;
  m.screenTop = -(visH - 800.0) / 2.0;
  m.screenWidth = 1280.0 - 2 * m.screenLeft;
  m.screenHeight = 800.0 - 2 * m.screenTop;
  m.screenRight = m.screenLeft + m.screenWidth;
  m.screenBottom = m.screenTop + m.screenHeight;
  m.centerX = 640;
  m.centerY = 400;
  return m;
}

Metrics screenMetrics() { return st().metrics; }

void stepFrame() {
  const double now = loop::nextStep(st().cfg.stepMs);
  anim::setNow(now);
  input::deliverQueued();
  loop::runHooks(Hook::Events);
  anim::runDueTimers(now);
  loop::runFrameListeners();
  anim::updateTransitions(now);
  loop::runHooks(Hook::Physics);
  display::update(now);
  loop::runHooks(Hook::Late);
}

void advance(double ms) {
  const double until = getTimer() + ms - 1e-6;
  while (getTimer() < until && !exitRequested()) stepFrame();
}

bool exitRequested() {
  // A window lost to an X error (destroyed by another program) ends the run as closing it does.
  if (quitSignalled || !runXError().empty()) loop::requestExit();
  return loop::exitRequested();
}

int runLoop(const LoopHooks& hooks) {
  State& s = st();
  using clock = std::chrono::steady_clock;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(s.renderer, &info);
  SDL_DisplayMode mode{};
  const bool vsync = info.flags & SDL_RENDERER_PRESENTVSYNC;
  const double hz = SDL_GetWindowDisplayMode(s.window, &mode) == 0 ? mode.refresh_rate : 0;
  FramePacer pacer(s.cfg.stepMs, hz, vsync);
  auto last = clock::now();
  while (!exitRequested()) {
    SDL_Event e;
    // Hidden and shown again within one batch of events (X11 maps a new window that way) is
    // no suspend: only where the window ends up counts.
    bool hidden = isSuspended();
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          requestExit();
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
              hidden = true;
              break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
              hidden = false;
              break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              updateMapping();
              break;
            default:
              break;
          }
          break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_F11 ||
              (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
            toggleFullscreen();
            break;
          }
          input::handleSdlEvent(e);
          break;
        default:
          input::handleSdlEvent(e);
          break;
      }
    }
    if (hidden != isSuspended()) hidden ? suspend() : resume();
    if (isSuspended()) {
      // Nothing is drawn into a hidden window, so nothing would tell that it was destroyed.
      probeRunWindow();
      SDL_WaitEventTimeout(nullptr, 100);
      last = clock::now();  // the clock stands still while suspended
      pacer.reset();
      continue;
    }
    auto now = clock::now();
    const int steps = pacer.stepsFor(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
    for (int i = 0; i < steps && !exitRequested(); ++i) {
      if (hooks.beforeStep) hooks.beforeStep();
      stepFrame();
      if (hooks.afterStep) hooks.afterStep();
    }
    // Snapped to the refresh, every refresh is drawn and presented (120 Hz: the same picture
    // twice; the back buffer holds an older one), so the next frame time is again a whole
    // number of refreshes.
    if (steps > 0 || pacer.snapping()) {
      drawNow();
      if (s.soft.renderer())
        s.soft.present();
      else
        SDL_RenderPresent(s.renderer);
    } else {
      SDL_Delay(1);
    }
  }
  if (const std::string lost = runXError(); !lost.empty()) {
    nv::log("app",
            "the window was lost (X error: " + lost + "); the run ends as if it were closed");
    return 1;
  }
  return 0;
}

bool renderPng(const std::string& path) {
  State& s = st();
  if (!s.renderer) return false;
  if (s.window && !runXError().empty()) {
    // What a lost window's renderer reads back is not the game's picture.
    nv::log("app", "cannot write \"" + path + "\": the window was lost");
    return false;
  }
  drawNow();
  int w, h;
  outputSize(w, h);
  SDL_Surface* out = nullptr;
  // The headless target, or the software window's own picture (at the size it is drawn).
  if (SDL_Surface* picture = s.target ? s.target : s.soft.picture()) {
    out = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
  } else {
    out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out)
      SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch);
  }
  if (!out) return false;
  // A screen shows no alpha: the headless target keeps what its blends left there (below 255
  // where translucent art was drawn), and a picture compared with a window's must not differ
  // by it.
  for (int y = 0; y < out->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < out->w; ++x) row[x] |= 0xFF000000u;
  }
  int rc = IMG_SavePNG(out, path.c_str());
  SDL_FreeSurface(out);
  if (rc != 0) nv::log("app", "cannot write \"" + path + "\": " + IMG_GetError());
  return rc == 0;
}

uint64_t framesDrawn() { return st().drawn; }

std::string rendererName() {
  SDL_RendererInfo info;
  if (!st().renderer || SDL_GetRendererInfo(st().renderer, &info) != 0) return "";
  return info.name;
}

}  // namespace nv::app
