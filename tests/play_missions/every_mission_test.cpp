// Every mission played from mission select to its end by the scripted pilot with a fully
// upgraded ship, through the real scenes: GO on mission select, the countdown, the whole level,
// the boss and "LEVEL COMPLETE!", and back to mission select. Checks that nothing raised a
// run-time error, that the boss came in and fell within the time cap, that the record on disk
// keeps the mission as complete, that the mission track plays again, and that the mission left
// nothing behind: once mission select is shown again, every live counter of the engine is where
// it was before GO.
#include <cstdio>
#include <string>

#include "game/core/sounds.h"
#include "game/play/boss.h"
#include "game/play/flow_texts.h"
#include "game/play/pilot.h"
#include "mission_run.h"

namespace {

using game::g;
using game::play::ps;
using mission_run::Counters;
using mission_run::differences;

class EveryMission : public mission_run::MissionRun, public ::testing::WithParamInterface<int> {};

TEST_P(EveryMission, PilotCompletesItAndMissionSelectIsLeftAsItWas) {
  const int m = GetParam();
  prepareRecord(m);
  ASSERT_NO_FATAL_FAILURE(showMissionSelect());
  ASSERT_EQ(g().mission_selected, m);
  const Counters baseline = Counters::now();

  ASSERT_NO_FATAL_FAILURE(tapGo());
  game::play::Pilot pilot;
  bool bossCame = false;
  int shipsLost = 0;
  bool shipWasAlive = true;
  const bool bossFell = runUntil(
      [&] {
        watchAlerts(m);
        pilot.step();
        bossCame = bossCame || ps().bossSpawned;
        if (shipWasAlive && !ps().shipAlive) ++shipsLost;
        shipWasAlive = ps().shipAlive;
        return !ps().bossAlive;
      },
      mission_run::kMissionCapMs);
  pilot.release();
  const double playTime = ps().playTime;
  EXPECT_TRUE(bossCame) << "mission " << m << ": the boss never came in";
  ASSERT_TRUE(bossFell) << "mission " << m << ": the boss still stands after " << playTime
                        << " ms of play, " << shipsLost << " ships lost";
  std::printf("mission %d: boss down after %.0f ms of play, %d ships lost\n", m, playTime,
              shipsLost);

  ASSERT_TRUE(runUntil(
      [&] {
        watchAlerts(m);
        return game::play::endTitleShown() == "LEVEL COMPLETE!";
      },
      5000));
  ASSERT_TRUE(runUntil(
      [&] {
        watchAlerts(m);
        return nv::scene::current() != "play";
      },
      3000));
  EXPECT_EQ(nv::scene::current(), "playmenu");
  nv::app::advance(mission_run::kMissionSelectSettleMs);
  watchAlerts(m);

  const game::PlayerData inMemory = g().playerData;
  game::openPlayerData();
  EXPECT_TRUE(g().playerData.missionCompleted[m]) << "mission " << m << " not saved as complete";
  g().playerData = inMemory;

  // The boss track faded out again, the mission track back.
  EXPECT_DOUBLE_EQ(game::audio().getVolume(game::play::kMissionTrackChannel), 1);
  EXPECT_DOUBLE_EQ(game::audio().getVolume(game::play::kBossTrackChannel), 0);

  EXPECT_EQ(differences(baseline, Counters::now()), "") << "mission " << m;
}

INSTANTIATE_TEST_SUITE_P(Missions, EveryMission, ::testing::Range(1, 16),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Mission" + std::to_string(info.param);
                         });

}  // namespace
