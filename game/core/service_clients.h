// The game's two service clients (store purchases and game services), one each for the run.
// Shared state like the globals, so the record can ask which purchases may still come; how they
// are wired into the frame loop and the dialogs is game/lib/services.h.
#pragma once
#include "engine/services/services.h"

namespace game {

nv::PurchaseService& purchaseService();
nv::GameServicesClient& gameServices();

}  // namespace game
