// The store-purchase module: what each product grants, that a grant is saved in the same event
// and paid once per transaction, and that failed, cancelled and unknown purchases change nothing
// while every transaction is finished.
#include "engine/store/file_io.h"
#include "screens_shop/shop_fixture.h"

namespace {

using Buy = void (game::InAppPurchase::*)();

// One row per product. The credits and diamonds are the amounts added by the purchase, not the
// totals afterwards, and buy is a member pointer called on the shared purchase module.
struct ProductCase {
  Buy buy;
  size_t product;  // index into productID
  double credits, diamonds;
  const char* title;
  const char* text;
  const char* offer;  // the store dialog's question
};

// For the first six rows the product index is the method's number less one. The last row breaks
// that pattern, as buyItem8 goes with index 6, so the index has to be given and cannot be derived
// from the name.
const ProductCase kProducts[] = {
    {&game::InAppPurchase::buyItem1, 0, 10000, 0, "Credits!", "10000 credits received!",
     "Buy 10000 credits?"},
    {&game::InAppPurchase::buyItem2, 1, 50000, 0, "Credits!", "50000 credits received!",
     "Buy 50000 credits?"},
    {&game::InAppPurchase::buyItem3, 2, 80000, 0, "Credits!", "80000 credits received!",
     "Buy 80000 credits?"},
    {&game::InAppPurchase::buyItem4, 3, 0, 5, "Diamonds!", "5 diamonds received!",
     "Buy 5 diamonds?"},
    {&game::InAppPurchase::buyItem5, 4, 0, 15, "Diamonds!", "15 diamonds received!",
     "Buy 15 diamonds?"},
    {&game::InAppPurchase::buyItem6, 5, 0, 25, "Diamonds!", "25 diamonds received!",
     "Buy 25 diamonds?"},
    {&game::InAppPurchase::buyItem8, 6, 100000, 50, "Diamonds and credits!",
     "100000 credits and 50 diamonds received!", "Buy 100000 credits and 50 diamonds?"},
};

// Writes the store's file as a run that stopped before finishing these purchases left it.
void leaveOpen(const std::vector<std::pair<std::string, std::string>>& idAndProduct) {
  // The file keeps parallel lists in which position i of each describes one transaction. Every
  // list therefore gets an entry per purchase, even an empty error, or the positions would no
  // longer match.
  nv::Record r(kStoreFile);
  r.setNumber("nextSerial", 100);
  for (auto& [id, product] : idAndProduct) {
    r.strings("ids").push_back(id);
    r.strings("products").push_back(product);
    r.strings("states").push_back("purchased");
    r.strings("errors").push_back("");
  }
  ASSERT_TRUE(nv::Store::saveRecord(r));
}

using StorePurchases = ShopScreens;

// The desktop's store dialog says what the player is buying, not the store's identifier; its
// "Buy" completes the purchase.
TEST_F(StorePurchases, TheStoreDialogNamesWhatEachProductGives) {
  // Takes the place of the fixture's scripted answers, so each purchase now waits for a button
  // press.
  game::purchaseService().setPurchaseConfirm(game::confirmInDialog);
  for (const ProductCase& c : kProducts) {
    SCOPED_TRACE(c.offer);
    // Diamonds add up over the loop, so each round compares with its own start: the fourth product
    // goes from 5 to 10, the fifth from 10 to 25.
    const double before = diamonds();
    (game::inAppPurchase().*c.buy)();
    run(50);
    const auto alerts = nv::native::openAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Store");
    EXPECT_EQ(alerts[0].text, std::string(c.offer) + "\n(No money is charged in this build.)");
    nv::native::pressAlertButton(1);
    run(50);
    EXPECT_DOUBLE_EQ(diamonds(), before + c.diamonds);
    // Clears the alert that follows a grant; the next round expects the store's question to be the
    // only one open.
    dismissAlerts();
  }
}

TEST_F(StorePurchases, EachProductGrantsItsAmountOnceAndSavesIt) {
  for (const ProductCase& c : kProducts) {
    SCOPED_TRACE(c.text);
    // Both balances are reset so that every row starts alike. The half credit shows that a grant
    // adds to the balance without rounding it: the last row must end at 107000.5.
    game::g().playerData.credits = 7000.5;
    game::g().playerData.achievement[game::kSlotDiamonds] = 5;
    asked.clear();
    answers = {"purchased"};
    (game::inAppPurchase().*c.buy)();
    ASSERT_EQ(asked, std::vector<std::string>{game::g().edit.productID[c.product]});
    // The scripted answer is given during the buy call itself, yet the grant may arrive only once
    // frames have run.
    EXPECT_EQ(credits(), 7000.5) << "nothing is granted before the store answers";
    run(50);
    EXPECT_DOUBLE_EQ(credits(), 7000.5 + c.credits);
    EXPECT_DOUBLE_EQ(diamonds(), 5 + c.diamonds);
    nv::Record saved = onDisk();
    EXPECT_DOUBLE_EQ(saved.getNumber("credits"), 7000.5 + c.credits);
    EXPECT_DOUBLE_EQ(saved.numbers("achievement")[game::kSlotDiamonds - 1], 5 + c.diamonds);
    auto alerts = nv::native::openAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, c.title);
    EXPECT_EQ(alerts[0].text, c.text);
    EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"OK"});
    dismissAlerts();
    EXPECT_TRUE(unfinished().empty());
    // More frames give a repeated delivery the chance to show itself as a second grant.
    run(100);
    EXPECT_DOUBLE_EQ(credits(), 7000.5 + c.credits) << "granted once";
  }
}

// Both purchases are made before any frame runs and name the same product, so they must be told
// apart by transaction and not by product. Twice 100000 credits and 50 diamonds on top of 7000 and
// 5 gives 207000 and 105.
TEST_F(StorePurchases, TwoPurchasesOfOnePackGrantTwice) {
  answers = {"purchased", "purchased"};
  game::inAppPurchase().buyItem8();
  game::inAppPurchase().buyItem8();
  run(50);
  EXPECT_DOUBLE_EQ(credits(), 7000 + 200000);
  EXPECT_DOUBLE_EQ(diamonds(), 5 + 100);
  EXPECT_DOUBLE_EQ(onDisk().getNumber("credits"), 207000);
  EXPECT_EQ(alertTitles().size(), 2u);
  EXPECT_TRUE(unfinished().empty());
}

TEST_F(StorePurchases, FailedAndCancelledPurchasesChangeNothingAndAreFinished) {
  struct Case {
    const char* state;
    std::vector<std::string> titles;
  };
  // A failure is reported to the player, while a cancellation, being the player's own choice,
  // passes without an alert.
  const Case cases[] = {{"failed", {"Oops!"}}, {"cancelled", {}}};
  ASSERT_TRUE(game::savePlayerData());
  // The whole record is kept for comparison, so a change to any saved value is noticed and not
  // just one to credits or diamonds.
  const nv::Record before = onDisk();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    answers = {c.state};
    game::inAppPurchase().buyItem8();
    run(50);
    EXPECT_EQ(alertTitles(), c.titles);
    if (!c.titles.empty()) {
      auto alert = nv::native::openAlerts().front();
      EXPECT_EQ(alert.text, "Please check your internet connection and try again.");
      EXPECT_EQ(alert.buttons, std::vector<std::string>{"Dismiss"});
    }
    dismissAlerts();
    EXPECT_EQ(credits(), 7000);
    EXPECT_EQ(diamonds(), 5);
    // Only paid transactions are noted as credited, so neither of these may leave an entry.
    EXPECT_TRUE(game::g().playerData.creditedTransactions.empty());
    EXPECT_EQ(onDisk(), before);
    EXPECT_TRUE(unfinished().empty());
  }
}

TEST_F(StorePurchases, TheSameTransactionHandedOverTwiceIsCreditedOnce) {
  nv::Transaction t{"T-twice", game::g().edit.productID[3], "purchased", ""};
  // The module is called directly, without the store, so no frames are needed: grant, alert and
  // save must all be done when the call returns. The second call carries the same id and must
  // leave 10 diamonds, not 15.
  game::inAppPurchase().onStoreTransaction(t);
  game::inAppPurchase().onStoreTransaction(t);
  EXPECT_EQ(diamonds(), 10);
  EXPECT_EQ(alertTitles().size(), 1u);
  EXPECT_EQ(onDisk().numbers("achievement")[game::kSlotDiamonds - 1], 10);
}

// A purchase left open by a run that stopped comes back on the next start: paid when that run
// had not saved it, not paid again when it had; an unknown product is never paid. Either way
// it is finished.
TEST_F(StorePurchases, OpenTransactionsFromAStoppedRunArePaidOnce) {
  struct Case {
    const char* what;
    std::string product;
    bool savedBefore;
    double diamondsAfter;
    size_t alerts;
  };
  const auto& ids = game::g().edit.productID;
  const Case cases[] = {
      {"granted and saved, stopped before finishing", ids[3], true, 10, 0},
      {"stopped before the grant", ids[3], false, 10, 1},
      {"a product this game does not sell", "games.someone.else.coins", false, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All rounds use the same transaction id. Without this reset, the id credited in one round
    // would still be listed in the next, and the second case would wrongly count as paid.
    game::g().playerData = {};
    // Sets up what the stopped run left on disk: 10 diamonds with the id listed if it had saved
    // the grant, or 5 without the id if it had not. Both must end at 10, the first by paying
    // nothing and the second by adding 5.
    game::g().playerData.achievement[game::kSlotDiamonds] = c.savedBefore ? 10 : 5;
    if (c.savedBefore) game::g().playerData.creditedTransactions = {"T-open-1"};
    ASSERT_TRUE(game::savePlayerData());
    leaveOpen({{"T-open-1", c.product}});
    game::openPlayerData();  // the next run reads the record from disk
    // Must come after the record is loaded, since the transaction handed back is judged against
    // the ids listed there.
    restartStore();
    run(50);
    EXPECT_EQ(diamonds(), c.diamondsAfter);
    EXPECT_EQ(onDisk().numbers("achievement")[game::kSlotDiamonds - 1], c.diamondsAfter);
    EXPECT_EQ(alertTitles().size(), c.alerts);
    dismissAlerts();
    EXPECT_TRUE(unfinished().empty());
  }
}

// A record whose list of paid purchases an older build let grow, to just under the size it
// read: only the ids the store may still deliver are kept, so a purchase more neither makes a
// record too big to read back nor pays an open purchase twice.
TEST_F(StorePurchases, PaidIdsAreKeptOnlyWhileTheStoreMayDeliverThemAgain) {
  const auto& ids = game::g().edit.productID;
  leaveOpen({{"T-still-open", ids[3]}});
  game::g().playerData.achievement[game::kSlotDiamonds] = 10;  // that purchase was paid
  game::g().playerData.creditedTransactions = {"T-still-open"};
  ASSERT_TRUE(game::savePlayerData());
  std::string text = dir_.read(game::kPlayerDataFile);
  const std::string list = "\"creditedTransactions\": [";
  const size_t at = text.find(list);
  ASSERT_NE(at, std::string::npos);
  const size_t target = (4u << 20) - 10;
  std::string paid;
  for (int n = 0; text.size() + paid.size() + 40 < target; ++n)
    paid += "\"T1700000000000-" + std::to_string(n) + "\", ";
  paid += "\"T" + std::string(target - text.size() - paid.size() - 5, '9') + "\", ";
  text.insert(at + list.size(), paid);
  ASSERT_EQ(text.size(), target);
  dir_.write(game::kPlayerDataFile, text);

  // A start: the record is opened and saved, the store hands back what is open.
  EXPECT_TRUE(game::openPlayerData().alertTitle.empty());
  EXPECT_EQ(game::g().playerData.creditedTransactions, std::vector<std::string>{"T-still-open"});
  ASSERT_TRUE(game::savePlayerData());
  restartStore();
  run(50);
  EXPECT_EQ(diamonds(), 10) << "the open purchase was paid before: not paid again";
  EXPECT_TRUE(unfinished().empty());

  answers = {"purchased"};
  game::inAppPurchase().buyItem4();
  run(50);
  EXPECT_EQ(alertTitles(), std::vector<std::string>{"Diamonds!"});
  dismissAlerts();
  const game::RecordOpenResult next = game::openPlayerData();
  EXPECT_TRUE(next.alertTitle.empty()) << next.alertTitle << ": " << next.alertText;
  EXPECT_EQ(diamonds(), 15);
  EXPECT_LT(dir_.read(game::kPlayerDataFile).size(), 10000u);
}

// While it lives, every write of files whose name starts with `prefix` fails, as on a full
// disk.
class FailingWrites {
 public:
  explicit FailingWrites(const std::string& prefix) {
    nv::file_io::setStepHook([prefix](const char*, const std::string& path) {
      return !fs::path(path).filename().string().starts_with(prefix);
    });
  }
  ~FailingWrites() { nv::file_io::setStepHook(nullptr); }
};

TEST_F(StorePurchases, AGrantThatCouldNotBeSavedStaysOpenAndIsPaidOnTheNextRun) {
  ASSERT_TRUE(game::savePlayerData());
  {
    FailingWrites full(game::kPlayerDataFile);
    answers = {"purchased"};
    game::inAppPurchase().buyItem4();
    run(50);
  }
  EXPECT_EQ(diamonds(), 10) << "this run has the diamonds";
  EXPECT_EQ(unfinished().size(), 1u) << "not finished while the record on disk lacks them";
  EXPECT_EQ(alertTitles(), (std::vector<std::string>{game::kSaveFailedTitle, "Diamonds!"}))
      << "the store's list has it, so it is received";
  dismissAlerts();

  game::openPlayerData();
  EXPECT_EQ(diamonds(), 5);
  restartStore();
  run(50);
  EXPECT_EQ(diamonds(), 10);
  EXPECT_EQ(onDisk().numbers("achievement")[game::kSlotDiamonds - 1], 10);
  EXPECT_TRUE(unfinished().empty());
}

// A full disk: neither the record nor the store's list of purchases can be written. The
// player is not told the purchase was received as if kept, but that it could not be.
TEST_F(StorePurchases, APurchaseNeitherFileCouldKeepIsToldAsNotKept) {
  ASSERT_TRUE(game::savePlayerData());
  {
    FailingWrites full("");
    answers = {"purchased"};
    game::inAppPurchase().buyItem4();
    run(50);
  }
  EXPECT_EQ(diamonds(), 10) << "this run still has them";
  const auto alerts = nv::native::openAlerts();
  ASSERT_EQ(alertTitles(),
            (std::vector<std::string>{game::kSaveFailedTitle, game::kPurchaseNotKeptTitle}));
  EXPECT_EQ(alerts[1].text, game::purchaseNotKeptText("5 diamonds"));
  EXPECT_NE(alerts[1].text.find("lost when the game closes"), std::string::npos);
  for (const auto& a : alerts) EXPECT_EQ(a.text.find("received"), std::string::npos) << a.text;
  dismissAlerts();
  // Left open in this run: a save that works later keeps the purchase after all.
  EXPECT_TRUE(game::savePlayerData());
  EXPECT_EQ(onDisk().numbers("achievement")[game::kSlotDiamonds - 1], 10);
}

}  // namespace
