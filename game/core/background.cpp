// Stand-in until the animated background lands.
#include "game/core/background.h"

namespace game {
void backgroundCreate() {}
void backgroundCleanUp() {}
void backgroundInstantCleanUp() {}
}  // namespace game
