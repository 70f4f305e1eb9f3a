// A whole mission flown by the scripted pilot through the real scene: from the countdown to
// "LEVEL COMPLETE!", with what the record and the game service keep of it.
#include "engine/scene/scene.h"
#include "game/core/globals.h"
#include "game/core/player_record.h"
#include "game/lib/services.h"
#include "game/play/flow.h"
#include "game/play/flow_texts.h"
#include "game/play/pilot.h"
#include "play_support/play_fixture.h"

using game::g;
using game::play::ps;

class WholeMission : public play_test::PlayFixture {
 protected:
  static double bestScore() {
    return game::gameServices().highScore(g().edit.googlePlay_higscore).value_or(0);
  }
};

TEST_F(WholeMission, PilotWithHighUpgradesCompletesMissionOne) {
  game::PlayerData& pd = g().playerData;
  pd.wpnLvl = 8;
  pd.armLvl = 10;
  pd.droLvl = 6;
  pd.lasLvl = 6;
  pd.missionCompleted = {};
  pd.achievement[game::kSlotDiamonds] = 20;
  // Above every score the leaderboard holds, so the one sent at the end is the best.
  const double startScore = bestScore() + 1000;
  pd.achievement[game::kSlotScore] = startScore;
  pd.credits = 7000;
  g().max_mission = 1;
  startMission(1);
  EXPECT_EQ(game::play::endTitleShown(), "");

  game::play::Pilot pilot;
  bool sawBoss = false, sawRunning = false;
  const bool ended = runUntil(
      [&] {
        pilot.step();
        sawRunning = sawRunning || ps().running();
        sawBoss = sawBoss || ps().bossSpawned;
        return !ps().bossAlive;
      },
      240000);
  pilot.release();
  ASSERT_TRUE(ended) << "the boss still stands; play time " << ps().playTime;
  EXPECT_TRUE(sawRunning);
  EXPECT_TRUE(sawBoss);

  // The record on disk holds the completion and the boss's own reward.
  const game::PlayerData atKill = pd;
  pd = game::PlayerData{};
  game::openPlayerData();
  EXPECT_TRUE(pd.missionCompleted[1]);
  EXPECT_GT(pd.credits, 7000 + game::play::completionBonus(1));
  EXPECT_DOUBLE_EQ(pd.credits, atKill.credits);
  EXPECT_DOUBLE_EQ(pd.achievement[game::kSlotScore], atKill.achievement[game::kSlotScore]);
  pd = atKill;

  // Completion: the mission is done and "LEVEL COMPLETE!" shows once the ship has flown off.
  EXPECT_TRUE(pd.missionCompleted[1]);
  ASSERT_TRUE(runUntil([] { return game::play::endTitleShown() == "LEVEL COMPLETE!"; }, 5000));
  EXPECT_FALSE(ps().shipObject);
  ASSERT_TRUE(runUntil([] { return nv::scene::current() != "play"; }, 3000));
  EXPECT_EQ(nv::scene::current(), "playmenu");
  const game::PlayerData inMemory = pd;

  // Every enemy pays at least 70 credits, so the bonus of 2900 alone cannot explain the rise.
  EXPECT_GT(inMemory.credits, 7000 + game::play::completionBonus(1) + 70);
  EXPECT_GT(inMemory.achievement[game::kSlotScore], startScore + 25 + 0.2 * 2500);
  // The leaderboard got the total score when the scene was left.
  game::gameServices().update(nv::app::getTimer());
  EXPECT_DOUBLE_EQ(bestScore(), inMemory.achievement[game::kSlotScore]);
}
