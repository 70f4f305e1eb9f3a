// The game's two service clients (store purchases and game services), one each for the run,
// with their per-frame delivery hooked into the app loop.
#pragma once
#include "engine/services/services.h"

namespace game {

nv::PurchaseService& purchaseService();
nv::GameServicesClient& gameServices();
// Hooks both clients' update into the frame loop's events phase, and plugs the engine dialogs
// in (purchase confirm, services overlay). Safe to call more than once.
void readyServices();
// The desktop's stand-in for the store's purchase sheet: a "Store" alert whose Buy button
// purchases and whose Cancel button (or the back key) cancels. readyServices plugs it in.
void usePurchaseDialog();

}  // namespace game
