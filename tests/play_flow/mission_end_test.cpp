// How a mission ends: the completion with its one-time bonus, achievements, the alert after the
// last mission and the rating decision; the quit from the pause panel; and what the record and
// the leaderboard keep on every way out.
#include <algorithm>

#include "engine/native/native.h"
#include "engine/store/store.h"
#include "flow_fixture.h"
#include "game/lib/services.h"
#include "game/texts/title_texts.h"
#include "support/temp_dir.h"

using namespace flow_test;

class MissionEnd : public FlowFixture {
 protected:
  // Plays a mission up to the boss and destroys it; returns the credits it brought.
  double completeMission(int mission) {
    const double before = g().playerData.credits;
    startRunning(mission);
    bringBossIn();
    destroyBoss();
    return g().playerData.credits - before;
  }
  static void waitForSceneChange() {
    ASSERT_TRUE(runUntil([] { return nv::scene::current() != "play"; }, 8000));
  }
};

TEST_F(MissionEnd, FirstCompletionPaysTheBonusOnce) {
  // Mission 1's boss, raised to 2500 hit points, pays 70 + 0.7 x 2500 = 1820 itself.
  EXPECT_DOUBLE_EQ(completeMission(1), 2900 + 1820);
  EXPECT_TRUE(g().playerData.missionCompleted[1]);
  waitForSceneChange();
  EXPECT_DOUBLE_EQ(completeMission(1), 1820);
  waitForSceneChange();
}

TEST_F(MissionEnd, BonusGrowsWithTheMission) {
  const std::pair<int, double> cases[] = {{1, 2900}, {3, 3700}, {8, 5700}, {15, 8500}};
  for (const auto& [mission, bonus] : cases)
    EXPECT_DOUBLE_EQ(game::play::completionBonus(mission), bonus);
}

TEST_F(MissionEnd, CompletionSavesStopsTheBossAndFliesTheShipOff) {
  startRunning(1);
  bringBossIn();
  auto& s = ps();
  const double shipX = s.shipObject->x;
  destroyBoss();
  EXPECT_FALSE(s.bossAlive);
  EXPECT_FALSE(s.bossObject);
  EXPECT_EQ(s.bossBar->alpha, 0);
  EXPECT_TRUE(savedRecord().missionCompleted[1]);
  nv::app::advance(1000);
  EXPECT_NEAR(game::audio().getVolume(game::play::kBossTrackChannel), 0, 1e-9);
  EXPECT_NEAR(game::audio().getVolume(game::play::kMissionTrackChannel), 1, 1e-9);
  // The fly-out lasts (screenRight - ship x) ms, then "LEVEL COMPLETE!" shows.
  const double flyMs = g().screenRight - shipX;
  if (flyMs > 1050) {
    EXPECT_EQ(game::play::endTitleShown(), "");
  }
  ASSERT_TRUE(runUntil([] { return game::play::endTitleShown() == "LEVEL COMPLETE!"; }, flyMs));
  EXPECT_FALSE(s.shipObject);
  nv::app::advance(1950);
  EXPECT_EQ(nv::scene::current(), "play");
  waitForSceneChange();
  EXPECT_EQ(nv::scene::current(), "playmenu");
}

TEST_F(MissionEnd, TheBossRewardIsSavedWithTheCompletion) {
  startRunning(1);
  bringBossIn();
  destroyBoss();
  const game::PlayerData saved = savedRecord();
  EXPECT_TRUE(saved.missionCompleted[1]);
  EXPECT_DOUBLE_EQ(saved.credits, g().playerData.credits);
  EXPECT_DOUBLE_EQ(saved.achievement[game::kSlotScore],
                   g().playerData.achievement[game::kSlotScore]);
  waitForSceneChange();
}

// The file never holds the completion without the boss's own reward: the store keeps the file
// as it was before each save beside it (".bak"), so after one save that copy is the record from
// before the kill, and after two it would be the completion alone.
TEST_F(MissionEnd, TheCompletionAndTheBossRewardReachTheFileInOneSave) {
  startRunning(1);
  bringBossIn();
  ASSERT_TRUE(game::savePlayerData());
  const std::string beforeKill = TempDir::readPath(nv::Store::pathOf(game::kPlayerDataFile));
  destroyBoss();
  EXPECT_TRUE(TempDir::readPath(nv::Store::pathOf(game::kPlayerDataFile) + ".bak") == beforeKill)
      << "the file held the completion without the boss's reward between two saves";
  const game::PlayerData saved = savedRecord();
  EXPECT_TRUE(saved.missionCompleted[1]);
  EXPECT_DOUBLE_EQ(saved.credits, g().playerData.credits);
  waitForSceneChange();
}

// What the fly-out still earns (the ship fires on while fire is held, and can ram what is left)
// is saved when the scene is left, and the record and the leaderboard then agree.
TEST_F(MissionEnd, KillsDuringTheFlyOutAreSavedOnLeavingAndMatchTheLeaderboard) {
  // Above every score the leaderboard holds, so that it takes the one sent on leaving.
  g().playerData.achievement[game::kSlotScore] =
      game::gameServices().highScore(g().edit.googlePlay_higscore).value_or(0) + 1;
  startRunning(1);
  bringBossIn();
  destroyBoss();
  const double afterWin = g().playerData.credits;
  nv::app::advance(100);
  nv::Ref<nv::Object> enemy;
  for (auto& obj : ps().currentLevel->layer(5)->objects)
    if (obj && game::play::fullHP(obj.get()) > 0 && ps().of(obj.get()).alive) enemy = obj;
  ASSERT_TRUE(enemy) << "no enemy left to destroy during the fly-out";
  game::play::setCurrentHP(enemy.get(), 0);
  game::play::killCheck(enemy);
  ASSERT_GT(g().playerData.credits, afterWin);
  waitForSceneChange();
  const game::PlayerData saved = savedRecord();
  EXPECT_DOUBLE_EQ(saved.credits, g().playerData.credits);
  EXPECT_DOUBLE_EQ(saved.achievement[game::kSlotScore],
                   g().playerData.achievement[game::kSlotScore]);
  game::gameServices().update(nv::app::getTimer());
  EXPECT_EQ(game::gameServices().highScore(g().edit.googlePlay_higscore),
            saved.achievement[game::kSlotScore]);
}

// A boss destroyed just after it arrived (its bar still fading in), and a laser that reaches its
// full charge during the fly-out: neither the bar nor the laser button comes back.
TEST_F(MissionEnd, AfterTheWinTheBossBarAndTheLaserButtonStayHidden) {
  startRunning(1);
  bringBossIn();
  ps().laserCharge = 0;
  destroyBoss();
  nv::app::advance(250);
  ps().laserCharge = 99.5;
  double barMax = 0, buttonMax = 0;
  bool charged = false;
  ASSERT_TRUE(runUntil(
      [&] {
        if (nv::scene::current() != "play") return true;
        charged = charged || ps().laserCharge >= 100;
        barMax = std::max(barMax, ps().bossBar->alpha);
        buttonMax = std::max(buttonMax, ps().laserButton->alpha);
        return false;
      },
      8000));
  EXPECT_TRUE(charged);
  EXPECT_EQ(barMax, 0);
  EXPECT_EQ(buttonMax, 0);
}

// Leaving a mission drops the title texts the screens around it hold; the clean-up after it
// removes every bitmap text.
TEST_F(MissionEnd, LeavingDropsTheTitleTextFieldsOfTheScreens) {
  game::TitleTexts& tt = game::titleTexts();
  startRunning(1);
  tt.create();
  for (const char* key : {"title", "mission", "upgrade", "gameover"}) tt.Launch(key);
  ASSERT_TRUE(tt.MyTextBig2 && tt.mission && tt.upgrade && tt.gameover);
  if (!nv::scene::isDefined("nowhere"))
    nv::scene::define("nowhere", [] { return std::make_shared<nv::scene::Scene>(); });
  nv::scene::gotoScene("nowhere");
  for (const char* key : {"title", "mission", "upgrade", "gameover"})
    EXPECT_TRUE(*tt.field(key) == game::TextRef()) << key;
}

TEST_F(MissionEnd, RatingDecision) {
  struct Case {
    bool mission4Done;
    double rated;
    bool alreadyOffered, due;
  };
  const Case cases[] = {{true, 0, false, true},
                        {false, 0, false, false},
                        {true, 1, false, false},
                        {true, 0, true, false}};
  for (const Case& c : cases) {
    g().playerData.missionCompleted[4] = c.mission4Done;
    g().playerData.achievement[game::kSlotRated] = c.rated;
    g().rateDisplayed = c.alreadyOffered;
    EXPECT_EQ(game::play::ratingRequestDue(), c.due)
        << c.mission4Done << " " << c.rated << " " << c.alreadyOffered;
  }
}

TEST_F(MissionEnd, FirstCompletionOfTheRunAfterMissionFourLeadsToTheRatingRequest) {
  g().playerData.missionCompleted[4] = true;
  completeMission(1);
  EXPECT_TRUE(g().rateDisplayed);
  waitForSceneChange();
  EXPECT_EQ(nv::scene::current(), "ratemenu");
  completeMission(1);
  waitForSceneChange();
  EXPECT_EQ(nv::scene::current(), "playmenu");
}

TEST_F(MissionEnd, CompletingMissionFourItselfCountsForTheRatingRequest) {
  completeMission(4);
  waitForSceneChange();
  EXPECT_EQ(nv::scene::current(), "ratemenu");
}

TEST_F(MissionEnd, LastMissionShowsLevelsCompletedEveryTime) {
  g().edit.googlePlayServices_on = false;
  for (int round = 0; round < 2; ++round) {
    closeAlerts();
    completeMission(15);
    const auto alerts = nv::native::openAlerts();
    ASSERT_EQ(alerts.size(), 1u) << round;
    EXPECT_EQ(alerts[0].title, "LEVELS COMPLETED");
    EXPECT_EQ(alerts[0].text,
              "Congratulations for completing all levels!\nIn the meantime rate my app and write a "
              "nice review if you haven't already done this before :)");
    EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"OK"});
    closeAlerts();
    waitForSceneChange();
  }
}

TEST_F(MissionEnd, MissionAchievementsUnlockOnFirstCompletionOnly) {
  auto& services = game::gameServices();
  const auto& ids = g().edit.googlePlay_achievement;
  auto& done = g().playerData.missionCompleted;
  auto unlockedAfter = [&](int maxMission) {
    g().max_mission = maxMission;
    game::play::unlockMissionAchievements();
    services.update(nv::app::getTimer());
  };
  done[10] = true;
  g().edit.googlePlayServices_on = false;
  unlockedAfter(10);
  EXPECT_FALSE(services.isUnlocked(ids[3]));  // game services off: nothing asked
  g().edit.googlePlayServices_on = true;
  unlockedAfter(11);
  EXPECT_FALSE(services.isUnlocked(ids[3]));  // mission 10 was done before this visit
  unlockedAfter(10);
  EXPECT_TRUE(services.isUnlocked(ids[3]));
  EXPECT_FALSE(services.isUnlocked(ids[4]));
}

TEST_F(MissionEnd, QuitFromThePausePanelSavesAndSendsTheScore) {
  startRunning(1);
  auto& s = ps();
  g().playerData.credits += 500;
  // Above every score the leaderboard holds, so the one sent on leaving is the best.
  g().playerData.achievement[game::kSlotScore] =
      game::gameServices().highScore(g().edit.googlePlay_higscore).value_or(0) + 321.5;
  const double score = g().playerData.achievement[game::kSlotScore];
  tap(s.pauseButton);
  tap(s.quitButton);
  tap(s.quitButton);  // a second quit does nothing
  EXPECT_TRUE(s.missionOver);
  EXPECT_DOUBLE_EQ(savedRecord().credits, 7500);
  // The quit acted 200 ms into the first tap: the ship fades for 200 ms, the scene changes
  // 1500 ms after that.
  nv::app::advance(250);
  EXPECT_FALSE(s.shipObject);
  EXPECT_EQ(game::play::endTitleShown(), "");  // no title on a quit
  nv::app::advance(1000);
  EXPECT_EQ(nv::scene::current(), "play");
  waitForSceneChange();
  EXPECT_EQ(nv::scene::current(), "playmenu");
  game::gameServices().update(nv::app::getTimer());
  const auto best = game::gameServices().highScore(g().edit.googlePlay_higscore);
  ASSERT_TRUE(best.has_value());
  EXPECT_DOUBLE_EQ(*best, score);
}

TEST_F(MissionEnd, QuittingAfterTheBossCameInBringsTheMissionTrackBack) {
  startRunning(1);
  bringBossIn();
  tap(ps().pauseButton);
  tap(ps().quitButton);
  nv::app::advance(1000);
  EXPECT_NEAR(game::audio().getVolume(game::play::kMissionTrackChannel), 1, 1e-9);
  EXPECT_NEAR(game::audio().getVolume(game::play::kBossTrackChannel), 0, 1e-9);
}

// A mission whose level cannot be built tells the player so, keeps the record and goes back.
TEST_F(MissionEnd, AMissionThatCannotBeLoadedSaysSoAndKeepsTheRecord) {
  const double credits = g().playerData.credits = 4321;
  game::savePlayerData();
  g().mission_selected = g().all_missions + 1;
  nv::scene::gotoScene("play");
  const auto alerts = nv::native::openAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "Mission not available");
  EXPECT_EQ(alerts[0].text, "Mission " + std::to_string(g().all_missions + 1) +
                                " could not be loaded. Your progress is kept.");
  closeAlerts();
  EXPECT_EQ(nv::scene::current(), "playmenu");
  EXPECT_EQ(g().playerData.credits, credits);
  EXPECT_EQ(savedRecord().credits, credits);
}
