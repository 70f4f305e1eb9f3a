#include "engine/app/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/app/frame_pacer.h"
#include "engine/core/log.h"
#include "engine/display/display.h"
#include "engine/input/input.h"

namespace nv::app {
namespace {

struct Listener {
  std::function<void(const FrameEvent&)> fn;
  const void* key;
};

struct State {
  Config cfg;
  bool ready = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* target = nullptr;  // headless drawing surface
  double clock = 0;
  uint64_t frame = 0;
  uint64_t nextId = 1;
  std::map<ListenerId, Listener> frameListeners;
  std::map<ListenerId, std::function<void(SystemEvent)>> systemListeners;
  std::vector<std::function<void(double)>> hooks[3];
  bool suspended = false;
  bool exit = false;
  double lastDrawMs = 0;
  uint64_t drawn = 0;
  Metrics metrics;
};
State& st() {
  static State s;
  return s;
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
  int ow, oh;
  outputSize(ow, oh);
  int ww = ow, wh = oh;
  if (s.window) SDL_GetWindowSize(s.window, &ww, &wh);
  // Mouse and touch come in window units; the renderer may have more pixels (high DPI).
  display::Mapping m = display::mappingFor(ww, wh);
  input::setMapping(m, ww, wh);
}

void runHooks(Hook h) {
  State& s = st();
  for (auto& fn : s.hooks[static_cast<int>(h)]) {
    double now = s.clock;
    safeCall("engine", [&] { fn(now); });
  }
}

void runFrameListeners() {
  State& s = st();
  FrameEvent ev{s.clock, s.frame};
  std::vector<ListenerId> ids;
  ids.reserve(s.frameListeners.size());
  for (auto& [id, l] : s.frameListeners) ids.push_back(id);
  for (ListenerId id : ids) {
    auto it = s.frameListeners.find(id);
    if (it == s.frameListeners.end()) continue;
    auto fn = it->second.fn;
    safeCall("enterFrame", [&] { fn(ev); });
  }
}

void drawNow() {
  State& s = st();
  auto t0 = std::chrono::steady_clock::now();
  int w, h;
  outputSize(w, h);
  display::draw(w, h);
  s.lastDrawMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  ++s.drawn;
}

int driverIndex(const std::string& name) {
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
  }
  return -1;
}

// "auto": the first accelerated renderer with vsync, else SDL's software one.
SDL_Renderer* makeRenderer(SDL_Window* window, const std::string& which, std::string* error) {
  SDL_Renderer* r = nullptr;
  if (which == "auto") {
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r && error) *error = std::string("cannot make a renderer: ") + SDL_GetError();
    return r;
  }
  const int index = driverIndex(which);
  if (index < 0) {
    if (error) *error = "this SDL has no \"" + which + "\" renderer";
    return nullptr;
  }
  r = SDL_CreateRenderer(window, index, SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(window, index, 0);
  if (!r && error) *error = "cannot make the \"" + which + "\" renderer here: " + SDL_GetError();
  return r;
}

void deliverSystem(SystemEvent ev) {
  State& s = st();
  std::vector<ListenerId> ids;
  for (auto& [id, fn] : s.systemListeners) ids.push_back(id);
  for (ListenerId id : ids) {
    auto it = s.systemListeners.find(id);
    if (it == s.systemListeners.end()) continue;
    auto fn = it->second;
    safeCall("system", [&] { fn(ev); });
  }
}

}  // namespace

bool init(const Config& config, std::string* error) {
  State& s = st();
  s.cfg = config;
  if (s.cfg.headless) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    if (error) *error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (s.cfg.headless) {
    s.target = SDL_CreateRGBSurfaceWithFormat(0, s.cfg.windowWidth, s.cfg.windowHeight, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    s.renderer = s.target ? SDL_CreateSoftwareRenderer(s.target) : nullptr;
    if (!s.renderer) {
      if (error) *error = std::string("cannot make the software renderer: ") + SDL_GetError();
      return false;
    }
  } else {
    const char* drv = SDL_GetCurrentVideoDriver();
    if (!drv || std::string(drv) == "dummy" || std::string(drv) == "offscreen") {
      if (error)
        *error =
            "no display found (no X11 or Wayland session). Run it inside one, or under a "
            "virtual display: xvfb-run -a build/nova-vanguard";
      return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.cfg.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow(s.cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                s.cfg.windowWidth, s.cfg.windowHeight, flags);
    if (!s.window) {
      if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    s.renderer = makeRenderer(s.window, s.cfg.renderer, error);
    if (!s.renderer) {
      SDL_DestroyWindow(s.window);
      s.window = nullptr;
      SDL_Quit();
      return false;
    }
    SDL_SetWindowMinimumSize(s.window, 320, 200);
  }
  display::init(s.renderer, s.cfg.dataDir);
  int ow, oh;
  outputSize(ow, oh);
  s.metrics = computeMetrics(ow, oh);
  updateMapping();
  s.clock = 0;
  s.frame = 0;
  anim::setNow(0);
  s.ready = true;
  return true;
}

void shutdown() {
  State& s = st();
  display::shutdown();
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.target) SDL_FreeSurface(s.target);
  if (s.window) SDL_DestroyWindow(s.window);
  s.renderer = nullptr;
  s.target = nullptr;
  s.window = nullptr;
  s.ready = false;
  IMG_Quit();
  SDL_Quit();
}

bool isHeadless() { return st().cfg.headless; }
const Config& config() { return st().cfg; }

std::string findDataDir(const char* argv0, std::string* looked) {
  namespace fs = std::filesystem;
  std::vector<fs::path> tries;
  if (const char* env = std::getenv("NV_DATA_DIR")) tries.emplace_back(env);
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  if (!exe.empty()) {
    tries.push_back(exe.parent_path() / "data");
    tries.push_back(exe.parent_path() / ".." / "share" / "nova-vanguard");
  }
  std::string list;
  for (const auto& p : tries) {
    if (fs::is_directory(p / "Images", ec) || fs::is_directory(p / "levels", ec))
      return fs::weakly_canonical(p, ec).string();
    list += (list.empty() ? "" : ", ") + p.string();
  }
  if (looked) *looked = list;
  return "";
}

double getTimer() { return st().clock; }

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

ListenerId addFrameListener(std::function<void(const FrameEvent&)> fn, const void* key) {
  State& s = st();
  if (key)
    for (auto& [id, l] : s.frameListeners)
      if (l.key == key) return id;
  ListenerId id = s.nextId++;
  s.frameListeners[id] = {std::move(fn), key};
  return id;
}

void removeFrameListener(ListenerId id) { st().frameListeners.erase(id); }

void removeFrameListenerByKey(const void* key) {
  auto& m = st().frameListeners;
  for (auto it = m.begin(); it != m.end();) it = it->second.key == key ? m.erase(it) : ++it;
}

size_t liveFrameListeners() { return st().frameListeners.size(); }

ListenerId addSystemListener(std::function<void(SystemEvent)> fn) {
  ListenerId id = st().nextId++;
  st().systemListeners[id] = std::move(fn);
  return id;
}
void removeSystemListener(ListenerId id) { st().systemListeners.erase(id); }

void addHook(Hook where, std::function<void(double)> fn) {
  st().hooks[static_cast<int>(where)].push_back(std::move(fn));
}

void stepFrame() {
  State& s = st();
  s.clock += s.cfg.stepMs;
  ++s.frame;
  anim::setNow(s.clock);
  input::deliverQueued();
  runHooks(Hook::Events);
  anim::runDueTimers(s.clock);
  runFrameListeners();
  anim::updateTransitions(s.clock);
  runHooks(Hook::Physics);
  display::update(s.clock);
  runHooks(Hook::Late);
}

void advance(double ms) {
  State& s = st();
  double until = s.clock + ms - 1e-6;
  while (s.clock < until && !s.exit) stepFrame();
}

void suspend() {
  State& s = st();
  if (s.suspended) return;
  s.suspended = true;
  deliverSystem(SystemEvent::Suspend);
}

void resume() {
  State& s = st();
  if (!s.suspended) return;
  s.suspended = false;
  deliverSystem(SystemEvent::Resume);
}

bool isSuspended() { return st().suspended; }

void requestExit() { st().exit = true; }
bool exitRequested() { return st().exit; }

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
  while (!s.exit) {
    SDL_Event e;
    // Hidden and shown again within one batch of events (X11 maps a new window that way) is
    // no suspend: only where the window ends up counts.
    bool hidden = s.suspended;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          s.exit = true;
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
            bool fs = SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(s.window, fs ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            break;
          }
          input::handleSdlEvent(e);
          break;
        default:
          input::handleSdlEvent(e);
          break;
      }
    }
    if (hidden != s.suspended) hidden ? suspend() : resume();
    if (s.suspended) {
      SDL_WaitEventTimeout(nullptr, 100);
      last = clock::now();  // the clock stands still while suspended
      pacer.reset();
      continue;
    }
    auto now = clock::now();
    const int steps = pacer.stepsFor(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
    for (int i = 0; i < steps && !s.exit; ++i) {
      if (hooks.beforeStep) hooks.beforeStep();
      stepFrame();
      if (hooks.afterStep) hooks.afterStep();
    }
    // Snapped to the refresh, every refresh is drawn and presented (120 Hz: the same picture
    // twice; the back buffer holds an older one), so the next frame time is again a whole
    // number of refreshes.
    if (steps > 0 || pacer.snapping()) {
      drawNow();
      SDL_RenderPresent(s.renderer);
    } else {
      SDL_Delay(1);
    }
  }
  return 0;
}

bool renderPng(const std::string& path) {
  State& s = st();
  if (!s.renderer) return false;
  drawNow();
  int w, h;
  outputSize(w, h);
  SDL_Surface* out = nullptr;
  if (s.target) {
    out = s.target;
  } else {
    out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return false;
    SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch);
  }
  int rc = IMG_SavePNG(out, path.c_str());
  if (out != s.target) SDL_FreeSurface(out);
  if (rc != 0) nv::log("app", "cannot write \"" + path + "\": " + IMG_GetError());
  return rc == 0;
}

double lastDrawMs() { return st().lastDrawMs; }
uint64_t frameCount() { return st().frame; }
uint64_t framesDrawn() { return st().drawn; }

std::string rendererName() {
  SDL_RendererInfo info;
  if (!st().renderer || SDL_GetRendererInfo(st().renderer, &info) != 0) return "";
  return info.name;
}

}  // namespace nv::app
