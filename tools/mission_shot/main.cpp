// mission_shot <out-dir> [mission...]: for each mission (all fifteen when none is named) starts
// the game headless with a throw-away record and plays the mission twice with the scripted pilot.
// The first run, with every upgrade at its maximum, writes mNN_pause.png, mNN_boss.png and
// mNN_complete.png; the second, with a bare ship, writes mNN_fight.png (enemies firing), then
// leaves the ship one hit from its end and writes mNN_respawn.png and, after the leave button,
// mNN_failed.png. With --renderer NAME first, the same runs are drawn in a window by that
// renderer (pictures read back from it), to hold the window's pictures against headless ones.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/runner.h"
#include "engine/bmtext/bmtext.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/level/level.h"
#include "engine/native/native.h"
#include "engine/scene/scene.h"
#include "game/core/globals.h"
#include "game/play/combat.h"
#include "game/play/flow_texts.h"
#include "game/play/pilot.h"
#include "game/play/play_state.h"
#include "game/wiring/startup.h"
#include "tools/tool_support/headless_app.h"

namespace {

using game::play::ps;

std::string outDir;
bool allOk = true;

// Objects of that name that can be seen on the screen.
void countNamed(nv::Object* o, const std::string& name, int& n) {
  if (o->name == name && o->alpha > 0.05) {
    double x0, y0, x1, y1;
    o->contentBounds(x0, y0, x1, y1);
    const game::Globals& gl = game::g();
    if (x1 > gl.screenLeft && x0 < gl.screenRight && y1 > gl.screenTop && y0 < gl.screenBottom) ++n;
  }
  if (o->kind == nv::Kind::Group)
    for (nv::Object* c : static_cast<nv::Group*>(o)->children()) countNamed(c, name, n);
}
int onStage(const std::string& name) {
  int n = 0;
  countNamed(nv::display::stage(), name, n);
  return n;
}

// Live enemies of the level inside the screen.
int enemiesOnScreen() {
  int n = 0;
  const game::Globals& gl = game::g();
  if (ps().currentLevel)
    if (nv::level::Layer* enemies = ps().currentLevel->layer(5))
      for (const auto& e : enemies->objects)
        if (e && ps().of(e.get()).alive && e->x > gl.screenLeft && e->x < gl.screenRight) ++n;
  return n;
}

void tapObject(const nv::Object* o) {
  if (!o) return;
  double x0, y0, x1, y1;
  o->contentBounds(x0, y0, x1, y1);
  nv::input::injectTap((x0 + x1) / 2, (y0 + y1) / 2);
}

void shot(int mission, const std::string& what) {
  char file[64];
  std::snprintf(file, sizeof file, "m%02d_%s.png", mission, what.c_str());
  const std::string path = outDir + "/" + file;
  if (nv::app::renderPng(path)) {
    std::printf("mission_shot: %s (play time %.0f ms)\n", path.c_str(), double(ps().playTime));
  } else {
    allOk = false;
  }
}

// Steps frames until done() holds or maxMs pass; false (with a line) on time-out.
bool runUntil(int mission, const char* what, const std::function<bool()>& done, double maxMs) {
  const double end = nv::app::getTimer() + maxMs;
  while (!done()) {
    if (nv::app::getTimer() >= end) {
      std::fprintf(stderr, "mission_shot: mission %d: no %s within %.0f ms\n", mission, what,
                   maxMs);
      allOk = false;
      return false;
    }
    nv::app::stepFrame();
  }
  return true;
}

bool waitForScene(const std::string& name, double maxMs) {
  return runUntil(
      0, ("scene " + name).c_str(), [&] { return nv::scene::current() == name; }, maxMs);
}

// From mission select, as a player goes: GO with the mission and the upgrade levels chosen.
bool startMission(int mission, int wpn, int arm, int dro, int las) {
  game::PlayerData& pd = game::g().playerData;
  pd.wpnLvl = wpn;
  pd.armLvl = arm;
  pd.droLvl = dro;
  pd.lasLvl = las;
  pd.achievement[game::kSlotDiamonds] = 60;
  pd.achievement[game::kSlotRated] = 1;
  game::g().mission_selected = mission;
  tapObject(tool::findNamed("go"));
  return waitForScene("play", 3000);
}

// Back on mission select once the mission's closing has run, its panels slid in.
void backToMissionSelect() {
  while (!nv::native::openAlerts().empty()) nv::native::pressAlertButton(1);
  if (nv::scene::current() == "play" && !waitForScene("playmenu", 8000)) {
    // A run that went wrong: quit from the pause panel.
    tapObject(ps().pauseButton.get());
    nv::app::advance(700);
    tapObject(ps().quitButton.get());
    waitForScene("playmenu", 5000);
  }
  while (!nv::native::openAlerts().empty()) nv::native::pressAlertButton(1);
  nv::app::advance(1600);
}

void winningRun(int m) {
  if (!startMission(m, 8, 10, 6, 6)) return;
  game::play::Pilot pilot;
  auto fly = [&](const std::function<bool()>& until) {
    return [&pilot, until] {
      pilot.step();
      return until();
    };
  };
  runUntil(m, "15 s of play", fly([] { return ps().playTime > 15000; }), 60000);
  pilot.release();
  nv::app::stepFrame();
  tapObject(ps().pauseButton.get());
  nv::app::advance(700);
  if (ps().gamePaused) shot(m, "pause");
  tapObject(ps().resumeButton.get());
  nv::app::advance(700);
  double bossAt = -1;
  if (runUntil(m, "boss fight", fly([&] {
                 if (bossAt < 0 && ps().bossSpawned) bossAt = ps().playTime;
                 if (!ps().bossAlive) return true;
                 return bossAt >= 0 && ps().playTime > bossAt + 3000 &&
                        (onStage("enemyShot") >= 2 || onStage("redlaser") >= 1);
               }),
               200000) &&
      ps().bossAlive)
    shot(m, "boss");
  if (runUntil(m, "boss destroyed", fly([] { return !ps().bossAlive; }), 200000) &&
      runUntil(
          m, "LEVEL COMPLETE!", [] { return game::play::endTitleShown() == "LEVEL COMPLETE!"; },
          6000)) {
    nv::app::advance(1000);
    shot(m, "complete");
  }
  pilot.release();
  backToMissionSelect();
}

void losingRun(int m) {
  if (!startMission(m, 1, 0, 0, 1)) return;
  game::play::Pilot pilot;
  // The bare ship lives long enough to meet enemies that fire.
  if (runUntil(
          m, "enemy fire",
          [&] {
            pilot.step();
            return !ps().shipAlive ||
                   (ps().running() && onStage("enemyShot") >= 3 && enemiesOnScreen() >= 1);
          },
          60000) &&
      ps().shipAlive)
    shot(m, "fight");
  // Leaves the ship one hit from its end.
  if (ps().shipObject) game::play::setCurrentHP(ps().shipObject.get(), 1);
  if (!runUntil(
          m, "lost ship",
          [&] {
            pilot.step();
            return !ps().shipAlive;
          },
          120000))
    return backToMissionSelect();
  pilot.release();
  if (runUntil(
          m, "respawn panel", [] { return ps().respawnShown; }, 4000)) {
    nv::app::advance(600);
    shot(m, "respawn");
  }
  tapObject(ps().leaveButton.get());
  if (runUntil(
          m, "MISSION FAILED", [] { return game::play::endTitleShown() == "MISSION FAILED"; },
          3000)) {
    nv::app::advance(1000);
    shot(m, "failed");
  }
  backToMissionSelect();
}

}  // namespace

int main(int argc, char** argv) {
  std::string renderer;
  int first = 1;
  if (argc > 2 && std::string(argv[1]) == "--renderer") {
    renderer = argv[2];
    first = 3;
  }
  if (argc < first + 1) {
    std::fprintf(stderr, "usage: mission_shot [--renderer NAME] <out-dir> [mission...]\n");
    return 2;
  }
  outDir = argv[first];
  std::vector<int> missions;
  for (int i = first + 1; i < argc; ++i) missions.push_back(std::atoi(argv[i]));
  if (missions.empty())
    for (int m = 1; m <= 15; ++m) missions.push_back(m);
  std::filesystem::create_directories(outDir);
  const tool::ScratchFolder records("nv_mission_shot");
  if (records.path().empty()) {
    std::fprintf(stderr, "mission_shot: cannot make a record folder\n");
    return 1;
  }
  if (!tool::openHeadlessApp("mission_shot", tool::gameDataDir(), renderer)) return 1;
  nv::app::RunOptions options;
  options.recordDir = records.path();
  tool::startGame(options);
  // The main menu's play button acts on its release.
  nv::app::advance(2000);
  if (nv::Object* play = tool::findNamed("play")) {
    double x0, y0, x1, y1;
    play->contentBounds(x0, y0, x1, y1);
    nv::input::injectTouch(nv::Phase::Began, (x0 + x1) / 2, (y0 + y1) / 2);
    nv::app::stepFrame();
    nv::input::injectTouch(nv::Phase::Ended, (x0 + x1) / 2, (y0 + y1) / 2);
  }
  if (!waitForScene("playmenu", 4000)) return 1;
  nv::app::advance(1600);

  for (int m : missions) {
    if (m < 1 || m > 15) {
      std::fprintf(stderr, "mission_shot: no mission %d\n", m);
      allOk = false;
      continue;
    }
    nv::seedRandom(1000 + m);
    winningRun(m);
    losingRun(m);
  }

  nv::app::shutdown();
  return allOk ? 0 : 1;
}
