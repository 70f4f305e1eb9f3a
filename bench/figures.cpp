// The game's speed and memory figures in one table (scripts/bench.sh runs it):
//   - headless throughput of a whole mission flown by the scripted pilot, no drawing
//     (game frames a second, and how many times faster than real time; target >= 500x);
//   - the busiest frame of that mission drawn by the software renderer at 1280 x 800
//     (mean and worst over the frames around it; target well inside 16.7 ms);
//   - start-up to the first drawn menu frame (target < 300 ms);
//   - level build time of each mission (mean and worst);
//   - peak memory of the whole-mission run (getrusage maxrss; target < 200 MB).
// Each figure is taken in a fresh process (this program run again with a mode), so start-up is
// cold and peak memory belongs to one run. Usage: bench_figures [--mission N] [--data DIR].
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/bmtext/bmtext.h"
#include "engine/core/quiet_warnings.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/display/display_host.h"
#include "engine/native/native.h"
#include "engine/particles/particles.h"
#include "engine/scene/scene.h"
#include "game/core/globals.h"
#include "game/effects/background.h"
#include "game/levels/create_level.h"
#include "game/play/pilot.h"
#include "game/play/play_state.h"
#include "game/wiring/game_program.h"
#include "game/wiring/startup.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kLevels = 15;
constexpr double kStepMs = 1000.0 / 60.0;
constexpr double kMissionLimitMs = 10 * 60 * 1000;  // a pilot that never ends gives up here
constexpr int kFramesAroundBusiest = 30;            // drawn either side of the busiest frame
constexpr uint64_t kSeed = 20240601;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// ---- child modes: each prints "key value" lines ----

std::string gDataDir;

// The game's own opening, as the executable does it, with a throw-away record folder.
void openGame() {
  nv::seedRandom(kSeed);
  nv::setProgram(game::gameProgram());
  nv::app::Config cfg;
  cfg.headless = true;
  cfg.dataDir = gDataDir;
  std::string err;
  if (!nv::app::init(cfg, &err)) {
    std::fprintf(stderr, "bench: %s\n", err.c_str());
    std::exit(1);
  }
  nv::native::installErrorAlerts();
  nv::bmtext::installOverlayText();
  static std::string records;
  records = (fs::temp_directory_path() / ("nv_bench_" + std::to_string(::getpid()))).string();
  fs::create_directories(records);
  std::atexit([] { fs::remove_all(records); });
  nv::app::RunOptions o;
  o.headless = true;
  o.recordDir = records;
  o.seedGiven = true;
  o.seed = kSeed;
  game::startUp(o);
}

int startupMode() {
  const auto t0 = Clock::now();
  openGame();
  // The first frame with the menu up (it fades in over the first frames), drawn.
  do nv::app::stepFrame();
  while (nv::scene::current() != "menu");
  nv::display::draw(1280, 800);
  std::printf("startup_ms %.2f\n", msSince(t0));
  return 0;
}

int levelsMode() {
  openGame();
  for (int n = 1; n <= kLevels; ++n) {
    const auto t0 = Clock::now();
    std::string error;
    auto level = game::createLevel("level" + std::to_string(n), &error);
    const double ms = msSince(t0);
    if (!level) {
      std::fprintf(stderr, "bench: level%d: %s\n", n, error.c_str());
      continue;
    }
    level->remove();
    std::printf("level_ms %d %.3f\n", n, ms);
  }
  return 0;
}

long maxRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Starts mission n with upgrades high enough for the pilot to see it through.
void startMission(int n) {
  game::PlayerData& pd = game::g().playerData;
  pd.wpnLvl = 8;
  pd.armLvl = 10;
  pd.droLvl = 6;
  pd.lasLvl = 6;
  pd.achievement[game::kSlotDiamonds] = 50;
  game::g().max_mission = n;
  game::g().mission_selected = n;
  // As mission select's GO does: the front-end background goes before the mission comes.
  nv::app::advance(500);
  game::backgroundCleanUp();
  nv::app::advance(2500);
  nv::scene::gotoScene("play");
}

double busyness() { return double(nv::display::liveObjects() + nv::particles::liveParticles()); }

// Flies the mission headless. With drawAt >= 0, also draws the frames around that one.
int missionMode(int n, long drawAt) {
  openGame();
  startMission(n);
  game::play::Pilot pilot;
  long frame = 0, busiestFrame = 0;
  double busiest = -1, stepWallMs = 0, drawSum = 0, drawWorst = 0;
  int drawn = 0;
  const double start = nv::app::getTimer();
  while (nv::scene::current() == "play" && nv::app::getTimer() - start < kMissionLimitMs) {
    while (!nv::native::openAlerts().empty()) nv::native::pressAlertButton(1);
    const auto t0 = Clock::now();
    pilot.step();
    nv::app::stepFrame();
    stepWallMs += msSince(t0);
    ++frame;
    if (const double b = busyness(); b > busiest) {
      busiest = b;
      busiestFrame = frame;
    }
    if (drawAt >= 0 && frame >= drawAt - kFramesAroundBusiest) {
      const auto d0 = Clock::now();
      nv::display::draw(1280, 800);
      const double ms = msSince(d0);
      drawSum += ms;
      drawWorst = std::max(drawWorst, ms);
      ++drawn;
      if (frame >= drawAt + kFramesAroundBusiest) break;
    }
  }
  pilot.release();
  if (drawAt >= 0) {
    std::printf("draw_mean_ms %.3f\ndraw_worst_ms %.3f\ndraw_frames %d\n",
                drawSum / std::max(drawn, 1), drawWorst, drawn);
    return 0;
  }
  std::printf("mission_frames %ld\nmission_game_ms %.0f\nmission_wall_ms %.1f\n", frame,
              frame * kStepMs, stepWallMs);
  std::printf("mission_completed %d\nbusiest_frame %ld\nbusiest_count %.0f\n",
              game::play::ps().bossAlive ? 0 : 1, busiestFrame, busiest);
  std::printf("maxrss_kb %ld\n", maxRssKb());
  return 0;
}

// ---- the parent: runs the modes and prints the table ----

// Building the quoted command raises g++ 12's false string overlap.
NV_QUIET_STRING_RESTRICT_BEGIN
std::map<std::string, std::vector<std::string>> runChild(const std::vector<std::string>& args) {
  std::string cmd = "'" + fs::read_symlink("/proc/self/exe").string() + "'";
  for (const auto& a : args) cmd += " '" + a + "'";
  std::map<std::string, std::vector<std::string>> out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return out;
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    std::string s(line);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    const auto sp = s.find(' ');
    if (sp != std::string::npos) out[s.substr(0, sp)].push_back(s.substr(sp + 1));
  }
  ::pclose(p);
  return out;
}
NV_QUIET_STRING_RESTRICT_END
double num(const std::map<std::string, std::vector<std::string>>& m, const std::string& k) {
  auto it = m.find(k);
  return it == m.end() || it->second.empty() ? -1 : std::atof(it->second.front().c_str());
}
void row(const char* what, const std::string& figure, const char* target) {
  std::printf("| %-48s | %-40s | %-19s |\n", what, figure.c_str(), target);
}
std::string fmt(const char* f, double a, double b = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, f, a, b);
  return buf;
}

int parentMode(int mission) {
  std::printf("| %-48s | %-40s | %-19s |\n", "figure", "measured", "target");
  std::printf("|%s|%s|%s|\n", std::string(50, '-').c_str(), std::string(42, '-').c_str(),
              std::string(21, '-').c_str());
  auto m = runChild({"--data", gDataDir, "mission", std::to_string(mission)});
  const double frames = num(m, "mission_frames"), gameMs = num(m, "mission_game_ms"),
               wallMs = num(m, "mission_wall_ms");
  const std::string which = "mission " + std::to_string(mission) +
                            (num(m, "mission_completed") > 0 ? ", completed" : ", not completed");
  if (frames > 0 && wallMs > 0) {
    row(("whole mission, headless (" + which + ")").c_str(),
        fmt("%.0f frames/s, %.0fx real time", frames / (wallMs / 1000), gameMs / wallMs),
        ">= 500x");
  } else {
    row("whole mission, headless", "no result", ">= 500x");
  }
  const long busiest = long(num(m, "busiest_frame"));
  auto d =
      runChild({"--data", gDataDir, "mission", std::to_string(mission), std::to_string(busiest)});
  row(fmt("busiest frame %.0f (%.0f objects+particles), 1280x800", busiest, num(m, "busiest_count"))
          .c_str(),
      fmt("mean %.2f ms, worst %.2f ms", num(d, "draw_mean_ms"), num(d, "draw_worst_ms")),
      "well inside 16.7 ms");
  row("peak memory, whole-mission run", fmt("%.1f MB", num(m, "maxrss_kb") / 1024), "< 200 MB");
  std::vector<double> starts;
  for (int i = 0; i < 5; ++i)
    starts.push_back(num(runChild({"--data", gDataDir, "startup"}), "startup_ms"));
  std::sort(starts.begin(), starts.end());
  row("start-up to first drawn menu frame (median of 5)",
      fmt("%.1f ms (worst %.1f ms)", starts[2], starts.back()), "< 300 ms");
  auto l = runChild({"--data", gDataDir, "levels"});
  double sum = 0, worst = 0;
  int worstLevel = 0, count = 0;
  for (const auto& v : l["level_ms"]) {
    int n = 0;
    double ms = 0;
    if (std::sscanf(v.c_str(), "%d %lf", &n, &ms) != 2) continue;
    sum += ms;
    ++count;
    if (ms > worst) {
      worst = ms;
      worstLevel = n;
    }
  }
  row(fmt("level build, %.0f missions (first loads images)", count).c_str(),
      fmt("mean %.2f ms, worst %.2f ms", count ? sum / count : -1, worst) +
          (worstLevel ? " (level" + std::to_string(worstLevel) + ")" : ""),
      "-");
  return 0;
}

std::string defaultDataDir() {
  if (const char* env = std::getenv("NV_DATA_DIR")) return env;
  std::error_code ec;
  // bench/bench_figures sits one level below the build folder.
  return (fs::read_symlink("/proc/self/exe", ec).parent_path() / ".." / "data")
      .lexically_normal()
      .string();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int mission = 1;
  gDataDir = defaultDataDir();
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--mission" && i + 1 < args.size())
      mission = std::atoi(args[++i].c_str());
    else if (args[i] == "--data" && i + 1 < args.size())
      gDataDir = args[++i];
    else
      rest.push_back(args[i]);
  }
  if (rest.empty()) return parentMode(mission);
  if (rest[0] == "startup") return startupMode();
  if (rest[0] == "levels") return levelsMode();
  if (rest[0] == "mission" && rest.size() >= 2)
    return missionMode(std::atoi(rest[1].c_str()),
                       rest.size() >= 3 ? std::atol(rest[2].c_str()) : -1);
  std::fprintf(stderr, "usage: bench_figures [--mission N] [--data DIR]\n");
  return 2;
}
