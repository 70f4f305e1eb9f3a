// The animated background as start-up and the scenes call it: the `vortex` module.
#include "game/effects/background.h"

#include "game/effects/vortex.h"

namespace game {
void backgroundCreate() { vortex::create(); }
void backgroundCleanUp() { vortex::cleanUp(); }
void backgroundInstantCleanUp() { vortex::instantCleanUp(); }
}  // namespace game
