// What combat needs from the mission flow and the head-up texts, in one place: the calls of the
// mission module that go back up from combat (why the module is one, see play_scene.h).
// The flow calls are defined by game/play/flow.cpp, the label calls by combat_links.cpp.
#pragma once
#include <string>

#include "engine/display/display.h"

namespace game::play {

// Flow: opens (or closes) the respawn panel.
void toggleRespawnPanel();
// Flow: the boss has been destroyed while the mission was not over; completes the mission.
// Leaves the record's save to the caller, which adds the boss's own reward first.
void missionComplete();

// Head-up texts that combat changes. Each does nothing while its text does not exist.
// The floating score: a number at an object's point, placed by the object's height.
void showFloatingScore(double value, double x, double y, double h);
void setShipArmourText(const std::string& text);
void setDroidArmourText(const std::string& text);
// The armour label pops when hit: ship to 0.9 and back to 0.7, droid to 0.8 and back to 0.6.
void popShipArmourLabel();
void popDroidArmourLabel();
void setDiamondsText(double diamonds);

// "SHIP ARMOR: 81%" and the like: the whole part of 100 x HP / cHP, never below 0.
std::string armourText(const char* prefix, double hp, double cHP);

}  // namespace game::play
