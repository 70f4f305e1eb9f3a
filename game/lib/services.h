// The game's two service clients (store purchases and game services), one each for the run,
// with their per-frame delivery hooked into the app loop.
#pragma once
#include <string>

#include "engine/services/services.h"

namespace game {

nv::PurchaseService& purchaseService();
nv::GameServicesClient& gameServices();
// The desktop's stand-in for the store's confirmation: a dialog naming what the product gives,
// "Buy" or "Cancel".
void confirmInDialog(const std::string& productId, nv::PurchaseAnswer answer);
// Hooks both clients' update into the frame loop's events phase, and plugs the engine dialogs
// in (purchase confirm, services overlay). Safe to call more than once.
void readyServices();
// Plugs confirmInDialog in as the store's purchase sheet: its Buy button purchases, its Cancel
// button (or the back key) cancels. readyServices does this; tests that faked the store call it.
void usePurchaseDialog();

}  // namespace game
