// Every way out of a mission against everything the player took in it, played through the real
// scenes from mission select's GO: the scripted pilot earns credits and score by its kills, the
// ship picks up diamonds the game's own routine drops in its path, a respawn may be paid, and
// then the mission is left: quit from the pause panel, the respawn panel's leave button or the
// back key under it, completed, or the game closed in the middle of it. The record on disk, and
// the one the run goes on with, hold exactly that: the credits, the diamonds picked up less the
// respawns paid, the score, the completion flags (only a completion adds its own) and the kill
// counters, which nothing in a mission changes.
#include <string>

#include "engine/physics/physics.h"
#include "game/play/combat.h"
#include "game/play/flow.h"
#include "game/play/pilot.h"
#include "mission_run.h"

namespace {

using game::g;
using game::play::ps;

enum class Way { QuitFromPause, LeaveButton, BackKey, Completed, GameClosed };

struct Exit {
  const char* name;
  Way way;
  bool paidRespawnFirst;
};

constexpr int kMission = 4;
constexpr int kPickups = 4;
constexpr double kStartDiamonds = 60;

// What the player has, as the test counts it.
struct Taken {
  double credits = 0, score = 0, diamonds = 0;
};

class WhatWasTaken : public mission_run::MissionRun, public ::testing::WithParamInterface<Exit> {
 protected:
  // A record with something in every field a mission could touch.
  static void prepare() {
    prepareRecord(kMission);
    game::PlayerData& pd = g().playerData;
    pd.credits = 12345.5;
    pd.achievement[game::kSlotScore] = 678.25;
    // Flags that are not the played mission's own: one beyond it, and a gap below it (mission
    // select counts flags, so it still offers mission 4).
    pd.missionCompleted[3] = false;
    pd.missionCompleted[9] = true;
    for (int i = 1; i < static_cast<int>(pd.enemiesDestroyed.size()); ++i)
      pd.enemiesDestroyed[i] = i % 7;
    ASSERT_TRUE(game::savePlayerData());
  }

  // The pilot flies until its kills have paid credits and score.
  static void earn(game::play::Pilot& pilot, double creditsBefore, double scoreBefore) {
    ASSERT_TRUE(runUntil(
        [&] {
          watchAlerts(kMission);
          pilot.step();
          return ps().playTime > 6000 && g().playerData.credits >= creditsBefore + 3 * 70 &&
                 g().playerData.achievement[game::kSlotScore] > scoreBefore;
        },
        60000))
        << "the pilot earned nothing";
  }

  // A diamond dropped on the ship, as a destroyed enemy drops one; the ship takes it.
  static void pickUpOne() {
    nv::Object* ship = ps().shipObject.get();
    ASSERT_TRUE(ship);
    game::play::dropDiamond(ship->x, ship->y);
    ASSERT_TRUE(runUntil([] { return !named("gem").empty(); }, 1000));
    nv::Ref<nv::Object> gem = named("gem").back()->ref();
    ASSERT_TRUE(runUntil([&] { return !gem || !ps().of(gem.get()).available; }, 1000))
        << "the ship did not take the diamond";
  }

  // Nothing of the level near the ship any more, so what follows is the test's alone.
  static void clearTheSky() {
    for (const char* layer : {"enemies", "rocks"})
      if (nv::level::Layer* l = ps().currentLevel->layer(layer))
        for (const auto& r : l->objects)
          if (r && r->name != "last") r->x = g().screenRight + 1e6;
  }

  // The ship flies into something that outweighs its armour (a body of the level would do the
  // same); the respawn panel then slides in.
  static void loseShip() {
    ASSERT_TRUE(runUntil([] { return ps().spawnTime > game::play::kSpawnShield; }, 5000));
    nv::Object* ship = ps().shipObject.get();
    ASSERT_TRUE(ship);
    nv::Ref<nv::Object> ram = nv::display::newRect(ps().shipGroup.get(), ship->x, ship->y, 40, 40);
    ram->name = "ram";
    const double hp = game::play::currentHP(ship) + 1;
    game::play::setFullHP(ram.get(), hp);
    game::play::setCurrentHP(ram.get(), hp);
    nv::physics::BodyDef body;
    nv::physics::addBody(ram.get(), body);
    ASSERT_TRUE(runUntil([] { return !ps().shipAlive; }, 500)) << "the ship outlived the hit";
    nv::remove(ram);
    ASSERT_TRUE(runUntil([] { return ps().respawnShown; }, 3000));
    nv::app::advance(500);
  }

  static void payRespawn() {
    ASSERT_NO_FATAL_FAILURE(tapObject(ps().respawnButton));
    ASSERT_TRUE(runUntil([] { return !ps().respawnShown; }, 1000)) << "no respawn";
    ASSERT_TRUE(runToGo());
  }

  // The boss brought in at once and destroyed by the kill rule; what its kill pays is added.
  static void completeMission(Taken& taken) {
    ps().currentLevel->removeObject("enemies", "last");
    ASSERT_TRUE(runUntil([] { return ps().bossSpawned; }, 8000));
    nv::app::advance(2500);
    nv::Ref<nv::Object> boss = ps().bossObject;
    ASSERT_TRUE(boss);
    const double cHP = game::play::fullHP(boss.get());
    game::play::setCurrentHP(boss.get(), 0);
    game::play::killCheck(boss);
    taken.credits += game::play::completionBonus(kMission) + game::play::enemyCredits(cHP);
    taken.score += game::play::enemyScore(cHP);
  }

  static game::PlayerData savedRecord() {
    const game::PlayerData inMemory = g().playerData;
    game::openPlayerData();
    const game::PlayerData saved = g().playerData;
    g().playerData = inMemory;
    return saved;
  }
};

TEST_P(WhatWasTaken, TheRecordKeepsEverythingThePlayerTookInTheMission) {
  const Exit& e = GetParam();
  ASSERT_NO_FATAL_FAILURE(prepare());
  const game::PlayerData before = g().playerData;
  ASSERT_NO_FATAL_FAILURE(showMissionSelect());
  ASSERT_EQ(g().mission_selected, kMission);
  ASSERT_NO_FATAL_FAILURE(tapGo());
  ASSERT_TRUE(runToGo());

  game::play::Pilot pilot;
  ASSERT_NO_FATAL_FAILURE(earn(pilot, before.credits, before.achievement[game::kSlotScore]));
  pilot.release();
  frames(1);
  clearTheSky();
  for (int i = 0; i < kPickups; ++i) ASSERT_NO_FATAL_FAILURE(pickUpOne());
  Taken taken{.diamonds = kStartDiamonds + kPickups};
  if (e.paidRespawnFirst) {
    ASSERT_NO_FATAL_FAILURE(loseShip());
    ASSERT_NO_FATAL_FAILURE(payRespawn());
    taken.diamonds -= 2;
  }
  nv::app::advance(300);  // what is still in flight lands
  ASSERT_EQ(g().playerData.achievement[game::kSlotDiamonds], taken.diamonds);
  taken.credits = g().playerData.credits;
  taken.score = g().playerData.achievement[game::kSlotScore];
  ASSERT_GT(taken.credits, before.credits);

  switch (e.way) {
    case Way::QuitFromPause:
      ASSERT_NO_FATAL_FAILURE(tapObject(ps().pauseButton));
      nv::app::advance(700);
      ASSERT_TRUE(ps().gamePaused);
      ASSERT_NO_FATAL_FAILURE(tapObject(ps().quitButton));
      break;
    case Way::LeaveButton:
      ASSERT_NO_FATAL_FAILURE(loseShip());
      ASSERT_NO_FATAL_FAILURE(tapObject(ps().leaveButton));
      break;
    case Way::BackKey:
      ASSERT_NO_FATAL_FAILURE(loseShip());
      nv::input::injectKey("back", "down");
      nv::input::injectKey("back", "up");
      break;
    case Way::Completed:
      ASSERT_NO_FATAL_FAILURE(completeMission(taken));
      break;
    case Way::GameClosed:
      nv::app::runQuitListeners();
      break;
  }
  if (e.way != Way::GameClosed) {
    ASSERT_TRUE(runUntil(
        [] {
          watchAlerts(kMission);
          return nv::scene::current() != "play";
        },
        8000));
    EXPECT_EQ(nv::scene::current(), "playmenu");
    nv::app::advance(mission_run::kMissionSelectSettleMs);
  }

  game::PlayerData expected = before;
  expected.credits = taken.credits;
  expected.achievement[game::kSlotScore] = taken.score;
  expected.achievement[game::kSlotDiamonds] = taken.diamonds;
  if (e.way == Way::Completed) expected.missionCompleted[kMission] = true;
  const game::PlayerData saved = savedRecord();
  for (const auto& [what, record] :
       {std::pair<const char*, const game::PlayerData&>{"on disk", saved},
        std::pair<const char*, const game::PlayerData&>{"in memory", g().playerData}}) {
    SCOPED_TRACE(what);
    EXPECT_DOUBLE_EQ(record.credits, expected.credits);
    EXPECT_DOUBLE_EQ(record.achievement[game::kSlotDiamonds],
                     expected.achievement[game::kSlotDiamonds])
        << "diamonds";
    EXPECT_DOUBLE_EQ(record.achievement[game::kSlotScore], expected.achievement[game::kSlotScore])
        << "score";
    EXPECT_EQ(record.achievement, expected.achievement);
    EXPECT_EQ(record.missionCompleted, expected.missionCompleted);
    EXPECT_EQ(record.enemiesDestroyed, expected.enemiesDestroyed) << "kill counters";
    EXPECT_EQ(record.wpnLvl, expected.wpnLvl);
    EXPECT_EQ(record.armLvl, expected.armLvl);
    EXPECT_EQ(record.droLvl, expected.droLvl);
    EXPECT_EQ(record.lasLvl, expected.lasLvl);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WhatWasTaken,
    ::testing::Values(Exit{"QuitFromThePausePanel", Way::QuitFromPause, false},
                      Exit{"QuitAfterAPaidRespawn", Way::QuitFromPause, true},
                      Exit{"LeaveButtonOfTheRespawnPanel", Way::LeaveButton, false},
                      Exit{"BackKeyUnderTheRespawnPanelAfterAPaidRespawn", Way::BackKey, true},
                      Exit{"Completed", Way::Completed, false},
                      Exit{"CompletedAfterAPaidRespawn", Way::Completed, true},
                      Exit{"GameClosedInTheMission", Way::GameClosed, false}),
    [](const ::testing::TestParamInfo<Exit>& info) { return std::string(info.param.name); });

}  // namespace
