// The content of a level's game properties: the hit points, kinds and behaviour codes the play
// scene acts on, checked before a mission's level is built, so that a value no level can mean
// (hit points "abc" or "1e308", a boss code nothing runs) refuses the level instead of playing.
#pragma once
#include <string>

#include "engine/level/level.h"

namespace game {

// The most hit points an enemy, a rock or the boss may start with. The strongest of the real
// levels is mission 15's boss with 9999 (12498.75 once it comes in); far above that a value is a
// fault of the file, and one that bars, rewards and scores could not show.
inline constexpr double kMaxHitPoints = 100000;

// Checks the game properties of every object of the description (docs/level-format.md lists
// the rules). False with one line naming the file, the object and the field in *error.
bool checkGameProperties(const nv::level::Description& description, std::string* error);

}  // namespace game
