// The animated background behind the menu screens, as start-up and the scenes call it.
#pragma once

namespace game {
void backgroundCreate();
void backgroundCleanUp();
void backgroundInstantCleanUp();
}  // namespace game
