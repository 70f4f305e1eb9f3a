// The other ways out of a mission, played through the real scenes with the scripted pilot: the
// quit from the pause panel and the failed mission (leave button or back key on the respawn
// panel after a real hit), at moments that leave things frozen in the middle of their
// transitions: a rocket in flight, a diamond pickup, an enemy's red laser, the boss fight. Each
// leads back to mission select with what was earned saved, the mission not complete, the mission
// track playing again, and every live counter of the engine where it was before GO.
#include <string>

#include "game/core/sounds.h"
#include "game/play/boss.h"
#include "game/play/combat.h"
#include "game/play/flow_texts.h"
#include "game/play/pilot.h"
#include "mission_run.h"

namespace {

using game::g;
using game::play::ps;
using mission_run::Counters;
using mission_run::differences;

enum class Way { QuitFromPause, LeaveButton, BackKey };
// When the mission is left: 10 s into the level, with a rocket in flight, with a diamond pickup
// on the screen (dropped by the game's own routine, as a destroyed enemy does now and then),
// while an enemy's red laser shows, or 3 s into the boss fight.
enum class Moment { TenSeconds, RocketInFlight, DiamondShown, RedLaserShown, BossFight };

struct Ending {
  const char* name;
  int mission;
  Moment moment;
  Way way;
};

class OtherEndings : public mission_run::MissionRun, public ::testing::WithParamInterface<Ending> {
 protected:
  static bool shown(const std::string& name) {
    for (nv::Object* o : named(name))
      if (o->alpha > 0.05) return true;
    return false;
  }

  // The pilot flies until the moment of the case.
  static void flyTo(const Ending& e, game::play::Pilot& pilot) {
    double bossAt = -1;
    bool dropped = false;
    auto reached = [&] {
      if (bossAt < 0 && ps().bossSpawned) bossAt = ps().playTime;
      switch (e.moment) {
        case Moment::TenSeconds:
          return ps().playTime > 10000;
        case Moment::RocketInFlight:
          return ps().playTime > 5000 && shown("playerRocket");
        case Moment::DiamondShown:
          if (ps().playTime > 10000 && !dropped) {
            game::play::dropDiamond(ps().shipObject->x + 400, ps().shipObject->y);
            dropped = true;
          }
          return shown("gem");
        case Moment::RedLaserShown:
          return shown("redlaser");
        case Moment::BossFight:
          return bossAt >= 0 && ps().playTime > bossAt + 3000;
      }
      return false;
    };
    ASSERT_TRUE(runUntil(
        [&] {
          watchAlerts(e.mission);
          pilot.step();
          return reached();
        },
        mission_run::kMissionCapMs));
    ASSERT_TRUE(ps().bossAlive);
  }

  // The ship is left one hit from its end and flown on until a real hit destroys it; then the
  // respawn panel slides in.
  static void loseShip(const Ending& e, game::play::Pilot& pilot) {
    game::play::setCurrentHP(ps().shipObject.get(), 1);
    // In a boss fight the pilot's fire could end the boss first, and a ship is not lost once
    // the mission is won: the boss is given what it takes to outlast the ship.
    if (ps().bossAlive && ps().bossObject) game::play::setCurrentHP(ps().bossObject.get(), 1e9);
    ASSERT_TRUE(runUntil(
        [&] {
          watchAlerts(e.mission);
          pilot.step();
          return !ps().shipAlive;
        },
        120000));
    pilot.release();
    ASSERT_TRUE(runUntil([] { return ps().respawnShown; }, 3000));
    nv::app::advance(500);
  }
};

TEST_P(OtherEndings, LeadBackToMissionSelectWithTheEarningsSavedAndNothingLeftBehind) {
  const Ending& e = GetParam();
  prepareRecord(e.mission);
  const double creditsBefore = g().playerData.credits;
  ASSERT_NO_FATAL_FAILURE(showMissionSelect());
  ASSERT_EQ(g().mission_selected, e.mission);
  const Counters baseline = Counters::now();

  ASSERT_NO_FATAL_FAILURE(tapGo());
  game::play::Pilot pilot;
  ASSERT_NO_FATAL_FAILURE(flyTo(e, pilot));
  if (e.way == Way::QuitFromPause) {
    pilot.release();
    frames(1);
    ASSERT_NO_FATAL_FAILURE(tapObject(ps().pauseButton));
    nv::app::advance(700);
    ASSERT_TRUE(ps().gamePaused);
    ASSERT_NO_FATAL_FAILURE(tapObject(ps().quitButton));
  } else {
    ASSERT_NO_FATAL_FAILURE(loseShip(e, pilot));
    if (e.way == Way::LeaveButton) {
      ASSERT_NO_FATAL_FAILURE(tapObject(ps().leaveButton));
    } else {
      nv::input::injectKey("back", "down");
      nv::input::injectKey("back", "up");
    }
    EXPECT_TRUE(runUntil([] { return game::play::endTitleShown() == "MISSION FAILED"; }, 3000));
  }
  ASSERT_TRUE(runUntil(
      [&] {
        watchAlerts(e.mission);
        return nv::scene::current() != "play";
      },
      5000));
  EXPECT_EQ(nv::scene::current(), "playmenu");
  nv::app::advance(mission_run::kMissionSelectSettleMs);
  watchAlerts(e.mission);

  const game::PlayerData inMemory = g().playerData;
  game::openPlayerData();
  const game::PlayerData saved = g().playerData;
  g().playerData = inMemory;
  EXPECT_FALSE(saved.missionCompleted[e.mission]);
  EXPECT_GT(saved.credits, creditsBefore) << "the credits earned were not saved";
  EXPECT_DOUBLE_EQ(saved.credits, inMemory.credits);
  EXPECT_DOUBLE_EQ(game::audio().getVolume(game::play::kMissionTrackChannel), 1);
  EXPECT_DOUBLE_EQ(game::audio().getVolume(game::play::kBossTrackChannel), 0);

  EXPECT_EQ(differences(baseline, Counters::now()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Endings, OtherEndings,
    ::testing::Values(
        Ending{"QuitTenSecondsIn", 2, Moment::TenSeconds, Way::QuitFromPause},
        Ending{"QuitWithARocketInFlight", 3, Moment::RocketInFlight, Way::QuitFromPause},
        Ending{"QuitWithADiamondShown", 5, Moment::DiamondShown, Way::QuitFromPause},
        Ending{"QuitDuringARedLaser", 6, Moment::RedLaserShown, Way::QuitFromPause},
        Ending{"QuitInTheBossFight", 11, Moment::BossFight, Way::QuitFromPause},
        Ending{"LeaveRespawnPanelTenSecondsIn", 6, Moment::TenSeconds, Way::LeaveButton},
        Ending{"LeaveRespawnPanelAfterARedLaser", 13, Moment::RedLaserShown, Way::LeaveButton},
        Ending{"LeaveRespawnPanelInTheBossFight", 8, Moment::BossFight, Way::LeaveButton},
        Ending{"BackKeyOnRespawnPanelInTheBossFight", 15, Moment::BossFight, Way::BackKey}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
