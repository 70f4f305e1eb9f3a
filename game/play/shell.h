// The mission scene's shell: the frame clock and the running test, the countdown, the level's
// scroll, steering the ship toward the finger and grabbing it, the flames and the droid that
// follow the ship, the low-armour warning, and the freeze and wake-up that the panels use.
// Reads and writes the module state of play_state.h; the head-up texts come from the texts
// module.
#pragma once
#include "engine/input/input.h"

namespace game::play {

// Steering constants.
constexpr double kSteerRate = 0.003;      // share of the distance per ms
constexpr double kGrabReach = 50;         // the ship sticks to the target within this on both axes
constexpr double kFireStripWidths = 1.3;  // right-edge strip, in button widths, ignored by touches
// Countdown: each step shows when its accumulator reaches its mark (ms of counted time).
constexpr double kCount3At = 500, kCount2At = 1000, kCount1At = 1500, kGoAt = 2000;
// Low armour: the warning starts at or below this share of full armour, in per cent.
constexpr double kLowArmourPercent = 20;
constexpr double kAlarmPeriod = 2200;  // ms of low armour between alarm sounds

// Frame listener, first of all: sets frameDelta and grows playTime and the weapon clocks,
// unless a panel is shown.
void updateFrameClock();
// Frame listener: moves the level's layers by their speeds while running and no panel is shown.
void scrollLevel();
// Runtime touch listener: sets the steering target half a ship width right of the finger.
bool setDragTarget(const nv::TouchEvent& event);
// A touch at this x leaves the steering target alone (the strip of the fire button's widths).
bool inTargetStrip(double x);
// A touch at this x neither puts the steering finger down nor lifts it (laser-button widths).
bool inFingerStrip(double x);
// Closing a panel: the steering finger and its target as the touches held now say, the ship let
// go, so that nothing lifted, moved or put down under the panel is missed.
void steerAsTouchesAre();
// Frame listener added 300 ms after the enter event: steering, the countdown, the low-armour
// warning, flames, droid and beam following the ship.
void updateShip();
// Puts the two engine flames at the ship's tail, above and below its middle.
void placeFlames();
// The countdown step of updateShip on its own: grows the accumulators and spawnTime by
// frameDelta and shows "3", "2", "1", "GO!" as they pass their marks.
void advanceCountdown();
// Stops the red low-armour pulse (paid respawn).
void stopLowArmourPulse();

// Opening a panel: particles, sprites, level bodies, every running transition and the floating
// texts' animations stand still.
void freeze();
// Closing the pause panel: undoes the freeze and restarts the frame clock from now.
void wakeUp();
// The wake-up without touching the frame clock (the paid respawn's delayed part).
void wakeWorld();

}  // namespace game::play
