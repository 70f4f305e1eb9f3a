// A picture of mission 1 a few seconds after "GO!", the ship steered into the field and firing,
// drawn by the software renderer into the test's folder (play_mission1_firing.png).
#include "game/play/hud_links.h"
#include "play_support/play_fixture.h"

using game::play::ps;

class Picture : public play_test::PlayFixture {};

TEST_F(Picture, MissionOneWhileFiring) {
  game::g().playerData.wpnLvl = 8;
  game::g().playerData.droLvl = 3;
  game::g().playerData.lasLvl = 6;
  startMission(1);
  ASSERT_TRUE(runToGo());
  touch(nv::Phase::Began, 250, 420, 1);
  touch(nv::Phase::Began, ps().fireButton->x, ps().fireButton->y, 2);
  nv::app::advance(2500);
  touch(nv::Phase::Moved, 300, 380, 1);
  nv::app::advance(1000);
  EXPECT_TRUE(ps().shipGrabbed);
  EXPECT_FALSE(named("playerShot").empty());
  EXPECT_TRUE(nv::app::renderPng("play_mission1_firing.png"));
}
