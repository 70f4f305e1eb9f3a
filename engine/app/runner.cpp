/*
 * Turns a command line into a run of the game and an exit code. Options are parsed first, then the
 * script and the data folder are checked, so mistakes in them end the run before the app opens.
 * After init() and startGame(), the window loop and the headless loop share the same two hooks:
 * script events go in before a clock step, and due screenshots come out after it. Leftover
 * screenshots and the statistics follow the quit listeners and precede shutdown(), while the app
 * is still open.
 */
#include "engine/app/runner.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "engine/app/script.h"
#include "engine/app/start_failure.h"
#include "engine/bmtext/bmtext.h"
#include "engine/core/log.h"
#include "engine/core/program.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/native/native.h"

namespace nv::app {

std::string usage() {
  const std::string& name = program().name;
  return "usage: " + name +
         " [--fullscreen] [--window WxH] [--renderer NAME] [OPTIONS]\n"
         "       " +
         name +
         " --headless [--size WxH] [OPTIONS]\n"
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
// The items joined by ", ", the last one by lastJoin: "a, b and c" for " and ".
std::string listed(const std::vector<std::string>& items, const char* lastJoin) {
  std::string out;
  // The first item is tested before the last, so a single item gets no joiner; an empty list gives
  // "".
  for (size_t i = 0; i < items.size(); ++i)
    out += (i == 0 ? "" : i + 1 == items.size() ? lastJoin : ", ") + items[i];
  return out;
}

// Changes ASCII capitals only, whatever the locale, so the bytes of UTF-8 letters pass through
// unchanged.
std::string lowered(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The longest run a command line may ask for, in game time: far beyond any soak, and small
// enough that frame counts and times derived from it stay exact.
constexpr double kMaxGameSeconds = 1e6;
// Sixty frames for each of the million seconds above; 60,000,000 also fits a 32-bit long.
constexpr long kMaxFrames = 60 * 1000000L;

// Looks at the half-open range [from, to). An empty range is refused, which is what makes
// parseDecimal turn down ".5" and "2.".
bool allDigits(const std::string& s, size_t from, size_t to) {
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// A whole number as a person writes one: digits only (no sign, spaces, exponent or base
// prefix), at most max. from_chars reports what does not fit the type.
template <class T>
bool parseWhole(const std::string& s, T max, T& out) {
  // The digit check comes first because from_chars would accept a minus sign for signed types. out
  // is written only on success, so a refused value leaves the caller's default alone.
  if (!allDigits(s, 0, s.size())) return false;
  T v{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v > max) return false;
  out = v;
  return true;
}

// Digits with an optional fraction ("2", "2.5"), at most max.
bool parseDecimal(const std::string& s, double max, double& out) {
  // Splits at the first dot and checks both sides for digits. "1.2.3" fails because "2.3" still
  // holds a dot, "1e3" because of the e, and "inf" or "nan", which from_chars would take, because
  // of their letters.
  const size_t dot = s.find('.');
  const size_t intEnd = dot == std::string::npos ? s.size() : dot;
  if (!allDigits(s, 0, intEnd) || (dot != std::string::npos && !allDigits(s, dot + 1, s.size())))
    return false;
  double v = 0;
  const auto [end, ec] =
      std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v > max) return false;
  out = v;
  return true;
}

// "1280x800" gives 1280 and 800. A second x stays in the right-hand part, so "800x600x2" fails on
// "600x2". w and h change only when both sides pass.
bool parseSize(const std::string& s, int& w, int& h) {
  const size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  int a = 0, b = 0;
  if (!parseWhole(s.substr(0, x), 8192, a) || !parseWhole(s.substr(x + 1), 8192, b) || a < 64 ||
      b < 64)
    return false;
  w = a;
  h = b;
  return true;
}
}  // namespace

// Applies options from left to right: a repeated option overwrites the earlier value, except
// --screenshot, which adds to the list. On false, o may already hold the options before the bad
// one.
bool parseOptions(int argc, char** argv, RunOptions& o, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string v;
    // The option's value, or false when the command line ends first.
    auto value = [&] {
      // Takes the next argument even if it starts with dashes: "--frames --stats" is refused for
      // the value "--stats", not for a missing number.
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    // The option with the value that was refused, and what it takes instead.
    auto bad = [&](const std::string& wants) { return fail(a + " \"" + v + "\": " + wants); };
    auto noValue = [&](const std::string& wants) { return fail(a + " needs " + wants); };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--window" || a == "--size") {
      const char* wants = "needs WxH, e.g. 1280x800, each side a whole number from 64 to 8192";
      if (!value()) return noValue("WxH, e.g. 1280x800");
      if (!parseSize(v, o.width, o.height)) return bad(wants);
      o.sizeGiven = true;
    } else if (a == "--frames") {
      if (!value()) return noValue("a number of frames");
      if (!parseWhole(v, kMaxFrames, o.frames))
        return bad("needs a whole number of frames from 0 to " + std::to_string(kMaxFrames));
    } else if (a == "--seconds") {
      if (!value()) return noValue("a number of seconds");
      if (!parseDecimal(v, kMaxGameSeconds, o.seconds))
        return bad("needs a number of seconds from 0 to " + std::to_string(long(kMaxGameSeconds)) +
                   ", e.g. 30 or 2.5");
    } else if (a == "--data-dir" || a == "--game-data") {
      if (!value()) return noValue("a folder");
      // An empty folder is refused because "" in these fields already means that none was given.
      if (v.empty()) return bad("needs a folder");
      (a == "--data-dir" ? o.recordDir : o.dataDir) = v;
    } else if (a == "--seed") {
      if (!value()) return noValue("a whole number");
      if (!parseWhole(v, std::numeric_limits<unsigned long long>::max(), o.seed))
        return bad("needs a whole number from 0 to " +
                   std::to_string(std::numeric_limits<unsigned long long>::max()));
      o.seedGiven = true;
    } else if (a == "--input") {
      if (!value()) return noValue("a script file");
      if (v.empty()) return bad("needs a script file");
      o.inputFile = v;
    } else if (a == "--screenshot") {
      const std::string wants =
          "needs MS:FILE, e.g. 2000:start.png, MS a whole number of ms from "
          "0 to " +
          std::to_string(long(kMaxGameSeconds * 1000));
      if (!value()) return noValue("MS:FILE, e.g. 2000:start.png");
      // Only the first colon separates, so "2000:a:b.png" means 2000 ms and the file "a:b.png". A
      // colon at the very end leaves no file name and is refused.
      const size_t colon = v.find(':');
      long ms = 0;
      if (colon == std::string::npos || colon + 1 >= v.size() ||
          !parseWhole(v.substr(0, colon), long(kMaxGameSeconds * 1000), ms))
        return bad(wants);
      o.screenshots.push_back({double(ms), v.substr(colon + 1)});
    } else if (a == "--renderer") {
      if (!value()) return noValue("auto, software, opengl or opengles2");
      if (v != "auto" && v != "software" && v != "opengl" && v != "opengles2")
        return bad("needs auto, software, opengl or opengles2");
      o.renderer = v;
    } else if (a == "--help" || a == "-h") {
      // Help is reported as a failure with an empty message, which runMain tells apart from real
      // errors. Other failures must therefore keep a non-empty text.
      return fail("");
    } else {
      return fail("unknown option \"" + a + "\"");
    }
  }
  // Checked after the loop because --headless may stand on either side of --renderer. An explicit
  // "auto" equals the default and passes.
  if (o.headless && o.renderer != "auto")
    return fail("--renderer is for a window; headless runs draw with their own software renderer");
  return true;
}

int runMain(int argc, char** argv, const ProgramDef& def,
            const std::function<void(const RunOptions&)>& startGame) {
  // Must come first: the messages below and usage() take the program's name from it.
  setProgram(def);
  const char* const name = program().name.c_str();
  RunOptions o;
  std::string err;
  // A bad command line is for whoever typed it: the terminal only, and nothing starts.
  if (!parseOptions(argc, argv, o, &err)) {
    // Help goes to stdout with exit code 0. A bad command line or script gives 2, and a failure to
    // start gives 1.
    if (err.empty()) {
      std::fputs(usage().c_str(), stdout);
      return 0;
    }
    std::fprintf(stderr, "%s: %s\n%s --help lists the options.\n", name, err.c_str(), name);
    return 2;
  }
  std::vector<ScriptEvent> script;
  if (!o.inputFile.empty()) {
    std::string text;
    if (!readScriptFile(o.inputFile, text, &err)) {
      std::fprintf(stderr, "%s: --input \"%s\": cannot read it: %s\n", name, o.inputFile.c_str(),
                   err.c_str());
      return 2;
    }
    if (!parseScript(text, script, &err)) {
      std::fprintf(stderr, "%s: --input \"%s\": %s\n", name, o.inputFile.c_str(), err.c_str());
      return 2;
    }
  }
  // A folder named on the command line is checked and never replaced by a search, so a mistyped
  // path is reported instead of other data being used. The search runs only when no folder was
  // named.
  if (!o.dataDir.empty()) {
    const std::string why = missingGameData(o.dataDir);
    if (!why.empty()) {
      reportStartFailure("--game-data \"" + o.dataDir + "\" is not the game's data folder: " + why +
                             ".\nA data folder holds the " +
                             listed(program().dataFolders, " and ") + " folders, as the one " +
                             program().dataBuiltBy + " builds (" + program().buildDir + "/data).",
                         o.headless);
      return 1;
    }
  } else {
    std::string looked;
    o.dataDir = findDataDir(argc > 0 ? argv[0] : nullptr, &looked);
    if (o.dataDir.empty()) {
      reportStartFailure("cannot find the game's data folder (" +
                             lowered(listed(program().dataFolders, ", ")) +
                             ").\nLooked in: " + looked + "\nBuild it with " +
                             program().dataBuiltBy + ", or set NV_DATA_DIR.",
                         o.headless);
      return 1;
    }
  }
  // Seeded before startGame, so random numbers drawn while the game sets itself up repeat as well.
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
    reportStartFailure(err, o.headless);
    return 1;
  }
  native::installErrorAlerts();
  bmtext::installOverlayText();
  // The wall clock starts after init(), so wall_s covers startGame and the run but not the opening
  // of the app. cpu_s below counts the whole process from its beginning.
  auto wall0 = std::chrono::steady_clock::now();
  startGame(o);

  int rc = 0;
  ScriptPlayer player(script);
  // -1 stands for no limit, while 0 is a real one that ends the run before its first step.
  double endMs = o.seconds >= 0 ? o.seconds * 1000.0 : -1;
  long frames = o.frames;
  if (o.headless && frames < 0 && endMs < 0) {
    frames = 600;  // ten seconds of game time by default
    // Stretches the default run to reach the latest screenshot. With a 20 ms step, a shot at 15000
    // ms needs 15000 / 20 + 2 = 752 frames, so 600 becomes 752; the 2 covers the fraction the cast
    // cuts off and leaves one to spare. An explicit --frames or --seconds is not stretched.
    for (auto& [ms, f] : o.screenshots)
      frames = std::max<long>(frames, long(ms / config().stepMs) + 2);
  }
  auto shots = o.screenshots;
  // afterStep walks the list with a single index, so it must be in time order. Pairs compare by
  // time and then by file name, so shots at the same time do not keep their command line order.
  std::stable_sort(shots.begin(), shots.end());
  size_t nextShot = 0;
  // With both limits given, whichever is reached first ends the run. The small tolerance keeps a
  // timer that rounding left a hair short of endMs from costing one more step.
  auto finished = [&] {
    return (frames >= 0 && static_cast<long>(frameCount()) >= frames) ||
           (endMs >= 0 && getTimer() >= endMs - 1e-6);
  };
  // Looks one step ahead, so input takes part in the step that reaches its time: with a 20 ms
  // step, an event at 2000 goes in while the timer still reads 1980.
  auto beforeStep = [&] { player.due(getTimer() + config().stepMs); };
  auto afterStep = [&] {
    // A loop, since several shots can fall due within one step. A picture that cannot be written
    // sets the exit code to 1, but the run goes on.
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
    // Both conditions are tested before the first step, so an exit requested during startGame runs
    // no frames.
    while (!exitRequested() && !finished()) {
      beforeStep();
      stepFrame();
      afterStep();
    }
  }
  // However the run ended (closed, signalled, scripted end, asked to exit), it is a quit.
  runQuitListeners();
  // max keeps the larger code when a screenshot or the window loop has already set one.
  if (!runFailure().empty()) {
    std::fprintf(stderr, "%s: %s\n", name, runFailure().c_str());
    rc = std::max(rc, kExitRunFailed);
  }
  // Shots whose time the run never reached are still written, showing the state at the end.
  for (; nextShot < shots.size(); ++nextShot)
    if (!renderPng(shots[nextShot].second)) rc = 1;
  // Read before shutdown(), because the live counts and the renderer's name describe the open app.
  if (o.stats) {
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    // Linux gives ru_maxrss in kilobytes, so dividing by 1024 below yields megabytes.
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
