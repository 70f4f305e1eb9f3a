#include "game/play/shell.h"

namespace game::play {
void updateFrameClock() {}
void scrollLevel() {}
bool setDragTarget(const nv::TouchEvent& event) { return false; }
void updateShip() {}
void advanceCountdown() {}
void stopLowArmourPulse() {}
void freeze() {}
void wakeUp() {}
void wakeWorld() {}

}  // namespace game::play
