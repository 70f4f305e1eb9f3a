#include "engine/app/runner.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "engine/app/script.h"
#include "engine/bmtext/bmtext.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/native/native.h"

namespace nv::app {

std::string usage() {
  return "usage: nova-vanguard [--fullscreen] [--window WxH] [--renderer NAME] [OPTIONS]\n"
         "       nova-vanguard --headless [--size WxH] [OPTIONS]\n"
         "  --renderer auto|software|opengl|opengles2   the window's renderer (default auto)\n"
         "OPTIONS, the same in a window and headless:\n"
         "  --frames N | --seconds S   quit after that much game time\n"
         "  --data-dir DIR             keep the player record in DIR\n"
         "  --game-data DIR            read images, sounds and levels from DIR\n"
         "  --seed N                   seed the random numbers\n"
         "  --input FILE               play a script of timed touches and keys\n"
         "  --screenshot MS:FILE       write the picture at game time MS to a PNG (repeatable)\n"
         "  --stats                    print frame, time and memory figures at the end\n";
}

namespace {
bool parseSize(const std::string& s, int& w, int& h) {
  int a, b;
  char x;
  std::istringstream in(s);
  if (!(in >> a >> x >> b) || (x != 'x' && x != 'X') || a < 64 || b < 64 || a > 8192 || b > 8192)
    return false;
  w = a;
  h = b;
  return true;
}
template <class T>
bool parseNumber(const std::string& s, T& out) {
  std::istringstream in(s);
  T v;
  if (!(in >> v)) return false;
  std::string rest;
  if (in >> rest) return false;
  out = v;
  return true;
}
}  // namespace

bool parseOptions(int argc, char** argv, RunOptions& o, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--fullscreen")
      o.fullscreen = true;
    else if (a == "--stats")
      o.stats = true;
    else if (a == "--window" || a == "--size") {
      if (!value(v) || !parseSize(v, o.width, o.height))
        return fail(a + " needs WxH, e.g. 1280x800");
      o.sizeGiven = true;
    } else if (a == "--frames") {
      if (!value(v) || !parseNumber(v, o.frames) || o.frames < 0)
        return fail("--frames needs a whole number >= 0");
    } else if (a == "--seconds") {
      if (!value(v) || !parseNumber(v, o.seconds) || o.seconds < 0)
        return fail("--seconds needs a number >= 0");
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      o.recordDir = v;
    } else if (a == "--game-data") {
      if (!value(v) || v.empty()) return fail("--game-data needs a folder");
      o.dataDir = v;
    } else if (a == "--seed") {
      if (!value(v) || !parseNumber(v, o.seed)) return fail("--seed needs a whole number");
      o.seedGiven = true;
    } else if (a == "--input") {
      if (!value(v)) return fail("--input needs a file");
      o.inputFile = v;
    } else if (a == "--screenshot") {
      auto colon = std::string::npos;
      if (!value(v) || (colon = v.find(':')) == std::string::npos)
        return fail("--screenshot needs MS:FILE, e.g. 2000:start.png");
      double ms;
      if (!parseNumber(v.substr(0, colon), ms) || ms < 0 || colon + 1 >= v.size())
        return fail("--screenshot needs MS:FILE, e.g. 2000:start.png");
      o.screenshots.push_back({ms, v.substr(colon + 1)});
    } else if (a == "--renderer") {
      if (!value(v) || (v != "auto" && v != "software" && v != "opengl" && v != "opengles2"))
        return fail("--renderer needs auto, software, opengl or opengles2");
      o.renderer = v;
    } else if (a == "--help" || a == "-h") {
      return fail("");
    } else {
      return fail("unknown option \"" + a + "\"");
    }
  }
  if (o.headless && o.renderer != "auto")
    return fail("--renderer is for a window; headless runs draw with their own software renderer");
  return true;
}

int runMain(int argc, char** argv, const std::function<void(const RunOptions&)>& startGame) {
  RunOptions o;
  std::string err;
  if (!parseOptions(argc, argv, o, &err)) {
    if (!err.empty()) std::fprintf(stderr, "nova-vanguard: %s\n", err.c_str());
    std::fputs(usage().c_str(), stderr);
    return err.empty() ? 0 : 2;
  }
  std::vector<ScriptEvent> script;
  if (!o.inputFile.empty()) {
    std::ifstream in(o.inputFile);
    if (!in) {
      std::fprintf(stderr, "nova-vanguard: cannot read input script \"%s\"\n", o.inputFile.c_str());
      return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!parseScript(ss.str(), script, &err)) {
      std::fprintf(stderr, "nova-vanguard: %s: %s\n", o.inputFile.c_str(), err.c_str());
      return 2;
    }
  }
  if (o.dataDir.empty()) {
    std::string looked;
    o.dataDir = findDataDir(argc > 0 ? argv[0] : nullptr, &looked);
    if (o.dataDir.empty()) {
      std::fprintf(stderr,
                   "nova-vanguard: cannot find the game's data folder (images, sounds, levels).\n"
                   "Looked in: %s\nBuild it with ./play.sh, or set NV_DATA_DIR.\n",
                   looked.c_str());
      return 1;
    }
  }
  if (o.seedGiven) seedRandom(o.seed);

  Config cfg;
  cfg.headless = o.headless;
  cfg.fullscreen = o.fullscreen;
  cfg.windowWidth = o.width;
  cfg.windowHeight = o.height;
  cfg.exactWindowSize = o.sizeGiven;
  cfg.dataDir = o.dataDir;
  cfg.renderer = o.renderer;
  if (!init(cfg, &err)) {
    std::fprintf(stderr, "nova-vanguard: %s\n", err.c_str());
    return 1;
  }
  native::installErrorAlerts();
  bmtext::installOverlayText();
  auto wall0 = std::chrono::steady_clock::now();
  startGame(o);

  int rc = 0;
  ScriptPlayer player(script);
  double endMs = o.seconds >= 0 ? o.seconds * 1000.0 : -1;
  long frames = o.frames;
  if (o.headless && frames < 0 && endMs < 0) {
    frames = 600;  // ten seconds of game time by default
    for (auto& [ms, f] : o.screenshots)
      frames = std::max<long>(frames, long(ms / config().stepMs) + 2);
  }
  auto shots = o.screenshots;
  std::stable_sort(shots.begin(), shots.end());
  size_t nextShot = 0;
  auto finished = [&] {
    return (frames >= 0 && static_cast<long>(frameCount()) >= frames) ||
           (endMs >= 0 && getTimer() >= endMs - 1e-6);
  };
  auto beforeStep = [&] { player.due(getTimer() + config().stepMs); };
  auto afterStep = [&] {
    while (nextShot < shots.size() && shots[nextShot].first <= getTimer() + 1e-6) {
      if (!renderPng(shots[nextShot].second)) rc = 1;
      ++nextShot;
    }
  };
  if (!o.headless) {
    // Script times are game times: the script and the shots follow the clock's steps, however
    // many of them a drawn frame runs.
    if (!finished())
      rc = std::max(rc, runLoop({beforeStep, [&] {
                                   afterStep();
                                   if (finished()) requestExit();
                                 }}));
  } else {
    while (!exitRequested() && !finished()) {
      beforeStep();
      stepFrame();
      afterStep();
    }
  }
  // However the run ended (closed, signalled, scripted end, asked to exit), it is a quit.
  runQuitListeners();
  for (; nextShot < shots.size(); ++nextShot)
    if (!renderPng(shots[nextShot].second)) rc = 1;
  if (o.stats) {
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    std::printf(
        "frames %llu\nframes_drawn %llu\ngame_ms %.1f\nwall_s %.3f\ncpu_s %.3f\npeak_rss_mb %.1f\n"
        "renderer %s\nlive_objects %zu\ntransitions %zu\ntimers %zu\n",
        static_cast<unsigned long long>(frameCount()),
        static_cast<unsigned long long>(framesDrawn()), getTimer(), wall,
        cpu.tv_sec + cpu.tv_nsec / 1e9, use.ru_maxrss / 1024.0,
        o.headless ? "headless" : rendererName().c_str(), display::liveObjects(),
        anim::liveTransitions(), anim::liveTimers());
  }
  shutdown();
  return rc;
}

}  // namespace nv::app
