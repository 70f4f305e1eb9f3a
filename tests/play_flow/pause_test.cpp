// The pause panel: when the pause button and the back key open and close it, what it freezes,
// and that the mission's clocks stand under it while one-shot timers run on.
#include "engine/particles/particles.h"
#include "engine/physics/physics.h"
#include "flow_fixture.h"

using namespace flow_test;

class Pause : public FlowFixture {
 protected:
  // Every level object with a body, with whether it is active.
  static std::vector<bool> levelBodiesActive() {
    std::vector<bool> out;
    for (auto& layer : ps().currentLevel->layers)
      for (auto& obj : layer.objects)
        if (obj && nv::physics::hasBody(obj.get())) out.push_back(nv::physics::isActive(obj.get()));
    return out;
  }
};

TEST_F(Pause, PauseButtonAndBackKeyDoNothingBeforeGo) {
  startMission(1);
  frames(30);
  tap(ps().pauseButton);
  EXPECT_FALSE(ps().gamePaused);
  backKey();
  EXPECT_FALSE(ps().gamePaused);
  ASSERT_TRUE(runToGo());
  tap(ps().pauseButton);
  EXPECT_TRUE(ps().gamePaused);
}

TEST_F(Pause, FreezesTheMissionAndItsClocksWhileTimersRunOn) {
  startRunning(1);
  auto& s = ps();
  // A transition under way when the panel opens stands still until it closes.
  auto marker = nv::display::newRect(nullptr, 0, 0, 10, 10);
  nv::anim::TransitionDef move;
  move.time = 1000;
  move.x = 1000;
  nv::anim::to(marker, move);
  frames(10);
  bool timerRan = false;
  nv::anim::timerAfter(300, [&] { timerRan = true; });

  tap(s.pauseButton);
  ASSERT_TRUE(s.gamePaused);
  nv::app::advance(550);
  EXPECT_NEAR(s.pausePanel->y, game::play::kPausePanelShownY, 1e-6);
  EXPECT_TRUE(nv::particles::isFrozen());
  EXPECT_FALSE(s.flameLower->isPlaying());
  EXPECT_FALSE(s.flameUpper->isPlaying());
  for (bool active : levelBodiesActive()) EXPECT_FALSE(active);
  const double markerX = marker->x, playTime = s.playTime, volley = s.volleyClock;
  const double shipX = s.shipObject->x, goClock = s.goClock;
  nv::app::advance(2000);
  EXPECT_TRUE(timerRan);
  EXPECT_EQ(marker->x, markerX);
  EXPECT_EQ(s.playTime, playTime);
  EXPECT_EQ(s.volleyClock, volley);
  EXPECT_EQ(s.goClock, goClock);
  EXPECT_EQ(s.shipObject->x, shipX);

  // Resume: everything goes on, and the first frame counts only the time since the closing.
  tap(s.resumeButton);
  EXPECT_FALSE(s.gamePaused);
  EXPECT_FALSE(nv::particles::isFrozen());
  EXPECT_TRUE(s.flameLower->isPlaying());
  for (bool active : levelBodiesActive()) EXPECT_TRUE(active);
  EXPECT_LT(s.playTime - playTime, 250 + 2 * 1000.0 / 60);
  frames(5);
  EXPECT_GT(marker->x, markerX);
  nv::app::advance(550);
  EXPECT_NEAR(s.pausePanel->y, g().screenTop - 250, 1e-6);
  nv::remove(marker);
}

TEST_F(Pause, BackKeyOpensAndClosesAndIsAlwaysHandled) {
  startRunning(1);
  auto& s = ps();
  backKey();
  EXPECT_TRUE(s.gamePaused);
  backKey();
  EXPECT_FALSE(s.gamePaused);
  EXPECT_TRUE(game::play::onBackKey({"back", "up"}));
  EXPECT_TRUE(game::play::onBackKey({"back", "down"}));
  EXPECT_FALSE(game::play::onBackKey({"volumeUp", "up"}));
  EXPECT_FALSE(game::play::onBackKey({"volumeDown", "down"}));
}

TEST_F(Pause, BetweenShipLossAndRespawnPanelOnlyThePauseButtonOpensIt) {
  startRunning(1);
  auto& s = ps();
  destroyShip();
  frames(5);
  backKey();
  EXPECT_FALSE(s.gamePaused);
  tap(s.pauseButton);
  EXPECT_TRUE(s.gamePaused);
  // The respawn panel's delay ends under the pause panel: it opens as well.
  ASSERT_TRUE(runUntil([] { return ps().respawnShown; }, 2500));
  EXPECT_TRUE(s.gamePaused);
  // The pause button leaves the panels alone while the respawn panel is shown.
  tap(s.pauseButton);
  EXPECT_TRUE(s.gamePaused);
}

TEST_F(Pause, ClosingUnderTheRespawnPanelLeavesTheWorldFrozen) {
  startRunning(1);
  auto& s = ps();
  destroyShip();
  tap(s.pauseButton);
  ASSERT_TRUE(s.gamePaused);
  ASSERT_TRUE(runUntil([] { return ps().respawnShown; }, 2500));
  tap(s.resumeButton);
  EXPECT_FALSE(s.gamePaused);
  EXPECT_TRUE(nv::particles::isFrozen());
  for (bool active : levelBodiesActive()) EXPECT_FALSE(active);
}

TEST_F(Pause, NoPanelAfterTheBossIsDestroyedOrTheMissionIsOver) {
  startRunning(1);
  auto& s = ps();
  s.missionOver = true;
  game::play::togglePause();
  EXPECT_FALSE(s.gamePaused);
  s.missionOver = false;
  bringBossIn();
  destroyBoss();
  ASSERT_FALSE(s.bossAlive);
  game::play::togglePause();
  backKey();
  EXPECT_FALSE(s.gamePaused);
}
