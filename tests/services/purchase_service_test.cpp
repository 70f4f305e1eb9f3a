// The local store: scripted answers reach the listener once, on a later frame; unknown
// products fail; unfinished transactions come back on the next start.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "engine/services/services.h"
#include "engine/store/store.h"
#include "support/temp_dir.h"

namespace {

// The catalogue these tests load; a purchase of any other id fails without reaching the dialog.
const std::vector<std::string> kProducts = {"nv.credits", "nv.diamonds5", "nv.bundle"};

// Plays a purchase through from the dialog to the listener: purchase() asks the confirm callback,
// its answer is queued, and update() hands a Transaction to `delivered`. A transaction stays open
// in the data folder until finishTransaction(), which is why a second start() within one test acts
// as a restart of the game.
class PurchaseServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { nv::Store::setDataDir(dir.path()); }
  void TearDown() override { nv::Store::setDataDir(""); }

  // A service as the game starts one, answering purchases from `answers` in turn.
  std::unique_ptr<nv::PurchaseService> start() {
    // The callbacks capture the fixture, so a service must not outlive the test that started it.
    auto service = std::make_unique<nv::PurchaseService>();
    service->setPurchaseConfirm([this](const std::string& product, nv::PurchaseAnswer answer) {
      asked.push_back(product);
      // Every dialog uses up one scripted answer, so a test must queue one for each purchase of a
      // known product before buying.
      std::string state = answers.front();
      answers.pop_front();
      answer(state);
    });
    // The listener is set here, but open transactions from an earlier run reach it only at the
    // next update().
    service->init([this](const nv::Transaction& t) { delivered.push_back(t); });
    service->loadProducts(kProducts);
    return service;
  }

  TempDir dir;
  std::deque<std::string> answers;
  std::vector<std::string> asked;
  std::vector<nv::Transaction> delivered;
};

TEST_F(PurchaseServiceTest, EachScriptedAnswerReachesTheListenerOnceOnALaterFrame) {
  for (const char* state : {"purchased", "cancelled", "failed"}) {
    SCOPED_TRACE(state);
    delivered.clear();
    auto service = start();
    answers = {state};
    service->purchase("nv.diamonds5");
    EXPECT_TRUE(delivered.empty()) << "never answered from inside purchase()";
    service->update(16);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].state, state);
    EXPECT_EQ(delivered[0].productIdentifier, "nv.diamonds5");
    EXPECT_FALSE(delivered[0].id.empty());
    // An error text goes with "failed" alone; "purchased" and "cancelled" leave it empty.
    EXPECT_EQ(delivered[0].errorString.empty(), std::string(state) != "failed");
    // All three rounds share one folder. A purchase left open here would be delivered again by the
    // next round's service and raise its count to two.
    service->finishTransaction(delivered[0]);
    service->update(33);
    service->update(50);
    EXPECT_EQ(delivered.size(), 1u);
  }
  delivered.clear();
  auto restarted = start();
  restarted->update(16);
  EXPECT_TRUE(delivered.empty()) << "finished transactions stay finished";
}

TEST_F(PurchaseServiceTest, AnUnknownProductFailsWithoutAskingThePlayer) {
  auto service = start();
  service->purchase("nv.somethingElse");
  service->update(16);
  // The dialog callback records every product it is asked about, so an empty list proves the
  // player was not bothered.
  EXPECT_TRUE(asked.empty());
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].state, "failed");
  EXPECT_EQ(delivered[0].productIdentifier, "nv.somethingElse");
  EXPECT_FALSE(delivered[0].errorString.empty());
}

TEST_F(PurchaseServiceTest, AnUnfinishedTransactionComesBackOnTheNextStartWithTheSameId) {
  {
    auto service = start();
    answers = {"purchased"};
    service->purchase("nv.bundle");
    service->update(16);
    ASSERT_EQ(delivered.size(), 1u);
  }  // the game crashed before finishing it
  // A copy, because clearing `delivered` on the next line would leave a reference dangling.
  const nv::Transaction first = delivered[0];
  delivered.clear();
  auto service = start();
  // Starting alone delivers nothing; the reopened purchase keeps to the later-frame rule too.
  EXPECT_TRUE(delivered.empty());
  service->update(16);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].id, first.id);
  EXPECT_EQ(delivered[0].state, "purchased");
  service->finishTransaction(delivered[0]);

  delivered.clear();
  auto again = start();
  again->update(16);
  EXPECT_TRUE(delivered.empty());
}

// Three runs of two purchases must give six different ids. The set swallows repeats, so any reuse
// shows as a smaller size.
TEST_F(PurchaseServiceTest, TransactionIdsAreNeverReused) {
  std::set<std::string> ids;
  for (int run = 0; run < 3; ++run) {
    auto service = start();
    answers = {"purchased", "purchased"};
    service->purchase("nv.credits");
    service->purchase("nv.credits");
    service->update(16);
    for (const auto& t : delivered) {
      ids.insert(t.id);
      // Finishing each purchase leaves none open for the next run, so new ids must stay unique
      // without help from the ids still on file.
      service->finishTransaction(t);
    }
    delivered.clear();
  }
  EXPECT_EQ(ids.size(), 6u);
}

TEST_F(PurchaseServiceTest, ADialogMayAnswerManyFramesLater) {
  nv::PurchaseService service;
  // Keeps the answer callback beyond the confirm call, as a dialog left open on screen would.
  nv::PurchaseAnswer pending;
  service.setPurchaseConfirm([&](const std::string&, nv::PurchaseAnswer a) { pending = a; });
  service.init([&](const nv::Transaction& t) { delivered.push_back(t); });
  service.loadProducts(kProducts);
  service.purchase("nv.credits");
  // Thirty frames take the clock to 501 with no answer given, and nothing may be delivered
  // meanwhile; the 600 below keeps time moving forward.
  for (int frame = 1; frame <= 30; ++frame) service.update(frame * 16.7);
  EXPECT_TRUE(delivered.empty());
  pending("cancelled");
  pending("purchased");  // a second answer to the same purchase is ignored
  service.update(600);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].state, "cancelled");
}

// The listener buys again from inside update(). That answer, though given at once, must wait for
// the next update() and not join the delivery in progress.
TEST_F(PurchaseServiceTest, APurchaseMadeWhileDeliveringIsAnsweredNextFrame) {
  nv::PurchaseService service;
  service.setPurchaseConfirm([](const std::string&, nv::PurchaseAnswer a) { a("purchased"); });
  service.init([&](const nv::Transaction& t) {
    delivered.push_back(t);
    service.finishTransaction(t);
    // Buys only on the first delivery; without this check every delivery would start another
    // purchase.
    if (delivered.size() == 1) service.purchase("nv.credits");
  });
  service.loadProducts(kProducts);
  service.purchase("nv.credits");
  service.update(16);
  EXPECT_EQ(delivered.size(), 1u);
  service.update(33);
  EXPECT_EQ(delivered.size(), 2u);
}

// No confirm callback is set, so nobody can agree to the purchase, and it ends as "cancelled"
// instead of staying open or going through.
TEST_F(PurchaseServiceTest, WithoutADialogAPurchaseIsCancelled) {
  nv::PurchaseService service;
  service.init([&](const nv::Transaction& t) { delivered.push_back(t); });
  service.loadProducts(kProducts);
  service.purchase("nv.credits");
  service.update(16);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].state, "cancelled");
}

TEST_F(PurchaseServiceTest, ProductListAnswerComesLater) {
  nv::PurchaseService service;
  service.init([](const nv::Transaction&) {});
  // Empty until the callback runs, which tells a missing answer from a list with no products.
  std::optional<nv::ProductList> list;
  service.loadProducts(kProducts, [&](const nv::ProductList& l) { list = l; });
  EXPECT_FALSE(list);
  service.update(16);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->valid, kProducts);
}

}  // namespace

namespace {

// The service's file as a run left it: one entry per open purchase in four parallel lists.
std::string storeFile(const std::string& ids, const std::string& products) {
  // The states and errors always have three entries, whatever is passed in, so a shorter products
  // list gives a file whose lists disagree in length.
  return R"({"nextSerial": 9, "ids": )" + ids + R"(, "products": )" + products +
         R"(, "states": ["purchased", "purchased", "purchased"], "errors": ["", "", ""]})";
}

// A file of open purchases that cannot be read as it was: what can be used is delivered, the
// file as it was is kept, the trouble is reported once, and the next start finds it clean.
TEST_F(PurchaseServiceTest, AFileReadOnlyInPartIsKeptAndReportedOnce) {
  // `restored` and `lost` are separate: a good backup restores everything and loses nothing, while
  // a spoilt backup beside a good file does neither yet is still reported.
  struct Case {
    const char* label;
    std::string text;
    std::string backup;  // "" none, "folder", else its bytes
    std::vector<std::string> deliveredIds;
    bool restored, lost;
    const char* keptMark;  // in the kept copy's name
  };
  const std::string good =
      storeFile(R"(["T-1", "T-2", "T-3"])", R"(["nv.credits", "nv.bundle", "nv.diamonds5"])");
  // An array, so that `{all, all + 3}` in the table builds the full id list from a pair of
  // pointers.
  const std::string all[] = {"T-1", "T-2", "T-3"};
  // An entry is usable only if every list can supply its part: a null second id costs T-2 alone,
  // and a products list of one leaves just T-1. The cut at 40 characters falls inside the ids
  // list, right after "T-2", so that text is not complete JSON and only a backup can help.
  const Case cases[] = {
      {"an odd id",
       storeFile(R"(["T-1", null, "T-3"])", R"(["nv.credits", "nv.bundle", "nv.diamonds5"])"),
       "",
       {"T-1", "T-3"},
       false,
       true,
       "storeTransactions.json.damaged-"},
      {"a list cut short",
       storeFile(R"(["T-1", "T-2", "T-3"])", R"(["nv.credits"])"),
       "",
       {"T-1"},
       false,
       true,
       "storeTransactions.json.damaged-"},
      {"cut off, no backup",
       good.substr(0, 40),
       "",
       {},
       false,
       true,
       "storeTransactions.json.damaged-"},
      {"cut off, a good backup",
       good.substr(0, 40),
       good,
       {all, all + 3},
       true,
       false,
       "storeTransactions.json.damaged-"},
      {"a folder for the backup",
       good,
       "folder",
       {all, all + 3},
       false,
       false,
       "storeTransactions.json.bak.damaged-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A folder for each case keeps one case's backups and kept copies out of the next.
    TempDir d;
    nv::Store::setDataDir(d.path());
    d.write("storeTransactions.json", c.text);
    if (c.backup == "folder")
      std::filesystem::create_directory(d.file("storeTransactions.json.bak"));
    else if (!c.backup.empty())
      d.write("storeTransactions.json.bak", c.backup);
    delivered.clear();
    auto service = start();
    service->update(16);
    std::vector<std::string> ids;
    for (const auto& t : delivered) ids.push_back(t.id);
    // The order counts as well: purchases come back as they stood in the file.
    EXPECT_EQ(ids, c.deliveredIds);
    auto trouble = service->takeFileTrouble();
    ASSERT_TRUE(trouble);
    EXPECT_EQ(trouble->fileName, "storeTransactions.json");
    EXPECT_EQ(trouble->restored, c.restored);
    EXPECT_EQ(trouble->lost, c.lost);
    EXPECT_TRUE(trouble->keptAs.starts_with(d.file(c.keptMark))) << trouble->keptAs;
    // In the folder case the thing moved aside is the backup folder, which has no bytes to compare
    // with the main file's text.
    if (c.backup != "folder") {
      EXPECT_EQ(TempDir::readPath(trouble->keptAs), c.text) << "the file as it was";
    }
    EXPECT_FALSE(service->takeFileTrouble()) << "reported once";

    delivered.clear();
    // Nothing was finished above, so the same purchases must come back, this time from a file with
    // no trouble to report.
    auto next = start();
    next->update(16);
    EXPECT_EQ(delivered.size(), c.deliveredIds.size()) << "the same purchases, still open";
    EXPECT_FALSE(next->takeFileTrouble()) << "the next start finds the file clean";
  }
  // The last case left the store on its own folder; this returns it to the fixture's.
  nv::Store::setDataDir(dir.path());
}

// The ids that may still be delivered, asked before the service starts (as the record's open
// does) and after.
TEST_F(PurchaseServiceTest, OpenIdsAreReadFromTheFileBeforeTheServiceStarts) {
  dir.write("storeTransactions.json", storeFile(R"(["T-1", "T-2", "T-3"])",
                                                R"(["nv.credits", "nv.bundle", "nv.diamonds5"])"));
  nv::PurchaseService service;
  // Asked before init(), so the ids must come from the file itself. Asking must not use them up
  // either, as all three are still delivered below.
  EXPECT_EQ(service.openTransactionIds(), (std::vector<std::string>{"T-1", "T-2", "T-3"}));
  std::vector<nv::Transaction> got;
  service.init([&](const nv::Transaction& t) { got.push_back(t); });
  service.update(16);
  ASSERT_EQ(got.size(), 3u);
  // got[1] is T-2, the middle entry, so the check also shows that its neighbours stay open and in
  // order.
  service.finishTransaction(got[1]);
  EXPECT_EQ(service.openTransactionIds(), (std::vector<std::string>{"T-1", "T-3"}))
      << "finished: never delivered again";
}

}  // namespace
