// The respawn panel: what a paid respawn costs and saves, what happens without enough diamonds
// with purchases on and off, the diamond count under the panel, and leaving from it.
#include <set>
#include <string>

#include "engine/native/native.h"
#include "engine/particles/particles.h"
#include "engine/physics/physics.h"
#include "flow_fixture.h"
#include "support/alert_taps.h"

using namespace flow_test;
using game::kSlotDiamonds;
using game::play::HudLabel;
using game::play::hudText;

class Respawn : public FlowFixture {
 protected:
  double& diamonds() { return g().playerData.achievement[kSlotDiamonds]; }

  // A paid respawn from the open panel, and the countdown run out again.
  void respawnAndPlayOn() {
    tap(ps().respawnButton);
    ASSERT_FALSE(ps().respawnShown);
    ASSERT_TRUE(runToGo());
  }

  // Says no to the store's questions, and lets the cancellations arrive.
  static void declineStore() {
    while (!nv::native::openAlerts().empty()) nv::native::pressAlertButton(2);
    frames(3);
  }

  static bool storeAskedForDiamondPack() {
    for (const auto& a : nv::native::openAlerts())
      if (a.title == "Store" && a.text.rfind("Buy 5 diamonds?", 0) == 0) return true;
    return false;
  }
};

TEST_F(Respawn, PanelOpensTwoSecondsAfterTheShipIsLostAndFreezesTheMission) {
  startRunning(1);
  auto& s = ps();
  destroyShip();
  nv::app::advance(1900);
  EXPECT_FALSE(s.respawnShown);
  ASSERT_TRUE(runUntil([] { return ps().respawnShown; }, 200));
  EXPECT_TRUE(nv::particles::isFrozen());
  const double playTime = s.playTime;
  nv::app::advance(450);
  EXPECT_NEAR(s.respawnPanel->y, game::play::kRespawnPanelShownY, 1e-6);
  nv::app::advance(1000);
  EXPECT_EQ(s.playTime, playTime);
}

TEST_F(Respawn, PanelStaysShutWhileTheShipIsAlive) {
  startRunning(1);
  // A late call, as from a ship lost in an earlier mission, opens nothing.
  game::play::toggleRespawnPanel();
  EXPECT_FALSE(ps().respawnShown);
  EXPECT_FALSE(nv::particles::isFrozen());
}

TEST_F(Respawn, CostsTwoThenFourThenSixAndTheDiamondsAreSaved) {
  diamonds() = 12;
  startRunning(1);
  auto& s = ps();
  struct Step {
    double cost, left;
  };
  for (const Step& step : {Step{2, 10}, Step{4, 6}, Step{6, 0}}) {
    loseShipAndWaitForPanel();
    EXPECT_EQ(s.respawnCost, step.cost);
    respawnAndPlayOn();
    EXPECT_EQ(diamonds(), step.left);
    EXPECT_EQ(savedRecord().achievement[kSlotDiamonds], step.left);
    EXPECT_EQ(hudText(HudLabel::Diamonds), game::play::numberText(step.left));
    EXPECT_EQ(hudText(HudLabel::Cost), "COST: " + game::play::numberText(step.cost + 2));
    EXPECT_TRUE(s.shipAlive);
  }
  // The next mission starts at 2 again.
  leaveMission();
  startRunning(1);
  EXPECT_EQ(ps().respawnCost, 2);
}

TEST_F(Respawn, HowManyRespawnsTheDiamondsPay) {
  g().edit.IAP_on = false;
  struct Case {
    double diamonds;
    int paid;
  };
  for (const Case& c : {Case{1, 0}, Case{5, 1}, Case{6, 2}, Case{11, 2}, Case{12, 3}}) {
    leaveMission();
    closeAlerts();
    diamonds() = c.diamonds;
    startRunning(1);
    int paid = 0;
    for (int i = 0; i < 4; ++i) {
      loseShipAndWaitForPanel();
      tap(ps().respawnButton);
      if (ps().respawnShown) break;
      ++paid;
      ASSERT_TRUE(runToGo());
    }
    EXPECT_EQ(paid, c.paid) << c.diamonds << " diamonds";
  }
}

TEST_F(Respawn, ThePaidRespawnBringsShipAndDroidBackAndWakesTheWorldLater) {
  g().playerData.droLvl = 2;
  diamonds() = 5;
  startRunning(1);
  auto& s = ps();
  loseShipAndWaitForPanel();
  EXPECT_FALSE(s.droidAlive);
  tap(s.respawnButton);
  EXPECT_TRUE(s.shipAlive);
  EXPECT_TRUE(s.droidAlive);
  EXPECT_DOUBLE_EQ(s.shipObject->x, 200);
  EXPECT_DOUBLE_EQ(s.shipObject->y, g().centerY);
  EXPECT_DOUBLE_EQ(game::play::currentHP(s.shipObject.get()),
                   game::play::fullHP(s.shipObject.get()));
  EXPECT_EQ(hudText(HudLabel::ShipArmour), "SHIP ARMOR: 100%");
  EXPECT_EQ(hudText(HudLabel::DroidArmour), "DROID ARMOR: 100%");
  EXPECT_TRUE(nv::physics::hasBody(s.shipObject.get()));
  EXPECT_TRUE(nv::physics::hasBody(s.droidObject.get()));
  EXPECT_FALSE(s.running());  // the countdown plays again
  EXPECT_TRUE(nv::particles::isFrozen());
  nv::app::advance(1700);
  EXPECT_TRUE(nv::particles::isFrozen());
  EXPECT_TRUE(runUntil([] { return !nv::particles::isFrozen(); }, 500));
  ASSERT_TRUE(runToGo());
}

TEST_F(Respawn, NearEnemiesAreClearedWithoutReward) {
  diamonds() = 5;
  startRunning(1);
  auto& s = ps();
  nv::level::Layer* enemies = s.currentLevel->layer(5);
  ASSERT_TRUE(enemies && !enemies->objects.empty());
  nv::Ref<nv::Object> nearA = enemies->objects[0], nearB = enemies->objects[1],
                      far = enemies->objects[2];
  loseShipAndWaitForPanel();
  // Two enemies put in the cleared band, one just beyond it; the world is frozen now.
  nearA->x = g().screenLeft - 200;
  nearB->x = g().centerX - 1;
  far->x = g().centerX;
  const double credits = g().playerData.credits, score = g().playerData.achievement[22];
  tap(s.respawnButton);
  nv::app::advance(600);
  EXPECT_FALSE(nearA);
  EXPECT_FALSE(nearB);
  EXPECT_TRUE(far);
  EXPECT_EQ(g().playerData.credits, credits);
  EXPECT_EQ(g().playerData.achievement[22], score);
}

TEST_F(Respawn, TooFewDiamondsStartsThePurchaseWhenPurchasesAreOn) {
  diamonds() = 1;
  g().edit.IAP_on = true;
  startRunning(1);
  loseShipAndWaitForPanel();
  tap(ps().respawnButton);
  frames(3);
  EXPECT_TRUE(ps().respawnShown);
  EXPECT_TRUE(storeAskedForDiamondPack());
  EXPECT_EQ(diamonds(), 1);
  declineStore();
  // The panel's own buy button asks for the same pack.
  tap(ps().dollarButton);
  frames(3);
  EXPECT_TRUE(storeAskedForDiamondPack());
  declineStore();
}

TEST_F(Respawn, TooFewDiamondsShowsAnAlertWhenPurchasesAreOff) {
  diamonds() = 1;
  g().edit.IAP_on = false;
  startRunning(1);
  EXPECT_EQ(ps().dollarButton->alpha, 0);
  loseShipAndWaitForPanel();
  tap(ps().respawnButton);
  frames(3);
  EXPECT_TRUE(ps().respawnShown);
  EXPECT_FALSE(storeAskedForDiamondPack());
  const auto alerts = nv::native::openAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "More diamonds needed");
  EXPECT_EQ(alerts[0].text, "Not enough diamonds - enemy ships sometimes drop diamonds!");
  EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(diamonds(), 1);
}

TEST_F(Respawn, DiamondsGrantedUnderThePanelShowWithinASecond) {
  diamonds() = 1;
  startRunning(1);
  loseShipAndWaitForPanel();
  frames(70);
  diamonds() += 5;  // as the store module's handler grants a purchase
  EXPECT_NE(hudText(HudLabel::Diamonds), "6");
  ASSERT_TRUE(runUntil([] { return hudText(HudLabel::Diamonds) == "6"; }, 1100));
  EXPECT_TRUE(ps().respawnShown);  // the respawn still needs a tap
}

TEST_F(Respawn, LeavingFailsTheMissionSavesWhatWasEarnedAndLeavesOnce) {
  startRunning(1);
  loseShipAndWaitForPanel();
  g().playerData.credits += 1234.5;  // earned in this mission
  tap(ps().leaveButton);
  backKey();  // a second leaving action does nothing
  tap(ps().leaveButton);
  ASSERT_TRUE(runUntil([] { return ps().missionOver; }, 500));
  EXPECT_DOUBLE_EQ(savedRecord().credits, 7000 + 1234.5);
  ASSERT_TRUE(runUntil([] { return game::play::endTitleShown() == "MISSION FAILED"; }, 500));
  EXPECT_FALSE(ps().shipObject);
  nv::app::advance(1900);
  EXPECT_EQ(nv::scene::current(), "play");
  ASSERT_TRUE(runUntil([] { return nv::scene::current() == "playmenu"; }, 300));
}

TEST_F(Respawn, BackKeyLeavesFromThePanelAndBringsTheMissionTrackBack) {
  startRunning(1);
  bringBossIn();
  loseShipAndWaitForPanel();
  EXPECT_NEAR(game::audio().getVolume(game::play::kBossTrackChannel), 1, 1e-9);
  backKey();
  ASSERT_TRUE(runUntil([] { return ps().missionOver; }, 500));
  nv::app::advance(1000);
  EXPECT_NEAR(game::audio().getVolume(game::play::kBossTrackChannel), 0, 1e-9);
  EXPECT_NEAR(game::audio().getVolume(game::play::kMissionTrackChannel), 1, 1e-9);
  // A boss destroyed after the mission failed completes nothing.
  destroyBoss();
  EXPECT_FALSE(g().playerData.missionCompleted[1]);
}

TEST_F(Respawn, FailingBeforeTheBossLeavesTheMusicAlone) {
  startRunning(1);
  game::audio().setVolume(game::play::kMissionTrackChannel, 0.5);
  loseShipAndWaitForPanel();
  tap(ps().leaveButton);
  nv::app::advance(1500);
  EXPECT_NEAR(game::audio().getVolume(game::play::kMissionTrackChannel), 0.5, 1e-9);
}

// After a paid respawn the ship is a ship again: what it flies into hurts it, it picks up
// diamonds, and it can be lost again, which brings the panel back at the next price.
TEST_F(Respawn, TheRespawnedShipIsHitCollectsAndCanBeLostAgain) {
  diamonds() = 5;
  startRunning(1);
  auto& s = ps();
  loseShipAndWaitForPanel();
  respawnAndPlayOn();
  ASSERT_NO_FATAL_FAILURE(waitOutSpawnShield());
  nv::Object* ship = s.shipObject.get();
  const double full = game::play::fullHP(ship);
  nv::Ref<nv::Object> ram = ramShip(full / 4);
  ASSERT_TRUE(runUntil([&] { return game::play::currentHP(ship) < full; }, 100))
      << "nothing the respawned ship flew into hurt it";
  EXPECT_DOUBLE_EQ(game::play::currentHP(ship), full * 3 / 4);
  EXPECT_EQ(hudText(HudLabel::ShipArmour), "SHIP ARMOR: 75%");
  EXPECT_TRUE(s.shipAlive);
  nv::remove(ram);

  const double before = diamonds();
  game::play::dropDiamond(ship->x, ship->y);
  ASSERT_TRUE(runUntil([&] { return diamonds() == before + 1; }, 600))
      << "the respawned ship did not pick up the diamond it sat on";
  EXPECT_EQ(savedRecord().achievement[kSlotDiamonds], before + 1);
  EXPECT_EQ(hudText(HudLabel::Diamonds), game::play::numberText(before + 1));

  loseShipAndWaitForPanel();
  EXPECT_FALSE(s.shipAlive);
  EXPECT_TRUE(s.respawnShown);
  EXPECT_EQ(s.respawnCost, 4);
}

// Short of diamonds, the player buys a pack from the panel as on the desktop: the respawn
// button, then the Store dialog's Buy and the thanks' OK as drawn; the respawn then goes through.
TEST_F(Respawn, ThePanelsPurchaseIsAnsweredByTapsAndPaysForTheRespawn) {
  diamonds() = 1;
  g().edit.IAP_on = true;
  startRunning(1);
  loseShipAndWaitForPanel();
  tap(ps().respawnButton);
  frames(3);
  ASSERT_TRUE(storeAskedForDiamondPack());
  ASSERT_NO_FATAL_FAILURE(tapAlertButton("Buy"));
  frames(3);
  EXPECT_EQ(diamonds(), 1 + 5);
  EXPECT_EQ(savedRecord().achievement[kSlotDiamonds], 1 + 5);
  ASSERT_EQ(nv::native::openAlerts().size(), 1u);
  EXPECT_EQ(nv::native::openAlerts()[0].title, "Diamonds!");
  ASSERT_NO_FATAL_FAILURE(tapAlertButton("OK"));
  EXPECT_TRUE(ps().respawnShown);
  respawnAndPlayOn();
  EXPECT_EQ(diamonds(), 1 + 5 - 2);
  EXPECT_TRUE(ps().shipAlive);
}

// After a paid respawn the ship fires as the fire button is really held, whether by Space or
// by a finger: a release while the ship was lost (the button hidden) stops it, a press then
// starts it, and a hold kept through the loss goes on; a held finger's end stops it wherever
// it lifts.
TEST_F(Respawn, FiringAfterTheRespawnFollowsTheKeyAndTheFinger) {
  struct Case {
    const char* name;
    bool heldBeforeLoss, heldAfterPanel;
    bool fires;
  };
  const Case cases[] = {{"released while lost", true, false, false},
                        {"held through", true, true, true},
                        {"pressed while lost", false, true, true},
                        {"pressed and released while lost", false, false, false}};
  constexpr long kFinger = 9;
  for (bool useKey : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(useKey ? "Space, " : "finger, ") + c.name);
      leaveMission();
      diamonds() = 5;
      startRunning(1);
      auto& s = ps();
      auto press = [&](bool down) {
        const double x = s.fireButton->x, y = s.fireButton->y;
        if (useKey)
          nv::input::injectKey("space", down ? "down" : "up");
        else
          touch(down ? nv::Phase::Began : nv::Phase::Ended, x, y, kFinger);
        frames(1);
      };
      if (c.heldBeforeLoss) press(true);
      ASSERT_NO_FATAL_FAILURE(loseShipAndWaitForPanel());
      ASSERT_EQ(s.fireButton->alpha, 0);
      if (!c.heldBeforeLoss) press(true);
      if (!c.heldAfterPanel) press(false);
      respawnAndPlayOn();
      // Volleys leave every 333 ms while fire is held: a fresh bullet within 700 ms is firing.
      std::set<uint64_t> before;
      for (nv::Object* o : named("playerShot")) before.insert(o->handleKey());
      bool fired = false;
      runUntil(
          [&] {
            for (nv::Object* o : named("playerShot")) fired |= !before.count(o->handleKey());
            return false;
          },
          700);
      EXPECT_EQ(fired, c.fires);
      if (!c.fires || useKey) {
        if (c.heldAfterPanel) press(false);
        continue;
      }
      // The finger held through the loss lifts away from the button: firing stops.
      touch(nv::Phase::Ended, g().centerX, g().centerY, kFinger);
      frames(1);
      EXPECT_FALSE(s.fireHeld);
    }
  }
  leaveMission();
}
