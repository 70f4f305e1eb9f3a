// A run that ends in the middle of a mission (the app's quit listeners, as the runner calls them
// when its loop ends): the record keeps what the mission earned, the leaderboard the score, and
// a purchase granted while the disk refused the record is kept and paid once on the next run.
// The real app loop's ends (signals, the window's close, scripted ends) are tests/quit.
#include <filesystem>

#include "engine/store/store.h"
#include "flow_fixture.h"
#include "game/lib/in_app_purchase.h"
#include "game/lib/services.h"

using namespace flow_test;

class QuitInAMission : public FlowFixture {
 protected:
  void TearDown() override {
    game::usePurchaseDialog();
    FlowFixture::TearDown();
  }
};

TEST_F(QuitInAMission, KeepsWhatTheMissionEarnedAndAGrantTheDiskRefused) {
  namespace fs = std::filesystem;
  // Above every score the leaderboard holds, so that it takes the one sent at the quit.
  g().playerData.achievement[game::kSlotScore] =
      game::gameServices().highScore(g().edit.googlePlay_higscore).value_or(0) + 1;
  startRunning(1);
  g().playerData.credits += 250;  // earned in the flight
  const double diamondsBefore = g().playerData.achievement[game::kSlotDiamonds];

  // The 5-diamond pack, bought while the record cannot be written: this run has the diamonds,
  // the store keeps the purchase open.
  const fs::path blocker = nv::Store::pathOf(game::kPlayerDataFile) + ".tmp";
  fs::create_directories(blocker);
  game::purchaseService().setPurchaseConfirm(
      [](const std::string&, nv::PurchaseAnswer answer) { answer("purchased"); });
  game::inAppPurchase().buyItem4();
  frames(2);
  closeAlerts();
  ASSERT_EQ(g().playerData.achievement[game::kSlotDiamonds], diamondsBefore + 5);
  fs::remove_all(blocker);

  nv::app::runQuitListeners();
  const game::PlayerData saved = savedRecord();
  EXPECT_DOUBLE_EQ(saved.credits, g().playerData.credits);
  EXPECT_DOUBLE_EQ(saved.achievement[game::kSlotDiamonds], diamondsBefore + 5);
  EXPECT_DOUBLE_EQ(saved.achievement[game::kSlotScore],
                   g().playerData.achievement[game::kSlotScore]);
  game::gameServices().update(nv::app::getTimer());
  EXPECT_EQ(game::gameServices().highScore(g().edit.googlePlay_higscore),
            g().playerData.achievement[game::kSlotScore]);

  // The next run: the store hands the open purchase back; the record already holds it.
  game::openPlayerData();
  game::purchaseService().init(
      [](const nv::Transaction& t) { game::inAppPurchase().onStoreTransaction(t); });
  frames(2);
  EXPECT_DOUBLE_EQ(g().playerData.achievement[game::kSlotDiamonds], diamondsBefore + 5);
  EXPECT_TRUE(nv::Store::openRecord("storeTransactions.json").strings("ids").empty());
  closeAlerts();
}
