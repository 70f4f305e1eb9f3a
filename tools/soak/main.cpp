// soak --minutes M --seed S [--data-dir DIR] [--game-data DIR]
// Runs the real game headless for M minutes of game time under random input that follows a
// round of every screen and every way out of a mission (see random_player.h, tour.h), checks the
// live counters after every mission and on every return to a front-end scene (see
// leak_watch.h), and watches for "Runtime error" alerts. Exits 1 on any growth or error, or when
// the run covered less than the minimum of tour.h; 2 on a bad command line. Without --data-dir the
// player record goes to a fresh folder that is removed afterwards, so a soak never touches a real
// record; an empty --data-dir gets the same starting record as that fresh folder.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/bmtext/bmtext.h"
#include "engine/core/random.h"
#include "engine/native/native.h"
#include "engine/scene/scene.h"
#include "game/wiring/startup.h"
#include "leak_watch.h"
#include "random_player.h"
#include "tools/tool_support/headless_app.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  double minutes = 3;
  unsigned long long seed = 1;
  std::string recordDir, gameData;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return false;
    const std::string v = argv[++i];
    char* end = nullptr;
    if (a == "--minutes") {
      o.minutes = std::strtod(v.c_str(), &end);
      if (*end || o.minutes <= 0) return false;
    } else if (a == "--seed") {
      o.seed = std::strtoull(v.c_str(), &end, 10);
      if (*end) return false;
    } else if (a == "--data-dir") {
      o.recordDir = v;
    } else if (a == "--game-data") {
      o.gameData = v;
    } else {
      return false;
    }
  }
  return true;
}

// The game's data: --game-data, else $NV_DATA_DIR, else the build folder's data/ two levels up.
std::string findGameData(const Options& o, const char* argv0) {
  if (!o.gameData.empty()) return o.gameData;
  std::string looked;
  std::string dir = nv::app::findDataDir(argv0, &looked);
  if (!dir.empty()) return dir;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  fs::path guess = exe.parent_path() / ".." / ".." / "data";
  return fs::is_directory(guess / "Images", ec) ? guess.lexically_normal().string() : "";
}

// The soak's own record: a player part-way through, with missions 1 to 4 done (so a completion
// brings the rating request), an upgraded ship (rockets fly from weapon level 7) and diamonds
// enough for paid respawns (so the pilot completes missions), and the rating not yet answered.
void writeStartingRecord(const std::string& dir) {
  std::string achievement, missions;
  for (int i = 1; i <= 60; ++i)
    achievement += std::string(i > 1 ? "," : "") + (i == 50 ? "60" : "0");
  for (int i = 1; i <= 200; ++i)
    missions += std::string(i > 1 ? "," : "") + (i <= 4 ? "true" : "false");
  std::FILE* f = std::fopen((fs::path(dir) / "playerData.txt").c_str(), "w");
  if (!f) return;
  std::fprintf(f,
               "{\"credits\": 12000, \"musicOn\": true, \"soundsOn\": true, \"wpnLvl\": 7, "
               "\"armLvl\": 6, \"droLvl\": 3, \"lasLvl\": 4, \"achievement\": [%s], "
               "\"missionCompleted\": [%s]}\n",
               achievement.c_str(), missions.c_str());
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // in step with the engine's log lines on stderr
  tool::nameTheGame();
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: soak --minutes M --seed S [--data-dir DIR] [--game-data DIR]\n");
    return 2;
  }
  const std::string gameData = findGameData(o, argc > 0 ? argv[0] : nullptr);
  if (gameData.empty()) {
    std::fprintf(stderr, "soak: cannot find the game's data; build it or pass --game-data DIR\n");
    return 2;
  }
  std::optional<tool::ScratchFolder> ownRecordDir;
  if (o.recordDir.empty()) {
    ownRecordDir.emplace("nv-soak");
    if (ownRecordDir->path().empty()) {
      std::perror("soak: mkdtemp");
      return 2;
    }
    o.recordDir = ownRecordDir->path();
  }
  // An empty (or new) folder starts from the soak's own record, as the fresh folder does; a
  // folder that holds anything (a record, its backup) is played on as it is.
  std::error_code ec;
  fs::create_directories(o.recordDir, ec);
  if (fs::is_empty(o.recordDir, ec) && !ec) writeStartingRecord(o.recordDir);

  // The same opening as the game's own headless run.
  nv::seedRandom(o.seed);
  if (!tool::openHeadlessApp("soak", gameData)) return 2;
  nv::app::RunOptions run;
  run.recordDir = o.recordDir;
  run.seedGiven = true;
  run.seed = o.seed;
  run.dataDir = gameData;
  tool::startGame(run);

  std::printf("soak: %.1f game minutes, seed %llu, record in %s\n", o.minutes, o.seed,
              o.recordDir.c_str());
  soak::Tour tour;
  soak::RandomPlayer player(o.seed * 7919 + 1, tour);
  std::string lastScene;
  soak::LeakWatch watch;
  std::set<nv::native::AlertId> seenAlerts;
  std::vector<std::string> errors;
  bool wasSettling = false;
  const double endMs = o.minutes * 60000;
  while (nv::app::getTimer() < endMs && !nv::app::exitRequested()) {
    for (const auto& a : nv::native::openAlerts()) {
      if (a.title != "Runtime error" || !seenAlerts.insert(a.id).second) continue;
      errors.push_back(a.text);
      std::printf("[%8.1f s] RUNTIME ERROR in %s: %s\n", nv::app::getTimer() / 1000,
                  nv::scene::current().c_str(), a.text.c_str());
    }
    if (nv::scene::current() != lastScene) {
      lastScene = nv::scene::current();
      tour.arrived(lastScene);
    }
    watch.frame(nv::scene::current(), nv::app::getTimer());
    if (watch.settling()) {
      if (!wasSettling) player.release();
      if (!nv::native::openAlerts().empty()) {
        player.answerAlerts();
        watch.restart(nv::app::getTimer());
      }
    } else {
      player.step(nv::scene::current());
    }
    wasSettling = watch.settling();
    nv::app::stepFrame();
  }

  const bool exited = nv::app::exitRequested();
  std::printf(
      "soak: %.1f game s in %llu frames; %d missions (%ld piloted), %d checks, %ld presses, "
      "%ld back keys, %ld suspends%s\n",
      nv::app::getTimer() / 1000, static_cast<unsigned long long>(nv::app::frameCount()),
      watch.missionsStarted(), player.pilotedMissions(), watch.checksDone(), player.presses(),
      player.backKeys(), player.suspends(), exited ? "; the game asked to exit" : "");
  std::printf("soak: covered %s\n", tour.coverage().c_str());
  std::printf(
      "soak: the minimum is every scene entered, every way out of a mission taken, %d "
      "missions and %d checks\n",
      soak::Tour::kMinMissions, soak::Tour::kMinChecks);
  const std::string shortfall = tour.shortfall(watch.missionsStarted(), watch.checksDone());
  if (!shortfall.empty()) std::printf("soak: TOO LITTLE COVERED: %s\n", shortfall.c_str());
  for (const auto& f : watch.findings()) std::printf("soak: GROWTH %s\n", f.c_str());
  for (const auto& e : errors) std::printf("soak: RUNTIME ERROR %s\n", e.c_str());
  for (const auto& a : player.unansweredAlerts()) std::printf("soak: ALERT %s\n", a.c_str());
  const bool clean = watch.findings().empty() && errors.empty() && shortfall.empty() &&
                     player.unansweredAlerts().empty();
  std::printf("soak: %s\n", clean ? "clean" : "FAILED");
  nv::scene::removeAll();
  nv::app::shutdown();
  return clean ? 0 : 1;
}
