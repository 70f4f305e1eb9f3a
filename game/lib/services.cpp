#include "game/lib/services.h"

#include <string>

#include "engine/app/app.h"
#include "engine/native/native.h"
#include "game/lib/in_app_purchase.h"

namespace game {

nv::PurchaseService& purchaseService() {
  static nv::PurchaseService s;
  return s;
}

nv::GameServicesClient& gameServices() {
  static nv::GameServicesClient c;
  return c;
}

void confirmInDialog(const std::string& productId, nv::PurchaseAnswer answer) {
  nv::native::showAlert(
      "Store", "Buy " + productGift(productId) + "?\n(No money is charged in this build.)",
      {"Buy", "Cancel"}, [answer](int index) { answer(index == 1 ? "purchased" : "cancelled"); });
}

// No real store on a desktop: the player confirms a purchase in an engine dialog.
void usePurchaseDialog() { purchaseService().setPurchaseConfirm(confirmInDialog); }

void readyServices() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  nv::app::addHook(nv::app::Hook::Events, [](double now) {
    purchaseService().update(now);
    gameServices().update(now);
  });
  usePurchaseDialog();
  gameServices().setOverlay([](const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 1; i < lines.size(); ++i) text += (i > 1 ? "\n" : "") + lines[i];
    nv::native::showAlert(lines.empty() ? "Game services" : lines[0], text, {"OK"});
  });
}

}  // namespace game
