// The wiring of the game's two service clients (game/core/service_clients.h): their per-frame
// delivery hooked into the app loop, the desktop's purchase dialog, and what the player is told
// of their files.
#pragma once
#include <string>

#include "engine/services/services.h"
#include "game/core/service_clients.h"

namespace game {

// The desktop's stand-in for the store's confirmation: a dialog naming what the product gives,
// "Buy" or "Cancel".
void confirmInDialog(const std::string& productId, nv::PurchaseAnswer answer);
// Hooks both clients' update into the frame loop's events phase, and plugs the engine dialogs
// in (purchase confirm, services overlay). Safe to call more than once.
void readyServices();
// Tells the player, one alert each, of a service file that could not be read as it was (the
// store's list of open purchases, the achievements and best scores), and where it is kept.
// Nothing is told by a copy of the game on a data folder another copy holds.
void tellFileTroubles();
// The alert of one such file.
inline constexpr const char* kPurchasesTroubleTitle = "Purchase list damaged";
inline constexpr const char* kScoresTroubleTitle = "Achievements damaged";
std::string fileTroubleText(const std::string& what, const std::string& missing,
                            const nv::FileTrouble& trouble);
// Plugs confirmInDialog in as the store's purchase sheet: its Buy button purchases, its Cancel
// button (or the back key) cancels. readyServices does this; tests that faked the store call it.
void usePurchaseDialog();

}  // namespace game
