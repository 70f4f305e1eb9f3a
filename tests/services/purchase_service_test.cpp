// The local store: scripted answers reach the listener once, on a later frame; unknown
// products fail; unfinished transactions come back on the next start.
#include <gtest/gtest.h>

#include <deque>

#include "engine/services/services.h"
#include "engine/store/store.h"
#include "support/temp_dir.h"

namespace {

// Follows purchases from the request to the listener, with a scripted dialog in place of the
// player. The dialog's answer is held until a later update, which hands the listener a
// transaction. That transaction must be finished, or the next service on the same data folder
// delivers it again. The tests set the dialog first, then call init with the listener and load the
// products, and only then buy.
const std::vector<std::string> kProducts = {"nv.credits", "nv.diamonds5", "nv.bundle"};

class PurchaseServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { nv::Store::setDataDir(dir.path()); }
  void TearDown() override { nv::Store::setDataDir(""); }

  // A service as the game starts one, answering purchases from `answers` in turn.
  std::unique_ptr<nv::PurchaseService> start() {
    auto service = std::make_unique<nv::PurchaseService>();
    // Answers from inside purchase and takes one entry for each product asked about. A test must
    // fill `answers` before it buys, since front on an empty deque is undefined.
    service->setPurchaseConfirm([this](const std::string& product, nv::PurchaseAnswer answer) {
      asked.push_back(product);
      std::string state = answers.front();
      answers.pop_front();
      answer(state);
    });
    service->init([this](const nv::Transaction& t) { delivered.push_back(t); });
    service->loadProducts(kProducts);
    return service;
  }

  TempDir dir;
  std::deque<std::string> answers;
  std::vector<std::string> asked;
  // Shared by every service a test starts, so tests clear it before counting what a new one
  // delivers.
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
    // True on both sides except for "failed": an error text must be there for that state and for
    // no other.
    EXPECT_EQ(delivered[0].errorString.empty(), std::string(state) != "failed");
    service->finishTransaction(delivered[0]);
    // Two further frames give a repeated delivery the chance to show up.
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
  // Not among the loaded products, so it has to fail before the dialog is reached; `answers` is
  // empty here.
  service->purchase("nv.somethingElse");
  service->update(16);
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
  // Copied before the list is cleared, because the id is compared after the restart.
  const nv::Transaction first = delivered[0];
  delivered.clear();
  auto service = start();
  // A transaction left over from the last run waits for update as well; init does not deliver it.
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

TEST_F(PurchaseServiceTest, TransactionIdsAreNeverReused) {
  std::set<std::string> ids;
  // Three runs of two purchases give six ids, and a repeated one would shrink the set.
  for (int run = 0; run < 3; ++run) {
    auto service = start();
    answers = {"purchased", "purchased"};
    service->purchase("nv.credits");
    service->purchase("nv.credits");
    service->update(16);
    for (const auto& t : delivered) {
      ids.insert(t.id);
      // Without this the next run would deliver the old transaction again, in addition to its own
      // two.
      service->finishTransaction(t);
    }
    delivered.clear();
  }
  EXPECT_EQ(ids.size(), 6u);
}

TEST_F(PurchaseServiceTest, ADialogMayAnswerManyFramesLater) {
  nv::PurchaseService service;
  // Keeps the answer function beyond the purchase call, as a dialog that stays open would.
  nv::PurchaseAnswer pending;
  service.setPurchaseConfirm([&](const std::string&, nv::PurchaseAnswer a) { pending = a; });
  service.init([&](const nv::Transaction& t) { delivered.push_back(t); });
  service.loadProducts(kProducts);
  service.purchase("nv.credits");
  // Thirty frames of 16.7 ms, about half a second, pass without an answer and must not count as
  // one.
  for (int frame = 1; frame <= 30; ++frame) service.update(frame * 16.7);
  EXPECT_TRUE(delivered.empty());
  pending("cancelled");
  pending("purchased");  // a second answer to the same purchase is ignored
  service.update(600);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].state, "cancelled");
}

TEST_F(PurchaseServiceTest, APurchaseMadeWhileDeliveringIsAnsweredNextFrame) {
  nv::PurchaseService service;
  service.setPurchaseConfirm([](const std::string&, nv::PurchaseAnswer a) { a("purchased"); });
  service.init([&](const nv::Transaction& t) {
    delivered.push_back(t);
    service.finishTransaction(t);
    // Buys from inside the listener, once only: without the size check every delivery would start
    // another purchase. The new one must wait for the next update even though its dialog answers
    // at once.
    if (delivered.size() == 1) service.purchase("nv.credits");
  });
  service.loadProducts(kProducts);
  service.purchase("nv.credits");
  service.update(16);
  EXPECT_EQ(delivered.size(), 1u);
  service.update(33);
  EXPECT_EQ(delivered.size(), 2u);
}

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
  // Optional, so that no answer yet can be told from an answer with an empty list.
  std::optional<nv::ProductList> list;
  service.loadProducts(kProducts, [&](const nv::ProductList& l) { list = l; });
  EXPECT_FALSE(list);
  service.update(16);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->valid, kProducts);
}

}  // namespace
