// A mission quit through the pause panel while everything it launches outside its level is in
// flight and frozen: an enemy's red laser (in a group of its own on the stage), the boss's beam,
// a rocket and a diamond pickup. Mission select must hold what it holds after a quit before any
// of them, and no stale beam may hurt the ship of the next mission.
#include <string>

#include "game/play/boss.h"
#include "game/play/combat.h"
#include "game/play/enemies.h"
#include "game/play/weapons.h"
#include "mission_run.h"

namespace {

using game::g;
using game::play::ps;
using mission_run::Counters;
using mission_run::differences;

constexpr int kMission = 6;     // has laser gunners (code "111")
constexpr double kBeamY = 120;  // well away from the ship's start

class LeftInFlight : public mission_run::MissionRun {
 protected:
  static void startAndRunToGo() {
    ASSERT_NO_FATAL_FAILURE(tapGo());
    ASSERT_TRUE(runToGo());
    nv::app::advance(500);
  }

  // Pause, quit, and mission select settled; its live counters then.
  static Counters quitThroughPausePanel() {
    tapObject(ps().pauseButton);
    nv::app::advance(700);
    EXPECT_TRUE(ps().gamePaused);
    tapObject(ps().quitButton);
    EXPECT_TRUE(runUntil([] { return nv::scene::current() != "play"; }, 5000));
    EXPECT_EQ(nv::scene::current(), "playmenu");
    nv::app::advance(mission_run::kMissionSelectSettleMs);
    return Counters::now();
  }

  // A gunner of the level brought on screen at its laser's turn, the boss's beam, a rocket and a
  // pickup, each made by the game's own routine, and a few frames for them to be under way.
  static void launchEverything() {
    nv::Ref<nv::Object> gunner;
    for (const nv::Ref<nv::Object>& obj : ps().currentLevel->layer(5)->objects)
      if (obj && ps().codeOf(obj.get()) == 111) gunner = obj;
    ASSERT_TRUE(gunner) << "mission " << kMission << " has no laser gunner";
    gunner->x = g().screenRight - 300;
    gunner->y = kBeamY;
    ps().of(gunner.get()).trig = 3;
    ps().of(gunner.get()).timer = 1001;
    game::play::bossLaser();
    ps().rocketClock = game::play::kRocketPeriod + 1;
    ps().rocketTarget = {true, g().screenRight - 100, 700};
    game::play::fireRocket();
    game::play::dropDiamond(g().centerX, 650);
    frames(6);
    ASSERT_EQ(named("redlaser").size(), 2u) << "the gunner's and the boss's";
    ASSERT_EQ(named("playerRocket").size(), 1u);
    ASSERT_EQ(named("gem").size(), 1u);
  }
};

TEST_F(LeftInFlight, QuitUnderThePausePanelLeavesNothingBehindAndNoStaleBeamHurts) {
  prepareRecord(kMission);
  ASSERT_NO_FATAL_FAILURE(showMissionSelect());
  ASSERT_EQ(g().mission_selected, kMission);

  ASSERT_NO_FATAL_FAILURE(startAndRunToGo());
  const Counters clean = quitThroughPausePanel();

  ASSERT_NO_FATAL_FAILURE(startAndRunToGo());
  ASSERT_NO_FATAL_FAILURE(launchEverything());
  const Counters loaded = quitThroughPausePanel();
  EXPECT_EQ(differences(clean, loaded), "");
  EXPECT_TRUE(named("redlaser").empty());

  // The next mission: the ship flies along the line the old beam covered before any enemy fires.
  ASSERT_NO_FATAL_FAILURE(startAndRunToGo());
  nv::Object* ship = ps().shipObject.get();
  ASSERT_TRUE(ship);
  const double full = game::play::fullHP(ship);
  for (int i = 0; i < 10; ++i) {
    ship->y = kBeamY;
    frames(1);
  }
  EXPECT_DOUBLE_EQ(game::play::currentHP(ship), full);
  EXPECT_TRUE(named("enemyShot").empty())
      << "an enemy fired: the check no longer isolates a stale beam";
  quitThroughPausePanel();
}

}  // namespace
