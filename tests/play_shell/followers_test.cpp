// What follows the ship and warns about it: the low-armour pulse and alarm, the flames, the
// droid, and what a mission without a droid or with hidden flames makes.
#include "game/play/combat.h"
#include "game/play/hud_links.h"
#include "play_support/play_fixture.h"

using game::play::HudLabel;
using game::play::ps;

class Followers : public play_test::PlayFixture {
 protected:
  void play(int droLvl = 0) {
    game::g().playerData.droLvl = droLvl;
    startMission(1);
    ASSERT_TRUE(runToGo());
  }
};

TEST_F(Followers, LowArmourWarnsAtTwentyPercentNotAbove) {
  struct Case {
    double hp;
    bool warns;
  };
  const Case cases[] = {{160 * 0.21, false}, {160 * 0.2, true}, {1, true}};
  for (const Case& c : cases) {
    play();
    game::play::setCurrentHP(ps().shipObject.get(), c.hp);
    frames(1);
    EXPECT_EQ(ps().alarmPulsing, c.warns) << c.hp;
    if (c.warns) {
      // The pulse starts at once, in front of everything; the first alarm after 2200 ms.
      auto& stage = *nv::display::stage();
      EXPECT_EQ(stage.children().back(), ps().criticalGroup.get());
      nv::app::advance(2200 - 2 * 1000.0 / 60);
      EXPECT_GT(ps().alarmClock, 2100);
      EXPECT_GT(ps().criticalGroup->alpha, 0);
      nv::app::advance(3 * 1000.0 / 60);
      EXPECT_LT(ps().alarmClock, 100);
    }
    leaveMission();
  }
}

TEST_F(Followers, FlamesAndDroidFollowTheShip) {
  play(6);
  nv::Object* ship = ps().shipObject.get();
  ps().fingerDown = false;
  ship->x = 400;
  ship->y = 300;
  frames(1);
  EXPECT_DOUBLE_EQ(ps().flameLower->x, 400 - ship->width / 7.5);
  EXPECT_DOUBLE_EQ(ps().flameLower->y, 300 + ship->height / 2.1);
  EXPECT_DOUBLE_EQ(ps().flameUpper->y, 300 - ship->height / 2.1);
  EXPECT_TRUE(ps().flameLower->isPlaying());
  // At droid level 6 the droid closes 2 x 0.003 of the way per ms to 50 left of, 100 above.
  nv::Object* droid = ps().droidObject.get();
  droid->x = 100;
  droid->y = 300;
  frames(1);
  EXPECT_NEAR(droid->x, 100 + 2 * 0.003 * (1000.0 / 60) * (400 - 100 - 50), 1e-6);
  EXPECT_NEAR(droid->y, 300 + 2 * 0.003 * (1000.0 / 60) * (300 - 300 - 100), 1e-6);
}

TEST_F(Followers, NoDroidWithoutItsUpgradeAndHiddenFlamesStillFollow) {
  game::g().edit.tailVisible = false;
  play(0);
  EXPECT_FALSE(ps().droidObject);
  EXPECT_TRUE(named("droid").empty());
  EXPECT_EQ(game::play::hudText(HudLabel::DroidArmour), "");
  EXPECT_EQ(ps().flameLower->alpha, 0);
  nv::Object* ship = ps().shipObject.get();
  ps().fingerDown = false;
  ship->y = 250;
  frames(1);
  EXPECT_DOUBLE_EQ(ps().flameUpper->y, 250 - ship->height / 2.1);
}
