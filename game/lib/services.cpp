// The wiring of the two service clients: their frame hook, the desktop's purchase dialog, and
// what the player is told of their files.
#include "game/lib/services.h"

#include <string>

#include "engine/app/app.h"
#include "engine/native/native.h"
#include "engine/store/store.h"
#include "game/lib/in_app_purchase.h"

namespace game {

// Buttons count from 1, so index 1 is Buy and every other index, Cancel's 2 included, answers
// "cancelled". For a product the game does not sell, productGift gives back the identifier, and
// the question shows that instead.
void confirmInDialog(const std::string& productId, nv::PurchaseAnswer answer) {
  nv::native::showAlert(
      "Store", "Buy " + productGift(productId) + "?\n(No money is charged in this build.)",
      {"Buy", "Cancel"}, [answer](int index) { answer(index == 1 ? "purchased" : "cancelled"); });
}

// No real store on a desktop: the player confirms a purchase in an engine dialog.
void usePurchaseDialog() { purchaseService().setPurchaseConfirm(confirmInDialog); }

std::string fileTroubleText(const std::string& what, const std::string& missing,
                            const nv::FileTrouble& t) {
  std::string text;
  // Neither restored nor lost means that only the backup was unreadable, so the text ends by
  // saying nothing is missing.
  if (!t.restored && !t.lost) {
    text = "The backup of " + what + " could not be read";
    text += t.keptAs.empty() ? "." : "; it is kept as " + t.keptAs + ".";
    return text + " Nothing is missing.";
  }
  text = "The file of " + what + " could not be read as it was";
  text += t.restored ? ", so its last good copy is used. " : ". ";
  text += missing + " may be missing from it.";
  text += t.keptAs.empty() ? " No copy of the file as it was could be kept."
                           : " The file as it was is kept as " + t.keptAs + ".";
  return text;
}

void tellFileTroubles() {
  // Both troubles are taken before the folder test, so a copy that may not speak has still taken
  // them from the clients.
  auto purchases = purchaseService().takeFileTrouble();
  auto scores = gameServices().takeFileTrouble();
  if (nv::Store::inUseElsewhere()) return;
  if (purchases)
    nv::native::showAlert(kPurchasesTroubleTitle,
                          fileTroubleText("the store's purchases still open",
                                          "A purchase not yet received", *purchases),
                          {"OK"});
  if (scores)
    nv::native::showAlert(kScoresTroubleTitle,
                          fileTroubleText("your achievements and best scores",
                                          "An achievement or a best score", *scores),
                          {"OK"});
}

void readyServices() {
  static bool ready = false;
  if (ready) return;
  // Set before the hook is added, so a second call returns above and each client is updated once
  // per frame, not twice.
  ready = true;
  nv::app::addHook(nv::app::Hook::Events, [](double now) {
    purchaseService().update(now);
    gameServices().update(now);
  });
  usePurchaseDialog();
  gameServices().setOverlay([](const std::vector<std::string>& lines) {
    std::string text;
    // The first line is the title and the rest are joined by line breaks without a leading one: A,
    // B, C gives title A and text B, C on two lines. An empty list gives the fallback title and no
    // text.
    for (size_t i = 1; i < lines.size(); ++i) text += (i > 1 ? "\n" : "") + lines[i];
    nv::native::showAlert(lines.empty() ? "Game services" : lines[0], text, {"OK"});
  });
}

}  // namespace game
