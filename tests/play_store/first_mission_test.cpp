// A run that goes straight from the main menu into a mission, with a purchase that an earlier run
// left unfinished: the mission's scene connects to the store, so the purchase is delivered there.
// Its own binary, so that no earlier test has connected to the store already.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/native/native.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "game/core/globals.h"
#include "game/wiring/startup.h"
#include "support/headless_app.h"
#include "support/temp_dir.h"

namespace {

TEST(StoreInAMission, APurchaseLeftOpenIsDeliveredWhenAMissionStarts) {
  static TempDir records;
  nv::Store::setDataDir(records.path());
  nv::Record open("storeTransactions.json");
  open.setNumber("nextSerial", 100);
  open.strings("ids").push_back("earlier-run-1");
  open.strings("products").push_back(game::Settings{}.productID[3]);  // the 5-diamond pack
  open.strings("states").push_back("purchased");
  open.strings("errors").push_back("");
  ASSERT_TRUE(nv::Store::saveRecord(open));

  openHeadlessApp(headlessConfig(), [] {
    nv::app::RunOptions o;
    o.headless = true;
    o.recordDir = records.path();
    game::startUp(o);
  });
  nv::app::advance(2000);
  ASSERT_EQ(nv::scene::current(), "menu");
  const double first = game::g().playerData.achievement[game::kSlotDiamonds];

  game::g().mission_selected = 1;
  nv::scene::gotoScene("play");
  nv::app::advance(100);
  EXPECT_DOUBLE_EQ(game::g().playerData.achievement[game::kSlotDiamonds], first + 5);
  const auto alerts = nv::native::openAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].text, "5 diamonds received!");
  EXPECT_TRUE(nv::Store::openRecord("storeTransactions.json").strings("ids").empty());
  nv::native::pressAlertButton(1);
  nv::scene::gotoScene("menu");
  nv::app::advance(300);
}

}  // namespace
