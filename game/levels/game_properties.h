// The content of a level's game properties: the hit points, kinds and behaviour codes the play
// scene acts on, checked before a mission's level is built, so that a value no level can mean
// (hit points "abc" or "1e308", a boss code nothing runs) refuses the level instead of playing.
#pragma once
#include <string>
#include <unordered_map>

#include "engine/level/level.h"

namespace game {

// The most hit points an enemy, a rock or the boss may start with. The strongest of the real
// levels is mission 15's boss with 9999 (12498.75 once it comes in); far above that a value is a
// fault of the file, and one that bars, rewards and scores could not show.
inline constexpr double kMaxHitPoints = 100000;

// What a level object is to the play scene (its "tojest").
enum class ObjKind { None, Rock, Enemy };

// The behaviour code of an object that has none (a rock, the ship); the codes the check lets
// through are the enemies' 100 to 115 and the boss's 201 to 225.
inline constexpr int kNoCode = 0;

// A laser gunner's or flanker's step ("trig") that is none of "0" to "4": no step acts on it.
inline constexpr int kNoTrig = -1;

// One object's game properties as numbers, flags and codes, read from its record's texts by
// the check. A property the record lacks keeps the value here, which acts as its absence did.
struct GameProperties {
  bool hasFullHP = false;  // the record gives "cHP" (the ship and droid get theirs in play)
  double cHP = 0, HP = 0;  // full and current hit points
  ObjKind tojest = ObjKind::None;
  int shooting = kNoCode;  // behaviour code, the number its "shooting" text writes
  // Act states at the start, as the enemies' codes keep them.
  int trig = kNoTrig;      // "0" to "4"
  bool changer = false;    // "1": the turret's next volley is the straight cross
  double rot = 0;          // the turret's turn, degrees
  bool launched = true;    // "0": a code "106"/"109" enemy has yet to set off
  bool positioned = true;  // "0": a code "112"/"113" enemy has yet to hide
};

// The properties read, by the record of the description they were read from.
using PropertyTable = std::unordered_map<const nv::level::ObjectRecord*, GameProperties>;

// Checks the game properties of every object of the description (docs/level-format.md lists
// the rules). False with one line naming the file, the object and the field in *error. With
// `read`, every object that carries properties gets its entry there.
bool checkGameProperties(const nv::level::Description& description, std::string* error,
                         PropertyTable* read = nullptr);

}  // namespace game
