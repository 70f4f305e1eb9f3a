// The upgrade screen: purchase arithmetic and saving, the maxima, achievement 5, what happens
// when credits run short with purchases on and off, the hints, and the panels' timing.
#include "game/screens/screen_texts.h"
#include "game/texts/number_format.h"
#include "screens_shop/shop_fixture.h"
#include "support/text_layout.h"

namespace {

// One row per upgrade, so a test can loop over the table. The costs are worked out here rather
// than read from the game: weapon at level 1 costs 5000 + 3500 x 1 = 8500 to raise, armour at
// level 2 costs 4000 + 3000 x 2 = 10000.
struct UpgradeCase {
  const char* prefix;
  const char* icon;
  const char* buy;
  // Pointer to member, so a row names a field of whichever record it is applied to: the live one
  // in level(), a default one in the test-switch case.
  int game::PlayerData::*level;
  int maximum;
  double base, step;  // cost of the next level = base + step x level
};

// Some tests pick rows by index (0 wpn, 1 arm, 2 dro, 3 las), so the order matters. The maxima are
// also written out as plain numbers in the achievement and maxed-icon cases.
const UpgradeCase kUpgrades[] = {
    {"wpn", "wpnUp", "wpnUpgrade", &game::PlayerData::wpnLvl, 8, 5000, 3500},
    {"arm", "armUp", "armUpgrade", &game::PlayerData::armLvl, 10, 4000, 3000},
    {"dro", "droUp", "droUpgrade", &game::PlayerData::droLvl, 6, 5000, 3500},
    {"las", "lasUp", "lasUpgrade", &game::PlayerData::lasLvl, 6, 6000, 4500},
};

// SetUp runs once per test, not once per loop round, so tests that go through several upgrades or
// settings put the record back themselves at the top of each round.
class Upgrades : public ShopScreens {
 protected:
  // Returns a reference into the live record, so tests use it both to set a level before the
  // screen is shown and to read it after a purchase.
  int& level(const UpgradeCase& u) { return game::g().playerData.*u.level; }
  static std::string text(const std::string& key) { return game::screens::texts::textOf(key); }
  // The x of the detail panel that holds the named buy button.
  static double panelX(const std::string& buyName) { return find(buyName)->parent()->x; }
  // Both are the x of the panel's group, measured from the right edge: 200 units inside it when
  // open, 400 beyond it when closed, a travel of 600.
  double openX() const { return game::g().screenRight - 200; }
  double closedX() const { return game::g().screenRight + 400; }
  // Opens an upgrade's panel and waits until it is in.
  void open(const UpgradeCase& u) {
    tapAndAct(u.icon);
    // Long enough for the slow case: a later icon tap waits 500 ms and the slide takes 600 ms,
    // 1100 ms in all after the tap's action.
    run(1100);
  }
};

TEST_F(Upgrades, APurchaseTakesTheCostRaisesTheLevelAndSaves) {
  for (const UpgradeCase& u : kUpgrades) {
    SCOPED_TRACE(u.prefix);
    game::g().playerData = {};
    // The half credit shows that a fraction survives both the purchase and the file. For the
    // weapon at level 2 the cost is 5000 + 3500 x 2 = 12000, leaving 48000.5.
    game::g().playerData.credits = 60000.5;
    level(u) = 2;
    show("upgrademenu");
    open(u);
    ASSERT_NEAR(panelX(u.buy), openX(), 0.5);
    const double cost = u.base + u.step * 2;
    tapAndAct(u.buy);
    EXPECT_DOUBLE_EQ(credits(), 60000.5 - cost);
    EXPECT_EQ(level(u), 3);
    nv::Record saved = onDisk();
    EXPECT_DOUBLE_EQ(saved.getNumber("credits"), 60000.5 - cost);
    EXPECT_EQ(saved.getNumber(std::string(u.prefix) + "Lvl"), 3);
    EXPECT_EQ(text("UpgradePop"), "UPGRADED!");
    EXPECT_EQ(text(std::string(u.prefix) + "LvlLab"), "LEVEL 3");
    // The label has to move on to the price of the following level: for the weapon now at 3, 5000
    // + 3500 x 3 = 15500.
    EXPECT_EQ(text(std::string(u.prefix) + "UpCostLab"), game::formatNumber(u.base + u.step * 3));
    EXPECT_EQ(text(std::string(u.prefix) + "AvailableCr"), game::formatNumber(60000.5 - cost));
    run(1000);
    EXPECT_NEAR(panelX(u.buy), openX(), 0.5) << "stays open for the next level";
    // Leaves the upgrade screen, so the next round's show enters it anew with that round's record.
    nv::scene::gotoScene("playmenu");
    run(50);
  }
}

// With the test switch the levels in memory are the test levels and the file keeps the
// player's own; a level bought there is paid at its test cost, so the file must hold that
// level with the credits it cost, and keep the player's own level of every other upgrade.
TEST_F(Upgrades, WithTheTestSwitchTheFileHoldsTheLevelThatWasPaidFor) {
  for (const UpgradeCase& u : kUpgrades) {
    SCOPED_TRACE(u.prefix);
    // Replaces all globals, not just the record, so neither the test levels nor the level bought
    // in the round before carries over.
    game::g() = game::Globals{};
    game::g().edit.testON = true;
    game::g().playerData.credits = 60000.5;
    // Must come before applyTestLevels, so that the file starts out with the player's own levels
    // while memory goes on to hold the test ones.
    ASSERT_TRUE(game::savePlayerData());  // the player's own levels: 1, 0, 0, 1
    game::applyTestLevels();
    game::updateCost();
    // Read after the test levels are in and before the purchase, since this is the level the cost
    // is worked out from.
    const int testLevel = level(u);
    show("upgrademenu");
    open(u);
    tapAndAct(u.buy);
    const double cost = u.base + u.step * testLevel;
    EXPECT_EQ(level(u), testLevel + 1);
    nv::Record saved = onDisk();
    EXPECT_DOUBLE_EQ(saved.getNumber("credits"), 60000.5 - cost);
    EXPECT_EQ(saved.getNumber(std::string(u.prefix) + "Lvl"), testLevel + 1) << "paid for";
    for (const UpgradeCase& other : kUpgrades) {
      if (&other == &u) continue;
      // The file was first written from a default record with only its credits changed, so a
      // default record's level is what must still be there.
      EXPECT_EQ(saved.getNumber(std::string(other.prefix) + "Lvl"), game::PlayerData{}.*other.level)
          << other.prefix << " stays the player's own";
    }
    nv::scene::gotoScene("playmenu");
    run(50);
  }
}

TEST_F(Upgrades, CreditsEqualToTheCostBuyAndLeaveNothing) {
  // 5000 + 3500 x 1 = 8500 is exactly the price, so the check for enough credits has to accept
  // equality. The next test covers the other side of the boundary with 8499.
  game::g().playerData.credits = 8500;  // weapon level 1 -> 2
  game::updateCost();
  show("upgrademenu");
  EXPECT_EQ(find("wpnUp")->alpha, 1) << "affordable, not dimmed";
  open(kUpgrades[0]);
  tapAndAct("wpnUpgrade");
  EXPECT_EQ(credits(), 0);
  EXPECT_EQ(game::g().playerData.wpnLvl, 2);
  EXPECT_EQ(nv::scene::current(), "upgrademenu");
}

TEST_F(Upgrades, ShortOfCreditsLeadsToTheShopOrExplainsWithPurchasesOff) {
  for (bool iap : {true, false}) {
    SCOPED_TRACE(iap ? "purchases on" : "purchases off");
    game::g().playerData = {};
    game::g().playerData.credits = 8499;
    // Has to follow the reset above, which would clear the slot again.
    game::g().playerData.achievement[game::kSlotShopBonus] = 1;  // no bonus alert in the shop
    game::g().edit.IAP_on = iap;
    show("upgrademenu");
    open(kUpgrades[0]);
    tapAndAct("wpnUpgrade");
    // Gives the panels time to leave and the shop time to be entered. With purchases off the same
    // wait shows that no scene change follows.
    run(800);
    EXPECT_EQ(credits(), 8499);
    EXPECT_EQ(game::g().playerData.wpnLvl, 1);
    if (iap) {
      EXPECT_EQ(entered, std::vector<std::string>{"shop"});
      EXPECT_TRUE(alertTitles().empty());
    } else {
      EXPECT_TRUE(entered.empty());
      ASSERT_EQ(alertTitles(), std::vector<std::string>{"More credits needed"});
      auto alert = nv::native::openAlerts().front();
      EXPECT_EQ(alert.text, "Not enough credits - destroy more enemy ships!");
      EXPECT_EQ(alert.buttons, std::vector<std::string>{"OK"});
    }
    dismissAlerts();
    nv::scene::gotoScene("playmenu");
    run(50);
  }
}

TEST_F(Upgrades, TheLastLevelShowsMaxLevelClosesThePanelsAndBuysNoFurther) {
  for (const UpgradeCase& u : kUpgrades) {
    SCOPED_TRACE(u.prefix);
    game::g().playerData = {};
    game::g().playerData.credits = 1e6;
    // One below the maximum, so a single purchase reaches it. For the weapon that is level 7 at
    // 5000 + 3500 x 7 = 29500, leaving 970500.
    level(u) = u.maximum - 1;
    show("upgrademenu");
    open(u);
    game::screens::texts::cleanUp();  // forget pops of earlier rounds
    tapAndAct(u.buy);
    tap(u.buy);  // a second tap while the panels slide out
    run(300);
    EXPECT_EQ(level(u), u.maximum);
    EXPECT_DOUBLE_EQ(credits(), 1e6 - (u.base + u.step * (u.maximum - 1))) << "paid once";
    EXPECT_EQ(onDisk().getNumber(std::string(u.prefix) + "Lvl"), u.maximum);
    EXPECT_EQ(text("MaxReachedPop"), "MAX LEVEL!");
    EXPECT_EQ(text("UpgradePop"), "") << "no UPGRADED! for the last level";
    run(500);
    for (const UpgradeCase& other : kUpgrades) EXPECT_NEAR(panelX(other.buy), closedX(), 0.5);
    nv::Object* icon = find(u.icon);
    EXPECT_DOUBLE_EQ(icon->fill.r, 0.7);
    EXPECT_DOUBLE_EQ(icon->fill.b, 1);
    // The same dimming as an icon that can't be afforded, but here plenty of credits remain, so it
    // comes from the maximum being reached.
    EXPECT_NEAR(icon->alpha, 0.4, 1e-9);

    // Clears the pop left by the purchase, so the MAX LEVEL! found below can only come from the
    // tap on the icon.
    game::screens::texts::cleanUp();
    tapAndAct(u.icon);  // a maxed icon still takes taps, shows MAX LEVEL! and opens nothing
    run(1100);
    EXPECT_EQ(text("MaxReachedPop"), "MAX LEVEL!");
    EXPECT_NEAR(panelX(u.buy), closedX(), 0.5);
    nv::scene::gotoScene("playmenu");
    run(50);
  }
}

TEST_F(Upgrades, AchievementFiveUnlocksAtThePurchaseThatMaxesTheLastUpgrade) {
  for (bool services : {false, true}) {  // off first: an unlock is never taken back
    SCOPED_TRACE(services ? "game services on" : "game services off");
    game::g().edit.googlePlayServices_on = services;
    // A reference to the live record. The assignment below resets that record in place, so the
    // reference stays good.
    auto& p = game::g().playerData;
    p = {};
    p.credits = 1e6;
    p.wpnLvl = 8;
    p.armLvl = 10;
    // Drone and laser are each one purchase short of 6 while the other two are at their maxima, so
    // the second purchase below is the one that completes the set.
    p.droLvl = 5;
    p.lasLvl = 5;
    const std::string id = game::g().edit.googlePlay_achievement[5];
    show("upgrademenu");
    open(kUpgrades[2]);
    tapAndAct("droUpgrade");
    run(100);
    EXPECT_FALSE(game::gameServices().isUnlocked(id)) << "laser still below its maximum";
    // Reaching the maximum closes the panels; this lets them slide out before the next icon is
    // tapped.
    run(1000);
    open(kUpgrades[3]);
    tapAndAct("lasUpgrade");
    run(100);
    EXPECT_EQ(game::gameServices().isUnlocked(id), services);
    nv::scene::gotoScene("playmenu");
    run(50);
  }
}

TEST_F(Upgrades, NothingAffordableWithPurchasesOnPointsAtTheShop) {
  for (bool iap : {true, false}) {
    SCOPED_TRACE(iap ? "purchases on" : "purchases off");
    game::g().playerData = {};
    // Below the cheapest first purchase, armour at level 0 for 4000, so no upgrade can be
    // afforded.
    game::g().playerData.credits = 100;
    game::g().edit.IAP_on = iap;
    nv::scene::gotoScene("upgrademenu");
    // A single frame instead of show(), whose settling time would run past both the hidden title
    // and the arrow's wait.
    nv::app::stepFrame();
    nv::Object* choose = game::screens::texts::field("choose").get();
    ASSERT_NE(choose, nullptr);
    EXPECT_EQ(choose->alpha, iap ? 0 : 1) << "title hidden at once";
    // Found by position: the arrow has to stay the last child of the main panel's group, or this
    // picks up another object.
    nv::Object* arrow = find("wpnUp")->parent()->children().back();
    run(480);
    EXPECT_EQ(arrow->alpha, 0) << "arrow waits 500 ms";
    run(1100);
    EXPECT_NEAR(arrow->alpha, iap ? 1 : 0, 1e-9);
    for (const UpgradeCase& u : kUpgrades) EXPECT_NEAR(find(u.icon)->alpha, 0.4, 1e-9);
    EXPECT_EQ(find("dollar")->alpha, iap ? 1 : 0);
    nv::scene::gotoScene("playmenu");
    run(50);
  }
}

TEST_F(Upgrades, WithPurchasesOffTheDollarButtonIsHiddenAndTakesNoTaps) {
  game::g().edit.IAP_on = false;
  show("upgrademenu");
  tapAndAct("dollar");
  // Longer than the 800 ms that is enough to reach the shop in the second half, so a tap that did
  // work would be seen here.
  run(900);
  EXPECT_TRUE(entered.empty());
  EXPECT_TRUE(alertTitles().empty());

  game::g().edit.IAP_on = true;
  show("upgrademenu");
  tapAndAct("dollar");
  run(800);
  EXPECT_EQ(entered, std::vector<std::string>{"shop"});
}

TEST_F(Upgrades, OnlyTheFirstIconTapOfTheRunOpensAtOnce) {
  game::g().playerData.credits = 1e6;
  show("upgrademenu");
  tapAndAct("wpnUp");
  run(100);
  EXPECT_LT(panelX("wpnUpgrade"), closedX() - 1) << "first tap of the run: at once";
  run(1000);
  tapAndAct("armUp");
  // Stops while the panel is still waiting; the run after it covers the rest of the wait and the
  // slide.
  run(400);
  EXPECT_NEAR(panelX("armUpgrade"), closedX(), 0.5) << "later taps wait 500 ms";
  run(800);
  EXPECT_NEAR(panelX("armUpgrade"), openX(), 0.5);
  EXPECT_NEAR(panelX("wpnUpgrade"), closedX(), 0.5);

  nv::scene::gotoScene("playmenu");
  run(50);
  show("upgrademenu");
  tapAndAct("droUp");
  run(100);
  EXPECT_NEAR(panelX("droUpgrade"), closedX(), 0.5) << "also on a later visit";
}

TEST_F(Upgrades, TwoQuickIconTapsOpenOnlyTheLastChosenPanel) {
  game::g().playerData.credits = 1e6;
  // Makes the first tap wait as well, so the second, 100 ms later, arrives before the first panel
  // has begun to open.
  game::screens::first_time = false;
  show("upgrademenu");
  tap("wpnUp");
  run(100);
  tapAndAct("droUp");
  run(1200);
  EXPECT_NEAR(panelX("droUpgrade"), openX(), 0.5);
  EXPECT_NEAR(panelX("wpnUpgrade"), closedX(), 0.5);
}

// An icon tapped just after back: its delayed opening would come after the texts were cleared.
TEST_F(Upgrades, AnIconTappedAsTheScreenLeavesOpensNothing) {
  for (bool maxed : {true, false}) {
    SCOPED_TRACE(maxed ? "maxed upgrade" : "upgrade with levels left");
    game::g().playerData = {};
    game::g().playerData.credits = 1e6;
    game::g().playerData.wpnLvl = maxed ? 8 : 1;
    game::screens::first_time = false;
    show("upgrademenu");
    tap("back");
    // Taps the icon while the main panel is still on its 400 ms way out.
    run(150);
    tap("wpnUp");
    bool popped = false, opened = false;
    for (int i = 0; i < 60; ++i) {
      run(1000.0 / 60);
      // Comes before panelX, which uses what find returns without a check: once the next scene is
      // entered the panel may no longer be there.
      if (!entered.empty()) break;
      popped = popped || !text("MaxReachedPop").empty();
      opened = opened || panelX("wpnUpgrade") < closedX() - 1;
    }
    // Also catches a screen that never left: the loop then runs out after about a second with
    // nothing entered.
    EXPECT_EQ(entered, std::vector<std::string>{"playmenu"});
    EXPECT_FALSE(popped);
    EXPECT_FALSE(opened);
    run(300);
  }
}

TEST_F(Upgrades, BackLeavesForMissionSelectOnceWhilePurchasesStillWork) {
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "back button");
    game::g().playerData = {};
    game::g().playerData.credits = 1e6;
    show("upgrademenu");
    open(kUpgrades[0]);
    // Only tap, not tapAndAct: the press animation is still running when back arrives, so the
    // purchase takes place while the screen is leaving.
    tap("wpnUpgrade");
    if (byKey) {
      // The second press must not enter the next scene again; entered is checked below for exactly
      // one visit.
      backKey();
      backKey();
    } else {
      tapAndAct("back");
    }
    run(250);
    EXPECT_EQ(game::g().playerData.wpnLvl, 2) << "the purchase tapped as the screen left";
    EXPECT_EQ(onDisk().getNumber("wpnLvl"), 2);
    run(800);
    EXPECT_EQ(entered, std::vector<std::string>{"playmenu"});
    EXPECT_FALSE(game::screens::texts::field("choose")) << "title texts cleared";
  }
}

TEST_F(Upgrades, EveryControlIsOnScreenOnceItsPanelIsIn) {
  // Gives a mix of states: the laser is maxed, while the others can be afforded at 8500, 4000 and
  // 5000.
  game::g().playerData.credits = 20000;
  game::g().playerData.lasLvl = 6;
  const game::Globals& s = game::g();
  auto onScreen = [&](const char* name) {
    SCOPED_TRACE(name);
    double x0, y0, x1, y1;
    find(name)->contentBounds(x0, y0, x1, y1);
    EXPECT_GE(x0, s.screenLeft);
    EXPECT_LE(x1, s.screenRight);
    EXPECT_GE(y0, s.screenTop);
    EXPECT_LE(y1, s.screenBottom);
  };
  show("upgrademenu", 1600);
  for (const char* name : {"wpnUp", "armUp", "droUp", "lasUp", "back", "dollar"}) onScreen(name);
  ASSERT_TRUE(nv::app::renderPng(dir_.file("main.png")));
  open(kUpgrades[1]);
  onScreen("armUpgrade");
  ASSERT_TRUE(nv::app::renderPng(dir_.file("detail.png")));
}

// The labels stack 50 units apart; a font too tall for that runs them into each other, and a
// too wide one off the panel or the screen.
TEST_F(Upgrades, EveryLabelLiesOnItsPanelClearOfTheOthers) {
  game::g().playerData.credits = 1234567.5;  // the widest credits label a player is likely to see
  const game::Globals& s = game::g();
  const layout::Box screen{s.screenLeft, s.screenTop, s.screenRight, s.screenBottom};
  auto check = [&](nv::Group& panel) {
    // The panel's first child serves as its background. Only the part of it on screen counts, so a
    // label over a portion hanging off the edge fails too.
    const layout::Box area =
        layout::intersect(layout::contentOf(*panel.children().front()), screen);
    return layout::expectTextsLaidOut(panel, area);
  };
  show("upgrademenu", 1600);
  EXPECT_EQ(check(*find("wpnUp")->parent()), 1u) << "the main panel's title";
  for (const UpgradeCase& u : kUpgrades) {
    SCOPED_TRACE(u.prefix);
    open(u);
    ASSERT_NEAR(panelX(u.buy), openX(), 0.5);
    // The count is compared as well as the layout, so a label that is missing altogether fails the
    // test.
    EXPECT_EQ(check(*find(u.buy)->parent()), 7u);
  }
}

}  // namespace
