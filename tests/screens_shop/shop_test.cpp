// The shop: the first-visit bonus, one purchase request per product tap (also while leaving),
// the way back to mission select, the layout on screen, and nothing to buy with purchases off.
#include "screens_shop/shop_fixture.h"
#include "support/alert_taps.h"

namespace {

using Shop = ShopScreens;

// Each button's name is paired with its index into productID, so "gems15" must request
// productID[4]. The order also matters to the layout test, which addresses the boxes by position:
// 0 to 2 are the credit packs, 3 to 5 the gems and 6 the bundle.
const std::pair<const char*, size_t> kProductButtons[] = {
    {"credits10k", 0}, {"credits50k", 1}, {"credits80k", 2}, {"gems5", 3},
    {"gems15", 4},     {"gems25", 5},     {"bundle", 6},
};

TEST_F(Shop, TheFirstVisitPaysFiveDiamondsOnceInTheLifeOfARecord) {
  show("shop");
  auto alerts = nv::native::openAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "Bonus diamonds!");
  EXPECT_EQ(alerts[0].text,
            "You have just received 5 free diamonds for visiting shop for the first time!");
  EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(diamonds(), 10);
  // Slots count from 1 in memory but the saved list counts from 0, hence the - 1 on each disk
  // check.
  EXPECT_EQ(onDisk().numbers("achievement")[game::kSlotDiamonds - 1], 10);
  EXPECT_EQ(onDisk().numbers("achievement")[game::kSlotShopBonus - 1], 1);
  dismissAlerts();

  // The press takes 200 ms and the change follows 800 ms later, so 250 + 800 ms is just enough to
  // be out of the shop before it is entered again.
  tapAndAct("back");
  run(800);
  show("shop");
  EXPECT_TRUE(alertTitles().empty()) << "second visit";
  EXPECT_EQ(diamonds(), 10);

  nv::scene::gotoScene("playmenu");
  run(50);
  // Reloading replaces the values in memory, so only a bonus flag that reached the disk can hold
  // back a second payment.
  game::openPlayerData();  // a later run
  show("shop");
  EXPECT_TRUE(alertTitles().empty()) << "later run";
  EXPECT_EQ(diamonds(), 10);
}

TEST_F(Shop, EachProductButtonStartsItsOwnPurchaseAndLeavesTheRecordToTheStore) {
  // Marking the bonus as already paid keeps its alert away and leaves the diamonds at the
  // fixture's 5, which the checks below count on.
  game::g().playerData.achievement[game::kSlotShopBonus] = 1;
  show("shop");
  for (auto [name, product] : kProductButtons) {
    SCOPED_TRACE(name);
    asked.clear();
    held.clear();
    tapAndAct(name);
    ASSERT_EQ(asked, std::vector<std::string>{game::g().edit.productID[product]});
    EXPECT_EQ(credits(), 7000);
    EXPECT_EQ(diamonds(), 5);
    EXPECT_EQ(nv::scene::current(), "shop");
    // No answers are scripted, so the fixture holds each request and the record must stay
    // untouched until here. Cancelling settles this purchase before the next button is tried.
    held[0]("cancelled");
    run(50);
  }
  asked.clear();
  // All three taps land before the first press animation has ended, and each must still lead to
  // its own request.
  for (int i = 0; i < 3; ++i) tap("gems5");
  run(250);
  EXPECT_EQ(asked.size(), 3u) << "several taps, several purchases";
}

TEST_F(Shop, AProductTappedWhileLeavingStillStartsItsPurchase) {
  game::g().playerData.achievement[game::kSlotShopBonus] = 1;
  show("shop");
  tapAndAct("back");
  // Back has acted by now and the change is due about 1000 ms after its tap. This tap acts near
  // 450 ms, while the shop is still the current scene.
  tap("gems15");
  run(250);
  EXPECT_EQ(asked, std::vector<std::string>{game::g().edit.productID[4]});
  run(600);
  EXPECT_EQ(entered, std::vector<std::string>{"playmenu"});
}

TEST_F(Shop, BackButtonAndBackKeyLeadToMissionSelectOnce) {
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "back button");
    game::g().playerData.achievement[game::kSlotShopBonus] = 1;
    show("shop");
    if (byKey) {
      backKey();
      backKey();
    } else {
      tapAndAct("back");
      tap("back");
    }
    // The key acts at once and the button only after its 200 ms press, so the waits differ: 700 ms
    // for the key, 250 + 500 for the button. Both stop short of the change, and the next 300 ms
    // carry both past it.
    run(byKey ? 700 : 500);
    EXPECT_TRUE(entered.empty()) << "not before 800 ms";
    run(300);
    EXPECT_EQ(entered, std::vector<std::string>{"playmenu"});
    // Long enough for a change started by the second key or tap to show up as a second entry.
    run(1000);
    EXPECT_EQ(entered, std::vector<std::string>{"playmenu"});
  }
}

TEST_F(Shop, ButtonsSlideInToTheEdgesWithoutOverlapping) {
  game::g().playerData.achievement[game::kSlotShopBonus] = 1;
  const game::Globals& s = game::g();
  show("shop");
  struct Box {
    const char* name;
    double x0, y0, x1, y1;
  };
  std::vector<Box> boxes;
  for (auto [name, product] : kProductButtons) boxes.push_back({name});
  // Back comes last and so gets index 7, after the seven products.
  boxes.push_back({"back"});
  for (Box& b : boxes) {
    SCOPED_TRACE(b.name);
    nv::Object* o = find(b.name);
    ASSERT_NE(o, nullptr);
    o->contentBounds(b.x0, b.y0, b.x1, b.y1);
    EXPECT_GE(b.x0, s.screenLeft - 0.5);
    EXPECT_LE(b.x1, s.screenRight + 0.5);
    EXPECT_GE(b.y0, s.screenTop - 0.5);
    EXPECT_LE(b.y1, s.screenBottom + 0.5);
  }
  EXPECT_NEAR(boxes[0].x0, s.screenLeft, 0.5) << "left column flush with the left edge";
  EXPECT_NEAR(boxes[3].x1, s.screenRight, 0.5) << "right column flush with the right edge";
  EXPECT_NEAR(boxes[3].y0, s.screenTop, 0.5);
  EXPECT_NEAR(boxes[4].y0, boxes[3].y1 + 20, 0.5);
  EXPECT_NEAR(boxes[7].y1, s.screenBottom, 0.5) << "back button on the bottom edge";
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Box &a = boxes[i], &b = boxes[j];
      // Two boxes are apart when one ends before the other begins on at least one axis. Touching
      // edges count as apart: a box ending at y 100 and one starting at y 100 pass.
      const bool apart = a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
  ASSERT_TRUE(nv::app::renderPng(dir_.file("shop.png")));
}

TEST_F(Shop, WithPurchasesOffNothingCanBeBought) {
  game::g().edit.IAP_on = false;
  game::g().playerData.achievement[game::kSlotShopBonus] = 1;
  show("shop");
  for (auto [name, product] : kProductButtons) {
    SCOPED_TRACE(name);
    // The buttons still exist but are fully transparent. They are tapped all the same, to show
    // that hiding them is not the only thing expected to prevent a request.
    EXPECT_EQ(find(name)->alpha, 0);
    tapAndAct(name);
  }
  EXPECT_TRUE(asked.empty());
  tapAndAct("back");
  run(800);
  EXPECT_EQ(entered, std::vector<std::string>{"playmenu"});
}

// The purchase as a player makes it on the desktop: the product's button, then the Store
// dialog's buttons as drawn. Buy grants and says so; Cancel changes nothing.
TEST_F(Shop, TheStoreDialogIsAnsweredByTapsOnItsButtons) {
  game::usePurchaseDialog();
  game::g().playerData.achievement[game::kSlotShopBonus] = 1;
  // Cancel is expected to write nothing, so the file must already hold the 7000 credits that its
  // case reads back.
  ASSERT_TRUE(game::savePlayerData());
  show("shop");
  struct Case {
    const char* button;
    double credits;
    std::vector<std::string> thanks;
  };
  // The cases share one record and run in this order: Cancel leaves 7000, and Buy then raises it
  // to 17000.
  const Case cases[] = {{"Cancel", 7000, {}}, {"Buy", 7000 + 10000, {"Credits!"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    tapAndAct("credits10k");
    ASSERT_EQ(alertTitles(), std::vector<std::string>{"Store"});
    EXPECT_NE(nv::native::openAlerts()[0].text.find("Buy 10000 credits?"), std::string::npos);
    // A fatal failure inside a helper ends only the helper. The wrapper ends the test as well, so
    // that nothing below runs with the dialog still open.
    ASSERT_NO_FATAL_FAILURE(tapAlertButton(c.button));
    run(50);
    EXPECT_EQ(credits(), c.credits);
    EXPECT_EQ(onDisk().getNumber("credits"), c.credits);
    EXPECT_EQ(alertTitles(), c.thanks);
    if (!c.thanks.empty()) {
      ASSERT_NO_FATAL_FAILURE(tapAlertButton("OK"));
    }
    EXPECT_TRUE(alertTitles().empty());
    EXPECT_EQ(nv::scene::current(), "shop");
  }
}

}  // namespace
