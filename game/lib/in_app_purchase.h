// The store-purchase module: the one place the game talks to the device's store. One purchase
// operation per product; the store's answer comes later to onStoreTransaction, which alone
// grants what was bought, saves the record and tells the player. Callers never wait for it.
#pragma once
#include <string>

#include "engine/services/services.h"

namespace game {

class InAppPurchase {
 public:
  // 10000 credits.
  void buyItem1();
  // 50000 credits.
  void buyItem2();
  // 80000 credits.
  void buyItem3();
  // 5 diamonds (also the play scene's respawn panel).
  void buyItem4();
  // 15 diamonds.
  void buyItem5();
  // 25 diamonds.
  void buyItem6();
  // The bundle: 100000 credits and 50 diamonds.
  void buyItem8();

  // The store's transaction listener: grants a purchase once per transaction id, saves it,
  // shows the player's alert, and finishes the transaction.
  void onStoreTransaction(const nv::Transaction& transaction);
};

// What a product gives, in the words of the store's dialog ("5 diamonds"); the identifier
// itself for a product the game does not sell.
std::string productGift(const std::string& identifier);

// The alert of a purchase that neither the record nor the store's own list could keep.
inline constexpr const char* kPurchaseNotKeptTitle = "Purchase not kept";
std::string purchaseNotKeptText(const std::string& gift);

// The module. The first call in a run connects to the store (transaction listener, product
// list); later calls return the same module.
InAppPurchase& inAppPurchase();

}  // namespace game
