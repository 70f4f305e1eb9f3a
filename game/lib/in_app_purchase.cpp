// Store purchases: what each product grants, and the transaction handler that grants it.
#include "game/lib/in_app_purchase.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/native/native.h"
#include "game/core/globals.h"
#include "game/lib/services.h"

namespace game {
namespace {

struct Product {
  size_t index;  // into productID
  double credits;
  double diamonds;
  const char* gift;  // what the store's dialog offers, and the thanks say was received
  const char* alertTitle;
};

// In productID order; the first identifier that matches wins.
const Product kProducts[] = {
    {0, 10000, 0, "10000 credits", "Credits!"},
    {1, 50000, 0, "50000 credits", "Credits!"},
    {2, 80000, 0, "80000 credits", "Credits!"},
    {3, 0, 5, "5 diamonds", "Diamonds!"},
    {4, 0, 15, "15 diamonds", "Diamonds!"},
    {5, 0, 25, "25 diamonds", "Diamonds!"},
    {6, 100000, 50, "100000 credits and 50 diamonds", "Diamonds and credits!"},
};

const Product* productFor(const std::string& identifier) {
  for (const Product& p : kProducts)
    if (g().edit.productID[p.index] == identifier) return &p;
  return nullptr;
}

bool alreadyCredited(const std::string& id) {
  const auto& done = g().playerData.creditedTransactions;
  return std::find(done.begin(), done.end(), id) != done.end();
}

void purchase(size_t index) { purchaseService().purchase(g().edit.productID[index]); }

}  // namespace

std::string purchaseNotKeptText(const std::string& gift) {
  return "You have " + gift +
         " in this game, but neither your saved game nor the store's list of purchases could "
         "be written, so they are lost when the game closes unless a later save works.";
}

std::string productGift(const std::string& identifier) {
  const Product* product = productFor(identifier);
  return product ? product->gift : identifier;
}

InAppPurchase& inAppPurchase() {
  static InAppPurchase* module = [] {
    static InAppPurchase m;
    purchaseService().init([](const nv::Transaction& t) { m.onStoreTransaction(t); });
    const auto& ids = g().edit.productID;
    purchaseService().loadProducts(std::vector<std::string>(ids.begin(), ids.end()));
    tellFileTroubles();
    return &m;
  }();
  return *module;
}

void InAppPurchase::buyItem1() { purchase(0); }
void InAppPurchase::buyItem2() { purchase(1); }
void InAppPurchase::buyItem3() { purchase(2); }
void InAppPurchase::buyItem4() { purchase(3); }
void InAppPurchase::buyItem5() { purchase(4); }
void InAppPurchase::buyItem6() { purchase(5); }
void InAppPurchase::buyItem8() { purchase(6); }

void InAppPurchase::onStoreTransaction(const nv::Transaction& t) {
  if (t.state == "purchased") {
    const Product* product = productFor(t.productIdentifier);
    // A store delivers an unfinished transaction again after a crash; pay it once.
    if (product && !alreadyCredited(t.id)) {
      PlayerData& p = g().playerData;
      p.credits += product->credits;
      p.achievement[kSlotDiamonds] += product->diamonds;
      p.creditedTransactions.push_back(t.id);
      const bool saved = savePlayerData();
      if (saved || purchaseService().isKept(t.id)) {
        nv::native::showAlert(product->alertTitle, std::string(product->gift) + " received!",
                              {"OK"});
      } else {
        // Neither file holds the purchase: this run has it, and only a later save that works
        // keeps it. The player must not read it as received for good.
        nv::native::showAlert(kPurchaseNotKeptTitle, purchaseNotKeptText(product->gift), {"OK"});
      }
      if (!saved) {
        // Left unfinished, the store delivers it again next run; the record on disk does not
        // hold this id yet, so it is paid then.
        nv::log("store", "purchase " + t.id + " granted but not saved; kept open with the store");
        return;
      }
    } else if (!product) {
      nv::log("store", "transaction " + t.id + " for unknown product " + t.productIdentifier);
    }
  } else if (t.state == "failed") {
    nv::native::showAlert("Oops!", "Please check your internet connection and try again.",
                          {"Dismiss"});
  }
  purchaseService().finishTransaction(t);
}

}  // namespace game
