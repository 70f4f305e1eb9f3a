// Placeholder persistence until the record store lands.
#include "game/core/globals.h"

namespace game {
bool savePlayerData() { return true; }
}  // namespace game
