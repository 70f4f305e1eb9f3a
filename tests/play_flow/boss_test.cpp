// The boss in the real scene: when it comes in, how it enters with raised hit points and the
// music crossing over, how it moves by mission, and what its think step keeps in place.
#include <cmath>
#include <vector>

#include "flow_fixture.h"

using namespace flow_test;
using game::play::currentHP;
using game::play::fullHP;

// These tests run the boss inside the real mission scene, reading and writing the shared state
// behind ps() while the fixture advances the clock. A mission is first counted down with
// startRunning; taking the enemy named "last" out of the level then clears the way for the boss.
// Tests about the fight use bringBossIn, which also waits for the entry move to finish, while the
// entry test removes "last" itself so that it can look at the boss midway.
class Boss : public FlowFixture {};

TEST_F(Boss, ComesInOnlyWhenLastIsGoneAfterThreeSecondsAndTheMissionGoesOn) {
  startRunning(1);
  auto& s = ps();
  const double lastX = s.lastEnemy->x;
  struct Case {
    const char* what;
    bool lastRemoved;
    double lastX, playTime;
    bool missionOver, alreadySpawned, due;
  };
  const double left = g().screenLeft;
  // Both limits are strict: at 3000 ms the boss is not due but at 3000.5 it is, and an enemy
  // exactly on the left edge still holds it back while one half a unit past does not.
  const Case cases[] = {
      {"last still ahead", false, lastX, 5000, false, false, false},
      {"last past the left edge", false, left - 0.5, 3000.5, false, false, true},
      {"last on the left edge", false, left, 5000, false, false, false},
      {"last destroyed", true, 0, 3000.5, false, false, true},
      {"too early", true, 0, 3000, false, false, false},
      {"mission over", true, 0, 5000, true, false, false},
      {"already in", true, 0, 5000, false, true, false},
  };
  // This handle keeps the enemy at hand while some rows empty s.lastEnemy, so later rows and the
  // restore below can put it back.
  nv::Ref<nv::Object> last = s.lastEnemy;
  for (const Case& c : cases) {
    s.lastEnemy = c.lastRemoved ? nv::Ref<nv::Object>() : last;
    last->x = c.lastX;
    s.playTime = c.playTime;
    s.missionOver = c.missionOver;
    s.bossSpawned = c.alreadySpawned;
    EXPECT_EQ(game::play::bossSpawnDue(), c.due) << c.what;
  }
  s.lastEnemy = last;
  last->x = lastX;
  s.missionOver = s.bossSpawned = false;
}

TEST_F(Boss, LastDestroyedEarlyBringsTheBossOnTheFirstFramePastThreeSeconds) {
  startMission(1);
  auto& s = ps();
  ASSERT_TRUE(runUntil([] { return ps().playTime >= 1000; }));
  s.currentLevel->removeObject("enemies", "last");
  // The play time is noted in the same check that first sees the boss, so it can be held to one
  // frame past the mark: at most about 3016.7 ms.
  double seenAt = -1;
  ASSERT_TRUE(runUntil([&] {
    if (ps().bossSpawned) seenAt = ps().playTime;
    return ps().bossSpawned;
  }));
  EXPECT_GT(seenAt, 3000);
  EXPECT_LE(seenAt, 3000 + 1000.0 / 60 + 1e-6);
}

TEST_F(Boss, EntersFromTheRightOverTwoSecondsWithHitPointsRaisedOnce) {
  startRunning(1);
  auto& s = ps();
  nv::Ref<nv::Object> boss = s.bossObject;
  ASSERT_TRUE(boss);
  ASSERT_DOUBLE_EQ(fullHP(boss.get()), 2000);
  const double placedY = boss->y, w = boss->width;
  s.currentLevel->removeObject("enemies", "last");
  ASSERT_TRUE(runUntil([] { return ps().bossSpawned; }));
  // Full and current hit points rise together, from 2000 to 2500, so the boss starts the fight
  // undamaged.
  EXPECT_DOUBLE_EQ(fullHP(boss.get()), 2500);
  EXPECT_DOUBLE_EQ(currentHP(boss.get()), 2500);
  EXPECT_NEAR(boss->x, g().screenRight + w, 40);  // the move has begun this frame at most
  EXPECT_DOUBLE_EQ(boss->y, placedY);
  EXPECT_EQ(s.bossBar->alpha, 0);

  nv::app::advance(1000);
  // The music has crossed over after the first second, while the boss is still to the right of its
  // resting place.
  EXPECT_NEAR(game::audio().getVolume(game::play::kMissionTrackChannel), 0, 1e-9);
  EXPECT_NEAR(game::audio().getVolume(game::play::kBossTrackChannel), 1, 1e-9);
  EXPECT_GT(boss->x, g().screenRight - w / 1.7);
  nv::app::advance(1000 + 20);
  EXPECT_NEAR(boss->x, g().screenRight - w / 1.7, 1e-6);
  nv::app::advance(520);
  EXPECT_NEAR(s.bossBar->alpha, 1, 1e-9);
  // Later frames never raise the hit points again.
  nv::app::advance(500);
  EXPECT_DOUBLE_EQ(fullHP(boss.get()), 2500);
}

TEST_F(Boss, EarlyMissionsMoveUpAndDownAlongTheRightSide) {
  startRunning(1);
  bringBossIn();
  nv::Ref<nv::Object> boss = ps().bossObject;
  const double x = boss->x, h = boss->height;
  const double top = g().screenTop + h / 2, bottom = g().screenBottom - h / 2;
  std::vector<double> atTop, atBottom;
  // These flags let only the first frame of each stay at an end be recorded, so a boss resting
  // there for several frames counts once.
  bool wasTop = false, wasBottom = false;
  runUntil(
      [&] {
        // The boss's fire must not end the fight: the ship keeps its armour.
        if (auto* ship = ps().shipObject.get())
          game::play::setCurrentHP(ship, game::play::fullHP(ship));
        EXPECT_DOUBLE_EQ(boss->x, x);
        EXPECT_GE(boss->y, top - 1e-6);
        EXPECT_LE(boss->y, bottom + 1e-6);
        const bool isTop = std::fabs(boss->y - top) < 1e-6;
        const bool isBottom = std::fabs(boss->y - bottom) < 1e-6;
        if (isTop && !wasTop) atTop.push_back(nv::app::getTimer());
        if (isBottom && !wasBottom) atBottom.push_back(nv::app::getTimer());
        wasTop = isTop;
        wasBottom = isBottom;
        // Never reporting success makes runUntil play the whole 9600 ms: three legs end by about
        // 9000 ms and a fourth would need about 12000, hence two arrivals at the top and one at
        // the bottom.
        return false;
      },
      9600);
  // 3000 ms per leg: top, bottom, top again.
  ASSERT_EQ(atTop.size(), 2u);
  ASSERT_EQ(atBottom.size(), 1u);
  EXPECT_NEAR(atBottom[0] - atTop[0], 3000, 20);
  EXPECT_NEAR(atTop[1] - atBottom[0], 3000, 20);
}

TEST_F(Boss, LaterMissionsMoveToRandomPointsAndTowardTheShip) {
  startRunning(5);
  bringBossIn();
  nv::Ref<nv::Object> boss = ps().bossObject;
  const double w = boss->width, sw = g().screenWidth;
  double lastX = boss->x;
  int moves = 0;
  // Each leg ends somewhere from bw + sw/4 + 1 to bw + 3sw/4.
  runUntil(
      [&] {
        if (!ps().running()) return false;
        // This counts frames in which x changed, not finished legs.
        if (boss->x != lastX) {
          lastX = boss->x;
          ++moves;
        }
        // The first leg starts from the resting place, which may lie outside the range of random
        // targets, so the limit is the larger of the two; the lower check at the end takes the
        // smaller for the same reason.
        EXPECT_LE(boss->x, std::max(g().screenRight - w / 1.7, w + 0.75 * sw) + 1e-6);
        return false;
      },
      6000);
  EXPECT_GT(moves, 10);
  EXPECT_GE(lastX, std::min(g().screenRight - w / 1.7, w + sw / 4));
}

TEST_F(Boss, ThinkStepKeepsBarAndBeamAtTheBossAndStandsUnderThePausePanel) {
  startRunning(1);
  bringBossIn();
  auto& s = ps();
  nv::Ref<nv::Object> boss = s.bossObject;
  // Half of the raised 2500 hit points, which is why the bar is later expected at half the boss's
  // width.
  game::play::setCurrentHP(boss.get(), 1250);
  game::play::bossLaser();
  nv::Ref<nv::Object> beam = s.bossBeam;
  ASSERT_TRUE(beam);
  EXPECT_EQ(beam->name, "redlaser");
  EXPECT_NEAR(beam->width, g().screenWidth * 1.3, 1e-6);
  frames(30);
  ASSERT_TRUE(boss && beam);
  EXPECT_NEAR(s.bossBar->x, boss->x, 1e-6);
  EXPECT_NEAR(s.bossBar->y, boss->y - boss->height * 0.6, 2);  // placed before this frame's move
  EXPECT_NEAR(s.bossBar->width, boss->width / 2, 1e-6);
  // The beam reaches from the boss's centre to the left and follows its height.
  EXPECT_NEAR(beam->x, boss->x - beam->width / 2, 1e-6);
  EXPECT_NEAR(beam->y, boss->y, 20);  // placed before this frame's move

  game::play::togglePause();
  ASSERT_TRUE(s.gamePaused);
  // A copy, not a reference: compared with the live fields, a reference would match even if the
  // timers had kept running.
  const game::play::ObjFields timers = s.of(boss.get());
  const double y = boss->y;
  frames(60);
  EXPECT_EQ(s.of(boss.get()).timer1, timers.timer1);
  EXPECT_EQ(s.of(boss.get()).timer5, timers.timer5);
  EXPECT_EQ(boss->y, y);  // its move is frozen with every other
  // The second toggle resumes the mission, and timer1 must then grow past its frozen value.
  game::play::togglePause();
  frames(2);
  EXPECT_GT(s.of(boss.get()).timer1, timers.timer1);
}
